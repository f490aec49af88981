// The form builder's HTML for any text typed into its boxes: a field's label goes into the page as
// typed, and a text area's default text and a menu item's text show there as typed; every other typed text is an attribute value that the
// program's attribute reader gives back as typed; the tags are the same as when harmless text of
// the same length is typed; a field is refused exactly when a box its panel marks required is
// empty; and a field's line of the whole form is the field with a TAB after each line break.
//
// The input: the boxes separated by NULs (label, name, value, size, maximum length, picture,
// rows, columns, the form's name, action and e-mail address, a menu item's text and value); the
// second byte holds the switches and the third the field kind.
#include "FuzzInput.h"

#include "services/CharacterReferences.h"
#include "services/HtmlEscape.h"
#include "services/TagText.h"
#include "tables/FormFieldPanels.h"
#include "tables/FormHtml.h"

namespace {
QString roundTrip(const QString &typed) { return unescapeAttribute(escapeAttribute(typed)); }

// Element text `written` for `typed` shows as typed: each whole character reference typed reads
// as its character, and every other character as itself.
void checkShownAsTyped(const QString &typed, const QString &written) {
    QString meant;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const qsizetype reference = referenceWithSemicolonAt(typed, i);
        if (reference > 0) {
            meant += decodeCharacterReferences(QStringView(typed).mid(i, reference), false);
            i += reference - 1;
        } else {
            meant += typed[i];
        }
    }
    FUZZ_REQUIRE(decodeCharacterReferences(written, false) == meant);
}


// The words of a tag outside its quoted values, upper-cased: "<INPUT", "TYPE=", "CHECKED".
QStringList tagWords(const QString &tag) {
    QString bare;
    bool quoted = false;
    for (const QChar c : tag.chopped(1)) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted)
            bare += c;
    }
    return bare.toUpper().split(u' ', Qt::SkipEmptyParts);
}

// The attribute as the program reads it back, entities and all.
QString readBack(const QString &tag, const char *name) {
    return unescapeAttribute(readTag(tag).rawValue(QLatin1String(name)));
}

// The tag at the start of `html`: '<' through the first '>', which must be there.
QString leadingTag(const QString &html) {
    FUZZ_REQUIRE(html.startsWith(u'<'));
    const qsizetype gt = html.indexOf(u'>');
    FUZZ_REQUIRE(gt > 0);
    return html.left(gt + 1);
}

