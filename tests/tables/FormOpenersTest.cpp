/*
 * Drives the form builder dialog through the program's real openers and checks what each one
 * leaves in the page. The openers are the Form menu item, the Insert toolbar action and items on
 * the shortcut bar. Each test opens a page whose caret is marked by "|" and queues a handler with
 * whenDialogShows. It then fires an opener. The handler answers the dialog when it appears, and
 * the checks after the trigger read what the handler left behind. SetUp clears both hook tables
 * before wiring the program, and TearDown clears them again, so no hook set in one test stays set
 * for the next.
 */
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "support/EventsSettled.h"
#include "support/MenuWindowFixture.h"
#include "mainwindow/ProgramWiring.h"
#include "mainwindow/SSListBar.h"
#include "mainwindow/ShortcutBar.h"
#include "platform/ProgramFolder.h"
#include "services/MainWindowHooks.h"
#include "support/ShortcutBarClicks.h"
#include "support/UserKeys.h"
#include "tables/FormElement.h"
#include "tables/PictureLabel.h"

namespace {

// The program wired as start-up wires it, with a page open.
class FormOpenersTest : public MenuWindowTest {
protected:
    void SetUp() override {
        MenuWindowTest::SetUp();
        // Clearing both hook tables first lets connectProgramFeatures set every hook afresh, as
        // start-up does. The shortcut bar is loaded afterwards, through the freshly wired hooks.
        shortcutBarHooks() = ShortcutBarHooks();
        mainWindowHooks() = MainWindowHooks();
        connectProgramFeatures(frame);
        mainWindowHooks().LoadShortcutBar();
        // Upper-case tags are chosen so the expected HTML here, such as <FORM NAME=...>, is in
        // capitals. The dropdown test switches this off for itself.
        settings().TagCaseUpper = 1;
    }
    void TearDown() override {
        // Hooks wired against this test's frame are cleared before the base fixture tears the
        // frame down.
        shortcutBarHooks() = ShortcutBarHooks();
        mainWindowHooks() = MainWindowHooks();
        MenuWindowTest::TearDown();
    }
    void barClick(const QString &key) const {
        // Finds the shortcut bar's list by its object name "SSListBar1" under the main frame, then
        // clicks the item with the given key.
        clickShortcutBarItem(frame->findChild<SSListBar *>(QStringLiteral("SSListBar1")), key);
    }
    static void type(QDialog &d, const char *box, const QString &text) { d.findChild<QLineEdit *>(box)->setText(text); }
    static void press(QDialog &d, const char *button) { d.findChild<QPushButton *>(button)->click(); }
    // Answers the form builder: checks that it opened as the full wizard, then cancels.
    void expectFullWizard() {
        // The full wizard is told apart from the single-field window by three things: its title, a
        // visible Picture1 and an unhidden cmdDone. These are the opposite of what the
        // shortcut-bar field test checks.
        whenDialogShows([](QDialog &d) {
            auto &f = static_cast<FormElement &>(d);
            EXPECT_EQ(f.windowTitle(), "Form Wizard");
            EXPECT_TRUE(f.Picture1->isVisible());
            EXPECT_FALSE(f.cmdDone->isHidden());
            press(d, "cmdCancel1");
        });
    }
};

TEST_F(FormOpenersTest, MenuToolbarAndShortcutBarOpenTheFullWizard) {
    // A fresh handler is queued before each opener fires, so each of the three triggers finds its
    // own. `shown` then holds one FormElement per opening. Cancelling leaves the text and caret as
    // they started.
    Form2 *w = newPage("<BODY>A|B</BODY>");
    expectFullWizard();
    item(w, "mnuForm")->trigger();
    expectFullWizard();
    frame->findChild<QAction *>("tbrInsert_Form Wizard")->trigger();
    expectFullWizard();
    barClick("FormWizard");
    EXPECT_EQ(shown, (QStringList{"FormElement", "FormElement", "FormElement"}));
    EXPECT_EQ(textWithCaret(w), "<BODY>A|B</BODY>");
}

// A name typed as the wizard opens, blank and all, is the form's name; the mail option stays off.
TEST_F(FormOpenersTest, ANameTypedAsTheWizardOpensNamesTheForm) {
    Form2 *w = newPage("<BODY>A|B</BODY>");
    QString start;
    bool mail = true;
    whenDialogShows([&](QDialog &d) {
        ASSERT_TRUE(waitUntilActive(&d));
        QWidget *focus = QApplication::focusWidget();
        // Records the focus owner's object name, or "(nothing)" if there is none. Keys are typed
        // only when the focus is inside the dialog, so a wrong focus shows up as a failed
        // expectation instead of text typed into another window.
        start = focus ? focus->objectName() : QStringLiteral("(nothing)");
        if (focus && d.isAncestorOf(focus))
            QTest::keyClicks(focus, QStringLiteral("Order form"));
        mail = static_cast<FormElement &>(d).Check4->isChecked();
        // After Command4 and cmdDone, the expected page holds the typed name as both NAME and ID.
        // The FORM element is empty apart from a CRLF, and the caret sits right after the closing
        // tag.
        press(d, "Command4");
        press(d, "cmdDone");
    });
    item(w, "mnuForm")->trigger();
    EXPECT_EQ(start, "txtFormName");
    EXPECT_FALSE(mail);
    EXPECT_EQ(textWithCaret(w), "<BODY>A<FORM NAME=\"Order form\" ID=\"Order form\">\r\n</FORM>|B</BODY>");
}

TEST_F(FormOpenersTest, AFormsItemOfTheShortcutBarInsertsOneField) {
    Form2 *w = newPage("<BODY>A|B</BODY>");
    whenDialogShows([](QDialog &d) {
        auto &f = static_cast<FormElement &>(d);
        EXPECT_EQ(f.windowTitle(), "Insert Form Field");
        EXPECT_FALSE(f.Picture1->isVisible());
        EXPECT_TRUE(f.cmdDone->isHidden());
        // Opened from a field item, the dialog shows only the field panel at the left edge. Its
        // width lies between 6700 and 9045 twips, converted to pixels. The Checkbox item
        // preselects CheckBoxField and puts its name in the title label.
        EXPECT_EQ(f.Picture2->x(), 0) << "the panel stands at the left edge, over the palette";
        EXPECT_EQ(f.Picture2->frameShape(), QFrame::NoFrame);
        EXPECT_GE(f.width(), twipsToPixelsX(6700));
        EXPECT_LT(f.width(), twipsToPixelsX(9045));
        EXPECT_EQ(f.SelectedFieldType, CheckBoxField);
        EXPECT_EQ(f.lblTitle->text(), " CheckBox");
        EXPECT_EQ(f.PictureLabel1[CheckBoxField]->lookState(), 1);
        // The leading space of " Subscribe" is kept: the expected page puts the label, space
        // included, right after the INPUT tag.
        type(d, "txtFieldLabel", " Subscribe");
        type(d, "txtName", "news");
        type(d, "txtValue", "yes");
        press(d, "cmdInsertFormField");
        EXPECT_FALSE(d.isVisible());
    });
    barClick("Checkbox");
    EXPECT_EQ(shown, QStringList{"FormElement"});
    EXPECT_EQ(textWithCaret(w), "<BODY>A<INPUT TYPE=\"CHECKBOX\" NAME=\"news\" ID=\"news\" VALUE=\"yes\"> Subscribe|B</BODY>");
}

TEST_F(FormOpenersTest, ADropdownFromTheShortcutBarGoesInWhenItIsDone) {
    Form2 *w = newPage("<BODY>A|B</BODY>");
    // Lower-case tags here, so the select element and its attributes come out in small letters.
    settings().TagCaseUpper = 0;
    whenDialogShows([w](QDialog &d) {
        type(d, "txtName", "pick");
        press(d, "cmdInsertFormField");
        // In the dropdown flow txtMaxlength holds an option's text, and each cmdInsertMenuItem
        // adds one option. The page stays untouched until cmdDropdownDone writes the whole select,
        // with tab-indented options and a CRLF after it.
        type(d, "txtMaxlength", "One");
        press(d, "cmdInsertMenuItem");
        type(d, "txtMaxlength", "Two");
        press(d, "cmdInsertMenuItem");
        EXPECT_EQ(w->RichTextBox1->Text(), "<BODY>AB</BODY>") << "nothing goes in before the dropdown is done";
        press(d, "cmdDropdownDone");
        EXPECT_FALSE(d.isVisible());
    });
    barClick("Dropdown menu");
    EXPECT_EQ(textWithCaret(w), "<BODY>A<select name=\"pick\" id=\"pick\">\r\n\t<option>One\r\n\t<option>Two\r\n</select>\r\n|B</BODY>");
}

TEST_F(FormOpenersTest, CancelInTheSingleFieldWindowInsertsNothing) {
    Form2 *w = newPage("<BODY>A|B</BODY>");
    whenDialogShows([](QDialog &d) {
        // A value is typed before cancelling to show that cmdCancel2 drops filled-in fields too.
        // One dialog is shown, and the page keeps its text and caret.
        type(d, "txtValue", "Go");
        press(d, "cmdCancel2");
    });
    barClick("Submit button");
    EXPECT_EQ(shown, QStringList{"FormElement"});
    EXPECT_EQ(textWithCaret(w), "<BODY>A|B</BODY>");
}

}  // namespace

