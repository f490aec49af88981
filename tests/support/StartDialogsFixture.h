#pragma once
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "document/Form2.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/StartDialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/RichTextBox.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "support/MainWindowFixture.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedPrompts.h"

// A shown main window with the start dialogs installed over a program folder of the test's
// own, and scripted message boxes and desktop opens.
// Document windows get no menu commands here: those stay installed for the rest of the test
// program and would hand later tests real dialogs.
class StartDialogsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(programDir.isValid());
        setProgramFolderForTest(programDir.path());
        showFrame();
        installStartDialogs(frame);
    }
    void TearDown() override {
        MainWindowFixture::TearDown();
        setProgramFolderForTest(QString());
    }

    void writeProgramFile(const QString &name, const QByteArray &bytes) const {
        QFile file(QDir(programDir.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QString setting(const QString &key) { return SettingsStore::get(Section::Miscellaneous, key, QStringLiteral("<missing>")); }

    QTemporaryDir programDir;
    ScriptedPrompts messages;
    RecordingLauncher launched;
};
