/*
 * Turns the size dialog's typed texts into the table model's row and column counts and its
 * table-level attribute strings. Count texts are read through leadingNumber, wholeNumber and
 * roundedInt32, and each stored count is the typed value plus one. Both store functions first
 * empty the border and colour strings and the six built strings, then fill only those whose source
 * text is non-empty, so a blank field leaves its string empty instead of keeping an earlier value.
 * The wizard and the form differ in how attribute names are cased and how the border is written.
 */
#include "tables/TableSizeModel.h"

#include "platform/Conversions.h"
#include "services/HtmlColorValue.h"
#include "services/HtmlEscape.h"
#include "tables/TableModel.h"

namespace {
// The count an empty or zero form box stands for; readFormCount stores it plus one, giving 11.
constexpr int kFormDefaultCount = 10;
constexpr int kFormMaxCount = 50;
// The typing check shares the resize limit used by the change dialog's spin boxes.
constexpr int kTypingMaxCount = kMaxTableSize;

// `name` (a blank, the name and "=") and the value in double quotes; a quote or angle bracket
// typed into the value cannot end the attribute or the tag.
QString attribute(const QString &name, const QString &value) {
    return name + QLatin1Char('"') + escapeAttribute(value) + QLatin1Char('"');
}

// Only the name is lowered, never a value: " HEIGHT=" becomes " height=" when the tag case is
// lower.
QString caseName(const char *name, bool upperCase) {
    const QString n = QLatin1String(name);
    return upperCase ? n : n.toLower();
}

// The leading CR LF puts the caption on its own line; `align` arrives already built, so '
// ALIGN="Top"' and "Sales" give the line "<CAPTION ALIGN="Top">Sales</CAPTION>".
QString captionElement(const QString &align, const QString &caption, bool upperCase) {
    return QStringLiteral("\r\n") + caseName("<CAPTION", upperCase) + align + QLatin1Char('>') + caption +
           caseName("</CAPTION>", upperCase);
}

// The six strings a store function may rebuild; emptying them first keeps a field the user cleared
// from leaving its old attribute behind.
void clearBuiltStrings(TableModel &m) {
    for (QString *s : {&m.TableCaption, &m.TableCaptionAlign, &m.TableCellSpacingAttribute,
                       &m.TableCellPaddingAttribute, &m.TableHeightAttribute, &m.TableWidthAttribute})
        s->clear();
}
}

int storedTableCount(const QString &text, int unchanged) {
    // "12" stores 13, and "2.5" gives 3.5, which rounds half to even to 4; a value too large for
    // 32 bits keeps `unchanged`.
    return roundedInt32(leadingNumber(text) + 1).value_or(unchanged);
}

bool countOverLimit(const QString &text) { return leadingNumber(text) > kTypingMaxCount; }

bool wizardCountAccepted(const QString &text) {
    // "0" fails the value test, "   " the blank test; "3" passes all three.
    return !text.trimmed().isEmpty() && leadingNumber(text) >= 1 && wholeNumber(text).has_value();
}

// The order of the tests matters: "" and "0" give the default {Stored, 11} before the range tests
// could refuse them, and a value over 50 reports TooMany before the whole-number test; "7" gives
// {Stored, 8}.
FormCount readFormCount(const QString &text) {
    const double value = leadingNumber(text);
    if (text.isEmpty() || value == 0)
        return {FormCount::Stored, kFormDefaultCount + 1};
    if (value > kFormMaxCount)
        return {FormCount::TooMany, 0};
    if (value < 1 || !wholeNumber(text))
        return {FormCount::Refused, 0};
    return {FormCount::Stored, storedTableCount(text)};
}

void clearTableColorAttributes(TableModel &m) {
    for (QString *s : {&m.TableBgColorAttribute, &m.TableBorderColorAttribute, &m.TableBorderColorLightAttribute,
                       &m.TableBorderColorDarkAttribute, &m.TableBorderAttribute})
        s->clear();
}

