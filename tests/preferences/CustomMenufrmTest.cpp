#include <QMouseEvent>

#include "PreferencesFixture.h"
#include "platform/SettingKeys.h"
#include "preferences/CustomMenufrm.h"
#include "support/EventsSettled.h"

namespace {
QStringList switches() {
    const SettingVariables &s = settings();
    return {s.StructMenuSetting, s.AnchorMenuSetting, s.FormsMenuSetting, s.TablesMenuSetting,
            s.NetscapeMenuSetting, s.IEMenuSetting, s.JavaMenuSetting};
}
void setSwitches(const QString &word) {
    SettingVariables &s = settings();
    for (QString *v : {&s.StructMenuSetting, &s.AnchorMenuSetting, &s.FormsMenuSetting, &s.TablesMenuSetting,
                       &s.NetscapeMenuSetting, &s.IEMenuSetting, &s.JavaMenuSetting})
        *v = word;
}
}

class CustomMenuTest : public PreferencesTest {
protected:
    // Releases the mouse over "Custom -" and answers Custom Menu by ticking `boxes`, then `button`.
    void chooseCustom(const QStringList &boxes, const char *button = "Command1") {
        prefs->selectCategory(5);
        // The dialog opens just after the release, so the answer is queued behind it.
        QTest::mouseClick(control<QRadioButton>("Option4"), Qt::LeftButton);
        whenDialogShows([boxes, button](QDialog &d) {
            for (QCheckBox *c : d.findChildren<QCheckBox *>())
                EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
            for (const QString &name : boxes)
                d.findChild<QCheckBox *>(name)->setChecked(true);
            d.findChild<QPushButton *>(button)->click();
        });
        // The answer is taken inside the dialog's own event loop, where this wait's check never
        // runs: the check sees it once that loop, and the release that opened it, have returned.
        EXPECT_TRUE(QTest::qWaitFor([this] { return modals.done(); }, 30000)) << "Custom Menu did not open";
    }
};

TEST_F(CustomMenuTest, OkSetsTheFiveSwitchesFromTheBoxesAndLeavesTheOtherTwo) {
    setSwitches("on");
    open();
    chooseCustom({"Check8", "Check7"});
    EXPECT_EQ(shown, QStringList{"CustomMenufrm"});
    EXPECT_TRUE(control<QRadioButton>("Option4")->isChecked());
    EXPECT_EQ(switches(), (QStringList{"off", "on", "on", "on", "on", "off", "off"}));
    // Again over the option already selected, nothing ticked: all five off.
    chooseCustom({});
    EXPECT_EQ(switches(), (QStringList{"off", "on", "off", "off", "on", "off", "off"}));
}

TEST_F(CustomMenuTest, CancelLeavesEverySwitch) {
    setSwitches("on");
    open();
    chooseCustom({"Check2"}, "Command2");
    EXPECT_EQ(switches(), QStringList(7, "on"));
}

TEST_F(CustomMenuTest, ChoosingTheOptionByKeyboardDoesNotOpenIt) {
    open();
    auto *option = control<QRadioButton>("Option4");
    option->setFocus();
    QTest::keyClick(option, Qt::Key_Space);
    ASSERT_TRUE(eventsSettled());
    EXPECT_TRUE(option->isChecked());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(CustomMenuTest, SwitchesOffAndOnReachDocumentsOpenedAfterOk) {
    Form2 *before = newPage();
    open();
    chooseCustom({"Check8"});
    ok();
    EXPECT_EQ(stored(Section::Menu, Key::MenuSystem), "custom");
    EXPECT_EQ(stored(Section::Menu, Key::TablesMenu), "on");
    EXPECT_EQ(stored(Section::Menu, Key::FormsMenu), "off");
    Form2 *custom = newPage();
    EXPECT_TRUE(item(custom, "mnuTable")->isVisible());
    EXPECT_FALSE(item(custom, "mnuForm")->isVisible());
    EXPECT_FALSE(item(custom, "mnuJavaApplet")->isVisible());
    EXPECT_FALSE(item(custom, "mnuSpecialEffectsMain")->isVisible());
    // Open windows keep their menus.
    EXPECT_TRUE(item(before, "mnuForm")->isVisible());

    open();
    chooseCustom({"Check2", "Check7", "Check10", "Check11"});
    ok();
    Form2 *again = newPage();
    EXPECT_FALSE(item(again, "mnuTable")->isVisible());
    EXPECT_TRUE(item(again, "mnuForm")->isVisible());
    EXPECT_TRUE(item(again, "mnuJavaApplet")->isVisible());
    EXPECT_TRUE(item(again, "mnuSpecialEffectsMain")->isVisible());

    // Back to "Typical -": the switches are no longer stored again.
    open();
    control<QRadioButton>("Option5")->setChecked(true);
    store(Section::Menu, Key::TablesMenu, "kept");
    ok();
    EXPECT_EQ(stored(Section::Menu, Key::MenuSystem), "intermediate");
    EXPECT_EQ(stored(Section::Menu, Key::TablesMenu), "kept");
}
