#include <gtest/gtest.h>

#include "services/CColor.h"
#include "services/ServiceState.h"
#include "support/ScriptedDialogs.h"

TEST(CColor, HexTextToParts) {
    struct Case { const char *hex; int red, green, blue; };
    const Case cases[] = {
        {"#ff8000", 255, 128, 0},
        {"ff8000", 255, 128, 0},
        {"FF8000", 255, 128, 0},
        {"ff#80#00", 255, 128, 0},  // every "#" goes, wherever it stands
        {"", 192, 192, 192},
        {"#", 192, 192, 192},
        {"##", 192, 192, 192},
        {"FFF", 255, 240, 0},       // read as FFF000: no short form
        {"red", 14, 208, 0},        // names are not colours here
        {"      ", 0, 0, 0},        // blanks are text, so not the empty case
        {"1A2B3C4D", 26, 43, 60},   // only the first six characters count
        {"zz10gg", 0, 16, 0},
        {"#ß0000", 0, 0, 0},        // a non-ASCII letter is one character worth 0
    };
    CColor c;
    for (const auto &k : cases) {
        c.ConvertHexToRGB(QString::fromUtf8(k.hex));
        EXPECT_EQ(c.intRed, k.red) << k.hex;
        EXPECT_EQ(c.intGreen, k.green) << k.hex;
        EXPECT_EQ(c.intBlue, k.blue) << k.hex;
    }
}

TEST(CColor, ValueToHexText) {
    struct Case { qint32 value; const char *hex; };
    const Case cases[] = {
        {0, "000000"}, {255, "FF0000"}, {65280, "00FF00"}, {16711680, "0000FF"},
        {4095, "FF0F00"}, {1048575, "FFFF0F"}, {3277055, "FF0032"}, {16777215, "FFFFFF"},
        // Outside the colour range only the low 24 bits count.
        {-1, "FFFFFF"}, {qint32(0x80000005), "050000"},
    };
    CColor c;
    for (const auto &k : cases)
        EXPECT_EQ(c.ConvertToRGBHex(k.value), k.hex) << k.value;
}

// All 16,777,216 values: a few seconds, and no value is left to chance.
TEST(CColor, EveryColourValueSurvivesTheRoundTrip) {
    CColor c;
    for (qint32 v = 0; v <= 0xFFFFFF; ++v) {
        c.ConvertHexToRGB(c.ConvertToRGBHex(v));
        ASSERT_EQ(c.intRed, v & 0xFF) << v;
        ASSERT_EQ(c.intGreen, (v >> 8) & 0xFF) << v;
        ASSERT_EQ(c.intBlue, (v >> 16) & 0xFF) << v;
    }
}

TEST(CColor, TheSixteenNamedColoursResolveThroughTheTable) {
    CColor c;
    const CColor::WebColorTable t = c.WebColors();
    EXPECT_EQ(t[0][0], "aqua");
    EXPECT_EQ(t[15][0], "yellow");
    // The lookup callers make: a lower-cased name, then its hex text.
    auto lookup = [&](const QString &name) {
        for (const auto &row : t)
            if (row[0] == name.toLower())
                return row[1];
        return name;
    };
    struct Case { const char *name; int red, green, blue; };
    const Case cases[] = {
        {"Aqua", 0, 255, 255}, {"black", 0, 0, 0}, {"blue", 0, 0, 255}, {"fuchsia", 255, 0, 255},
        {"gray", 128, 128, 128}, {"green", 0, 128, 0}, {"lime", 0, 255, 0}, {"maroon", 128, 0, 0},
        {"navy", 0, 0, 128}, {"olive", 128, 128, 0}, {"purple", 128, 0, 128}, {"RED", 255, 0, 0},
        {"silver", 192, 192, 192}, {"teal", 0, 128, 128}, {"white", 255, 255, 255}, {"yellow", 255, 255, 0},
    };
    for (const auto &k : cases) {
        c.ConvertHexToRGB(lookup(k.name));
        EXPECT_EQ(c.intRed, k.red) << k.name;
        EXPECT_EQ(c.intGreen, k.green) << k.name;
        EXPECT_EQ(c.intBlue, k.blue) << k.name;
    }
    // The table is a copy: changing it changes nothing for the next caller.
    CColor::WebColorTable copy = c.WebColors();
    copy[11][1] = "000000";
    EXPECT_EQ(c.WebColors()[11][1], "FF0000");
}

TEST(CColor, SelectColorReportsTheChoiceAndCancel) {
    resetServiceStateForTest();
    ScriptedDialogs dialogs;
    dialogs.colorAnswers << QColor(255, 0, 50);
    CColor c;
    c.SelectColor();
    EXPECT_FALSE(services().ColorDialogCancelled);
    EXPECT_EQ(c.ColorInt, 3277055);
    EXPECT_EQ(c.ColorHex, "FF0032");

    // Cancel after a choice empties the result.
    c.SelectColor();
    EXPECT_TRUE(services().ColorDialogCancelled);
    EXPECT_EQ(c.ColorHex, "");
    EXPECT_EQ(c.ColorInt, 0);

    // The flag describes the latest dialog of any object.
    dialogs.colorAnswers << QColor(0, 0, 0);
    CColor other;
    other.SelectColor();
    EXPECT_FALSE(services().ColorDialogCancelled);
    EXPECT_EQ(other.ColorHex, "000000");
}
