#pragma once
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "mainwindow/ProgramWiring.h"
#include "mainwindow/ShortcutBar.h"
#include "preferences/OptionsFrm.h"
#include "preferences/PreferencesState.h"
#include "services/ColorizeYield.h"
#include "support/MenuWindowFixture.h"

// The whole program's main window with Preferences wired in, and the dialog opened on demand
// (modeless, so a test drives it without a nested event loop).
class PreferencesTest : public MenuWindowTest {
protected:
    void SetUp() override {
        // The window is wired before it shows, as the program does: the side panel's file browser
        // and shortcut bar are then in its layout from the start, not shown a pass later.
        MainWindowFixture::SetUp();
        // Colouring the tag colours' preview turns the event loop at every check, as it does on a
        // busy machine, so no verdict hangs on the load.
        g_colorizeYieldIntervalMs = 0;
        shortcutBarHooks() = ShortcutBarHooks();
        resetPreferencesStateForTest();
        frame = new MDIForm1;
        connectProgramFeatures(frame);
        frame->show();
    }
    void TearDown() override {
        delete prefs.data();
        shortcutBarHooks() = ShortcutBarHooks();
        MenuWindowTest::TearDown();
        g_colorizeYieldIntervalMs = 25;
    }
    OptionsFrm *open() {
        prefs = new OptionsFrm(frame);
        prefs->show();
        return prefs;
    }
    template <class W>
    W *control(const char *name) const {
        W *w = prefs->findChild<W *>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QLineEdit *box(const char *name) const { return control<QLineEdit>(name); }
    QCheckBox *check(const char *name) const { return control<QCheckBox>(name); }
    // The dialog has closed and gone.
    bool closed() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !prefs;
    }
    void ok() const { control<QPushButton>("Command3")->click(); }
    static QString stored(const QString &section, const QString &key) {
        return SettingsStore::get(section, key, QStringLiteral("<missing>"));
    }
    static void store(const QString &section, const QString &key, const QString &value) {
        SettingsStore::save(section, key, value);
    }

    QPointer<OptionsFrm> prefs;
};
