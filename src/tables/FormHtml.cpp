/*
 * Builds the HTML text the form builder inserts, and checks the user's choices before it is built.
 * The two check functions return a FormRefusal holding the message and the input to focus, or an
 * empty one when the choices pass. The matching builders then join tags by string concatenation,
 * with `upper` choosing upper- or lower-case tag and attribute words. The start tag, the field
 * lines, the dropdown's options and close, and the end tag are the pieces of one form, written
 * with CRLF line ends and tab indents.
 */
#include "tables/FormHtml.h"

#include "services/HtmlEscape.h"
#include "services/TagCase.h"

namespace {
// Shared message for most missing-input refusals; only the password box uses its own wording.
const QString kRequired = QStringLiteral("Please enter required attribute.");

// Both spellings are given as literals, so the choice is a plain branch rather than a case
// conversion.
QString pick(bool upper, const char *upperText, const char *lowerText) {
    return QString::fromLatin1(upper ? upperText : lowerText);
}

// "<INPUT TYPE=" and the type word in double quotes.
QString inputOpener(const QString &typeWord, bool upper) {
    // Example: typeWord "TEXT" with upper set gives <INPUT TYPE="TEXT"; the double quotes are
    // added here, not by formatAttribute.
    return pick(upper, "<INPUT TYPE=", "<input type=") + QLatin1Char('"') + typeWord + QLatin1Char('"');
}

// Only the case changes; callers pass the lower-case word, so with upper false it comes back as
// written.
QString typeWord(const char *word, bool upper) {
    const QString w = QString::fromLatin1(word);
    return upper ? w.toUpper() : w;
}

// The name and id attributes, both carrying the name.
QString nameAndId(const QString &name, bool upper) {
    // Both attributes receive the same text, so a field named email gets name and id email, name
    // first.
    return formatAttribute(QStringLiteral(" name="), name, upper) + formatAttribute(QStringLiteral(" id="), name, upper);
}

// Optional attributes go through here, so an empty value leaves no attribute at all; required ones
// call formatAttribute directly.
QString attributeIfGiven(const char *attribute, const QString &value, bool upper) {
    return value.isEmpty() ? QString() : formatAttribute(QString::fromLatin1(attribute), value, upper);
}

// The text box and the password box differ only in their type word.
QString entryFieldHtml(const char *word, const FormFieldChoices &c, bool upper) {
    // The label goes before the tag. Name and id are always written, while value, size and
    // maxlength appear only when filled in, and in that order.
    return c.label + inputOpener(typeWord(word, upper), upper) + nameAndId(c.name, upper) +
           attributeIfGiven(" value=", c.value, upper) + attributeIfGiven(" size=", c.size, upper) +
           attributeIfGiven(" maxlength=", c.maxlength, upper) + QLatin1Char('>');
}

// The check box and the radio button: the label follows the tag.
QString choiceFieldHtml(const char *word, const FormFieldChoices &c, bool upper) {
    // Value skips the emptiness test because checkFormField refuses these kinds without a value.
    // CHECKED or checked follows only when c.checked is set.
    return inputOpener(typeWord(word, upper), upper) + nameAndId(c.name, upper) +
           formatAttribute(QStringLiteral(" value="), c.value, upper) +
           (c.checked ? pick(upper, " CHECKED", " checked") : QString()) + QLatin1Char('>') + c.label;
}

QString hiddenMailField(const QString &name, const QString &value, bool upper) {
    // Each hidden mail field is its own tab-indented line ending in CRLF, and it carries a name
    // and a value but no id.
    return QLatin1Char('\t') + inputOpener(QStringLiteral("hidden"), upper) +
           formatAttribute(QStringLiteral(" name="), name, upper) + formatAttribute(QStringLiteral(" value="), value, upper) +
           QStringLiteral(">\r\n");
}
}

// Checks run in order and the first failure wins. An action without a method leaves the focus
// where it is, a method without an action points at the action box, and a mail form needs an
// address. With neither method nor action, only the mail-form test can refuse.
FormRefusal checkFormTag(const FormTagChoices &c) {
    if (!c.action.isEmpty() && c.method.isEmpty())
        return {QStringLiteral("Choose a Form Method."), FormInput::Unchanged};
    if (!c.method.isEmpty() && c.action.isEmpty())
        return {QStringLiteral("Input a Form Action in the text box."), FormInput::Action};
    if (c.mailForm && c.email.isEmpty())
        return {QStringLiteral("Enter your email address in the box below."), FormInput::Email};
    return {};
}

QString formStartHtml(const FormTagChoices &c, bool upper) {
    QString html = pick(upper, "<FORM", "<form");
    // Method and action are written only as a pair, gated by the method alone; checkFormTag ties
    // the two together before this runs.
    if (!c.method.isEmpty()) {
        // The method word keeps its upper case in both tag cases.
        html += formatAttribute(QStringLiteral(" method="), c.method.toUpper(), upper);
        html += formatAttribute(QStringLiteral(" action="), c.action, upper);
    }
    if (!c.name.isEmpty())
        html += nameAndId(c.name, upper);
    html += QStringLiteral(">\r\n");
    // A mail form gets two hidden fields right after the start tag's CRLF: subject with a fixed
    // text, then recipient with the address.
    if (c.mailForm) {
        html += hiddenMailField(QStringLiteral("subject"), QStringLiteral("Form Submission"), upper);
        html += hiddenMailField(QStringLiteral("recipient"), c.email, upper);
    }
    return html;
}

// Carries no line end; whatever follows it is up to the caller.
QString formEndHtml(bool upper) { return pick(upper, "</FORM>", "</form>"); }

