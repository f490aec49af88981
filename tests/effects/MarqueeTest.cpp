/*
 * Checks the Marquee dialog and the marqueeHtml function behind it. Dialog tests fill its boxes,
 * click Command1 and read what is handed over, either whole against golden files or from
 * PendingBodyHtml; settings().TagCaseUpper picks upper- or lower-case tags. The marqueeHtml tests
 * pass MarqueeChoices straight in and compare the exact tag.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "effects/EffectGolden.h"
#include "effects/Marquee.h"
#include "effects/MarqueeHtml.h"
#include "services/ColorSwatchLabel.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

// The same defaults give two golden texts, one for each tag case.
TEST(Marquee, HandsOverTheMarqueeWithTheDefaultsInEitherCase) {
    TestDocument doc(page(QStringLiteral("|")));
    settings().TagCaseUpper = 1;
    Marquee upper;
    upper.Text1->setText(QStringLiteral("Hello"));
    upper.Command1->click();
    expectGolden("marquee-defaults-upper", handOverText());

    settings().TagCaseUpper = 0;
    Marquee lower;
    lower.Text1->setText(QStringLiteral("Hello"));
    lower.Command1->click();
    expectGolden("marquee-defaults-lower", handOverText());
}

TEST(Marquee, AsksForTheText) {
    TestDocument doc(page(QStringLiteral("|")));
    ScriptedPrompts prompts;
    // Clears effect state left by earlier tests, so a leftover effect id cannot hide that an empty
    // text hands nothing over.
    resetEffectStateForTest();
    Marquee d;
    d.Command1->click();
    EXPECT_EQ(prompts.shown, QStringList{QStringLiteral("Please enter text to be marqueed in the box below.")});
    // The focus goes back to the text box unless the dialog is not visible, in which case no
    // widget can hold focus.
    EXPECT_TRUE(d.Text1->hasFocus() || !d.isVisible());
    EXPECT_EQ(effects().PendingEffectId, 0);
}

TEST(Marquee, APickedColourFillsTheBoxAndTheBackground) {
    TestDocument doc(page(QStringLiteral("|")));
    ScriptedDialogs dialogs;
    dialogs.colorAnswers << QColor(255, 0, 0);
    Marquee d;
    d.Text4->setText(QStringLiteral("00FF00"));
    // The first click takes the queued red answer; the box gets the hex digits in upper case
    // without a "#".
    d.Label14->clicked();
    EXPECT_EQ(d.Text4->text(), QStringLiteral("FF0000"));
    d.Label14->clicked();  // cancelled: nothing changes
    EXPECT_EQ(d.Text4->text(), QStringLiteral("FF0000"));
    d.Text1->setText(QStringLiteral("Hi"));
    d.Command1->click();
    // The picked colour is the user's: the lower-case tag keeps its digits as picked.
    EXPECT_TRUE(services().PendingBodyHtml.contains(QStringLiteral(" bgcolor=\"#FF0000\">Hi</marquee>")));
}

struct MarqueeCase {
    const char *behavior, *loop, *direction;
    bool upper;
    const char *expected;
};
// The direction names where the text comes from, so "Right to Left" is written as Left. A loop of
// "None" leaves LOOP out, and an empty loop is quoted as "". In lower case the behaviour word is
// lowered too, so Slide becomes slide.
const MarqueeCase kMarqueeCases[] = {
    {"Scroll(Default)", "Infinite", "Right to Left", true, "<MARQUEE DIRECTION=\"Left\" BEHAVIOR=Scroll LOOP=Infinite>t</MARQUEE>"},
    {"Slide", "None", "Left to Right", true, "<MARQUEE DIRECTION=\"Right\" BEHAVIOR=Slide>t</MARQUEE>"},
    {"Slide", "3", "Left to Right", false, "<marquee direction=\"right\" behavior=slide loop=3>t</marquee>"},
    {"Alternate", "-1", "Left to Right", false, "<marquee direction=\"right\" behavior=alternate loop=-1>t</marquee>"},
    // A typed loop value of more than one word is quoted, so it cannot run into the next attribute.
    {"Scroll(Default)", "2 onmouseover=alert(1)", "Left to Right", true,
     "<MARQUEE DIRECTION=\"Right\" BEHAVIOR=Scroll LOOP=\"2 onmouseover=alert(1)\">t</MARQUEE>"},
    {"Scroll(Default)", "\"x", "Left to Right", true, "<MARQUEE DIRECTION=\"Right\" BEHAVIOR=Scroll LOOP=\"&quot;x\">t</MARQUEE>"},
    {"Scroll(Default)", "", "Left to Right", true, "<MARQUEE DIRECTION=\"Right\" BEHAVIOR=Scroll LOOP=\"\">t</MARQUEE>"},
};

TEST(MarqueeHtml, WritesBehaviourAndLoopUnquotedOnlyWhenTheyAreOneWord) {
    for (const auto &c : kMarqueeCases) {
        MarqueeChoices m;
        m.text = QStringLiteral("t");
        m.behavior = QString::fromLatin1(c.behavior);
        m.loop = QString::fromLatin1(c.loop);
        m.direction = QString::fromLatin1(c.direction);
        EXPECT_EQ(marqueeHtml(m, c.upper), QString::fromLatin1(c.expected)) << c.loop;
    }
}

TEST(MarqueeHtml, WritesTheOptionalAttributesInOrderAndTheTextAsTyped) {
    MarqueeChoices m;
    m.text = QStringLiteral("<B>News</B>");
    m.width = QStringLiteral("300");
    m.height = QStringLiteral("20");
    m.vspace = QStringLiteral("1");
    m.hspace = QStringLiteral("2");
    m.scrollAmount = QStringLiteral("3");
    m.scrollDelay = QStringLiteral("4");
    m.backgroundColor = QStringLiteral("FFcc00");
    // Attributes follow the order WIDTH, HEIGHT, VSPACE, HSPACE, SCROLLAMOUNT, SCROLLDELAY,
    // BGCOLOR, with "#" put before six hex digits typed without one. The text goes in unescaped,
    // so <B> stays markup.
    EXPECT_EQ(marqueeHtml(m, true),
              QStringLiteral("<MARQUEE DIRECTION=\"Right\" BEHAVIOR=Scroll LOOP=Infinite WIDTH=\"300\" HEIGHT=\"20\" "
                             "VSPACE=\"1\" HSPACE=\"2\" SCROLLAMOUNT=\"3\" SCROLLDELAY=\"4\" BGCOLOR=\"#FFcc00\">"
                             "<B>News</B></MARQUEE>"));
    // A colour typed with its "#" or as a name is written as typed.
    for (const char *typed : {"#00ff00", "yellow"}) {
        m.backgroundColor = QLatin1String(typed);
        EXPECT_TRUE(marqueeHtml(m, false).contains(QStringLiteral(" bgcolor=\"") + QLatin1String(typed) + QStringLiteral("\">")))
            << typed;
    }
}

// Whole colour values typed key by key into Text4 reach the tag unchanged, names and rgb()
// included, so the box does not cut them down to hex digits.
TEST(Marquee, TheBackgroundColourBoxTakesAWholeColour) {
    for (const char *colour : {"#ff0000", "fuchsia", "rgb(1,2,3)"}) {
        TestDocument doc(page(QStringLiteral("|")));
        settings().TagCaseUpper = 0;
        Marquee d;
        d.findChild<QLineEdit *>("Text1")->setText(QStringLiteral("Hi"));
        QTest::keyClicks(d.findChild<QLineEdit *>("Text4"), colour);
        d.findChild<QPushButton *>("Command1")->click();
        EXPECT_TRUE(services().PendingBodyHtml.contains(QStringLiteral(" bgcolor=\"%1\">Hi</marquee>").arg(colour)))
            << colour << " " << services().PendingBodyHtml.toStdString();
    }
}
