#include "services/ColorizeEditor.h"

#include "platform/RichTextBox.h"
#include "services/Settings.h"

void ColorizeEditor(RichTextBox *editor, qint32 tagColor, qint32 commentColor, qint32 tableTagColor,
                    qint32 aspColor, qint32 quoteColor) {
    if (!editor)
        return;
    ColorizeSession session(editor);
    if (session.cancelled()) {  // Esc, or the window closed, while the session started
        session.cancel(true);
        return;
    }
    const SettingVariables &s = settings();
    QFont font = editor->font();
    if (s.EditorFontSize > 0)
        font.setPointSize(s.EditorFontSize);
    if (s.EditorFontBold == 1)
        font.setBold(true);
    editor->setFont(font);
    // The runs go on as the scan finds them, so the whole page's list is never held at once.
    bool applied = true;
    htmlColorRuns(
        session.text(), {tagColor, commentColor, tableTagColor, aspColor, quoteColor},
        [&session] { return session.cancelled(); },
        [&](const QList<ColorRun> &runs) { return applied = session.apply(runs); }, ColorizeSession::kBatch);
    if (applied && !session.cancelled())
        session.finish();
    else
        session.cancel(true);
}
