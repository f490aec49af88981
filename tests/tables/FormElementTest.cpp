/*
 * Drives the form wizard dialog the way a user would, finding its controls by object name, and
 * checks the HTML it leaves in a test document. Each test builds a TestDocument holding a page and
 * a caret marker, sets the tag case in the shared settings where the HTML depends on it, and
 * records any message boxes through ScriptedPrompts before opening a Form. Step 1 collects the
 * form name, method, action and mail option, and Next moves to the field page. On that page a
 * palette button picks a field kind and the insert buttons append text to PendingFormHtml. Only
 * Done writes that pending text at the caret, while either cancel button or the close box leaves
 * the document unchanged. In every test the document is created before the Form.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include "support/TestDocument.h"
#include "platform/HelpWindow.h"
#include "platform/ProgramFolder.h"
#include "support/ScriptedPrompts.h"
#include "tables/FormElement.h"
#include "tables/PictureLabel.h"

namespace {

// Expected as the only prompt after Done in the whole-form test; the CRLF inside is part of the
// text compared.
const QString kDoneMessage = "To implement this Form correctly, please refer to the Forms topic found in the Pelorin help "
                             "file\r\nor read the instruct.html file found in the Pelorin/Forms directory.";
// The refusal shown when a required box is empty, used here for a dropdown item added without
// option text.
const QString kRequired = "Please enter required attribute.";

// The window as a user meets it: shown, its controls found by name.
class Form {
public:
    // Shown at once so that focus moves and mouse clicks made by the tests reach the controls as
    // they would for a user.
    Form() { d.show(); }

    // ASSERT_TRUE inside a void helper returns only from this helper, so a missing box fails the
    // test while the test body keeps running.
    void type(const char *box, const QString &text) {
        QLineEdit *e = d.findChild<QLineEdit *>(box);
        ASSERT_TRUE(e) << box;
        e->setText(text);
    }
    // Looked up as QAbstractButton so check boxes, radio buttons, push buttons and tool buttons
    // can all be pressed by name; click() emits the same signals a real click does.
    void click(const char *name) {
        QAbstractButton *b = d.findChild<QAbstractButton *>(name);
        ASSERT_TRUE(b) << name;
        b->click();
    }
    // Palette buttons carry the object name PictureLabel1(kind), so kind 2 finds
    // "PictureLabel1(2)"; the result is null when no button has that name.
    PictureLabel *paletteButton(int kind) { return d.findChild<PictureLabel *>(QString("PictureLabel1(%1)").arg(kind)); }
    // A mouse click on a palette button.
    void choose(int kind) { QTest::mouseClick(paletteButton(kind), Qt::LeftButton); }
    // isVisibleTo(&d) asks whether the widget would show inside the dialog, so it reflects the
    // wizard's own show and hide calls rather than the window's state.
    bool shows(const char *name) const { return d.findChild<QWidget *>(name)->isVisibleTo(&d); }
    // Returns an empty name when nothing in the dialog has focus, so focus checks compare strings
    // instead of following a null pointer.
    QString focusName() const { return d.focusWidget() ? d.focusWidget()->objectName() : QString(); }
    QString text(const char *label) const { return d.findChild<QLabel *>(label)->text(); }
    // Step 1 with nothing chosen, then the field page.
    void next() { click("Command4"); }

    // The dialog under test, also read directly by the tests for PendingFormHtml, result(),
    // SelectedFieldType and its named controls.
    FormElement d;
};

// Settings are shared by all tests, so each test whose expected HTML depends on tag case sets it
// before opening its Form.
void setCase(bool upper) { settings().TagCaseUpper = upper ? 1 : 0; }

// ---- The whole form ----

TEST(FormElement, TheWholeFormGoesInAtTheCaretByteForByte) {
    // Tag and attribute names follow the case setting, while values keep theirs: POST stays upper
    // case, the hidden inputs keep a lower-case "hidden" type even in upper-case mode, and <br> is
    // lower case in both.
    struct Case {
        bool upper;
        const char *form;
    } cases[] = {
        {true,
         "<FORM METHOD=\"POST\" ACTION=\"formmail.cgi\">\r\n"
         "\t<INPUT TYPE=\"hidden\" NAME=\"subject\" VALUE=\"Form Submission\">\r\n"
         "\t<INPUT TYPE=\"hidden\" NAME=\"recipient\" VALUE=\"me@example.com\">\r\n"
         "\tYour name: <INPUT TYPE=\"TEXT\" NAME=\"name\" ID=\"name\" SIZE=\"30\"><br>\r\n"
         "\t<INPUT TYPE=\"SUBMIT\" VALUE=\"Send\"><br>\r\n"
         "</FORM>"},
        {false,
         "<form method=\"POST\" action=\"formmail.cgi\">\r\n"
         "\t<input type=\"hidden\" name=\"subject\" value=\"Form Submission\">\r\n"
         "\t<input type=\"hidden\" name=\"recipient\" value=\"me@example.com\">\r\n"
         "\tYour name: <input type=\"text\" name=\"name\" id=\"name\" size=\"30\"><br>\r\n"
         "\t<input type=\"submit\" value=\"Send\"><br>\r\n"
         "</form>"},
    };
    // Each case gets a fresh document, prompt recorder and dialog, so nothing pending from the
    // first case reaches the second.
    for (const Case &c : cases) {
        // caretAt takes the "|" marker out, as the check made before Done shows the page without
        // it.
        TestDocument doc(page("<P>Hello</P>\r\n|\r\n<P>Bye</P>"));
        doc.caretAt("|");
        setCase(c.upper);
        ScriptedPrompts prompts;
        Form f;
        // Ticking the mail option fills the action with formmail.cgi and selects POST, which gives
        // the expected start tag its METHOD and ACTION, and the address typed next becomes the
        // recipient hidden input.
        f.click("Check4");
        f.type("Text7", "me@example.com");
        // Next leaves Step 1 and starts the pending text with the start tag and the two hidden
        // inputs.
        f.next();
        f.choose(TextBoxField);
        // A text box's label goes in front of its tag, giving "Your name: <INPUT ...".
        f.type("txtFieldLabel", "Your name: ");
        f.type("txtName", "name");
        f.type("txtSize", "30");
        // Each insert appends one line: a TAB, the field, <br> and CRLF.
        f.click("cmdInsertFormField");
        // No name is typed for the submit button, so its tag gets neither NAME nor ID.
        f.choose(SubmitButtonField);
        f.type("txtValue", "Send");
        f.click("cmdInsertFormField");
        // Inserted fields stay in PendingFormHtml, so the document still shows the two paragraphs
        // with the caret marker removed.
        EXPECT_EQ(doc.text(), page("<P>Hello</P>\r\n\r\n<P>Bye</P>")) << "nothing goes in before Done";
        // Done writes the start tag, the field lines and the end tag at the caret, shows the help
        // message, and accepts and hides the dialog.
        f.click("cmdDone");
        EXPECT_EQ(prompts.shown, QStringList{kDoneMessage});
        EXPECT_EQ(f.d.result(), QDialog::Accepted);
        EXPECT_FALSE(f.d.isVisible());
        // The caret stands right after the form.
        EXPECT_EQ(doc.textWithCaret(), page(QString("<P>Hello</P>\r\n") + c.form + "|\r\n<P>Bye</P>")) << c.upper;
    }
}

// Position 0 lies outside the body; the expected text shows the form moved in after the body tag
// and framed by CRLFs, with a bare FORM tag because nothing was chosen in Step 1.
TEST(FormElement, AnEmptyFormOutsideTheBodyGoesAfterTheBodyTag) {
    TestDocument doc(page("<P>x</P>"));
    doc.editor->setSelStart(0);
    setCase(true);
    ScriptedPrompts prompts;
    Form f;
    f.next();
    f.click("cmdDone");
    EXPECT_EQ(doc.text(), page("\r\n<FORM>\r\n</FORM>\r\n<P>x</P>"));
}

// Names the form "f" and adds the text area "notes" holding `areaText` and the drop-down "pick"
// with `itemText` as its first item, the drop-down still open for more.
void addNotesAndPick(Form &f, const QString &areaText, const QString &itemText) {
    // A form name produces both NAME and ID with the same value in the start tag.
    f.type("txtFormName", "f");
    f.next();
    // A text area is refused unless it has a name, rows and columns, so all three are filled here.
    f.choose(TextAreaField);
    f.type("txtName", "notes");
    f.type("txtValue", areaText);
    f.type("txtRows", "3");
    f.type("txtColumns", "20");
    f.click("cmdInsertFormField");
    // Inserting a dropdown does not finish it: the panel switches to item entry, where
    // txtMaxlength serves as the option text box.
    f.choose(DropdownField);
    f.type("txtName", "pick");
    f.click("cmdInsertFormField");
    f.type("txtMaxlength", itemText);
    // Each menu item is appended as CRLF, TAB and an OPTION tag; cmdDropdownDone is not pressed,
    // so the caller can add more items.
    f.click("cmdInsertMenuItem");
}

// The second item gets the value 2 through txtSrc and is marked selected through CheckedVal, while
// the first has neither and gets a bare OPTION tag.
TEST(FormElement, TextAreaAndDropdownInTheWholeForm) {
    TestDocument doc(page("|"));
    doc.caretAt("|");
    setCase(false);
    ScriptedPrompts prompts;
    Form f;
    addNotesAndPick(f, "Hello", "One");
    f.type("txtMaxlength", "Two");
    f.type("txtSrc", "2");
    f.click("CheckedVal");
    f.click("cmdInsertMenuItem");
    // Finishing the dropdown appends CRLF, the end tag and another CRLF, so the last option text
    // runs up to that CRLF with no closing option tag.
    f.click("cmdDropdownDone");
    f.click("cmdDone");
    // The text area's default text and end tag get no TAB: it would become part of the value.
    EXPECT_EQ(doc.text(), page("<form name=\"f\" id=\"f\">\r\n"
                               "\t<textarea  name=\"notes\" id=\"notes\" rows=\"3\" cols=\"20\">\r\nHello\r\n</textarea><br>\r\n"
                               "\t<select name=\"pick\" id=\"pick\"><br>\r\n"
                               "\r\n\t<option>One"
                               "\r\n\t<option value=\"2\" selected>Two"
                               "\r\n</select>\r\n"
                               "</form>"));
}

// A text area's default text and a menu item's text show in a browser as typed: markup typed into
// them ends no element and opens no comment, while a character reference typed stays as typed.
TEST(FormElement, TextAreaAndMenuItemTextsShowAsTyped) {
    // A "<" is always written as &lt; while ">" and quotes stay; an "&" stays only when it starts
    // a complete reference, so "&amp;", "&#8594;", "&#x2192;" and "&eacute;" survive but "&copy"
    // without a semicolon, the unknown "&nosuch;", "&#;" and a lone "&" become &amp;.
    const struct {
        const char *typed;
        const char *written;
    } cases[] = {
        {"</textarea><b>x</b>", "&lt;/textarea>&lt;b>x&lt;/b>"},
        {"</TEXTAREA ></select>", "&lt;/TEXTAREA >&lt;/select>"},
        {"<!-- the rest", "&lt;!-- the rest"},
        {"Fish & chips, a<b", "Fish &amp; chips, a&lt;b"},
        {"&amp; &#8594; &#x2192; &eacute;", "&amp; &#8594; &#x2192; &eacute;"},
        {"&copy 2005, &nosuch; &#; &", "&amp;copy 2005, &amp;nosuch; &amp;#; &amp;"},
        {"x > y \"z\"", "x > y \"z\""},
    };
    // Set once, since no case changes the tag case.
    setCase(false);
    for (const auto &c : cases) {
        // SCOPED_TRACE labels any failure inside this pass with the typed text.
        SCOPED_TRACE(c.typed);
        TestDocument doc(page("|"));
        doc.caretAt("|");
        ScriptedPrompts prompts;
        Form f;
        // The same text goes into both the text area and the first menu item, so one expected
        // string checks the escaping in both places.
        addNotesAndPick(f, QString::fromUtf8(c.typed), QString::fromUtf8(c.typed));
        f.click("cmdDropdownDone");
        f.click("cmdDone");
        const QString written = QString::fromUtf8(c.written);
        // The expected text has no second option, since the only item added is the one
        // addNotesAndPick inserts.
        EXPECT_EQ(doc.text(), page("<form name=\"f\" id=\"f\">\r\n"
                                   "\t<textarea  name=\"notes\" id=\"notes\" rows=\"3\" cols=\"20\">\r\n" + written + "\r\n</textarea><br>\r\n"
                                   "\t<select name=\"pick\" id=\"pick\"><br>\r\n"
                                   "\r\n\t<option>" + written +
                                   "\r\n</select>\r\n"
                                   "</form>"));
    }
}

TEST(FormElement, CancelInsertsNothingAndTheNextOpeningStartsAfresh) {
    // cmdCancel1 sits on Step 1 and cmdCancel2 on the field page; the second pass first builds up
    // pending text to throw away.
    for (const char *cancel : {"cmdCancel1", "cmdCancel2"}) {
        TestDocument doc(page("A|B"));
        doc.caretAt("|");
        ScriptedPrompts prompts;
        {
            // This Form lives in its own block and is destroyed before the second one is opened,
            // so the second checks what a new dialog starts with.
            Form f;
            f.click("Check4");
            f.type("Text7", "me@example.com");
            if (QString(cancel) == "cmdCancel2") {
                f.next();
                f.choose(HiddenField);
                f.type("txtName", "a");
                f.type("txtValue", "b");
                f.click("cmdInsertFormField");
                // A dropdown with one item and no end tag is left half-built, so cancel must also
                // drop an unfinished select.
                f.choose(DropdownField);
                f.type("txtName", "half-built");
                f.click("cmdInsertFormField");
                f.type("txtMaxlength", "item");
                f.click("cmdInsertMenuItem");
                // Confirms there is pending text for the cancel to discard.
                EXPECT_FALSE(f.d.PendingFormHtml.isEmpty());
            }
            f.click(cancel);
            EXPECT_EQ(f.d.result(), QDialog::Rejected) << cancel;
        }
        // The caret still sits between A and B and no text was written.
        EXPECT_EQ(doc.textWithCaret(), page("A|B")) << cancel;
        EXPECT_TRUE(prompts.shown.isEmpty());
        // A new dialog starts with no pending text, Step 1 showing, the mail option and both
        // methods unticked, and the address box hidden.
        Form again;
        EXPECT_TRUE(again.d.PendingFormHtml.isEmpty());
        EXPECT_TRUE(again.shows("Picture1"));
        EXPECT_FALSE(again.d.Check4->isChecked());
        EXPECT_FALSE(again.d.Option3->isChecked());
        EXPECT_FALSE(again.d.Option4->isChecked());
        EXPECT_FALSE(again.shows("Text7"));
    }
}

TEST(FormElement, TheCloseBoxInsertsNothing) {
    TestDocument doc(page("A|B"));
    doc.caretAt("|");
    // A reset button with its text is inserted before the window closes, so pending text exists
    // that must not reach the document.
    Form f;
    f.next();
    f.choose(ResetButtonField);
    f.type("txtValue", "Clear");
    f.click("cmdInsertFormField");
    f.d.close();
    EXPECT_EQ(doc.textWithCaret(), page("A|B"));
}

// ---- Step 1 ----

TEST(FormElement, StepOneWindow) {
    TestDocument doc(page("x"));
    Form f;
    EXPECT_EQ(f.d.windowTitle(), "Form Wizard");
    EXPECT_EQ(f.text("lblHeading"), "Form Wizard: Step 1");
    EXPECT_EQ(f.text("lblHeadingText"),
              "The Form Wizard makes it easy to create forms for your Web site for a variety of uses such as online order forms, "
              "email feedback forms, and more!");
    // Every Step 1 control and caption, along with the Next, cancel and help buttons, shows as
    // soon as the dialog opens.
    for (const char *shown : {"Picture1", "txtFormName", "lblOptional1", "Option3", "Option4", "Label2", "Label18", "Text2",
                              "lblOptional2", "Command4", "cmdCancel1", "cmdHelp1"})
        EXPECT_TRUE(f.shows(shown)) << shown;
    // Label17 and Text7 show only once the mail option is ticked, as the next test confirms.
    for (const char *hidden : {"Label17", "Text7", "lblOptional3", "Picture2"})
        EXPECT_FALSE(f.shows(hidden)) << hidden;
    EXPECT_FALSE(f.d.Check4->isChecked()) << "the mail option starts unticked";
    // The size is given in twips and converted to pixels; GE lets a larger layout pass.
    EXPECT_GE(f.d.width(), twipsToPixelsX(9045));
    EXPECT_GE(f.d.height(), twipsToPixelsY(5790));
}

TEST(FormElement, TheMailOptionFillsInTheScriptAndAsksForTheAddress) {
    TestDocument doc(page("x"));
    Form f;
    f.click("Check4");
    // Ticking fills the action box and selects POST at the same time.
    EXPECT_EQ(f.d.Text2->text(), "formmail.cgi");
    EXPECT_TRUE(f.d.Option4->isChecked());
    EXPECT_TRUE(f.shows("Label17"));
    EXPECT_TRUE(f.shows("Text7"));
    // While the address row shows, the optional mark beside the action is hidden.
    EXPECT_FALSE(f.shows("lblOptional2"));
    EXPECT_FALSE(f.shows("lblOptional3"));
    // Focus goes straight to the address box so the user can type it.
    EXPECT_EQ(f.focusName(), "Text7");
    f.type("Text7", "me@example.com");
    // Unticking empties the action and drops POST; the address stays in its hidden box.
    f.click("Check4");
    EXPECT_EQ(f.d.Text2->text(), "");
    EXPECT_FALSE(f.d.Option4->isChecked());
    EXPECT_FALSE(f.d.Option3->isChecked());
    EXPECT_FALSE(f.shows("Text7"));
    EXPECT_TRUE(f.shows("lblOptional2"));
    EXPECT_FALSE(f.shows("lblOptional3"));
    EXPECT_EQ(f.d.Text7->text(), "me@example.com");
    // A GET chosen after ticking stays when the option is unticked.
    f.click("Check4");
    // GET is picked while the option is ticked, and unticking leaves that choice instead of
    // clearing it as it clears POST.
    f.click("Option3");
    f.click("Check4");
    EXPECT_TRUE(f.d.Option3->isChecked());
    // After unticking, focus goes to the action box.
    EXPECT_EQ(f.focusName(), "Text2");
    // With the option off the address is not written.
    f.type("Text2", "find.pl");
    f.next();
    // The start tag holds only the method and action: the name is empty and the mail option is
    // off, so no NAME and no hidden inputs are written.
    EXPECT_EQ(f.d.PendingFormHtml, "<form method=\"GET\" action=\"find.pl\">\r\n");
}

TEST(FormElement, NextRefusesBadInputInOrder) {
    struct Case {
        const char *what;
        const char *action;
        const char *method;  // "Option3", "Option4" or ""
        bool mail;
        const char *clearAction;  // after ticking the mail option
        const char *message;
        // The control expected to hold focus after the refusal; txtFormName means focus was not
        // moved.
        const char *focus;
    } cases[] = {
        {"action without method", "x.cgi", "", false, "", "Choose a Form Method.", "txtFormName"},
        {"GET without action", "", "Option3", false, "", "Input a Form Action in the text box.", "Text2"},
        {"mail form with its action removed", "", "", true, "yes", "Input a Form Action in the text box.", "Text2"},
        {"mail form without address", "", "", true, "", "Enter your email address in the box below.", "Text7"},
    };
    for (const Case &c : cases) {
        TestDocument doc(page("x"));
        ScriptedPrompts prompts;
        Form f;
        // Focus starts on the name box so a refusal that moves no focus leaves it there.
        f.d.txtFormName->setFocus();
        if (c.mail)
            f.click("Check4");
        // Testing the first character treats "" as absent; a non-empty clearAction empties the
        // action that ticking filled in.
        if (*c.clearAction)
            f.type("Text2", "");
        else if (*c.action)
            f.type("Text2", c.action);
        if (*c.method)
            f.click(c.method);
        // Focus is set again because ticking the mail option moves it to the address box.
        f.d.txtFormName->setFocus();
        f.next();
        EXPECT_EQ(prompts.shown, QStringList{c.message}) << c.what;
        EXPECT_EQ(f.focusName(), c.focus) << c.what;
        EXPECT_TRUE(f.shows("Picture1")) << c.what << ": the window stays on Step 1";
        // A refused Next leaves nothing pending, so no start tag is written twice on the next try.
        EXPECT_TRUE(f.d.PendingFormHtml.isEmpty()) << c.what;
    }
}

// ---- The palette and the attribute panel ----

TEST(FormElement, EachKindShowsItsOwnRowsMarksAndCaptions) {
    struct Case {
        const char *title;
        QSet<QString> inputs;  // the visible inputs of the panel
        QSet<QString> marks;
        const char *valueCaption;  // "" when the Value row is hidden
    } cases[] = {
        {" Text box", {"txtFieldLabel", "txtName", "txtValue", "txtSize", "txtMaxlength"},
         {"lblRequired(0)", "lblOptional(3)", "lblOptional(0)", "lblOptional(1)"}, "Default text:"},
        {" Text area", {"txtFieldLabel", "txtName", "txtValue", "txtRows", "txtColumns"},
         {"lblRequired(0)", "lblOptional(3)", "lblRequired(3)"}, "Default text:"},
        {" Dropdown menu", {"txtFieldLabel", "txtName", "chkMultiple", "txtSize"},
         {"lblRequired(0)", "lblOptional(3)", "lblOptional(0)"}, "Multiple:"},
        {" Password", {"txtFieldLabel", "txtName", "txtValue", "txtSize", "txtMaxlength"},
         {"lblRequired(0)", "lblOptional(3)", "lblOptional(0)", "lblOptional(1)"}, "Default text:"},
        {" CheckBox", {"txtFieldLabel", "txtName", "txtValue", "CheckedVal"},
         {"lblRequired(0)", "lblRequired(1)", "lblOptional(2)"}, "Value:"},
        {" Radio button", {"txtFieldLabel", "txtName", "txtValue", "CheckedVal"},
         {"lblRequired(0)", "lblRequired(1)", "lblOptional(2)"}, "Value:"},
        {" Image", {"txtName", "txtSrc"}, {"lblRequired(0)", "lblRequired(2)"}, ""},
        {" Hidden field", {"txtName", "txtValue"}, {"lblRequired(0)", "lblRequired(1)"}, "Value:"},
        {" Submit button", {"txtName", "txtValue"}, {"lblOptional(4)", "lblRequired(1)"}, "Button text:"},
        {" Reset button", {"txtValue"}, {"lblRequired(1)"}, "Button text:"},
        {" JavaScript button", {"txtName", "txtValue"}, {"lblRequired(0)", "lblRequired(1)"}, "Button text:"},
    };
    const QStringList inputs = {"txtFieldLabel", "txtName", "txtValue", "chkMultiple", "txtSize", "txtMaxlength",
                                "CheckedVal",    "txtSrc",  "txtRows",  "txtColumns"};
    TestDocument doc(page("x"));
    Form f;
    f.next();
    EXPECT_FALSE(f.shows("Frame3")) << "no attributes before a kind is chosen";
    EXPECT_FALSE(f.shows("txtFieldLabel"));
    for (const char *button : {"cmdCancel2", "cmdDone", "cmdHelp2"})
        EXPECT_TRUE(f.shows(button)) << button << ": the wizard can be left before a kind is chosen";
    EXPECT_TRUE(f.shows("Picture4"));
    f.type("txtName", "kept");
    // Cases are indexed by kind, so the table rows must follow the kind numbering from 0 up to
    // kFormFieldKindCount minus one.
    for (int kind = 0; kind < kFormFieldKindCount; ++kind) {
        const Case &c = cases[kind];
        f.choose(kind);
        EXPECT_EQ(f.d.SelectedFieldType, kind);
        EXPECT_EQ(f.text("lblTitle"), c.title);
        QSet<QString> shownInputs, shownMarks;
        for (const QString &name : inputs)
            if (f.shows(name.toLatin1().constData()))
                shownInputs << name;
        // Marks are checked by index: five required marks and six optional marks, named after the
        // row each one belongs to.
        for (int i = 0; i < 5; ++i)
            if (f.d.lblRequired[i]->isVisibleTo(&f.d))
                shownMarks << QString("lblRequired(%1)").arg(i);
        for (int i = 0; i < 6; ++i)
            if (f.d.lblOptional[i]->isVisibleTo(&f.d))
                shownMarks << QString("lblOptional(%1)").arg(i);
        EXPECT_EQ(shownInputs, c.inputs) << c.title;
        EXPECT_EQ(shownMarks, c.marks) << c.title;
        EXPECT_EQ(f.shows("lblFieldLabel"), c.inputs.contains("txtFieldLabel")) << c.title;
        // An empty valueCaption stands for a hidden Value row, as with the image kind.
        EXPECT_EQ(f.shows("lblValue"), *c.valueCaption != 0) << c.title;
        if (*c.valueCaption)
            EXPECT_EQ(f.text("lblValue"), c.valueCaption) << c.title;
        EXPECT_EQ(f.text("lblMaxLength"), "Maxlength:");
        EXPECT_TRUE(f.shows("cmdInsertFormField"));
        EXPECT_FALSE(f.shows("cmdInsertMenuItem"));
        EXPECT_FALSE(f.shows("cmdDropdownDone"));
        // The label box takes the focus where it shows, else the name box.
        EXPECT_EQ(f.focusName(), c.inputs.contains("txtFieldLabel") ? "txtFieldLabel"
                                 : c.inputs.contains("txtName")      ? "txtName"
                                                                     : f.focusName())
            << c.title;
        // Text typed for one kind stays for the next.
        EXPECT_EQ(f.d.txtName->text(), "kept");
    }
    // The loop ends on the JavaScript button, so the value box carries the button wording;
    // choosing the dropdown then swaps the tooltips for its own.
    EXPECT_EQ(f.d.txtValue->toolTip(), "Specify the text to be displayed on the button");
    f.choose(DropdownField);
    EXPECT_EQ(f.d.chkMultiple->toolTip(), "Allows users to select multiple menu items");
    EXPECT_EQ(f.d.txtName->toolTip(), "Specify the name of the Dropdown menu");
}

TEST(FormElement, PaletteHoverLightsOneButtonAtATime) {
    TestDocument doc(page("x"));
    Form f;
    f.next();
    // Two neighbouring palette buttons, so the test can see hover move from one to the other.
    PictureLabel *a = f.paletteButton(1), *b = f.paletteButton(2);
    QTest::mouseMove(a);
    // processEvents delivers the enter and leave events that the synthetic mouse move queues.
    QApplication::processEvents();
    EXPECT_TRUE(a->hovered());
    QTest::mouseMove(b);
    QApplication::processEvents();
    EXPECT_TRUE(b->hovered());
    EXPECT_FALSE(a->hovered());
    // The frame's mouse-move handler, called directly as when the pointer crosses the frame
    // between buttons, turns off the hover on every button.
    f.d.Frame3_MouseMove();
    EXPECT_FALSE(b->hovered());
    EXPECT_EQ(a->highlightColor(), 16711680);
}

// ---- Fields: bad input ----

TEST(FormElement, InsertFieldRefusesBadInputInOrder) {
    struct Step {
        const char *box;
        const char *text;
    };
    struct Case {
        int kind;
        std::vector<Step> fill;
        const char *message;
        const char *focus;
    } cases[] = {
        {TextBoxField, {{"txtFieldLabel", "Name"}, {"txtSize", "9"}}, "Please enter required attribute.", "txtName"},
        {TextAreaField, {{"txtRows", "2"}}, "Please enter required attribute.", "txtName"},
        {TextAreaField, {{"txtName", "n"}, {"txtColumns", "2"}}, "Please enter required attribute.", "txtRows"},
        {TextAreaField, {{"txtName", "n"}, {"txtRows", "2"}}, "Please enter required attribute.", "txtColumns"},
        {DropdownField, {{"txtSize", "2"}}, "Please enter required attribute.", "txtName"},
        {PasswordField, {{"txtValue", "x"}}, "Please enter Name text.", "txtName"},
        {CheckBoxField, {{"txtName", "n"}}, "Please enter required attribute.", "txtName"},
        {RadioButtonField, {{"txtValue", "v"}}, "Please enter required attribute.", "txtName"},
        {ImageField, {{"txtName", "n"}}, "Please enter required attribute.", "txtName"},
        {HiddenField, {{"txtName", "n"}}, "Please enter required attribute.", "txtName"},
        {SubmitButtonField, {{"txtName", "n"}}, "Please enter required attribute.", "txtValue"},
        {ResetButtonField, {}, "Please enter required attribute.", "txtValue"},
        {JavaScriptButtonField, {{"txtValue", "v"}}, "Please enter required attribute.", "txtName"},
        {JavaScriptButtonField, {{"txtName", "n"}}, "Please enter required attribute.", "txtValue"},
    };
    for (const Case &c : cases) {
        TestDocument doc(page("A|B"));
        doc.caretAt("|");
        ScriptedPrompts prompts;
        Form f;
        f.next();
        // The pending text after Next, kept so the test can show that a refused insert appends
        // nothing.
        const QString start = f.d.PendingFormHtml;
        f.choose(c.kind);
        for (const Step &s : c.fill)
            f.type(s.box, s.text);
        // Focus is put on the label box first, so a moved focus shows which box the refusal points
        // at.
        f.d.txtFieldLabel->setFocus();
        f.click("cmdInsertFormField");
        // Only the password kind has its own wording; every other refusal uses the general
        // required-attribute message.
        EXPECT_EQ(prompts.shown, QStringList{c.message}) << c.kind;
        EXPECT_EQ(f.focusName(), c.focus) << c.kind;
        EXPECT_EQ(f.d.PendingFormHtml, start) << c.kind;
        // A refusal keeps what was typed, so the user only has to fill in the missing box.
        for (const Step &s : c.fill)
            EXPECT_EQ(f.d.findChild<QLineEdit *>(s.box)->text(), s.text) << c.kind << " keeps " << s.box;
        EXPECT_TRUE(f.shows("cmdInsertFormField")) << c.kind;
    }
}

TEST(FormElement, ANextFieldOfTheSameKindStartsEmpty) {
    TestDocument doc(page("x"));
    ScriptedPrompts prompts;
    for (int kind = 0; kind < kFormFieldKindCount; ++kind) {
        // A dropdown is skipped because inserting it switches the panel to item entry instead of
        // clearing it.
        if (kind == DropdownField)
            continue;
        Form f;
        f.next();
        f.choose(kind);
        for (const char *box : {"txtFieldLabel", "txtName", "txtValue", "txtSize", "txtMaxlength", "txtSrc", "txtRows",
                                "txtColumns"})
            f.type(box, "1");
        // Every box holds "1" and CheckedVal is ticked, even those the kind hides, which satisfies
        // each kind's requirements, so the insert goes through without a prompt.
        f.click("CheckedVal");
        f.click("cmdInsertFormField");
        EXPECT_TRUE(prompts.shown.isEmpty()) << kind;
        for (const char *box : {"txtFieldLabel", "txtName", "txtValue", "txtSize", "txtMaxlength", "txtSrc", "txtRows",
                                "txtColumns"})
            EXPECT_EQ(f.d.findChild<QLineEdit *>(box)->text(), "") << kind << " " << box;
        EXPECT_FALSE(f.d.CheckedVal->isChecked());
        // Kinds numbered up to RadioButtonField show the label box and take focus there; the reset
        // button shows no label or name box, so its check compares the focus name with itself.
        EXPECT_EQ(f.focusName(), kind <= RadioButtonField ? "txtFieldLabel" : kind == ResetButtonField ? f.focusName() : "txtName")
            << kind;
        EXPECT_EQ(f.d.SelectedFieldType, kind);
    }
}

// ---- Dropdowns ----

TEST(FormElement, ADropdownTakesItsItemsBeforeAnythingElse) {
    TestDocument doc(page("x"));
    setCase(true);
    ScriptedPrompts prompts;
    Form f;
    f.next();
    f.choose(DropdownField);
    f.type("txtName", "pick");
    // Ticking Multiple adds MULTIPLE to the select tag written when the dropdown is finished.
    f.click("chkMultiple");
    f.click("cmdInsertFormField");
    // The item form: option text, selected and value.
    EXPECT_EQ(f.text("lblMaxLength"), "Option:");
    EXPECT_EQ(f.text("lblChecked"), "Selected:");
    EXPECT_EQ(f.text("lblSource"), "Value:");
    for (const char *shown : {"txtMaxlength", "CheckedVal", "txtSrc", "lblRequired(4)", "lblOptional(2)", "lblOptional(5)",
                              "cmdInsertMenuItem", "cmdDropdownDone"})
        EXPECT_TRUE(f.shows(shown)) << shown;
    for (const char *hidden : {"txtName", "txtValue", "txtSize", "txtFieldLabel", "chkMultiple", "cmdInsertFormField",
                               "lblRequired(0)", "lblOptional(3)", "lblOptional(0)"})
        EXPECT_FALSE(f.shows(hidden)) << hidden;
    // Done stays disabled until the dropdown is finished, so a form cannot be written with an open
    // select.
    EXPECT_FALSE(f.d.cmdDone->isEnabled());
    EXPECT_EQ(f.focusName(), "txtMaxlength");
    EXPECT_EQ(f.d.txtMaxlength->toolTip(), "Specify the text for the menu item");
    EXPECT_EQ(f.d.txtSrc->toolTip(), "Specify the value or URL associated with this menu item");

    // The palette refuses another kind meanwhile.
    f.choose(CheckBoxField);
    EXPECT_EQ(prompts.shown, QStringList{"Please finish creating the Pulldown menu"});
    EXPECT_EQ(f.d.SelectedFieldType, DropdownField);
    // The refused palette button does not stay pressed or highlighted.
    EXPECT_EQ(f.paletteButton(CheckBoxField)->lookState(), 0);
    EXPECT_FALSE(f.paletteButton(CheckBoxField)->selected());

    // An item without text is refused, and its value and selected mark are cleared too.
    prompts.shown.clear();
    f.type("txtSrc", "v");
    f.click("CheckedVal");
    f.click("cmdInsertMenuItem");
    EXPECT_EQ(prompts.shown, QStringList{kRequired});
    EXPECT_EQ(f.d.txtSrc->text(), "");
    EXPECT_FALSE(f.d.CheckedVal->isChecked());
    EXPECT_EQ(f.focusName(), "txtMaxlength");

    // No items were added, so the select line is followed directly by the end from
    // dropdownEndHtml; the pending text starts with a bare FORM tag because Step 1 was left empty.
    f.click("cmdDropdownDone");
    EXPECT_EQ(f.d.PendingFormHtml, "<FORM>\r\n\t<SELECT NAME=\"pick\" ID=\"pick\" MULTIPLE><br>\r\n\r\n</SELECT>\r\n");
    // Back to an empty dropdown panel, ready for another one.
    EXPECT_TRUE(f.d.cmdDone->isEnabled());
    EXPECT_FALSE(f.shows("cmdDropdownDone"));
    EXPECT_TRUE(f.shows("txtName"));
    EXPECT_TRUE(f.shows("chkMultiple"));
    // The finished dropdown's Multiple tick is cleared, so the next dropdown starts without it.
    EXPECT_FALSE(f.d.chkMultiple->isChecked());
    EXPECT_EQ(f.text("lblMaxLength"), "Maxlength:");
    f.choose(CheckBoxField);
    EXPECT_EQ(f.d.SelectedFieldType, CheckBoxField);
}

// ---- Help ----

TEST(FormElement, BothHelpButtonsOpenTheFormsTopic) {
    // Installed once, ahead of the loop, before either help button sends its F1 key press.
    installHelpKey();
    for (const char *help : {"cmdHelp1", "cmdHelp2"}) {
        TestDocument doc(page("x"));
        Form f;
        if (QString(help) == "cmdHelp2") {
            f.next();
            f.choose(TextBoxField);
        }
        f.click(help);
        QApplication::processEvents();  // the button sends F1 as a key press
        // Both buttons are expected to open the same single help window on the same topic.
        HelpWindow *window = HelpWindow::instance();
        ASSERT_TRUE(window) << help;
        EXPECT_EQ(window->topic(), 13);
        // The mail-form option's risks are told in help, never in the page.
        EXPECT_TRUE(window->txtHelp->toPlainText().contains("anyone can read it")) << help;
        // The window is deleted at the end of each pass so the second pass does not start with the
        // window the first pass opened.
        delete window;
    }
}

}  // namespace
