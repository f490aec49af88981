/*
 * Drives the program's menus and toolbars, wired as at start-up, to check when the Web Page
 * Properties dialog (`BGCOLOR`) opens, whether its new-page check box shows, and what it writes
 * into the page. The `MenuWindowTest` fixture supplies the frame, `newPage`, `item`,
 * `whenDialogShows` and the `shown` list of dialogs opened. `expectPageProperties` must be queued
 * before the action that opens the dialog, and each call answers one showing.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "document/MenuWindowFixture.h"
#include "mainwindow/ProgramWiring.h"
#include "styles/BGCOLOR.h"

namespace {

// The program wired as start-up wires it.
class StyleOpenersTest : public MenuWindowTest {
protected:
    void SetUp() override {
        MenuWindowTest::SetUp();
        connectProgramFeatures(frame);
        // Set to 1 so that written attribute names come out upper case, as the BGCOLOR="red" and
        // BGCOLOR="navy" expected below show.
        settings().TagCaseUpper = 1;
    }
    QAction *toolbarButton(const char *bar, const char *key) const {
        // Toolbar actions are found by object name, the bar's name and the button's key joined by
        // '_', as in "tbrInsert_Page Properties".
        return frame->findChild<QAction *>(QLatin1String(bar) + QLatin1Char('_') + QLatin1String(key));
    }
    // Answers Web Page Properties: records whether its new-page box shows, then OK or Cancel.
    void expectPageProperties(bool switchShown, bool ok, const QString &bgColor = QString()) {
        whenDialogShows([=](QDialog &d) {
            // The cast holds only because every dialog these tests trigger is the Page Properties
            // one, as the `shown` checks confirm.
            auto &p = static_cast<BGCOLOR &>(d);
            EXPECT_EQ(p.Check2->isHidden(), !switchShown);
            // An empty colour leaves the combo as the dialog filled it.
            if (!bgColor.isEmpty())
                p.cmbBGColor->setEditText(bgColor);
            (ok ? p.cmdOK : p.cmdCancel)->click();
        });
    }
};

TEST_F(StyleOpenersTest, PagePropertiesFromTheMenuAndTheInsertToolbarHideTheNewPageSwitch) {
    Form2 *w = newPage("<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY>\r\n|x</BODY></HTML>");
    // The menu's showing is accepted with red and the toolbar's is cancelled, so only one BGCOLOR
    // attribute reaches the page.
    expectPageProperties(false, true, "red");
    item(w, "mnuPageProps")->trigger();
    expectPageProperties(false, false);
    toolbarButton("tbrInsert", "Page Properties")->trigger();
    EXPECT_EQ(shown, QStringList({"BGCOLOR", "BGCOLOR"}));
    EXPECT_EQ(w->RichTextBox1->Text(), "<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY BGCOLOR=\"red\">\r\nx</BODY></HTML>");
    // Neither opening writes the ShowPageProps setting; "missing" comes back only when no value is
    // stored.
    EXPECT_EQ(SettingsStore::get(Section::Miscellaneous, Key::ShowPageProps, "missing"), "missing");
}

TEST_F(StyleOpenersTest, FileNewShowsPagePropertiesWithItsSwitchWhenAsked) {
    settings().PagePropsOnNewDocument = 1;
    expectPageProperties(true, true);
    toolbarButton("tbrFile", "New")->trigger();
    EXPECT_EQ(shown, QStringList({"BGCOLOR"}));
    settings().PagePropsOnNewDocument = 0;
    // With the setting off, File New opens no dialog, so `shown` still holds the single earlier
    // entry.
    toolbarButton("tbrFile", "New")->trigger();
    EXPECT_EQ(shown, QStringList({"BGCOLOR"}));
}

TEST_F(StyleOpenersTest, EditTagOnBodyShowsPagePropertiesOverTheBodyTag) {
    // The caret stands right after the BODY tag, which is what makes Edit Tag open Page
    // Properties.
    Form2 *w = newPage("<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY bgcolor=\"white\" onload=\"go()\">|\r\nx</BODY></HTML>");
    expectPageProperties(true, true, "navy");
    item(w, "mnuEditTag")->trigger();
    EXPECT_EQ(shown, QStringList({"BGCOLOR"}));
    // The tag is written again: the new colour under an upper-case name, onload kept as written,
    // and a blank before '>'. The caret ends after the line break that follows the tag.
    EXPECT_EQ(textWithCaret(w), "<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY BGCOLOR=\"navy\" onload=\"go()\" >\r\n|x</BODY></HTML>");
    // Edit-tag mode is back to 0 once the dialog closes.
    EXPECT_EQ(services().EditTagMode, 0);
}

}  // namespace
