#include "styles/ActiveStyleSheet.h"

#include <QWidget>

#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "styles/PageMetaTags.h"
#include "styles/StyleSheetText.h"

namespace {
QString activeCaption() {
    QWidget *window = activeDocumentWindow();
    return window ? window->windowTitle() : QString();
}
}

QString GetStyleSheetText() {
    RichTextBox *editor = activeEditor();
    if (!editor)
        return QString();
    // A page's sheet is its first STYLE block: what follows it is not read.
    return isStyleSheetDocument(activeCaption()) ? editor->Text() : pageStyleSheetText(textPiecesOf(editor), editor->textLength());
}

QString pageStyleSheetText(const TextPieces &pieces, int length) {
    const QString head = readPageHead(pieces, length);
    const qsizetype start = head.indexOf(QLatin1String("<STYLE"), 0, Qt::CaseInsensitive);
    if (start < 0)
        return QString();
    const qsizetype gt = head.indexOf(QLatin1Char('>'), start);
    const qsizetype end = gt < 0 ? -1 : head.indexOf(QLatin1String("</STYLE"), gt, Qt::CaseInsensitive);
    // A block the head does not close (its "<STYLE" written in a comment, say) ends where the
    // whole page ends it.
    return end >= 0 ? head.mid(gt + 1, end - gt - 1) : styleSheetTextOf(pieces, length);
}

void WriteStyleRule(const QString &selector, const QString &body, bool page, bool remove) {
    RichTextBox *editor = activeEditor();
    if (!editor)
        return;
    for (const StyleTextEdit &e : styleRuleEdits(editor->Text(), selector, body, page, remove)) {
        editor->select(e.start, e.length);
        editor->setSelText(e.text);
    }
}
