#include "styles/StyleTextEditor.h"

#include "platform/RichTextBox.h"

void applyStyleTextEditsToEditor(RichTextBox *editor, const QList<StyleTextEdit> &edits) {
    if (!editor)
        return;
    for (const StyleTextEdit &e : edits) {
        editor->select(e.start, e.length);
        // The same text written over itself would still count as a change of the page.
        if (editor->SelText() == e.text)
            editor->setSelStart(e.start + e.length);
        else
            editor->setSelText(e.text);
    }
}
