#include "platform/TypedText.h"

#include <QPlainTextEdit>
#include <QTextDocument>

QString typedText(const QPlainTextEdit *box) {
    QString text = box->document()->toRawText();
    // The document's own line and paragraph separators (and its frame marks, which a plain text
    // box never holds) are line breaks.
    for (QChar &c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1))
            c = QLatin1Char('\n');
    return text;
}
