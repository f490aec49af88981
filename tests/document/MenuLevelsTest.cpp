/*
 * Checks how the menu level setting hides items of a document window: menuItemsHiddenAtLevel
 * returns the object names for a level, and NewUntitledDocument hides them in the window it makes
 * at the level then set. Level words are compared exactly, so among the levels tried only
 * "beginner", "intermediate" and "custom" hide anything, and "custom" reads five on/off switches
 * from settings. Hidden items are found through each named QAction's visibility and compared with
 * the set hidden when a window is created. Once hidden, items stay hidden when ApplyMenuLevel runs
 * again, whatever level it is given.
 */
#include <QMenu>
#include <QSet>

#include "document/MenuLevels.h"
#include "support/FrameTestFixture.h"

namespace {
// Items hidden at "beginner" only, and at both "intermediate" and "beginner".
const QStringList kBeginnerOnly = {
    "mnuLogicalStylesMain", "mnuembed", "mnuImageMap", "mnuTableMaker", "mnuSpecialEffectsMain", "sep4",
    "mnuJavaApplet", "mnuScriptingMain", "mnuPhysicalStyles(3)", "mnuPhysicalStyles(4)", "mnuTable", "mnuForm",
    "mnuCSSMain", "sep51", "mnuFrameMaker", "mnuParagraphSub(4)", "mnuParagraphSub(8)", "mnuParagraphSub(9)",
    "mnuAnchor"};
// 27 names; with the 19 of kBeginnerOnly they make the 46 checked at the end of the first test.
const QStringList kIntermediate = {
    "mnuStructureTagsSub(0)", "mnuStructureTagsSub(1)", "mnuStructureTagsSub(5)", "mnuStructureTagsSub(6)",
    "mnuStructureTagsSub(7)", "mnuParagraphSub(2)", "mnuParagraphSub(5)", "mnuParagraphSub(6)",
    "mnuLogicalStyles(0)", "mnuLogicalStyles(1)", "mnuLogicalStyles(2)", "mnuLogicalStyles(3)",
    "mnuLogicalStyles(4)", "mnuLogicalStyles(5)", "mnuLogicalStyles(6)", "mnuLogicalStyles(7)",
    "mnuLogicalStyles(8)", "mnuLogicalStyles(10)", "mnuLogicalStyles(11)", "mnuLogicalStyles(12)",
    "mnuLogicalStyles(13)", "mnuLogicalStyles(14)", "mnuLogicalStyles(15)", "mnuLogicalStyles(17)",
    "mnuPhysicalStyles(2)", "mnuOtherHTMLSub(2)", "mnuOtherHTMLSub(3)"};
// What "custom" hides with all five switches "off", in switch order: structure, forms, tables, IE
// (special effects), then Java (applet and scripting).
const QStringList kAllCustom = {"mnuOtherHTMLSub(0)", "mnuForm", "mnuTable", "mnuSpecialEffectsMain",
                                "mnuJavaApplet", "mnuScriptingMain"};

class MenuLevels : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // quietStart runs before start, ahead of every test.
        quietStart();
        start();
    }
    // The named items of a fresh window that are hidden, less those hidden from creation.
    static QSet<QString> hiddenItems(QWidget *w) {
        // Unnamed actions are skipped; the set also holds items hidden since creation, so the
        // tests compare it with the creation set plus a level's names.
        QSet<QString> hidden;
        for (QAction *a : w->findChildren<QAction *>())
            if (!a->objectName().isEmpty() && !a->isVisible())
                hidden << a->objectName();
        return hidden;
    }
    Form2 *windowAtLevel(const QString &level) {
        // The level is set before the window is made because the window is reduced by the level in
        // force when it is created.
        settings().MenuLevel = level;
        NewUntitledDocument();
        return activeForm2();
    }
};

// A set makes the comparison blind to order and repeats; menuItemsHiddenAtLevel itself is compared
// as an ordered list.
QSet<QString> setOf(const QStringList &list) { return QSet<QString>(list.begin(), list.end()); }
}

TEST_F(MenuLevels, LevelToHiddenItems) {
    NewUntitledDocument();
    // Taken from a window made before any level is set in this test, as the base every level's
    // window adds to.
    const QSet<QString> atCreation = hiddenItems(activeForm2());
    const struct { const char *level; QStringList hides; } cases[] = {
        {"beginner", kBeginnerOnly + kIntermediate},
        {"intermediate", kIntermediate},
        {"advanced", {}},
        {"", {}},
        {"Beginner", {}},       // compared exactly
        {"INTERMEDIATE", {}},
        {"custom", kAllCustom}, // no Menu keys stored: every switch reads "off"
    };
    for (const auto &c : cases) {
        // The custom case stores "off" in all five switches, so it must hide all six names of
        // kAllCustom.
        if (QString(c.level) == "custom") {
            for (QString *sw : {&settings().StructMenuSetting, &settings().FormsMenuSetting, &settings().TablesMenuSetting,
                                &settings().IEMenuSetting, &settings().JavaMenuSetting})
                *sw = "off";
        }
        // Order counts here: "beginner" lists its own items first, then the intermediate ones.
        EXPECT_EQ(menuItemsHiddenAtLevel(c.level), c.hides) << c.level;
        Form2 *w = windowAtLevel(c.level);
        EXPECT_EQ(hiddenItems(w), atCreation + setOf(c.hides)) << c.level;
    }
    // 19 beginner-only names plus 27 intermediate names.
    EXPECT_EQ(kBeginnerOnly.size() + kIntermediate.size(), 46);
}