void checkField(int kind, const FormFieldChoices &c, bool upper) {
    const FormFieldPanel &panel = formFieldPanel(kind);
    const bool required = (panel.name == RowMark::Required && c.name.isEmpty()) ||
                          (panel.value == RowMark::Required && c.value.isEmpty()) ||
                          (panel.source == RowMark::Required && c.source.isEmpty()) ||
                          (panel.rowsColumns == RowMark::Required && (c.rows.isEmpty() || c.columns.isEmpty()));
    FUZZ_REQUIRE(checkFormField(kind, c).refused() == required);

    const QString html = formFieldHtml(kind, c, upper);
    // The label leads the field, except a check box's and a radio button's, which follow it.
    const bool labelAfter = kind == CheckBoxField || kind == RadioButtonField;
    const QString label = panel.labelRow ? c.label : QString();
    FUZZ_REQUIRE(labelAfter ? html.endsWith(label) : html.startsWith(label));
    const QString field = labelAfter ? html.left(html.size() - label.size()) : html.mid(label.size());
    const QString tag = leadingTag(field);
    const QString rest = field.mid(tag.size());
    if (kind == TextAreaField) {
        // The default text shows as typed: it opens no tag, so nothing typed ends the element.
        const QString text = escapeTextKeepingReferences(c.value);
        FUZZ_REQUIRE(!text.contains(u'<'));
        FUZZ_REQUIRE(rest == QStringLiteral("\r\n") + text + QStringLiteral("\r\n") +
                                 (upper ? QStringLiteral("</TEXTAREA>") : QStringLiteral("</textarea>")));
        checkShownAsTyped(c.value, text);
    } else
        FUZZ_REQUIRE(rest.isEmpty());

    const QStringList words = tagWords(tag);
    static const char *const kTypes[] = {"TEXT", "", "", "PASSWORD", "CHECKBOX", "RADIO", "IMAGE", "HIDDEN", "SUBMIT", "RESET", "BUTTON"};
    if (kind != TextAreaField && kind != DropdownField)
        FUZZ_REQUIRE(readBack(tag, "TYPE").toUpper() == QLatin1String(kTypes[kind]));
    const bool named = kind != ResetButtonField && !(kind == SubmitButtonField && c.name.isEmpty());
    FUZZ_REQUIRE(readBack(tag, "NAME") == (named ? roundTrip(c.name) : QString()));
    FUZZ_REQUIRE(readBack(tag, "ID") == (named ? roundTrip(c.name) : QString()));
    const bool valueAttribute = kind != TextAreaField && kind != DropdownField && kind != ImageField;
    FUZZ_REQUIRE(readBack(tag, "VALUE") == (valueAttribute ? roundTrip(c.value) : QString()));
    FUZZ_REQUIRE(words.contains(QLatin1String("VALUE=")) == (valueAttribute && (!c.value.isEmpty() || (kind != TextBoxField && kind != PasswordField))));
    const bool sized = kind == TextBoxField || kind == PasswordField || kind == DropdownField;
    FUZZ_REQUIRE(readBack(tag, "SIZE") == (sized ? roundTrip(c.size) : QString()));
    const bool entry = kind == TextBoxField || kind == PasswordField;
    FUZZ_REQUIRE(readBack(tag, "MAXLENGTH") == (entry ? roundTrip(c.maxlength) : QString()));
    FUZZ_REQUIRE(readBack(tag, "SRC") == (kind == ImageField ? roundTrip(c.source) : QString()));
    FUZZ_REQUIRE(readBack(tag, "ROWS") == (kind == TextAreaField ? roundTrip(c.rows) : QString()));
    FUZZ_REQUIRE(readBack(tag, "COLS") == (kind == TextAreaField ? roundTrip(c.columns) : QString()));
    FUZZ_REQUIRE(words.contains(QLatin1String("CHECKED")) == (labelAfter && c.checked));
    FUZZ_REQUIRE(words.contains(QLatin1String("MULTIPLE")) == (kind == DropdownField && c.multiple));

    FormFieldChoices plain = c;
    for (QString *box : {&plain.name, &plain.value, &plain.size, &plain.maxlength, &plain.source, &plain.rows, &plain.columns})
        *box = harmlessText(*box);
    // A text area's default text is page text, as typed in both.
    if (kind == TextAreaField)
        plain.value = c.value;
    FUZZ_REQUIRE(tagStructure(html) == tagStructure(formFieldHtml(kind, plain, upper)));

    const QString line = formFieldLine(kind, html);
    FUZZ_REQUIRE(line.startsWith(u'\t') && line.endsWith(QLatin1String("<br>\r\n")));
    QString inner = line.mid(1, line.size() - 7);
    if (kind != TextAreaField)
        inner.replace(QLatin1String("\r\n\t"), QLatin1String("\r\n"));
    FUZZ_REQUIRE(inner == html);
}

