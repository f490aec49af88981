#pragma once
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "mainwindow/ProgramWiring.h"
#include "support/MenuWindowFixture.h"

// The program wired as start-up wires it, with scripted boxes and file dialogs: the frame, applet
// and multimedia dialogs open from their real menu items and buttons.
class MediaMenusTest : public MenuWindowTest {
protected:
    void SetUp() override {
        MenuWindowTest::SetUp();
        connectProgramFeatures(frame);
    }
    template <class W>
    static W *child(QDialog &d, const QString &name) {
        W *w = d.findChild<W *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static void type(QDialog &d, const QString &box, const QString &text) { child<QLineEdit>(d, box)->setText(text); }
    static void typeUrl(QDialog &d, const QString &box, const QString &text) { child<QComboBox>(d, box)->setEditText(text); }
    static void press(QDialog &d, const QString &button) { child<QPushButton>(d, button)->click(); }
    // The main window's toolbar button, as its action.
    void clickButton(const char *name) { frame->findChild<QAction *>(QLatin1String(name))->trigger(); }
};
