/*
 * Tests CreateCode, which turns ClockChoices into head script and body markup, both as lines
 * ending in CR LF. The head always has 78 lines, and the tests show that only its 60th line (the
 * clock expression) and its 64th line (the styled span) depend on the choices. clockStyle builds
 * the style text shared by that 64th head line and the second body line. dateOnly and timeOnly
 * build choices that show just one part of the clock.
 */
#include <gtest/gtest.h>

#include "effects/DigitalClockCode.h"
#include "effects/ScriptLines.h"
#include "support/QStringPrinting.h"

namespace {

// value(59) gives an empty string when the head is shorter, so a short head fails the comparison
// instead of reading out of range.
QString line60(const ClockChoices &c) { return crLfLines(CreateCode(c).head).value(59); }

// Leaves show at its default, which the expected lines below show to be the date alone.
ClockChoices dateOnly(const char *format, bool dayName = false) {
    ClockChoices c;
    c.dateFormat = QLatin1String(format);
    c.dayOfWeek = dayName;
    return c;
}

ClockChoices timeOnly(bool military, bool seconds, bool ampm) {
    ClockChoices c;
    c.show = ClockChoices::TimeOnly;
    c.militaryTime = military;
    c.showSeconds = seconds;
    c.showAMPM = ampm;
    return c;
}

}  // namespace

TEST(DigitalClockCode, DefaultChoicesGiveTheGoldenScriptAndPlaceholder) {
    ClockChoices c;
    c.dateFormat = QStringLiteral("November 28, 2001");
    const EffectCode code = CreateCode(c);
    // The golden file is clock-defaults.txt. On a mismatch the new text is written beside it as
    // clock-defaults.txt.new.
    expectGolden("clock-defaults", handedOver(EffectDigitalClock, code));
    expectCrLfLines(code.head, true, "head");
    expectCrLfLines(code.body, true, "body");
    EXPECT_EQ(crLfLines(code.head).size(), 78);
    EXPECT_EQ(crLfLines(code.body).size(), 2);
    // The script closes with its end tag followed by a blank line.
    EXPECT_TRUE(code.head.endsWith("</SCRIPT>\r\n\r\n"));
}

