#pragma once
#include <QAction>
#include <QFile>
#include <gtest/gtest.h>

#include "document/Form2.h"
#include "mainwindow/MDIForm1.h"
#include "platform/ProgramFolder.h"
#include "platform/RichTextBox.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "platform/ShellRegistration.h"
#include "support/MainWindowFixture.h"

// A main window made on demand and started as the program starts it, with no desktop entry
// left from another test. Start-up's first page is switched off unless a test stores otherwise.
class FrameTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        QFile::remove(editWithDesktopEntryPath());
    }

    static void store(const QString &section, const QString &key, const QString &value) {
        SettingsStore::save(section, key, value);
    }
    // A start without a first page, the start box or the tip, unless the test stored its own.
    static void quietStart() {
        if (!SettingsStore::contains(Section::Miscellaneous, Key::StartNewDoc))
            store(Section::Miscellaneous, Key::StartNewDoc, QStringLiteral("0"));
    }
    MDIForm1 *start(const QString &commandLine = QString()) {
        frame = new MDIForm1;
        frame->Form_Load(commandLine);
        return frame;
    }
    QAction *frameItem(const QString &name) const {
        return frame->findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
    }
    // A page file with the given text.
    QString pageFile(const QString &name, const QByteArray &text = "<html></html>\r\n") const {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return path;
    }
    static std::string s(const QString &text) { return text.toStdString(); }
};
