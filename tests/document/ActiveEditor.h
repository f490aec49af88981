#pragma once
#include <QWidget>
#include <memory>

#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/FindEngine.h"
#include "services/Settings.h"

// A document window with an editor, installed as the program's active document for one test,
// with the settings and the search state reset. Removed again on exit.
class ActiveEditor {
public:
    explicit ActiveEditor(const QString &text = QString()) {
        resetSettingsForTest();
        resetSearchStateForTest();
        window = std::make_unique<QWidget>();
        window->resize(600, 400);
        editor = new RichTextBox(window.get());
        editor->setGeometry(window->rect());
        editor->setText(text);
        install();
    }
    ~ActiveEditor() { setActiveDocumentProvider(nullptr, nullptr); }

    // Makes this editor the active one (again).
    void install() {
        QWidget *w = window.get();
        RichTextBox *e = editor;
        setActiveDocumentProvider([w] { return w; }, [e] { return e; });
    }
    QString text() const { return editor->Text(); }

    std::unique_ptr<QWidget> window;
    RichTextBox *editor = nullptr;
};
