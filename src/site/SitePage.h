#pragma once
#include <QString>

// Loading a page for the link checks: its whole text, comments and all, as the file's encoding
// and line ends give it. The checks read it with readPageReferences, which passes over comments
// as a browser does.

// Reads `path` into `text`; false (and `text` untouched) when it cannot be read.
bool loadSitePage(const QString &path, QString &text);
