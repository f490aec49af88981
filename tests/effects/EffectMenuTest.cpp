/*
 * Drives the special effects chooser from the main window's menu item and its toolbar button.
 * ModalAnswers answers each modal dialog by its name, in the order the dialogs appear, and records
 * the names in shown. FakeBrowsers stands in for the browser engine for the whole test, so the
 * previewer needs none.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>

#include "effects/EffectTestSupport.h"
#include "effects/frmSpecialEffects.h"
#include "mainwindow/ProgramWiring.h"
#include "support/MenuWindowFixture.h"

// The Special Effects menu item and the effects toolbar open the chooser over the main window;
// an effect chosen there runs through its wizard and the previewer into the page.
class EffectMenuTest : public MenuWindowTest {
protected:
    // Unloads any effect wizards still loaded, such as one that stays open after insert, before
    // the base fixture tears down the window.
    void TearDown() override {
        unloadEffectWizards();
        MenuWindowTest::TearDown();
    }
    FakeBrowsers browsers;
};

TEST_F(EffectMenuTest, TheMenuItemRunsAnEffectIntoThePage) {
    // Wires the program's menu items and toolbar to their features before anything is triggered.
    connectProgramFeatures(frame);
    Form2 *page = newPage("<HTML><HEAD></HEAD><BODY>\r\nA |B\r\n</BODY></HTML>");
    QWidget *owner = nullptr;
    ModalAnswers script;
    script.then("frmSpecialEffects", [&](QDialog &chooser) {
        owner = chooser.parentWidget();
        auto *list = chooser.findChild<QListWidget *>("lstSpecialEffects");
        // The fifth row must be the marquee effect. The ASSERT ends this answer early if the list
        // order changes.
        ASSERT_EQ(list->item(4)->text(), "Scrolling Marquee");
        list->setCurrentRow(4);
        click<QPushButton>(chooser, "cmdNext");
    });
    script.then("Marquee", [](QDialog &wizard) {
        wizard.findChild<QLineEdit *>("Text1")->setText("Sale");
        click<QPushButton>(wizard, "Command1");
    });
    script.then("Preview", [](QDialog &preview) { click<QPushButton>(preview, "cmdInsert"); });
    item(page, "mnuSpecialEffectsMain")->trigger();
    EXPECT_EQ(script.shown, QStringList({"frmSpecialEffects", "Marquee", "Preview"}));
    // The chooser must be owned by the main window rather than by the page.
    EXPECT_EQ(owner, frame);
    // The marquee goes in at the caret between "A " and "B", and the caret ends up after it.
    EXPECT_TRUE(textWithCaret(page).contains("A <marquee direction=\"right\" behavior=scroll loop=infinite>Sale</marquee>|B"))
        << textWithCaret(page).toStdString();
}

TEST_F(EffectMenuTest, TheToolbarButtonOpensTheChooser) {
    connectProgramFeatures(frame);
    newPage("A |B");
    ModalAnswers script;
    script.then("frmSpecialEffects", [](QDialog &chooser) { click<QPushButton>(chooser, "cmdCancel"); });
    // The action is found by the toolbar name joined to its button caption.
    frame->findChild<QAction *>("tbrSpecialEffects_Special Effects")->trigger();
    EXPECT_EQ(script.shown, QStringList{"frmSpecialEffects"});
}
