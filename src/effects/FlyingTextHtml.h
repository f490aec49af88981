#pragma once
#include <QString>

// The flying text: a ready-made movie, nameMotion.swf, that reads its two lines from
// nameMotion.txt beside the page. The markup is the same for every use.
QString flyingTextHtml();
// The one line of nameMotion.txt (with its CR LF). Each text is URL-encoded, so an "&" or "="
// typed into a line cannot start another field.
QString flyingTextSupportLine(const QString &lineOne, const QString &lineTwo);
// Writes that line to nameMotion.txt in the effects' scratch folder, beside the preview page;
// false when it could not be written.
bool writeFlyingTextSupportFile(const QString &lineOne, const QString &lineTwo);
