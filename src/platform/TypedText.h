#pragma once
#include <QString>

class QPlainTextEdit;

// What the user typed into a text box, line breaks as LF. Not toPlainText(), which also turns
// every no-break space into a plain one: a page that asked for a no-break space gets one.
QString typedText(const QPlainTextEdit *box);
