#pragma once
#include <QAction>
#include <QDialog>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "document/DialogMenus.h"
#include "document/DocumentFiles.h"
#include "document/DocumentTable.h"
#include "document/NewPages.h"
#include "mainwindow/MDIForm1.h"
#include "platform/SettingsStore.h"
#include "services/DocumentFilesHooks.h"
#include "services/MainWindowHooks.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "support/ModalAnswers.h"
#include "support/QStringPrinting.h"

// What every test of the program's windows starts from: an empty settings store, settings and
// program state reset, no document open, every hook empty and a temporary folder. The fixtures
// built on it make the main window (`frame`) the way their tests need it; it is deleted after
// each test.
class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore::clearAll();
        resetSettingsForTest();
        resetServiceStateForTest();
        resetShellStateForTest();
        resetNewPageStateForTest();
        resetDocumentTableForTest();
        resetOpenFilterForTest();
        clearHooks();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        resetDocumentTableForTest();
        delete frame;
        frame = nullptr;
        clearHooks();
    }
    static void clearHooks() {
        mainWindowHooks() = MainWindowHooks();
        dialogMenuHooks() = DialogMenuHooks();
        documentFilesHooks() = DocumentFilesHooks();
    }
    // A main window, shown, without the start-up steps.
    void showFrame() {
        frame = new MDIForm1;
        frame->show();
    }

    // A menu item of a window by its name.
    static QAction *item(QWidget *window, const QString &name) { return window->findChild<QAction *>(name); }

    // Answers the next modal dialog that shows, from inside its event loop, recording its name in
    // `shown`.
    void whenDialogShows(std::function<void(QDialog &)> answer) {
        modals.next([this, answer](QDialog &d) {
            shown << d.objectName();
            answer(d);
        });
    }

    MDIForm1 *frame = nullptr;
    QTemporaryDir dir;
    QStringList shown;  // modal dialogs and hooks, in the order they showed
    ModalAnswers modals;
};