TEST_F(MenuLevels, CustomSwitchesHideOnlyOnExactOff) {
    // Each case gives the structure, forms, tables, IE and Java switches and the names they hide.
    const struct { const char *structure, *forms, *tables, *ie, *java; QStringList hides; } cases[] = {
        {"on", "on", "on", "on", "on", {}},
        {"off", "on", "off", "on", "on", {"mnuOtherHTMLSub(0)", "mnuTable"}},
        {"Off", "", "OFF", "off", "off", {"mnuSpecialEffectsMain", "mnuJavaApplet", "mnuScriptingMain"}},
    };
    for (const auto &c : cases) {
        settings().StructMenuSetting = c.structure;
        settings().FormsMenuSetting = c.forms;
        settings().TablesMenuSetting = c.tables;
        settings().IEMenuSetting = c.ie;
        settings().JavaMenuSetting = c.java;
        settings().AnchorMenuSetting = "off";    // exists, removes nothing
        settings().NetscapeMenuSetting = "off";
        // Case two: structure "off" hides mnuOtherHTMLSub(0) and tables "off" hides mnuTable. Case
        // three: "Off", "OFF" and "" hide nothing, while IE and Java, set to exactly "off", hide
        // three items.
        EXPECT_EQ(menuItemsHiddenAtLevel("custom"), c.hides) << c.structure << c.tables << c.java;
    }
    // The separator above Scripting stays at the custom level.
    Form2 *w = windowAtLevel("custom");
    EXPECT_TRUE(item(w, "sep4")->isVisible());
    EXPECT_FALSE(item(w, "mnuScriptingMain")->isVisible());
}

TEST_F(MenuLevels, BeginnerInsertMenuKeepsTheEverydayItems) {
    Form2 *w = windowAtLevel("beginner");
    QStringList shown;
    // Walks the Insert menu's actions in menu order, skipping separators and hidden items.
    for (QAction *a : w->findChild<QMenu *>("InsertMenu")->actions())
        if (a->isVisible() && !a->isSeparator())
            shown << a->text();
    // The texts keep their "&" mnemonic marks.
    EXPECT_EQ(shown, (QStringList{"Pa&ge Properties...", "E&mail Link...", "H&yperLink...", "Hori&zontal Line...",
                                  "&Image...", "&List", "Special &Characters...", "&Date and Time stamp"}));
}

TEST_F(MenuLevels, HiddenItemsNeverComeBack) {
    Form2 *w = windowAtLevel("beginner");
    const QSet<QString> reduced = hiddenItems(w);
    // Applying the same level again to the existing window changes nothing.
    ApplyMenuLevel("beginner");
    EXPECT_EQ(hiddenItems(w), reduced);
    // "advanced" hides nothing and brings nothing back.
    ApplyMenuLevel("advanced");
    EXPECT_EQ(hiddenItems(w), reduced);
    // A window made later at another level is reduced by its own level only.
    Form2 *later = windowAtLevel("advanced");
    // mnuAnchor is hidden only at "beginner", so it shows in the later window and stays hidden in
    // the first.
    EXPECT_TRUE(item(later, "mnuAnchor")->isVisible());
    EXPECT_FALSE(item(w, "mnuAnchor")->isVisible());
}

TEST_F(MenuLevels, NoActiveWindowDoesNothing) {
    // No document window has been made in this test, so there is no active one to reduce.
    ApplyMenuLevel("beginner");  // must not fail
    EXPECT_TRUE(frameItem("mnuHelp(0)")->isVisible());
}

TEST_F(MenuLevels, MenusHiddenFromCreation) {
    NewUntitledDocument();
    Form2 *w = activeForm2();
    for (const char *name : {"mnuOpenFromWeb", "mnuFilePublish", "mnuReplace", "mnuScriptBrowserDetect",
                             "mnuRightFileMenu", "mnuRightFileMenu2", "mnuRecentFile(0)", "mnuProjectRecent(5)",
                             "mnuLogicalStyles(0)", "mnuParagraphSub(2)", "mnuStructureTagsSub(0)"})
        EXPECT_FALSE(item(w, name)->isVisible()) << name;
    // mnuReplace is disabled as well as hidden.
    EXPECT_FALSE(item(w, "mnuReplace")->isEnabled());
    EXPECT_TRUE(item(w, "mnuFileList")->isCheckable());
}
