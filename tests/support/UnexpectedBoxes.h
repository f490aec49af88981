#pragma once
#include <gtest/gtest.h>

#include "platform/CommonDialogs.h"
#include "platform/Prompts.h"

// Installed for every test program: a message box or file dialog that no test scripted would
// block the run forever offscreen, so it fails the test instead and answers like a user who
// presses Return (or Cancel in a file dialog).
class UnexpectedPrompts : public Prompts {
public:
    Answer ask(const QString &text, Buttons buttons, Icon, const QString &) override {
        ADD_FAILURE() << "Unscripted message box: " << text.toStdString();
        if (buttons == YesNoDefaultNo)
            return No;
        return buttons == YesNo || buttons == YesNoCancel ? Yes : buttons == RetryCancel ? Retry : Ok;
    }
    bool input(const QString &prompt, const QString &, QString &) override {
        ADD_FAILURE() << "Unscripted input box: " << prompt.toStdString();
        return false;
    }
};

class UnexpectedDialogs : public CommonDialogs {
public:
    QStringList openFiles(const QString &title, const QString &, const QString &, bool, int) override {
        ADD_FAILURE() << "Unscripted open dialog: " << title.toStdString();
        return {};
    }
    QString saveFile(const QString &title, const QString &, const QString &, const QString &, int) override {
        ADD_FAILURE() << "Unscripted save dialog: " << title.toStdString();
        return {};
    }
    bool color(QColor &) override {
        ADD_FAILURE() << "Unscripted colour dialog";
        return false;
    }
    bool font(QFont &) override {
        ADD_FAILURE() << "Unscripted font dialog";
        return false;
    }
    QString folder(const QString &title, const QString &) override {
        ADD_FAILURE() << "Unscripted folder dialog: " << title.toStdString();
        return {};
    }
};
