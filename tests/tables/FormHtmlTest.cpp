/*
 * Table-driven tests of the HTML builders and input checks behind the form wizard, called directly
 * with no dialog involved. formFieldHtml is checked for every field kind in both tag cases.
 * formFieldLine, menuItemHtml and dropdownEndHtml are checked for the pieces that join the pending
 * form text. checkFormField and checkFormTag are checked for which missing input they report first
 * and which input they send focus to, and formStartHtml and formEndHtml for the form tags. Each
 * table row carries a description that is streamed into any failure message.
 */
#include <gtest/gtest.h>

#include "support/TestDocument.h"
#include "tables/FormHtml.h"

namespace {

// One row of the field table: a field kind and the user's choices, with the exact tag expected in
// upper and in lower tag case.
struct FieldCase {
    const char *what;
    int kind;
    FormFieldChoices choices;
    const char *upper;
    const char *lower;
};

// label, name, value, size, maxlength, source, rows, columns, checked, multiple
const FieldCase kFieldCases[] = {
    {"text box with label, name and size", TextBoxField, {"Your name: ", "who", "", "20", "", "", "", "", false, false},
     "Your name: <INPUT TYPE=\"TEXT\" NAME=\"who\" ID=\"who\" SIZE=\"20\">",
     "Your name: <input type=\"text\" name=\"who\" id=\"who\" size=\"20\">"},
    {"text box with every attribute", TextBoxField, {"", "City", "Paris", "10", "40", "", "", "", false, false},
     "<INPUT TYPE=\"TEXT\" NAME=\"City\" ID=\"City\" VALUE=\"Paris\" SIZE=\"10\" MAXLENGTH=\"40\">",
     "<input type=\"text\" name=\"City\" id=\"City\" value=\"Paris\" size=\"10\" maxlength=\"40\">"},
    {"text area with an empty default text", TextAreaField, {"Notes", "n", "", "", "", "", "4", "30", false, false},
     "Notes<TEXTAREA  NAME=\"n\" ID=\"n\" ROWS=\"4\" COLS=\"30\">\r\n\r\n</TEXTAREA>",
     "Notes<textarea  name=\"n\" id=\"n\" rows=\"4\" cols=\"30\">\r\n\r\n</textarea>"},
    {"text area default text shows as typed", TextAreaField, {"", "n", "Type <here> & \"now\" &amp;", "", "", "", "2", "9", false, false},
     "<TEXTAREA  NAME=\"n\" ID=\"n\" ROWS=\"2\" COLS=\"9\">\r\nType &lt;here> &amp; \"now\" &amp;\r\n</TEXTAREA>",
     "<textarea  name=\"n\" id=\"n\" rows=\"2\" cols=\"9\">\r\nType &lt;here> &amp; \"now\" &amp;\r\n</textarea>"},
    {"dropdown, size and multiple", DropdownField, {"Pick: ", "pick", "", "3", "", "", "", "", false, true},
     "Pick: <SELECT NAME=\"pick\" ID=\"pick\" SIZE=\"3\" MULTIPLE>", "Pick: <select name=\"pick\" id=\"pick\" size=\"3\" multiple>"},
    {"dropdown, name only", DropdownField, {"", "pick", "ignored", "", "", "", "", "", true, false},
     "<SELECT NAME=\"pick\" ID=\"pick\">", "<select name=\"pick\" id=\"pick\">"},
    {"password box", PasswordField, {"PIN ", "pw", "", "", "8", "", "", "", false, false},
     "PIN <INPUT TYPE=\"PASSWORD\" NAME=\"pw\" ID=\"pw\" MAXLENGTH=\"8\">",
     "PIN <input type=\"password\" name=\"pw\" id=\"pw\" maxlength=\"8\">"},
    {"check box ticked, label after the tag", CheckBoxField, {" Yes", "ok", "y", "", "", "", "", "", true, false},
     "<INPUT TYPE=\"CHECKBOX\" NAME=\"ok\" ID=\"ok\" VALUE=\"y\" CHECKED> Yes",
     "<input type=\"checkbox\" name=\"ok\" id=\"ok\" value=\"y\" checked> Yes"},
    {"radio button unticked", RadioButtonField, {"Red", "colour", "red", "", "", "", "", "", false, false},
     "<INPUT TYPE=\"RADIO\" NAME=\"colour\" ID=\"colour\" VALUE=\"red\">Red",
     "<input type=\"radio\" name=\"colour\" id=\"colour\" value=\"red\">Red"},
    {"image keeps its path's case", ImageField, {"ignored", "go", "", "", "", "img/Go.GIF", "", "", false, false},
     "<INPUT TYPE=\"IMAGE\" NAME=\"go\" ID=\"go\" SRC=\"img/Go.GIF\">",
     "<input type=\"image\" name=\"go\" id=\"go\" src=\"img/Go.GIF\">"},
    {"hidden field", HiddenField, {"ignored", "step", "2", "", "", "", "", "", false, false},
     "<INPUT TYPE=\"HIDDEN\" NAME=\"step\" ID=\"step\" VALUE=\"2\">",
     "<input type=\"hidden\" name=\"step\" id=\"step\" value=\"2\">"},
    {"submit button without a name", SubmitButtonField, {"ignored", "", "Send", "", "", "", "", "", false, false},
     "<INPUT TYPE=\"SUBMIT\" VALUE=\"Send\">", "<input type=\"submit\" value=\"Send\">"},
    {"submit button with a name", SubmitButtonField, {"", "go", "Send", "", "", "", "", "", false, false},
     "<INPUT TYPE=\"SUBMIT\" NAME=\"go\" ID=\"go\" VALUE=\"Send\">", "<input type=\"submit\" name=\"go\" id=\"go\" value=\"Send\">"},
    {"reset button: only its text", ResetButtonField, {"ignored", "ignored", "Clear", "", "", "", "", "", false, false},
     "<INPUT TYPE=\"RESET\" VALUE=\"Clear\">", "<input type=\"reset\" value=\"Clear\">"},
    {"JavaScript button", JavaScriptButtonField, {"", "calc", "Add up", "", "", "", "", "", false, false},
     "<INPUT TYPE=\"BUTTON\" NAME=\"calc\" ID=\"calc\" VALUE=\"Add up\">",
     "<input type=\"button\" name=\"calc\" id=\"calc\" value=\"Add up\">"},
    {"quotes cannot end an attribute; the label stays as typed", TextBoxField,
     {"<b>Say</b> ", "a\"b", "say \"hi\"", "", "", "", "", "", false, false},
     "<b>Say</b> <INPUT TYPE=\"TEXT\" NAME=\"a&quot;b\" ID=\"a&quot;b\" VALUE=\"say &quot;hi&quot;\">",
     "<b>Say</b> <input type=\"text\" name=\"a&quot;b\" id=\"a&quot;b\" value=\"say &quot;hi&quot;\">"},
    {"a default value holding markup cannot end the tag", TextBoxField,
     {"Name: ", "n", "<b>", "", "", "", "", "", false, false},
     "Name: <INPUT TYPE=\"TEXT\" NAME=\"n\" ID=\"n\" VALUE=\"&lt;b&gt;\">",
     "Name: <input type=\"text\" name=\"n\" id=\"n\" value=\"&lt;b&gt;\">"},
    {"blanks are kept", HiddenField, {"", "  ", " ", "", "", "", "", "", false, false},
     "<INPUT TYPE=\"HIDDEN\" NAME=\"  \" ID=\"  \" VALUE=\" \">", "<input type=\"hidden\" name=\"  \" id=\"  \" value=\" \">"},
};

// The rows show how the builder works. Attributes come in the order TYPE, NAME, ID, VALUE, SIZE,
// MAXLENGTH, and an empty choice is left out. ID repeats NAME. The label goes before the tag
// except for check boxes and radio buttons, and it is written unescaped. Image, hidden, submit and
// reset fields ignore the label, and a dropdown ignores value and checked. Blanks are kept as
// typed.
TEST(FormFieldHtml, EveryKindInBothTagCases) {
    for (const FieldCase &c : kFieldCases) {
        // The same choices are built twice, so only the tag case differs between the two expected
        // strings.
        EXPECT_EQ(formFieldHtml(c.kind, c.choices, true), c.upper) << c.what;
        EXPECT_EQ(formFieldHtml(c.kind, c.choices, false), c.lower) << c.what;
    }
}

TEST(FormFieldHtml, FieldLinesOfAWholeForm) {
    // A field line is the field with a TAB before it and <br> and CRLF after it.
    EXPECT_EQ(formFieldLine(TextBoxField, "<input type=\"text\" name=\"a\" id=\"a\">"),
              "\t<input type=\"text\" name=\"a\" id=\"a\"><br>\r\n");
    // No TAB enters a text area's default text: it would become part of the field's value.
    EXPECT_EQ(formFieldLine(TextAreaField, "<textarea  name=\"n\" id=\"n\" rows=\"1\" cols=\"2\">\r\nHello\r\n</textarea>"),
              "\t<textarea  name=\"n\" id=\"n\" rows=\"1\" cols=\"2\">\r\nHello\r\n</textarea><br>\r\n");
    // Elsewhere a line break is indented with the rest of the form.
    EXPECT_EQ(formFieldLine(CheckBoxField, "one\r\ntwo"), "\tone\r\n\ttwo<br>\r\n");
}

// Each item begins with CRLF and TAB, VALUE is left out when the value is empty, SELECTED follows
// VALUE, and quotes in the value become &quot;.
TEST(FormFieldHtml, MenuItemsAndTheDropdownEnd) {
    EXPECT_EQ(menuItemHtml("Red", "", false, true), "\r\n\t<OPTION>Red");
    EXPECT_EQ(menuItemHtml("Red", "", false, false), "\r\n\t<option>Red");
    EXPECT_EQ(menuItemHtml("Blue", "b/Page.htm", true, true), "\r\n\t<OPTION VALUE=\"b/Page.htm\" SELECTED>Blue");
    EXPECT_EQ(menuItemHtml("Blue", "x\"y", true, false), "\r\n\t<option value=\"x&quot;y\" selected>Blue");
    // The dropdown end is framed by CRLFs so the last option text ends its line and the next field
    // line starts fresh.
    EXPECT_EQ(dropdownEndHtml(true), "\r\n</SELECT>\r\n");
    EXPECT_EQ(dropdownEndHtml(false), "\r\n</select>\r\n");
}

// An empty message means the choices are accepted, and then focus is expected to be
// FormInput::Unchanged.
struct RefusalCase {
    const char *what;
    int kind;
    FormFieldChoices choices;
    const char *message;  // empty: accepted
    // The input the dialog should move focus to after a refusal.
    FormInput focus;
};
const char *const kRequiredPrompt = "Please enter required attribute.";

// The rows fix the check order. The name is checked first for most kinds, so a text area missing
// everything points at Name, then at Rows, then at Columns. A check box, radio button, image or
// hidden field missing its value or source still points at Name. Submit and reset buttons point at
// Value, a submit button needs no name, blanks count as filled, and {} leaves every choice empty.
const RefusalCase kRefusalCases[] = {
    {"text box without name", TextBoxField, {"label", "", "v", "1", "2", "", "", "", false, false}, kRequiredPrompt, FormInput::Name},
    {"text box, blanks pass", TextBoxField, {"", " ", "", "", "", "", "", "", false, false}, "", FormInput::Unchanged},
    {"text area without anything", TextAreaField, {}, kRequiredPrompt, FormInput::Name},
    {"text area without rows", TextAreaField, {"", "n", "", "", "", "", "", "", false, false}, kRequiredPrompt, FormInput::Rows},
    {"text area without columns", TextAreaField, {"", "n", "", "", "", "", "3", "", false, false}, kRequiredPrompt, FormInput::Columns},
    {"text area complete", TextAreaField, {"", "n", "", "", "", "", "3", "4", false, false}, "", FormInput::Unchanged},
    {"dropdown without name", DropdownField, {"", "", "", "3", "", "", "", "", false, true}, kRequiredPrompt, FormInput::Name},
    {"password without name", PasswordField, {"", "", "x", "", "", "", "", "", false, false}, "Please enter Name text.",
     FormInput::Name},
    {"check box without value", CheckBoxField, {"", "n", "", "", "", "", "", "", false, false}, kRequiredPrompt, FormInput::Name},
    {"check box without name", CheckBoxField, {"", "", "v", "", "", "", "", "", false, false}, kRequiredPrompt, FormInput::Name},
    {"radio button without value", RadioButtonField, {"", "n", "", "", "", "", "", "", true, false}, kRequiredPrompt, FormInput::Name},
    {"image without source", ImageField, {"", "n", "v", "", "", "", "", "", false, false}, kRequiredPrompt, FormInput::Name},
    {"image complete", ImageField, {"", "n", "", "", "", "a.gif", "", "", false, false}, "", FormInput::Unchanged},
    {"hidden without value", HiddenField, {"", "n", "", "", "", "", "", "", false, false}, kRequiredPrompt, FormInput::Name},
    {"submit without text", SubmitButtonField, {"", "n", "", "", "", "", "", "", false, false}, kRequiredPrompt, FormInput::Value},
    {"submit without name", SubmitButtonField, {"", "", "Go", "", "", "", "", "", false, false}, "", FormInput::Unchanged},
    {"reset without text", ResetButtonField, {"", "n", "", "", "", "", "", "", false, false}, kRequiredPrompt, FormInput::Value},
    {"JavaScript button without either", JavaScriptButtonField, {}, kRequiredPrompt, FormInput::Name},
    {"JavaScript button without text", JavaScriptButtonField, {"", "n", "", "", "", "", "", "", false, false}, kRequiredPrompt,
     FormInput::Value},
};

TEST(FormFieldHtml, RequiredInputsAreCheckedInOrder) {
    for (const RefusalCase &c : kRefusalCases) {
        // checkFormField reports only the first problem it finds, as a message and an input to
        // focus.
        const FormRefusal r = checkFormField(c.kind, c.choices);
        EXPECT_EQ(r.message, c.message) << c.what;
        EXPECT_EQ(r.focus, c.focus) << c.what;
    }
}

struct TagCase {
    const char *what;
    // The fields are filled in this order: form name, method, action, mail option and e-mail
    // address.
    FormTagChoices choices;
    const char *upper;
    const char *lower;
};
// METHOD and ACTION come before NAME and ID, and the method and action values keep their case. The
// address is written only when the mail option is set, so the "not written" address in the
// "everything" row leaves no trace. The hidden inputs keep a lower-case "hidden" type in both tag
// cases, and each line ends with CRLF.
const TagCase kTagCases[] = {
    {"nothing chosen", {}, "<FORM>\r\n", "<form>\r\n"},
    {"a name without a method", {"order", "", "", false, ""}, "<FORM NAME=\"order\" ID=\"order\">\r\n",
     "<form name=\"order\" id=\"order\">\r\n"},
    {"method keeps its case", {"", "GET", "/cgi-bin/Find.pl", false, ""}, "<FORM METHOD=\"GET\" ACTION=\"/cgi-bin/Find.pl\">\r\n",
     "<form method=\"GET\" action=\"/cgi-bin/Find.pl\">\r\n"},
    {"everything", {"f\"1", "POST", "go.asp", false, "not written"},
     "<FORM METHOD=\"POST\" ACTION=\"go.asp\" NAME=\"f&quot;1\" ID=\"f&quot;1\">\r\n",
     "<form method=\"POST\" action=\"go.asp\" name=\"f&quot;1\" id=\"f&quot;1\">\r\n"},
    {"mail form", {"", "POST", "formmail.cgi", true, "me@example.com"},
     "<FORM METHOD=\"POST\" ACTION=\"formmail.cgi\">\r\n"
     "\t<INPUT TYPE=\"hidden\" NAME=\"subject\" VALUE=\"Form Submission\">\r\n"
     "\t<INPUT TYPE=\"hidden\" NAME=\"recipient\" VALUE=\"me@example.com\">\r\n",
     "<form method=\"POST\" action=\"formmail.cgi\">\r\n"
     "\t<input type=\"hidden\" name=\"subject\" value=\"Form Submission\">\r\n"
     "\t<input type=\"hidden\" name=\"recipient\" value=\"me@example.com\">\r\n"},
};

TEST(FormTagHtml, StartTagInBothTagCases) {
    for (const TagCase &c : kTagCases) {
        EXPECT_EQ(formStartHtml(c.choices, true), c.upper) << c.what;
        EXPECT_EQ(formStartHtml(c.choices, false), c.lower) << c.what;
    }
    // The end tag has no CRLF after it, so the text that follows in the document attaches directly
    // to it.
    EXPECT_EQ(formEndHtml(true), "</FORM>");
    EXPECT_EQ(formEndHtml(false), "</form>");
}

// The rows show the order: an action without a method asks for the method and leaves focus
// unchanged, a method without an action asks for the action, and the action is checked before the
// address. The mail option requires an address even when no method or action is chosen, and empty
// choices are accepted.
TEST(FormTagHtml, StepOneChecksInOrder) {
    struct Case {
        FormTagChoices choices;
        const char *message;
        FormInput focus;
    } cases[] = {
        {{"", "", "", false, ""}, "", FormInput::Unchanged},
        {{"", "", "a.cgi", false, ""}, "Choose a Form Method.", FormInput::Unchanged},
        {{"", "GET", "", false, ""}, "Input a Form Action in the text box.", FormInput::Action},
        // The action is checked before the e-mail address.
        {{"", "POST", "", true, ""}, "Input a Form Action in the text box.", FormInput::Action},
        {{"", "POST", "formmail.cgi", true, ""}, "Enter your email address in the box below.", FormInput::Email},
        {{"", "", "", true, ""}, "Enter your email address in the box below.", FormInput::Email},
        {{"", "POST", "formmail.cgi", true, "a@b"}, "", FormInput::Unchanged},
    };
    for (const Case &c : cases) {
        const FormRefusal r = checkFormTag(c.choices);
        // Method and action are converted to std::string so a failure names the choices that
        // produced it.
        EXPECT_EQ(r.message, c.message) << c.choices.method.toStdString() << " " << c.choices.action.toStdString();
        EXPECT_EQ(r.focus, c.focus) << c.message;
    }
}

}  // namespace
