/*
 * Builds a main window for tests of page files: a fresh MDIForm1 with a File toolbar and hidden
 * recent-file and recent-project items, and a folder path ending in "/" under the fixture's
 * directory. The helpers write and read files in that folder, open a file through a scripted Open
 * dialog, trigger named items of the active document window, and type into its editor. Other
 * helpers report that window's text, caption and modified flag. `prompts` and `dialogs` answer
 * message boxes and file dialogs by script.
 */
#pragma once
#include <QAction>
#include <QFile>
#include <QToolBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "document/DocumentFiles.h"
#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "document/NewPages.h"
#include "mainwindow/MDIForm1.h"
#include "platform/RichTextBox.h"
#include "platform/SettingsStore.h"
#include "services/DocumentFilesHooks.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "services/ToolbarStates.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"

// A main window with its File toolbar and recent-file items; message boxes and file dialogs
// answer by script.
class PageFilesFixture : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        settings().RecentFileCount = 4;
        frame = new MDIForm1;
        // Where the window has no File toolbar, one with eleven numbered actions stands in, so
        // that `saveButton()`'s index 2 exists.
        if (!frame->tbrFile) {
            frame->tbrFile = new QToolBar(frame);
            for (int i = 1; i <= 11; ++i)
                frame->tbrFile->addAction(QString::number(i));
        }
        // Made before the window shows, so its menus can find the items by name from the start.
        addRecentItems(frame);
        frame->show();
        folder = dir.path() + "/";
    }

    // The recent-file and recent-project items a window's menus carry, where a window lacks them.
    static void addRecentItems(QWidget *window) {
        for (int n = 0; n <= 10; ++n)
            addItem(window, QString("mnuRecentFile(%1)").arg(n), QString("RecentFile%1").arg(n));
        for (int n = 0; n <= 5; ++n)
            addItem(window, QString("mnuProjectRecent(%1)").arg(n), QString("mnuRecentProject%1").arg(n));
    }
    static void addItem(QWidget *window, const QString &name, const QString &text) {
        // An item the window already carries is kept as it is, not doubled; a new one is only a
        // hidden child of the window, found by its object name.
        if (!window->findChildren<QAction *>(name).isEmpty())
            return;
        auto *item = new QAction(text, window);
        item->setObjectName(name);
        item->setVisible(false);
    }

    QString path(const QString &name) const { return folder + name; }
    static void writeBytes(const QString &p, const QByteArray &bytes) {
        QFile f(p);
        // ASSERT_TRUE leaves only this helper on failure; the test that called it goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << p.toStdString();
        f.write(bytes);
    }
    static QByteArray readBytes(const QString &p) {
        QFile f(p);
        // A file that cannot be opened reads as "<unreadable>", so a comparison fails and shows
        // why.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    static QString storedRecent(int n) { return SettingsStore::get("Startup", QString("RecentFile%1").arg(n)); }

    // File > Open through its dialog, answered with `file`.
    void openThroughDialog(const QString &file) {
        // The answer is queued before the dialog exists; the scripted Open dialog takes it when it
        // shows.
        dialogs.openAnswers << QStringList{file};
        ShowOpenDocumentsDialog();
    }
    // An item of the active document window's menus.
    static void trigger(const char *name) {
        // Fails the test where no document window is active or it lacks an item of that name.
        QAction *item = active() ? active()->findChild<QAction *>(name) : nullptr;
        ASSERT_TRUE(item) << name;
        item->trigger();
    }
    // Types at the caret, key by key.
    static void type(const QString &text) {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, active()->RichTextBox1, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    static Form2 *active() { return activeForm2(); }
    static QString activeText() { return active() ? active()->RichTextBox1->Text() : QString("<no window>"); }
    static QString activeCaption() { return active() ? active()->Caption() : QString("<no window>"); }
    static qint16 modifiedOf(Form2 *w) {
        const DocumentState *s = documentStateOf(w);
        // 99 stands for a window that has no document state.
        return s ? s->Modified : qint16(99);
    }
    static int openCount() { return openDocumentWindows().size(); }
    static QAction *saveButton() { return mainForm()->tbrFile->actions().at(2); }

    ScriptedPrompts prompts;
    ScriptedDialogs dialogs;
    QString folder;
};
