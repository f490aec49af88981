#pragma once
#include <QString>

// The HTML of the form builder: the FORM tag with the mail-form script's fields, the eleven
// kinds of field and a dropdown's menu items, in the tag case given. Typed text goes in as typed,
// except that a double quote in an attribute value becomes &quot; so it cannot end the attribute,
// and a text area's default text and a menu item's text are written so that a browser shows them
// as typed (escapeTextKeepingReferences).

// The field kinds, numbered as the form builder's palette lists them.
enum FormFieldKind {
    TextBoxField,
    TextAreaField,
    DropdownField,
    PasswordField,
    CheckBoxField,
    RadioButtonField,
    ImageField,
    HiddenField,
    SubmitButtonField,
    ResetButtonField,
    JavaScriptButtonField,
};
constexpr int kFormFieldKindCount = 11;

// The box a refusal sends the user to.
enum class FormInput { Unchanged, Action, Email, Name, Value, Rows, Columns };

// A check that failed: its message, and where the focus goes.
struct FormRefusal {
    QString message;
    FormInput focus = FormInput::Unchanged;
    bool refused() const { return !message.isEmpty(); }
};

// What the first step of the wizard gathered.
struct FormTagChoices {
    QString name;           // the form's name, also its id
    QString method;         // "GET", "POST", or empty when none was chosen
    QString action;         // the processing script
    bool mailForm = false;  // the mail-form script's two hidden fields follow the tag
    QString email;          // where the mail-form script sends the form's contents
};

// The first check of the first step that fails, or no refusal.
FormRefusal checkFormTag(const FormTagChoices &c);
// The FORM start tag and CR LF, then with the mail form its "subject" and "recipient" fields,
// each on its own line led by a TAB.
QString formStartHtml(const FormTagChoices &c, bool upperCase);
QString formEndHtml(bool upperCase);

// What the attribute panel holds for one field; every text as typed.
struct FormFieldChoices {
    QString label;  // text beside the field on the page (kinds 0 to 5)
    QString name;   // also the id
    QString value;  // default text, return value or button text
    QString size;
    QString maxlength;
    QString source;  // an image field's picture
    QString rows;
    QString columns;
    bool checked = false;   // check box and radio button
    bool multiple = false;  // dropdown
};

// The first required input of the kind that is empty, or no refusal. A text of blanks counts.
FormRefusal checkFormField(int kind, const FormFieldChoices &c);
// The field alone, as the Insert Form Field window puts it into the page; a dropdown's start tag
// only, its items and end tag following.
QString formFieldHtml(int kind, const FormFieldChoices &c, bool upperCase);
// A field as a line of the whole form: a TAB, the field, "<br>" and CR LF. A line break inside
// the field is followed by a TAB too, except in a text area, where it stands in the default text
// and a TAB would become part of the field's value.
QString formFieldLine(int kind, const QString &fieldHtml);
// One item of a dropdown: CR LF, a TAB and the OPTION tag followed by its text (no end tag).
QString menuItemHtml(const QString &text, const QString &value, bool selected, bool upperCase);
// CR LF, the SELECT end tag, CR LF.
QString dropdownEndHtml(bool upperCase);
