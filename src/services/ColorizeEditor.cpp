#include "services/ColorizeEditor.h"

#include "platform/ColorRuns.h"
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
        [&session](int pos, int atLeast, int *start) { return session.readPiece(pos, atLeast, start); },
        session.textLength(), {tagColor, commentColor, tableTagColor, aspColor, quoteColor},
        [&session] { return session.cancelled(); },
        [&](const QList<ColorRun> &runs) { return applied = session.apply(runs); }, ColorizeSession::kBatch);
    if (applied && !session.cancelled())
        session.finish();
    else
        session.cancel(true);
}

void colorizeEditorRange(RichTextBox *editor, int start, const QString &text) {
    if (!editor || text.isEmpty())
        return;
    const SettingVariables &s = settings();
    const QList<ColorRun> runs =
        htmlColorRuns(text, {s.HTMLTagColor, s.CommentTagColor, s.TableTagColor, s.ASPTagColor, s.QuoteTagColor});
    // The runs lie end to end from `start`: what lies between the coloured ones is text.
    QList<QPair<int, qint32>> pieces;
    pieces.reserve(2 * runs.size() + 1);
    int at = 0;
    for (const ColorRun &r : runs) {
        if (r.start > at)
            pieces.append({r.start - at, kDefaultTextColor});
        pieces.append({r.length, r.color});
        at = r.start + r.length;
    }
    if (at < text.size())
        pieces.append({int(text.size()) - at, kDefaultTextColor});
    editor->setColorRuns(start, pieces);
}
