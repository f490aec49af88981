/*
 * Tests the `FormatChar` dialog, which wraps the selection in a FONT tag and style tags. The tests
 * cover both tag cases, caret placement without a selection, the remembered last face, the font
 * and colour pickers, the live preview, re-editing an existing FONT tag in EditTagMode, and
 * cancelling. `tick` maps the letters from `styles` onto the dialog's check boxes, and
 * `FormatFixture` clears the settings store around each test so a remembered face cannot leak
 * between tests.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "FormatStyles.h"

#include "dialogs/text/FormatChar.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/ColorSwatchLabel.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDocument.h"

namespace {
// Ticks the dialog's style boxes named by letter as styles() names them.
void tick(FormatChar &d, const char *letters) {
    // The array order must match the letter order in styles(): B I U S T C E K M G V. Check6,
    // Check8 and Check11 have no letter.
    QCheckBox *boxes[11] = {d.Check1, d.Check2, d.Check3, d.Check4, d.Check5, d.Check7,
                            d.Check9, d.Check10, d.Check12, d.Check13, d.Check14};
    const auto ticks = styles(letters);
    for (int i = 0; i < 11; ++i)
        boxes[i]->setChecked(ticks[size_t(i)]);
}

struct FormatFixture : ::testing::Test {
    // Clearing the store both before and after keeps a RecentFontName saved by one test out of the
    // next.
    void SetUp() override { SettingsStore::clearAll(); }
    void TearDown() override { SettingsStore::clearAll(); }
};
}

TEST_F(FormatFixture, WrapsTheSelectionInBothTagCases) {
    struct Case {
        qint16 upper;
        const char *face, *color, *size, *position, *styles;
        const char *expected;
    };
    // Attributes appear in the order FACE, COLOR, SIZE. Style tags nest inside the FONT tag, with
    // SUB or SUP innermost. A bare hex colour gets a "#". "7 - large" writes 7, and "Default"
    // writes no SIZE. The existing P tag keeps its case; only the new tags follow the setting.
    const Case cases[] = {
        {1, "Arial", "FF0000", "3", "Subscript", "BI",
         "<P><FONT FACE=\"Arial\" COLOR=\"#FF0000\" SIZE=\"3\"><B><I><SUB>word</SUB></I></B></FONT></P>"},
        {0, "Arial", "FF0000", "3", "Subscript", "BI",
         "<P><font face=\"Arial\" color=\"#FF0000\" size=\"3\"><b><i><sub>word</sub></i></b></font></P>"},
        {0, "Times New Roman", "", "4", "Normal", "", "<P><font face=\"Times New Roman\" size=\"4\">word</font></P>"},
        {1, "", "aa00cc", "Default", "Normal", "", "<P><FONT COLOR=\"#aa00cc\">word</FONT></P>"},
        {1, "", "", "7 - large", "Normal", "KG", "<P><FONT SIZE=\"7\"><KBD><STRONG>word</STRONG></KBD></FONT></P>"},
        {0, "", "", "Default", "Superscript", "V", "<P><var><sup>word</sup></var></P>"},
        {1, "", "", "Default", "Normal", "", "<P>word</P>"},  // nothing chosen: nothing written
    };
    for (const auto &c : cases) {
        TestDocument doc("<P>word</P>");
        settings().TagCaseUpper = c.upper;
        doc.select("word");
        FormatChar d;
        d.Combo3->setEditText(c.face);
        d.Text1->setText(c.color);
        d.Combo1->setEditText(c.size);
        d.Combo2->setEditText(c.position);
        tick(d, c.styles);
        d.Command3->click();
        EXPECT_EQ(doc.text(), c.expected);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
}

// With only a caret, the empty pair is inserted and the caret sits after "<P><B>", at offset 6.
TEST_F(FormatFixture, PutsTheCaretBetweenTheTagsWithoutASelection) {
    TestDocument doc("<P>|</P>");
    settings().TagCaseUpper = 1;
    doc.caretAt("|");
    FormatChar d;
    d.Check1->setChecked(true);
    d.Command3->click();
    EXPECT_EQ(doc.text(), "<P><B></B></P>");
    EXPECT_EQ(doc.editor->SelStart(), 6);
}

// OK saves the face under Font/RecentFontName, and the next dialog fills its face box from it.
TEST_F(FormatFixture, RemembersTheLastFace) {
    TestDocument doc("x");
    {
        FormatChar d;
        EXPECT_EQ(d.Combo3->currentText(), "");
        d.Combo3->setEditText("Verdana");
        d.Command3->click();
    }
    EXPECT_EQ(SettingsStore::get(Section::Font, Key::RecentFontName), "Verdana");
    FormatChar again;
    EXPECT_EQ(again.Combo3->currentText(), "Verdana");
    again.Combo3->setEditText("");
    again.Command3->click();  // an empty face is remembered as well
    EXPECT_TRUE(SettingsStore::contains(Section::Font, Key::RecentFontName));
    // The "missing" default is not returned, so an empty string really was stored rather than the
    // key being dropped.
    EXPECT_EQ(SettingsStore::get(Section::Font, Key::RecentFontName, "missing"), "");
}

TEST_F(FormatFixture, TakesTheFaceFromTheFontDialogAndTheColourFromTheSwatch) {
    TestDocument doc("x");
    // With no answer queued, a scripted dialog behaves as if cancelled.
    ScriptedDialogs dialogs;
    FormatChar d;
    d.Combo3->setEditText("Arial");
    d.Command1->click();  // cancelled: the face stays
    EXPECT_EQ(d.Combo3->currentText(), "Arial");
    // Only the family reaches the face box.
    dialogs.fontAnswers << QFont("Georgia", 30);
    d.Command1->click();
    EXPECT_EQ(d.Combo3->currentText(), "Georgia");

    // The colour swatch is a clickable label. A chosen colour fills Text1 with six hex digits and
    // no "#", clears the "Select" caption and tints the preview label's text.
    emit d.lblColor->clicked();  // cancelled: nothing changes
    EXPECT_EQ(d.Text1->text(), "");
    EXPECT_EQ(d.lblColor->text(), "Select");
    dialogs.colorAnswers << QColor(0x12, 0x34, 0x56);
    emit d.lblColor->clicked();
    EXPECT_EQ(d.Text1->text(), "123456");
    EXPECT_EQ(d.lblColor->text(), "");
    EXPECT_EQ(d.Label6->palette().color(QPalette::WindowText), QColor(0x12, 0x34, 0x56));
}

// Size text without a leading number leaves the preview size where it was. The bold and strike-out
// boxes show up in the preview font.
TEST_F(FormatFixture, PreviewFollowsFaceSizeAndStyles) {
    TestDocument doc("x");
    FormatChar d;
    d.Combo1->setEditText("5");
    EXPECT_EQ(d.Label6->font().pointSize(), 17);
    d.Combo1->setEditText("Default");
    EXPECT_EQ(d.Label6->font().pointSize(), 17);  // no number: the size stays
    d.Check1->setChecked(true);
    d.Check4->setChecked(true);
    EXPECT_TRUE(d.Label6->font().bold());
    EXPECT_TRUE(d.Label6->font().strikeOut());
    d.Combo1->setEditText("3");
    d.Combo3->setEditText("  Arial ");
    // The preview trims the face, while the written FACE attribute keeps it as typed.
    EXPECT_EQ(d.Label6->font().family(), "Arial");
    EXPECT_EQ(d.Label6->font().pointSize(), 12);  // four times the size box's number
}

// With EditTagMode 1 and an old FONT start tag selected, OK replaces that tag and places the style
// end tags just before the old FONT's matching end tag. That end tag is found past any nested
// FONT. If the old tag was never closed, only the new FONT start tag is written and the chosen
// styles are dropped. Every case ends with EditTagMode back at 0.
TEST_F(FormatFixture, ReEditingAFontTagKeepsTheTagsBalanced) {
    struct Case {
        qint16 upper;
        const char *page, *oldTag;
        const char *face, *size, *color, *styles;
        const char *expected;
    };
    const Case cases[] = {
        // The new FONT tag replaces the old one; the styles close where the old FONT closed.
        {1, "<FONT FACE=\"Arial\">hi</FONT> after", "<FONT FACE=\"Arial\">", "Verdana", "", "", "B",
         "<FONT FACE=\"Verdana\"><B>hi</B></FONT> after"},
        {0, "<font color=\"#FF0000\">hi</font>", "<font color=\"#FF0000\">", "", "2", "FF0000", "",
         "<font color=\"#FF0000\" size=\"2\">hi</font>"},
        // Nothing left: both the start tag and its end tag go.
        {1, "<P><FONT SIZE=\"3\">hi</FONT></P>", "<FONT SIZE=\"3\">", "", "Default", "", "", "<P>hi</P>"},
        // Only styles: they take the old FONT's place at both ends.
        {1, "<FONT SIZE=\"3\">hi</FONT>", "<FONT SIZE=\"3\">", "", "Default", "", "I", "<I>hi</I>"},
        // A nested FONT inside keeps its own end tag.
        {1, "<FONT SIZE=\"3\">a<FONT SIZE=\"1\">b</FONT>c</FONT>d", "<FONT SIZE=\"3\">", "", "4", "", "U",
         "<FONT SIZE=\"4\"><U>a<FONT SIZE=\"1\">b</FONT>c</U></FONT>d"},
        // A FONT tag that was never closed gets the new FONT tag alone.
        {1, "<FONT SIZE=\"3\">hi", "<FONT SIZE=\"3\">", "", "4", "", "B", "<FONT SIZE=\"4\">hi"},
    };
    for (const auto &c : cases) {
        TestDocument doc(c.page);
        settings().TagCaseUpper = c.upper;
        doc.select(c.oldTag);
        services().EditTagMode = 1;
        FormatChar d;
        d.Combo3->setEditText(c.face);
        d.Combo1->setEditText(c.size);
        d.Text1->setText(c.color);
        tick(d, c.styles);
        d.Command3->click();
        EXPECT_EQ(doc.text(), c.expected) << c.page;
        EXPECT_EQ(services().EditTagMode, 0);
    }
}

// Cancelling in EditTagMode writes nothing, clears the mode and leaves the result Rejected.
TEST_F(FormatFixture, CancelWritesNothingAndEndsEditTagMode) {
    TestDocument doc("<FONT SIZE=\"3\">hi</FONT>");
    doc.select("<FONT SIZE=\"3\">");
    services().EditTagMode = 1;
    FormatChar d;
    d.Check1->setChecked(true);
    d.Command2->click();
    EXPECT_EQ(doc.text(), "<FONT SIZE=\"3\">hi</FONT>");
    EXPECT_EQ(services().EditTagMode, 0);
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

// A colour typed in any of its forms is taken whole and written as typed.
TEST_F(FormatFixture, TheColourBoxTakesAWholeColour) {
    // The text is typed key by key, so the box must accept "#", letters, parentheses and commas.
    // Each form is written into color unchanged.
    for (const char *colour : {"#ff0000", "fuchsia", "rgb(1,2,3)", "#ffeecc"}) {
        TestDocument doc("<P>word</P>");
        settings().TagCaseUpper = 0;
        doc.select("word");
        FormatChar d;
        QTest::keyClicks(d.findChild<QLineEdit *>("Text1"), colour);
        d.findChild<QPushButton *>("Command3")->click();
        EXPECT_EQ(doc.text(), QStringLiteral("<P><font color=\"%1\">word</font></P>").arg(colour));
    }
}
