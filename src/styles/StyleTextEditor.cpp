#include "styles/StyleTextEditor.h"

#include "platform/RichTextBox.h"

void applyStyleTextEditsToEditor(RichTextBox *editor, const QList<StyleTextEdit> &edits) {
    if (!editor)
        return;
    for (const StyleTextEdit &e : edits) {
        editor->select(e.start, e.length);
        editor->setSelText(e.text);
    }
}