FormRefusal checkFormField(int kind, const FormFieldChoices &c) {
    // Most refusals point at the name box with the shared message. Each case stops at its kind's
    // first missing required input, and a kind outside the switch passes.
    const FormRefusal nameMissing{kRequired, FormInput::Name};
    switch (kind) {
    case TextBoxField:
    case DropdownField:
        if (c.name.isEmpty())
            return nameMissing;
        break;
    case TextAreaField:
        if (c.name.isEmpty())
            return nameMissing;
        if (c.rows.isEmpty())
            return {kRequired, FormInput::Rows};
        if (c.columns.isEmpty())
            return {kRequired, FormInput::Columns};
        break;
    case PasswordField:
        if (c.name.isEmpty())
            return {QStringLiteral("Please enter Name text."), FormInput::Name};
        break;
    // Name and value are tested together, and the name box takes the focus either way.
    case CheckBoxField:
    case RadioButtonField:
    case HiddenField:
        if (c.name.isEmpty() || c.value.isEmpty())
            return nameMissing;
        break;
    // The image's source is required too, yet a missing source still sends the focus to the name
    // box.
    case ImageField:
        if (c.name.isEmpty() || c.source.isEmpty())
            return nameMissing;
        break;
    // These buttons need only their text: the submit button's name is optional and the reset
    // button has none.
    case SubmitButtonField:
    case ResetButtonField:
        if (c.value.isEmpty())
            return {kRequired, FormInput::Value};
        break;
    case JavaScriptButtonField:
        if (c.name.isEmpty())
            return nameMissing;
        if (c.value.isEmpty())
            return {kRequired, FormInput::Value};
        break;
    }
    return {};
}

QString formFieldHtml(int kind, const FormFieldChoices &c, bool upper) {
    // Built once for every kind but used only by the hidden field and the three buttons, which
    // write value whether or not it is empty.
    const QString value = formatAttribute(QStringLiteral(" value="), c.value, upper);
    switch (kind) {
    case TextBoxField:
        return entryFieldHtml("text", c, upper);
    // The default text is escaped with references kept and sits on its own line between the start
    // and end tags.
    case TextAreaField:
        // The tag's own blank and the name attribute's leading blank make two.
        return c.label + pick(upper, "<TEXTAREA ", "<textarea ") + nameAndId(c.name, upper) +
               formatAttribute(QStringLiteral(" rows="), c.rows, upper) +
               formatAttribute(QStringLiteral(" cols="), c.columns, upper) + QStringLiteral(">\r\n") +
               escapeTextKeepingReferences(c.value) + QStringLiteral("\r\n") + pick(upper, "</TEXTAREA>", "</textarea>");
    // Leaves SELECT open: menuItemHtml adds the options and dropdownEndHtml closes it, so those
    // pieces must follow.
    case DropdownField:
        return c.label + pick(upper, "<SELECT", "<select") + nameAndId(c.name, upper) +
               attributeIfGiven(" size=", c.size, upper) + (c.multiple ? pick(upper, " MULTIPLE", " multiple") : QString()) +
               QLatin1Char('>');
    case PasswordField:
        return entryFieldHtml("password", c, upper);
    case CheckBoxField:
        return choiceFieldHtml("checkbox", c, upper);
    case RadioButtonField:
        return choiceFieldHtml("radio", c, upper);
    case ImageField:
        return inputOpener(typeWord("image", upper), upper) + nameAndId(c.name, upper) +
               formatAttribute(QStringLiteral(" src="), c.source, upper) + QLatin1Char('>');
    case HiddenField:
        return inputOpener(typeWord("hidden", upper), upper) + nameAndId(c.name, upper) + value + QLatin1Char('>');
    case SubmitButtonField:
        // Name and id appear only when a name was given, matching the optional name row.
        return inputOpener(typeWord("submit", upper), upper) + (c.name.isEmpty() ? QString() : nameAndId(c.name, upper)) +
               value + QLatin1Char('>');
    case ResetButtonField:
        return inputOpener(typeWord("reset", upper), upper) + value + QLatin1Char('>');
    case JavaScriptButtonField:
        return inputOpener(typeWord("button", upper), upper) + nameAndId(c.name, upper) + value + QLatin1Char('>');
    }
    // A kind outside 0 to 10 yields an empty string.
    return QString();
}

// Indents a field for the form body. Every inner CRLF gains a tab so multi-line fields stay
// aligned, except in a text area, where the tabs would become part of its default text. A leading
// tab and a trailing <br> with CRLF are then added.
QString formFieldLine(int kind, const QString &fieldHtml) {
    QString field = fieldHtml;
    if (kind != TextAreaField)
        field.replace(QLatin1String("\r\n"), QLatin1String("\r\n\t"));
    return QLatin1Char('\t') + field + QStringLiteral("<br>\r\n");
}

// Each option starts on a new tab-indented line. Value appears only when given, and the visible
// text is escaped with references kept.
QString menuItemHtml(const QString &text, const QString &value, bool selected, bool upper) {
    return QStringLiteral("\r\n\t") + pick(upper, "<OPTION", "<option") + attributeIfGiven(" value=", value, upper) +
           (selected ? pick(upper, " SELECTED", " selected") : QString()) + QLatin1Char('>') + escapeTextKeepingReferences(text);
}

// The leading CRLF ends the last option's line before the closing SELECT tag.
QString dropdownEndHtml(bool upper) { return QStringLiteral("\r\n") + pick(upper, "</SELECT>", "</select>") + QStringLiteral("\r\n"); }
