#pragma once
#include <functional>

class RichTextBox;
class QWidget;

// The editor of the active document window, or nullptr when no document is open.
// The main window provides it; tests install their own editor.
RichTextBox *activeEditor();
// The active document window itself (its caption names the page), or nullptr.
QWidget *activeDocumentWindow();

void setActiveDocumentProvider(std::function<QWidget *()> window, std::function<RichTextBox *()> editor);
