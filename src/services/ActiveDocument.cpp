/*
 * Routes access to the active page through two provider functions installed by
 * setActiveDocumentProvider; until they are set, both lookups return nullptr. The two request
 * helpers hand the current editor to whenNotBusy and differ only in the extra flag they pass.
 */
#include "services/ActiveDocument.h"

#include "platform/LongWork.h"
#include "platform/RichTextBox.h"

namespace {
std::function<QWidget *()> g_window;
std::function<RichTextBox *()> g_editor;
}

RichTextBox *activeEditor() { return g_editor ? g_editor() : nullptr; }
QWidget *activeDocumentWindow() { return g_window ? g_window() : nullptr; }

void focusActiveEditor() {
    if (RichTextBox *editor = activeEditor())
        editor->setFocus();
}

void onActivePage(const QString &key, const QString &label, std::function<void()> action) {
    // The editor is taken at the moment of the call, not when the action later runs.
    whenNotBusy({activeEditor(), false}, key, nullptr, std::move(action), label);
}

void afterActivePageWork(const QString &key, const QString &label, std::function<void()> action) {
    whenNotBusy({activeEditor(), false, true}, key, nullptr, std::move(action), label);
}

TextPieces textPiecesOf(const RichTextBox *editor) {
    // The lambda keeps the raw editor pointer, so the editor must outlive the returned function.
    return [editor](int pos, int atLeast, int *start) { return editor->textPiece(pos, atLeast, start); };
}

TextRuns textRunsOf(const RichTextBox *editor) {
    return [editor](int pos, int atLeast, int *start, const RichTextBox::PieceRun &run) {
        return editor->readPiece(pos, atLeast, start, run);
    };
}

TextAppender textAppenderOf(const RichTextBox *editor) {
    return [editor](int pos, int atLeast, QString &to) { return editor->appendText(pos, atLeast, to); };
}

void setActiveDocumentProvider(std::function<QWidget *()> window, std::function<RichTextBox *()> editor) {
    // Installing empty functions makes both lookups return nullptr again.
    g_window = std::move(window);
    g_editor = std::move(editor);
}
