#pragma once
#include <QDialog>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "platform/RichTextBox.h"
#include "platform/SettingsStore.h"
#include "services/ActiveDocument.h"
#include "services/FindEngine.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "styles/StyleState.h"
#include "support/QStringPrinting.h"

// A page with a HEAD and a BODY; "|" in `body` marks the caret for caretAt("|").
inline QString page(const QString &body, const QString &head = QStringLiteral("<TITLE>t</TITLE>")) {
    return QStringLiteral("<HTML>\r\n<HEAD>\r\n") + head + QStringLiteral("\r\n</HEAD>\r\n<BODY>\r\n") + body +
           QStringLiteral("\r\n</BODY>\r\n</HTML>");
}

// Clicks a dialog's button by name; true when the dialog then closed with OK.
inline bool clickAccepts(QDialog &dialog, const char *button) {
    bool accepted = false;
    const auto connection = QObject::connect(&dialog, &QDialog::accepted, [&accepted] { accepted = true; });
    dialog.findChild<QPushButton *>(button)->click();
    QObject::disconnect(connection);
    return accepted;
}

// An active document for one test, without the main window: a window with a caption holding an
// editor, installed as the program's active document, with settings, program-wide, style-sheet
// and search state reset. Removed again on exit.
class TestDocument {
public:
    explicit TestDocument(const QString &text = QString(), const QString &caption = QStringLiteral("/site/index.html")) {
        resetSettingsForTest();
        resetServiceStateForTest();
        resetStyleStateForTest();
        resetSearchStateForTest();
        window = std::make_unique<QWidget>();
        window->setWindowTitle(caption);
        window->resize(600, 400);
        editor = new RichTextBox(window.get());
        editor->setGeometry(window->rect());
        editor->setText(text);
        install();
    }
    ~TestDocument() { setActiveDocumentProvider(nullptr, nullptr); }
    TestDocument(const TestDocument &) = delete;
    TestDocument &operator=(const TestDocument &) = delete;

    // Makes this document the active one (again).
    void install() {
        QWidget *w = window.get();
        RichTextBox *e = editor;
        setActiveDocumentProvider([w] { return w; }, [e] { return e; });
    }

    QString text() const { return editor->Text(); }
    // Puts the caret before the first occurrence of `marker`, removing the marker.
    void caretAt(const QString &marker) {
        QString t = editor->Text();
        const int at = t.indexOf(marker);
        t.remove(at, marker.length());
        editor->setText(t);
        editor->setSelStart(at);
    }
    void select(const QString &what) { editor->select(editor->Text().indexOf(what), what.length()); }
    // The text with "|" at the caret.
    QString textWithCaret() const { return editor->Text().insert(editor->SelStart(), QLatin1Char('|')); }

    std::unique_ptr<QWidget> window;
    RichTextBox *editor = nullptr;
};

// The same over an empty settings store, for tests that read what a dialog stored.
struct EmptySettingsStore {
    EmptySettingsStore() { SettingsStore::clearAll(); }
};
class CleanTestDocument : private EmptySettingsStore, public TestDocument {
public:
    using TestDocument::TestDocument;
};
