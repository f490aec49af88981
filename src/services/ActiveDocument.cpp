#include "services/ActiveDocument.h"

namespace {
std::function<QWidget *()> g_window;
std::function<RichTextBox *()> g_editor;
}

RichTextBox *activeEditor() { return g_editor ? g_editor() : nullptr; }
QWidget *activeDocumentWindow() { return g_window ? g_window() : nullptr; }

void setActiveDocumentProvider(std::function<QWidget *()> window, std::function<RichTextBox *()> editor) {
    g_window = std::move(window);
    g_editor = std::move(editor);
}
