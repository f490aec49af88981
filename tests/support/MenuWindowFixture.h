#pragma once
#include <QAction>
#include <gtest/gtest.h>

#include "document/Form2.h"
#include "document/NewPages.h"
#include "mainwindow/MDIForm1.h"
#include "platform/RichTextBox.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "support/MainWindowFixture.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"

// A shown main window whose document windows get their menus connected, no dialogs of other
// parts installed, and scripted message boxes, file dialogs and program starts.
class MenuWindowTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        showFrame();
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
    static QString textWithCaret(Form2 *w) {
        return w->RichTextBox1->Text().insert(w->RichTextBox1->SelStart(), QLatin1Char('|'));
    }

    ScriptedPrompts messages;
    ScriptedDialogs dialogs;
    RecordingLauncher launched;
};