void checkFormTag(const FormTagChoices &c, bool upper) {
    const bool refused = (!c.action.isEmpty() && c.method.isEmpty()) || (!c.method.isEmpty() && c.action.isEmpty()) ||
                         (c.mailForm && c.email.isEmpty());
    FUZZ_REQUIRE(checkFormTag(c).refused() == refused);

    const QString html = formStartHtml(c, upper);
    const QString tag = leadingTag(html);
    FUZZ_REQUIRE(readBack(tag, "METHOD") == (c.method.isEmpty() ? QString() : roundTrip(c.method.toUpper())));
    FUZZ_REQUIRE(readBack(tag, "ACTION") == (c.method.isEmpty() ? QString() : roundTrip(c.action)));
    FUZZ_REQUIRE(readBack(tag, "NAME") == roundTrip(c.name));
    FUZZ_REQUIRE(readBack(tag, "ID") == roundTrip(c.name));
    QString rest = html.mid(tag.size());
    FUZZ_REQUIRE(rest.startsWith(QLatin1String("\r\n")));
    rest = rest.mid(2);
    if (c.mailForm) {
        for (const char *name : {"subject", "recipient"}) {
            FUZZ_REQUIRE(rest.startsWith(u'\t'));
            const QString field = leadingTag(rest.mid(1));
            FUZZ_REQUIRE(readBack(field, "TYPE").toLower() == QLatin1String("hidden"));
            FUZZ_REQUIRE(readBack(field, "NAME") == QLatin1String(name));
            const QString value = readBack(field, "VALUE");
            FUZZ_REQUIRE(value == (name[0] == 's' ? QStringLiteral("Form Submission") : roundTrip(c.email)));
            rest = rest.mid(1 + field.size());
            FUZZ_REQUIRE(rest.startsWith(QLatin1String("\r\n")));
            rest = rest.mid(2);
        }
    }
    FUZZ_REQUIRE(rest.isEmpty());

    FormTagChoices plain = c;
    for (QString *box : {&plain.name, &plain.action, &plain.email})
        *box = harmlessText(*box);
    FUZZ_REQUIRE(tagStructure(html) == tagStructure(formStartHtml(plain, upper)));
}

void checkMenuItem(const QString &text, const QString &value, bool selected, bool upper) {
    const QString html = menuItemHtml(text, value, selected, upper);
    FUZZ_REQUIRE(html.startsWith(QLatin1String("\r\n\t")));
    const QString tag = leadingTag(html.mid(3));
    FUZZ_REQUIRE(tag.startsWith(upper ? QLatin1String("<OPTION") : QLatin1String("<option")));
    // The item's text opens no tag or comment, and shows as typed.
    const QString written = html.mid(3 + tag.size());
    FUZZ_REQUIRE(written == escapeTextKeepingReferences(text) && !written.contains(u'<'));
    checkShownAsTyped(text, written);
    FUZZ_REQUIRE(readBack(tag, "VALUE") == roundTrip(value));
    FUZZ_REQUIRE(tagWords(tag).contains(QLatin1String("VALUE=")) == !value.isEmpty());
    FUZZ_REQUIRE(tagWords(tag).contains(QLatin1String("SELECTED")) == selected);
    FUZZ_REQUIRE(tagStructure(html) == tagStructure(menuItemHtml(text, harmlessText(value), selected, upper)));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    QStringList parts = fuzzText(data, size).split(QChar(0));
    while (parts.size() < 13)
        parts << QString();
    const uint8_t flags = size > 1 ? data[1] : 0;
    const int kind = (size > 2 ? data[2] : 0) % kFormFieldKindCount;
    const bool upper = flags & 2;

    FormFieldChoices c;
    c.label = parts[0];
    c.name = parts[1];
    c.value = parts[2];
    c.size = parts[3];
    c.maxlength = parts[4];
    c.source = parts[5];
    c.rows = parts[6];
    c.columns = parts[7];
    c.checked = flags & 4;
    c.multiple = flags & 8;
    checkField(kind, c, upper);

    FormTagChoices form;
    form.name = parts[8];
    form.action = parts[9];
    form.email = parts[10];
    form.mailForm = flags & 16;
    static const char *const kMethods[] = {"", "GET", "POST", nullptr};
    const int method = (flags >> 5) & 3;
    // The fourth choice stands for any method text at all.
    form.method = kMethods[method] ? QString::fromLatin1(kMethods[method]) : parts[2];
    checkFormTag(form, upper);

    checkMenuItem(parts[11], parts[12], flags & 128, upper);
    return 0;
}
