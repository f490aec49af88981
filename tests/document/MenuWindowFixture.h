#pragma once
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <ostream>
#include <gtest/gtest.h>

#include "document/DialogMenus.h"
#include "document/DocumentMenuCommands.h"
#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "document/NewPages.h"
#include "mainwindow/MDIForm1.h"
#include "platform/RichTextBox.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/DocumentFilesHooks.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"

// Failure messages show texts as text, with line breaks visible.
inline void PrintTo(const QString &s, std::ostream *os) {
    *os << '"' << QString(s).replace("\r", "\\r").replace("\n", "\\n").toStdString() << '"';
}

// A main window whose document windows get their menus connected, a clean settings store and
// program state, no dialogs of other subsystems installed, and scripted message boxes, file dialogs
// and program starts.
class MenuWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore::clearAll();
        resetSettingsForTest();
        resetServiceStateForTest();
        resetNewPageStateForTest();
        resetDocumentTableForTest();
        dialogMenuHooks() = DialogMenuHooks{};
        documentFilesHooks() = DocumentFilesHooks{};
        installDocumentMenuCommands();
        frame = new MDIForm1;
        frame->show();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        resetDocumentTableForTest();
        delete frame;
        dialogMenuHooks() = DialogMenuHooks{};
        documentFilesHooks() = DocumentFilesHooks{};
    }

    // A new untitled page holding `text`, "|" marking the caret.
    Form2 *newPage(const QString &text = QString()) {
        NewUntitledDocument();
        Form2 *w = activeForm2();
        QString t = text;
        const int caret = t.indexOf('|');
        t.remove('|');
        w->RichTextBox1->setText(t);
        w->RichTextBox1->setSelStart(caret < 0 ? 0 : caret);
        return w;
    }
    // A page shown under a saved file's path.
    Form2 *savedPage(const QString &name, const QString &text = QString()) {
        Form2 *w = newPage(text);
        w->setCaption(dir.filePath(name));
        return w;
    }
    static QAction *item(QWidget *window, const QString &name) { return window->findChild<QAction *>(name); }
    static QString textWithCaret(Form2 *w) {
        return w->RichTextBox1->Text().insert(w->RichTextBox1->SelStart(), QLatin1Char('|'));
    }

    // Answers the next modal dialog from inside its event loop, recording its name in `shown`.
    void whenDialogShows(std::function<void(QDialog &)> answer) {
        QTimer::singleShot(0, [this, answer] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            shown << d->objectName();
            answer(*d);
        });
    }

    MDIForm1 *frame = nullptr;
    QTemporaryDir dir;
    ScriptedPrompts messages;
    ScriptedDialogs dialogs;
    RecordingLauncher launched;
    QStringList shown;  // modal dialogs and hooks, in the order they showed
};
