#include "document/EditCommands.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/Settings.h"

namespace {
// The clipboard speaks the desktop's line ends; the editor's CR LF stays inside the program.
QString forClipboard(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

// Puts the text on the clipboard in place of whatever it held; false when it did not take it.
bool putOnClipboard(const QString &text) {
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->clear();
    clipboard->setText(text);
    return clipboard->text() == text;
}
}

void EditUndo() {
    if (RichTextBox *editor = activeEditor())
        editor->undoLast();
}

void EditCut() {
    RichTextBox *editor = activeEditor();
    if (!editor)
        return;
    if (putOnClipboard(forClipboard(editor->SelText())) && editor->SelLength() > 0)
        editor->setSelText(QString());
    editor->setFocus();
}

void EditCopy() {
    RichTextBox *editor = activeEditor();
    if (!editor)
        return;
    putOnClipboard(forClipboard(editor->SelText()));
    editor->setFocus();
}

void EditPaste() {
    RichTextBox *editor = activeEditor();
    if (!editor)
        return;
    // A clipboard without text (a picture, nothing at all) leaves the selection alone.
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    if (data && data->hasText())
        editor->setSelText(clipboard->text());
    editor->setFocus();
}

void EditSelectAll() {
    RichTextBox *editor = activeEditor();
    if (!editor)
        return;
    editor->setFocus();
    editor->select(0, editor->textLength());
}

void EditWordWrap() {
    RichTextBox *editor = activeEditor();
    if (!editor)
        return;
    // The editor tells the state: a checkable item has already flipped its own mark by the
    // time its command runs.
    const bool wrap = editor->lineWrapMode() == QPlainTextEdit::NoWrap;
    QWidget *window = activeDocumentWindow();
    if (QAction *item = window ? window->findChild<QAction *>(QStringLiteral("mnuWordWrap")) : nullptr) {
        item->setCheckable(true);
        item->setChecked(wrap);
    }
    // Wrapping at the editor's width stands for the right margin just inside the visible area.
    editor->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    settings().WordWrapOn = wrap ? 1 : 0;
}
