#pragma once
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "document/DialogMenus.h"
#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "document/NewPages.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/StartDialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/RichTextBox.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/DocumentFilesHooks.h"
#include "services/MainWindowHooks.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedPrompts.h"

// A shown main window with the start dialogs installed over a program folder of the test's
// own, a clean settings store and program state, and scripted message boxes and desktop opens.
// Document windows get no menu commands here: those stay installed for the rest of the test
// program and would hand later tests real dialogs.
class StartDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore::clearAll();
        resetSettingsForTest();
        resetServiceStateForTest();
        resetShellStateForTest();
        resetNewPageStateForTest();
        resetDocumentTableForTest();
        clearHooks();
        ASSERT_TRUE(programDir.isValid());
        setProgramFolderForTest(programDir.path());
        frame = new MDIForm1;
        frame->show();
        installStartDialogs(frame);
    }
    void TearDown() override {
        resetDocumentTableForTest();
        delete frame;
        setProgramFolderForTest(QString());
        clearHooks();
    }
    static void clearHooks() {
        mainWindowHooks() = MainWindowHooks();
        dialogMenuHooks() = DialogMenuHooks();
        documentFilesHooks() = DocumentFilesHooks();
    }

    void writeProgramFile(const QString &name, const QByteArray &bytes) const {
        QFile file(QDir(programDir.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QString setting(const QString &key) { return SettingsStore::get(Section::Miscellaneous, key, QStringLiteral("<missing>")); }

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
    QTemporaryDir programDir;
    ScriptedPrompts messages;
    RecordingLauncher launched;
    QStringList shown;
};
