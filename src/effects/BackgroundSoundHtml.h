#pragma once
#include <QString>

// The background sound's script: a BGSOUND tag for browsers that know it, a hidden EMBED for the
// others, each playing `file` `loopCount` times ("1" when empty). The tags stay lower case in
// either tag case. The file and count go into double-quoted attributes inside single-quoted
// script strings in the page, escaped for each.
QString backgroundSoundHtml(const QString &file, const QString &loopCount);
