/*
 * Checks the Conversions.h helpers case by case: numbers read from text, rounding of halves to
 * even, narrowing doubles to 32-bit integers only where they fit, the sign blank, space trimming
 * and packing a colour into one integer.
 */
#include <gtest/gtest.h>
#include <limits>

#include "platform/Conversions.h"

TEST(Conversions, LeadingNumber) {
    struct Case { const char *text; double expected; };
    // leadingNumber reads as far as a number goes and drops the rest: "1.2.3" stops at the second
    // dot and gives 1.2, while text with no number, or no text at all, gives 0.
    const Case cases[] = {
        {"12pt", 12}, {"  10.5", 10.5}, {"abc", 0}, {"", 0}, {"-3x", -3}, {"1.2.3", 1.2}, {".5", 0.5}, {"15 min", 15},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.expected) << c.text;
}

TEST(Conversions, RoundsHalvesToEven) {
    EXPECT_EQ(roundHalfEven(10.5), 10);
    EXPECT_EQ(roundHalfEven(11.5), 12);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(2.4), 2);
}

TEST(Conversions, WholeNumberNeedsTheWholeText) {
    EXPECT_EQ(wholeNumber(" 7 ").value_or(-1), 7);
    EXPECT_EQ(wholeNumber("4.5").value_or(-1), 4);
    EXPECT_FALSE(wholeNumber("four"));
    EXPECT_FALSE(wholeNumber(""));
    EXPECT_FALSE(wholeNumber("4x"));
}

TEST(Conversions, WholeNumbersOnlyWhereTheyFit32Bits) {
    // 2147483647.6 truncates to the largest qint32 but rounds to 2147483648, one past it, so only
    // the rounded result is refused. -2147483647 - 1 is written this way because the literal
    // 2147483648 does not fit in an int.
    const struct { double value; std::optional<qint32> truncated, rounded; } cases[] = {
        {2.5, 2, 2},
        {3.5, 3, 4},
        {-2.7, -2, -3},
        {2147483647.0, 2147483647, 2147483647},
        {2147483647.6, 2147483647, std::nullopt},
        {-2147483648.0, -2147483647 - 1, -2147483647 - 1},
        {99999999999.0, std::nullopt, std::nullopt},
        {-99999999999.0, std::nullopt, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(truncatedInt32(c.value), c.truncated) << c.value;
        EXPECT_EQ(roundedInt32(c.value), c.rounded) << c.value;
    }
}

TEST(Conversions, SignedNumberTextLeavesABlankForTheSign) {
    EXPECT_EQ(signedNumberText(5), " 5");
    EXPECT_EQ(signedNumberText(0), " 0");
    EXPECT_EQ(signedNumberText(-5), "-5");
}

TEST(Conversions, TrimSpacesKeepsTabsAndLineBreaks) {
    EXPECT_EQ(trimSpaces("  a b  "), "a b");
    EXPECT_EQ(trimSpaces("   "), "");
    EXPECT_EQ(trimSpaces(" \ta\r\n "), "\ta\r\n");
}

TEST(Conversions, ColoursKeepRedInTheLowByte) {
    // The value is 50 * 65536 + 255 = 3277055: red 255 sits in the low byte, green 0 above it, and
    // blue 50 two bytes up.
    EXPECT_EQ(valueFromColor(QColor(255, 0, 50)), 3277055);
    EXPECT_EQ(colorFromValue(3277055), QColor(255, 0, 50));
}