// After Done and its closing note (real message boxes here), the keyboard is the page's again:
// Ctrl+S saves the page without a click into it first.
TEST_F(FormOpenersTest, AfterDoneAndItsNoteTheKeysGoToThePageAgain) {
    // The page lives in a real file so that Ctrl+S can be checked by reading the file back.
    const QString file = dir.filePath("form.html");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<BODY>AB</BODY>\r\n");
    }
    ASSERT_TRUE(OpenDocumentFile(file));
    Form2 *w = activeForm2();
    frame->activateWindow();
    w->RichTextBox1->setFocus();
    // The frame must be active, with the editor focused, before the wizard opens, so the later
    // checks can tell whether focus comes back to the same place.
    ASSERT_TRUE(waitUntilActive(frame, 30000));
    // With no prompt recorder, the closing note appears as a real QMessageBox that the nested
    // handler catches. The recorder is put back after the wizard returns.
    setPrompts(nullptr);
    QString note;
    whenDialogShows([&](QDialog &d) {
        // The inner handler is queued from inside the outer one, before cmdDone, so it answers the
        // note that Done raises and not the wizard itself.
        whenDialogShows([&](QDialog &shown) {
            auto *box = qobject_cast<QMessageBox *>(&shown);
            ASSERT_TRUE(box);
            note = box->text();
            box->accept();
        });
        press(d, "cmdDone");
    });
    item(w, "mnuForm")->trigger();
    setPrompts(&messages);
    // Pending activation and focus events must finish before the active-window and focus checks
    // are meaningful.
    ASSERT_TRUE(eventsSettled());
    EXPECT_TRUE(note.startsWith("To implement this Form correctly")) << note.toStdString();
    EXPECT_EQ(QApplication::activeWindow(), frame);
    EXPECT_EQ(QApplication::focusWidget(), w->RichTextBox1);
    // If Ctrl+S reaches the page, the saved file, read in upper case, holds the closing FORM tag
    // that Done inserted.
    ASSERT_TRUE(typeKey(Qt::Key_S, Qt::ControlModifier)) << "no window has the keyboard";
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().toUpper().contains("</FORM>"));
}
