/*
 * Generates the digital clock effect: a HEAD script that rebuilds a date and/or time string every
 * second and writes it into a placeholder, plus the body's LAYER and SPAN placeholders. The date
 * part comes from a table that pairs each example format with its script expression. The time part
 * is built from the chosen options. `clockExpression` joins the two parts in the chosen order.
 * `CreateCode` puts the generated lines between the fixed script lines, and escapes the style once
 * for the page and again for a script string.
 */
#include "effects/DigitalClockCode.h"

#include <utility>

#include "effects/EffectEscapes.h"
#include "services/HtmlEscape.h"

namespace {

// Each date format with the script expression that writes it.
const std::pair<const char *, const char *> kDateExpressions[] = {
    {"November 28, 2001", "strMonthName + ' ' + intWeekday + ', ' + intYear"},
    {"28 November 2001", "intWeekday + ' ' + strMonthName + ' ' + strYear"},
    {"November 2001", "strMonthName + ' ' + intYear"},
    {"November 28", "strMonthName + ' ' + intWeekday"},
    {"11/28/01", "strMonthNumber + '/' + strDayNumber + '/' + strYearShort"},
    {"11-28-01", "strMonthNumber + '-' + strDayNumber + '-' + strYearShort"},
    {"11/28/2001", "strMonthNumber + '/' + strDayNumber + '/' + strYear"},
    {"11-28-2001", "strMonthNumber + '-' + strDayNumber + '-' + strYear"},
    {"28/11/01", "strDayNumber + '/' + strMonthNumber + '/' + strYearShort"},
    {"28-11-01", "strDayNumber + '-' + strMonthNumber + '-' + strYearShort"},
    {"28/11/2001", "strDayNumber + '/' + strMonthNumber + '/' + strYear"},
    {"28-11-2001", "strDayNumber + '-' + strMonthNumber + '-' + strYear"},
};

// The day-name prefix or an empty string literal, then the script expression of the table entry
// whose example text equals `dateFormat`.
QString dateExpression(const ClockChoices &c) {
    // Starting with '' + gives the expression the same shape with or without the day name, so any
    // table expression can simply be appended.
    QString expr = c.dayOfWeek ? QStringLiteral("strDayName + ', ' + ") : QStringLiteral("'' + ");
    for (const auto &[text, code] : kDateExpressions)
        if (c.dateFormat == QLatin1String(text))
            expr += QLatin1String(code);
    return expr;
}

QString timeExpression(const ClockChoices &c) {
    // `int24Hours` is saved in the script before `intHours` is folded to 1 to 12, so military time
    // shows 0 to 23 while `intHours` shows midnight as 12.
    QString expr = c.militaryTime ? QStringLiteral("int24Hours + ':' + intMinutes") : QStringLiteral("intHours + ':' + intMinutes");
    if (c.showSeconds)
        expr += QStringLiteral(" + ':' + intSeconds");
    // AM/PM is appended whether or not military time is chosen, so both can be on at once.
    if (c.showAMPM)
        expr += QStringLiteral(" + ' ' + strAMPM");
    return expr;
}

QString clockExpression(const ClockChoices &c) {
    // `show` is an int; any value other than 0 or 1, not only `DateAndTime`, gives both parts.
    switch (c.show) {
    case ClockChoices::DateOnly: return dateExpression(c);
    case ClockChoices::TimeOnly: return timeExpression(c);
    default: {
        // The two parts are joined by " &nbsp; " inside the script string, which becomes HTML once
        // written through `innerHTML` or the layer.
        const QString gap = QStringLiteral(" + ' &nbsp; ' + ");
        return c.timeBeforeDate ? timeExpression(c) + gap + dateExpression(c) : dateExpression(c) + gap + timeExpression(c);
    }
    }
}

// The script's fixed lines; the two slots are filled by CreateCode.
const char *const kScriptBeforeClock[] = {
    "<SCRIPT LANGUAGE='JavaScript'>",
    "function DigitalClock()",
    "{",
    "",
    "   var newDate = new Date();",
    "   var intDay = newDate.getDay();",
    "   var intMonth = newDate.getMonth();",
    "   var intWeekday = newDate.getDate();",
    "   var intYear = newDate.getYear();",
    "   var intHours = newDate.getHours();",
    "   var intMinutes = newDate.getMinutes();",
    "   var intSeconds = newDate.getSeconds();",
    "   var strAMPM = 'AM';",
    "",
    "   var aryDayName = new Array('Sunday','Monday','Tuesday','Wednesday','Thursday','Friday','Saturday');",
    // One line of the script, written on two here.
    ("   var aryMonth = new Array('January','February','March','April','May','June','July','August','September',"
     "'October','November','December');"),
    "",
    "   var int24Hours = intHours;",
    "",
    "   if (intHours > 11)",
    "   {",
    "       strAMPM = 'PM';",
    "       intHours = intHours - 12;",
    "   }",
    "",
    "   if (intHours == 0)",
    "       intHours = 12;",
    "",
    "   if (intMinutes  <= 9)",
    "       intMinutes  = '0' + intMinutes;",
    "",
    "   if (intSeconds <= 9)",
    "      intSeconds = '0' + intSeconds;",
    "",
    "   if (intWeekday <= 9)",
    "       var strDayNumber = '0' + intWeekday;",
    "   else",
    "       var strDayNumber = intWeekday;",
    "",
    "   if (intYear < 200)",
    "   {",
    "       intYear = intYear + 1900;",
    "   }",
    "",
    "    if (intMonth <= 8)",
    "       var strMonthNumber = '0' + (intMonth + 1);",
    "   else",
    "       var strMonthNumber = intMonth + 1;",
    "",
    "   var strDayName = new String(aryDayName[intDay]);",
    "   var strDayNameShort = strDayName.substring(0, 3);",
    "",
    "   var strMonthName = new String(aryMonth[intMonth]);",
    "   var strMonthNameShort = strMonthName.substring(0, 3);",
    "",
    "   var strYear = new String(intYear);",
    "   var strYearShort = strYear.substring(2, 4);",
    "   var strClock = '';",
    "",
};

const char *const kScriptBetween[] = {
    "",
    " if (document.layers)",
    "   {",
};

const char *const kScriptAfterLayer[] = {
    "       document.layers.lyrClock.document.write(strClock);",
    "       document.layers.lyrClock.document.close();",
    "   }",
    "   else if (document.all)",
    "       spnClock.innerHTML = strClock;",
    "   else",
    "       document.getElementById('spnClock').innerHTML = strClock;",
    "",
    "   setTimeout('DigitalClock()',1000)",
    "}",
    "",
    "window.onload = DigitalClock;",
    "</SCRIPT>",
    "",
};

}  // namespace

