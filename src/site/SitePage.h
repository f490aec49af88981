#pragma once
#include <QString>

class FileError;

// Loading a page for the link checks: its whole text with CR LF line ends and every HTML comment
// taken out, so that links, pictures and titles inside comments are never checked.

// Reads `path` into `text` without its comments; false (and `text` untouched) when it cannot be read.
bool loadSitePage(const QString &path, QString &text);

// The text without its comments. A comment runs from "<!--" to the first "-->" after its "<", so
// "<!-->" and "<!--->" are whole comments and comments do not nest. A comment that never closes
// hides the rest of the text, as it does in a browser.
QString eraseComments(const QString &text);