void storeWizardChoices(TableModel &m, const TableWizardChoices &c, bool upperCase) {
    // A count that does not fit 32 bits leaves the model's current count in place.
    m.TableRows = storedTableCount(c.rows, m.TableRows);
    m.TableColumns = storedTableCount(c.columns, m.TableColumns);
    clearTableColorAttributes(m);
    clearBuiltStrings(m);
    if (!c.height.isEmpty())
        m.TableHeightAttribute = attribute(QStringLiteral(" HEIGHT="), c.height);
    if (!c.width.isEmpty())
        m.TableWidthAttribute = attribute(QStringLiteral(" WIDTH="), c.width);
    // The location is matched against the combo's exact texts; any other text writes no ALIGN, and
    // the caption is then built without placement.
    if (c.captionLocation == QLatin1String("Above the table"))
        m.TableCaptionAlign = attribute(QStringLiteral(" ALIGN="), QStringLiteral("Top"));
    else if (c.captionLocation == QLatin1String("Below the table"))
        m.TableCaptionAlign = attribute(QStringLiteral(" ALIGN="), QStringLiteral("Bottom"));
    // toLower lowers the value as well, so ' ALIGN="Top"' becomes ' align="top"' in lower tag
    // case.
    if (!c.caption.isEmpty())
        m.TableCaption =
            captionElement(upperCase ? m.TableCaptionAlign : m.TableCaptionAlign.toLower(), c.caption, upperCase);
    if (!c.cellSpacing.isEmpty())
        m.TableCellSpacingAttribute = attribute(QStringLiteral(" CELLSPACING="), c.cellSpacing);
    if (!c.cellPadding.isEmpty())
        m.TableCellPaddingAttribute = attribute(QStringLiteral(" CELLPADDING="), c.cellPadding);
    if (!c.bgColor.isEmpty())
        m.TableBgColorAttribute = attribute(QStringLiteral(" BGCOLOR="), htmlColorValue(c.bgColor));
    // A size reading 0 or not starting with a number writes BORDER="0" and skips all three border
    // colours; " 2 " writes BORDER="2" after trimming.
    const bool border = leadingNumber(c.borderSize) > 0;
    m.TableBorderAttribute =
        attribute(QStringLiteral(" BORDER="), border ? c.borderSize.trimmed() : QStringLiteral("0"));
    if (border) {
        if (!c.borderColor.isEmpty())
            m.TableBorderColorAttribute = attribute(QStringLiteral(" BORDERCOLOR="), htmlColorValue(c.borderColor));
        if (!c.borderColorLight.isEmpty())
            m.TableBorderColorLightAttribute =
                attribute(QStringLiteral(" BORDERCOLORLIGHT="), htmlColorValue(c.borderColorLight));
        if (!c.borderColorDark.isEmpty())
            m.TableBorderColorDarkAttribute =
                attribute(QStringLiteral(" BORDERCOLORDARK="), htmlColorValue(c.borderColorDark));
    }
}

// The counts arrive already computed by readFormCount, so no count test happens here.
void storeFormChoices(TableModel &m, int storedRows, int storedColumns, const TableFormChoices &c, bool upperCase) {
    m.TableRows = storedRows;
    m.TableColumns = storedColumns;
    clearTableColorAttributes(m);
    clearBuiltStrings(m);
    // Unlike the wizard, every attribute name here follows the tag case.
    const auto named = [upperCase](const char *name, const QString &value) {
        return attribute(caseName(name, upperCase), value);
    };
    if (!c.height.isEmpty())
        m.TableHeightAttribute = named(" HEIGHT=", c.height);
    if (!c.width.isEmpty())
        m.TableWidthAttribute = named(" WIDTH=", c.width);
    if (c.alignTop)
        m.TableCaptionAlign = named(" ALIGN=", QStringLiteral("Top"));
    else if (c.alignBottom)
        m.TableCaptionAlign = named(" ALIGN=", QStringLiteral("Bottom"));
    // The placement is passed unchanged, so lower tag case gives ' align="Top"' with its capital
    // kept.
    if (!c.caption.isEmpty())
        m.TableCaption = captionElement(m.TableCaptionAlign, c.caption, upperCase);
    if (!c.cellSpacing.isEmpty())
        m.TableCellSpacingAttribute = named(" CELLSPACING=", c.cellSpacing);
    if (!c.cellPadding.isEmpty())
        m.TableCellPaddingAttribute = named(" CELLPADDING=", c.cellPadding);
    if (!c.bgColor.isEmpty())
        m.TableBgColorAttribute = named(" BGCOLOR=", htmlColorValue(c.bgColor));
    if (c.border) {
        // A checked border with an empty size writes the bare " BORDER", always upper case because
        // it does not go through `named`.
        m.TableBorderAttribute = c.borderSize.isEmpty() ? QStringLiteral(" BORDER") : named(" BORDER=", c.borderSize);
        if (!c.borderColor.isEmpty())
            m.TableBorderColorAttribute = named(" BORDERCOLOR=", htmlColorValue(c.borderColor));
        if (!c.borderColorLight.isEmpty())
            m.TableBorderColorLightAttribute = named(" BORDERCOLORLIGHT=", htmlColorValue(c.borderColorLight));
        if (!c.borderColorDark.isEmpty())
            m.TableBorderColorDarkAttribute = named(" BORDERCOLORDARK=", htmlColorValue(c.borderColorDark));
    }
}
