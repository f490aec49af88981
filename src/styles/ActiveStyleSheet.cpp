/*
 * Reads and rewrites the active document's style sheet through its editor. GetStyleSheetText uses
 * the window caption to choose between the editor's whole text and a page's STYLE block.
 * WriteStyleRule applies the edits from styleRuleEdits one selection at a time.
 */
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
    return readPageHead(pieces, length, true).styleSheet.value_or(QString());
}

void WriteStyleRule(const QString &selector, const QString &body, bool page, bool remove) {
    RichTextBox *editor = activeEditor();
    if (!editor)
        return;
    // The edits are computed from one copy of the text, taken before any of them is applied. Each
    // edit is then made by selecting its span and replacing the selection's text.
    for (const StyleTextEdit &e : styleRuleEdits(editor->Text(), selector, body, page, remove)) {
        editor->select(e.start, e.length);
        editor->setSelText(e.text);
    }
}