TEST(DigitalClockCode, EveryDateFormatWritesItsExpression) {
    struct Case { const char *format; const char *expression; };
    const Case cases[] = {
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
    // clockDateFormats must list the twelve formats in the table's order, since i walks both lists
    // together.
    ASSERT_EQ(clockDateFormats().size(), 12);
    int i = 0;
    for (const Case &k : cases) {
        EXPECT_EQ(clockDateFormats().value(i++), QLatin1String(k.format));
        // Without the day name the expression starts with '' +, which makes JavaScript join the
        // terms as a string even when the first term is a number such as intWeekday.
        EXPECT_EQ(line60(dateOnly(k.format)), " strClock = '' + " + QLatin1String(k.expression)) << k.format;
        // With the day name, strDayName + ', ' + takes the place of the '' + start.
        EXPECT_EQ(line60(dateOnly(k.format, true)), " strClock = strDayName + ', ' + " + QLatin1String(k.expression))
            << k.format;
    }
}

TEST(DigitalClockCode, TimeFormatsFollowTheThreeBoxes) {
    struct Case { bool military, seconds, ampm; const char *expression; };
    const Case cases[] = {
        {false, false, false, "intHours + ':' + intMinutes"},
        {false, true, false, "intHours + ':' + intMinutes + ':' + intSeconds"},
        {false, false, true, "intHours + ':' + intMinutes + ' ' + strAMPM"},
        {false, true, true, "intHours + ':' + intMinutes + ':' + intSeconds + ' ' + strAMPM"},
        {true, false, false, "int24Hours + ':' + intMinutes"},
        {true, true, true, "int24Hours + ':' + intMinutes + ':' + intSeconds + ' ' + strAMPM"},  // AM/PM also at 24 h
    };
    // A time-only expression has no '' + start. Military time uses int24Hours, seconds add ':' +
    // intSeconds, and AM/PM is appended whenever its box is ticked.
    for (const Case &k : cases)
        EXPECT_EQ(line60(timeOnly(k.military, k.seconds, k.ampm)), " strClock = " + QLatin1String(k.expression))
            << k.expression;
}

TEST(DigitalClockCode, BothJoinDateAndTimeInTheChosenOrder) {
    ClockChoices c = timeOnly(false, true, true);
    c.show = ClockChoices::DateAndTime;
    c.dayOfWeek = true;
    c.dateFormat = QStringLiteral("November 28, 2001");
    // The date and time are joined by ' &nbsp; ', and by default the date comes first.
    EXPECT_EQ(line60(c), " strClock = strDayName + ', ' + strMonthName + ' ' + intWeekday + ', ' + intYear + ' &nbsp; ' + "
                         "intHours + ':' + intMinutes + ':' + intSeconds + ' ' + strAMPM");
    c.timeBeforeDate = true;
    EXPECT_EQ(line60(c), " strClock = intHours + ':' + intMinutes + ':' + intSeconds + ' ' + strAMPM + ' &nbsp; ' + "
                         "strDayName + ', ' + strMonthName + ' ' + intWeekday + ', ' + intYear");
}

TEST(DigitalClockCode, ChoicesThatDoNotShowChangeNothing) {
    // Time boxes with the date only, date choices with the time only, the order with one part.
    ClockChoices date = dateOnly("11/28/01");
    const QString dateHead = CreateCode(date).head;
    // Time and order choices must leave a date-only head unchanged, byte for byte.
    date.showSeconds = date.showAMPM = date.militaryTime = date.timeBeforeDate = true;
    EXPECT_EQ(CreateCode(date).head, dateHead);

    ClockChoices time = timeOnly(false, false, false);
    const QString timeHead = CreateCode(time).head;
    time.dayOfWeek = true;
    time.dateFormat = QStringLiteral("28-11-2001");
    time.timeBeforeDate = true;
    EXPECT_EQ(CreateCode(time).head, timeHead);
}

TEST(DigitalClockCode, OnlyTheClockAndLayerLinesDependOnTheChoices) {
    ClockChoices a = dateOnly("November 2001");
    ClockChoices b = timeOnly(true, true, true);
    b.bgColor = QStringLiteral("#102030");
    b.fontStyle = QStringLiteral("Bold Italic");
    b.font = QStringLiteral("Courier");
    const QStringList la = crLfLines(CreateCode(a).head), lb = crLfLines(CreateCode(b).head);
    ASSERT_EQ(la.size(), 78);
    ASSERT_EQ(lb.size(), 78);
    // Index 59 and index 63 are the 60th and 64th lines. Every other line must match even though a
    // and b differ in every choice.
    for (int i = 0; i < 78; ++i)
        if (i != 59 && i != 63)
            EXPECT_EQ(la[i], lb[i]) << "line " << i + 1;
    EXPECT_NE(la[59], lb[59]);
    EXPECT_NE(la[63], lb[63]);
    // The same choices give the same text on every run.
    EXPECT_EQ(CreateCode(b).head, CreateCode(b).head);  // the same choices, the same text
}

TEST(DigitalClockCode, StyleTakesColoursWeightFontSizeAndPadding) {
    struct Case { const char *bg, *fg, *style, *font, *size, *padding, *expected; };
    // Background colour and text colour are written only when not empty. Bold, Italic and Bold
    // Italic map to weight and style, and any other style writes nothing. Font, size and padding
    // are always written as typed, so a size of 12 becomes font-size:12pt and an empty size
    // becomes font-size:pt.
    const Case cases[] = {
        {"#FFFFFF", "", "Bold", "Arial", "12", "2", ";background-color:#FFFFFF;font-weight:bold;font-family:Arial;font-size:12pt;padding:2"},
        {"", "", "Normal", "Arial", "12", "2", ";font-family:Arial;font-size:12pt;padding:2"},
        {"", "#00FF00", "Italic", "Courier New", "9", "0", ";color:#00FF00;font-style:italic;font-family:Courier New;font-size:9pt;padding:0"},
        {"#000000", "#FFFF00", "Bold Italic", "Terminal", "8", "4",
         ";background-color:#000000;color:#FFFF00;font-weight:bold;font-style:italic;font-family:Terminal;font-size:8pt;padding:4"},
        {"", "", "Oblique", "Symbol", "20", "1", ";font-family:Symbol;font-size:20pt;padding:1"},  // unknown style: nothing
        {"", "", "Normal", "", "", "", ";font-family:;font-size:pt;padding:"},                          // empty boxes as typed
        {"", "", "Normal", "Arial", "12", "2em", ";font-family:Arial;font-size:12pt;padding:2em"},
    };
    for (const Case &k : cases) {
        ClockChoices c;
        c.bgColor = QLatin1String(k.bg);
        c.fontColor = QLatin1String(k.fg);
        c.fontStyle = QLatin1String(k.style);
        c.font = QLatin1String(k.font);
        c.fontSize = QLatin1String(k.size);
        c.padding = QLatin1String(k.padding);
        EXPECT_EQ(clockStyle(c), QLatin1String(k.expected)) << k.expected;
        const EffectCode code = CreateCode(c);
        // The 64th head line wraps the clock text in a span carrying the same style.
        EXPECT_EQ(crLfLines(code.head).value(63), "       strClock = \"<span style='" + QLatin1String(k.expected) +
                                                      "'>\" + strClock + \"</span>\"");
        // The layer gets the background colour raw, even when it is empty.
        EXPECT_EQ(crLfLines(code.body).value(0), "<LAYER ID='lyrClock' bgcolor='" + QLatin1String(k.bg) + "'></LAYER>");
        // The span shows a fixed placeholder until the script fills it.
        EXPECT_EQ(crLfLines(code.body).value(1), "<SPAN ID='spnClock' style='" + QLatin1String(k.expected) +
                                                     "'><span style='font-size:8pt;color:yellow;background-color:blue;'>"
                                                     "Digital clock will be displayed here</span></SPAN>");
    }
}

TEST(DigitalClockCode, TypedFontSizeAndPaddingCannotLeaveTheirDeclarationOrAttribute) {
    struct Case { const char *font, *size, *padding, *style, *layerLine; };
    // In the style text a single quote becomes &#39;, a double quote stays, and ; } < > become CSS
    // escapes such as \3B followed by a space that ends the escape. The typed size 12;color:red
    // therefore becomes 12\3B color:redpt. The head line then doubles each backslash and escapes
    // each double quote for its script string.
    const Case cases[] = {
        // A single quote would end style='...' where &quot; protects nothing.
        {"'Comic Sans MS'", "12", "2", ";font-family:&#39;Comic Sans MS&#39;;font-size:12pt;padding:2",
         "       strClock = \"<span style=';font-family:&#39;Comic Sans MS&#39;;font-size:12pt;padding:2'>\" + strClock + \"</span>\""},
        // A double quote is plain in the attribute but ends the script string of the layer line.
        {"\"Times New Roman\"", "12", "2", ";font-family:\"Times New Roman\";font-size:12pt;padding:2",
         "       strClock = \"<span style=';font-family:\\\"Times New Roman\\\";font-size:12pt;padding:2'>\" + strClock + \"</span>\""},
        // A semicolon or brace is a CSS escape inside its declaration; the script doubles its backslash.
        {"Arial", "12;color:red", "2}", ";font-family:Arial;font-size:12\\3B color:redpt;padding:2\\7D ",
         "       strClock = \"<span style=';font-family:Arial;font-size:12\\\\3B color:redpt;padding:2\\\\7D '>\" + strClock + \"</span>\""},
        // Markup typed into the font can end neither the style attribute nor the script element.
        {"</SCRIPT><b>", "12", "2", ";font-family:\\3C /SCRIPT\\3E \\3C b\\3E ;font-size:12pt;padding:2",
         "       strClock = \"<span style=';font-family:\\\\3C /SCRIPT\\\\3E \\\\3C b\\\\3E ;font-size:12pt;padding:2'>\" + strClock + \"</span>\""},
    };
    for (const Case &k : cases) {
        ClockChoices c;
        c.font = QString::fromUtf8(k.font);
        c.fontSize = QLatin1String(k.size);
        c.padding = QLatin1String(k.padding);
        const EffectCode code = CreateCode(c);
        EXPECT_EQ(crLfLines(code.head).value(63), QString::fromUtf8(k.layerLine)) << k.font;
        // The body line must start with the same escaped style that the head line carries.
        EXPECT_TRUE(crLfLines(code.body).value(1).startsWith("<SPAN ID='spnClock' style='" + QString::fromUtf8(k.style) + "'>"))
            << k.font;
    }
}

TEST(DigitalClockCode, EachRunReplacesBothTexts) {
    ClockChoices c = dateOnly("November 28");
    const EffectCode first = CreateCode(c);
    c.font = QStringLiteral("Courier");
    const EffectCode second = CreateCode(c);
    EXPECT_NE(first.head, second.head);
    EXPECT_NE(first.body, second.body);
    // The second run starts afresh and keeps no text from the first run's choices.
    EXPECT_FALSE(second.head.contains("Arial"));
}