// Built once from the table's example texts, in table order. A wizard choice must equal one of
// these exactly for `dateExpression` to find its code.
const QStringList &clockDateFormats() {
    static const QStringList formats = [] {
        QStringList l;
        for (const auto &entry : kDateExpressions)
            l << QLatin1String(entry.first);
        return l;
    }();
    return formats;
}

// Every declaration starts with ";", so the result does too. For example, Bold, Arial, 12 and 2
// with no colours give ;font-weight:bold;font-family:Arial;font-size:12pt;padding:2.
QString clockStyle(const ClockChoices &c) {
    QString style;
    // Colours are left out when empty; font, size and padding are always written.
    if (!c.bgColor.isEmpty())
        style += QStringLiteral(";background-color:") + escapeStyleValue(c.bgColor);
    if (!c.fontColor.isEmpty())
        style += QStringLiteral(";color:") + escapeStyleValue(c.fontColor);
    // Any other style text, Normal included, adds no weight or style declaration.
    if (c.fontStyle == QLatin1String("Bold"))
        style += QStringLiteral(";font-weight:bold");
    else if (c.fontStyle == QLatin1String("Italic"))
        style += QStringLiteral(";font-style:italic");
    else if (c.fontStyle == QLatin1String("Bold Italic"))
        style += QStringLiteral(";font-weight:bold;font-style:italic");
    style += QStringLiteral(";font-family:") + escapeStyleValue(c.font);
    style += QStringLiteral(";font-size:") + escapeStyleValue(c.fontSize) + QStringLiteral("pt");
    style += QStringLiteral(";padding:") + escapeStyleValue(c.padding);
    return style;
}

EffectCode CreateCode(const ClockChoices &c) {
    // The style stands in single-quoted attributes, once in the page and once inside a
    // double-quoted script string that writes the layer's span.
    const QString style = singleQuotedAttribute(clockStyle(c));
    // `q` opens and closes the double-quoted script strings around the span tags.
    const QString q = QStringLiteral("\"");

    EffectCode code;
    // The head is built as fixed opening lines, the generated `strClock` line, the lines opening
    // the layers branch, the generated span line, then the fixed closing lines. This order puts
    // each generated line inside the function body or the if block that needs it.
    appendCrLfLines(code.head, kScriptBeforeClock);
    code.head += QStringLiteral(" strClock = ") + clockExpression(c) + kCrLf;
    appendCrLfLines(code.head, kScriptBetween);
    // In the script this line reads like strClock = "<span style='…'>" + strClock + "</span>". It
    // wraps the text for the layers branch only; the other branches write `strClock` into a span
    // that already carries the style.
    code.head += QStringLiteral("       strClock = ") + q + QStringLiteral("<span style='") + scriptStringInPage(style) +
                 QStringLiteral("'>") + q + QStringLiteral(" + strClock + ") + q + QStringLiteral("</span>") + q + kCrLf;
    appendCrLfLines(code.head, kScriptAfterLayer);

    // The layer gets only the background colour, escaped for its single-quoted attribute.
    code.body = QStringLiteral("<LAYER ID='lyrClock' bgcolor='") + singleQuotedAttribute(c.bgColor) +
                QStringLiteral("'></LAYER>") + kCrLf;
    // This style has only the attribute escape, since it stands in the page and not in a script
    // string. The yellow-on-blue text is shown until the script first writes the clock into the
    // SPAN.
    code.body += QStringLiteral("<SPAN ID='spnClock' style='") + style +
                 QStringLiteral("'><span style='font-size:8pt;color:yellow;background-color:blue;'>Digital clock will be "
                                "displayed here</span></SPAN>") +
                 kCrLf;
    return code;
}
