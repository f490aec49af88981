#include "styles/ActiveStyleSheet.h"

#include <QWidget>

#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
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
    return styleSheetTextOf(editor->Text(), isStyleSheetDocument(activeCaption()));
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
