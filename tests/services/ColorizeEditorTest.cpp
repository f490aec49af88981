/*
 * Tests in-place colouring of an HTML editor by ColorizeEditor and ColorizePerlScript. Each test
 * puts text into a RichTextBox owned by a fixture window, runs the colouring, and reads the
 * colours back character by character. The colours are folded into runs and written either as
 * "start+length:kind" or as marked-up styled text. The fixture's status hook records each status
 * message, along with whether the editor is hidden and whether the in-progress flag is set at that
 * moment. The active-document provider hands the fixture's window and editor to
 * ColorizePerlScript. A yield interval of zero lets a zero-delay timer fire inside a run, which is
 * how Esc and closing the window are scripted.
 */
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "ColourGolden.h"

#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/ColorizeEditor.h"
#include "services/ColorizePerlScript.h"
#include "services/ColorizeYield.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "support/QStringPrinting.h"

namespace {
// The five colours handed to ColorizeEditor on every run, in the order tag, comment, table tag,
// server block, quote; colourName turns each one back into a kind name so expectations stay
// readable.
const TagColors kColors{0x0000FF, 0x008000, 0x800080, 0x0080FF, 0xFF0000};
// The status texts expected at the start and at the normal end of a run; a cancelled run leaves
// only the first.
const char *const kStart = "Please wait while tags are being colorized...  Press Esc to cancel";
const char *const kEnd = "Press F1 for help";

// Black maps to "text", and any unlisted value falls back to its hex digits, so an unexpected
// colour still shows readably in a failure.
QString colourName(qint32 c) {
    switch (c) {
    case 0x0000FF: return "tag";
    case 0x008000: return "comment";
    case 0x800080: return "table";
    case 0x0080FF: return "asp";
    case 0xFF0000: return "quote";
    case kPerlCommentColor: return "grey";
    case 0: return "text";
    default: return QString::number(c, 16);
    }
}

// The editor's colours as runs of equal colour (and bold), read back character by character.
QList<ColorRun> editorRuns(const RichTextBox &ed) {
    QList<ColorRun> runs;
    const int n = ed.textLength();
    // A new run starts whenever colour or bold differs from the last run; e.g. characters coloured
    // black, black, tag give the runs 0+2 black and 2+1 tag.
    for (int i = 0; i < n; ++i) {
        const qint32 c = ed.colorAt(i);
        const bool b = ed.boldAt(i);
        if (runs.isEmpty() || runs.last().color != c || runs.last().bold != b)
            runs.append(ColorRun{i, 0, c, b});
        ++runs.last().length;
    }
    return runs;
}

// "start+length:colour" for every run that is not plain black text.
QString coloured(const RichTextBox &ed) {
    QStringList out;
    // Runs that are black and not bold are left out, so a wholly black editor gives an empty
    // string.
    for (const ColorRun &r : editorRuns(ed))
        if (r.color != 0 || r.bold)
            out << QString("%1+%2:%3%4").arg(r.start).arg(r.length).arg(colourName(r.color), r.bold ? "+bold" : "");
    return out.join(' ');
}

class ColorizeEditorTest : public ::testing::Test {
protected:
    // Every test starts from default settings and service state, with all four optional colourings
    // switched on.
    void SetUp() override {
        resetSettingsForTest();
        resetServiceStateForTest();
        g_colorizeYieldIntervalMs = 0;  // every check turns the event loop, so Esc can be scripted
        SettingVariables &s = settings();
        s.CommentColorTagsOn = s.TableColorTagsOn = s.ASPColorTagsOn = s.QuoteColorTagsOn = 1;
        window = new QWidget;
        // The editor is a child of the window, so deleting the window, in TearDown or inside a
        // test, deletes the editor too.
        editor = new RichTextBox(window);
        window->show();
        // Each message overwrites the two flags, so a test sees the editor's state as of the last
        // message sent during the run.
        setColorizeStatusHook([this](const QString &text, QObject *) {
            status << text;
            hiddenDuringRun = editor && editor->isHidden();
            flagDuringRun = services().ColorizingInProgress;
        });
        // ColorizePerlScript takes no editor and finds this window and editor through the
        // provider; its lambdas read the members, so they give null once a test has deleted the
        // window.
        setActiveDocumentProvider([this] { return window; }, [this] { return editor; });
    }
    void TearDown() override {
        // Restores the yield interval and unhooks both callbacks, so later tests never call into
        // this destroyed fixture.
        g_colorizeYieldIntervalMs = 25;
        setColorizeStatusHook(nullptr);
        setActiveDocumentProvider(nullptr, nullptr);
        delete window;
    }
    void colour(const QString &text) {
        editor->setText(text);
        ColorizeEditor(editor, kColors.tag, kColors.comment, kColors.tableTag, kColors.asp, kColors.quote);
    }

    QWidget *window = nullptr;
    RichTextBox *editor = nullptr;
    QStringList status;
    bool hiddenDuringRun = false, flagDuringRun = false;
};

// One colouring case: the text, the runs expected from coloured, and the switches in the order
// comments, tables, server blocks, quotes. A case lists only as far as the switch it turns off;
// e.g. {..., 1, 0} turns tables off.
struct RunCase {
    const char *name;
    const char *text;
    const char *expected;
    qint16 comments = 1, tables = 1, server = 1, quotes = 1;
};
const RunCase kRunCases[] = {
    {"a link", R"(<a href="x">Hi</a>)", "0+8:tag 8+3:quote 11+1:tag 14+4:tag"},
    {"table head tags", "<THEAD>x</thead>x<TDX>x<tr>", "0+7:table 8+8:table 17+5:table 23+4:table"},
    {"table tags when switched off", "<THEAD><TABLE>", "0+14:tag", 1, 0},
    {"TABLE needs five letters", "<TAB><TBODY>", "0+12:tag"},
    {"a comment", "<!-- <b>x</b> -->a", "0+17:comment"},
    {"comments switched off: first \">\" ends it", R"(<!-- "q" -->)", "0+5:tag 5+3:quote 8+4:tag", 0},
    {"an unended comment stays black", "<!-- <b>", "5+3:tag"},
    {"\"<\" in a script runs to the next \">\"", "<script>if (a<b) x=1;</script>", "0+8:tag 13+17:tag"},
    {"value holding \">\": the rest is text", R"(<a t="1>2">x)", "0+5:tag 5+3:quote"},
    {"\">\" straight after the quote does not end the value", R"(<a b=">">x)", "0+5:tag 5+3:quote 8+1:tag"},
    {"server block: quote runs past \"%>\"", R"(<%a="x%>y"z%>)", "0+4:asp 4+6:quote 10+3:asp"},
    {"server blocks switched off", R"(<%a="x"%>)", "0+4:tag 4+3:quote 7+2:tag", 1, 1, 0},
    {"quotes switched off", R"(<a href="x">)", "0+12:tag", 1, 1, 1, 0},
    {"value open at the end", R"(<b>x<a b="xyz)", "0+3:tag 4+5:tag 9+4:quote"},
    {"tag open at the end stays black", "<b>x</b><TABLE BORDER=1", "0+3:tag 4+4:tag"},
    {"line breaks inside a tag", "<b\r\nx>", "0+6:tag"},
    {"empty value", R"(<i a="">)", "0+5:tag 5+2:quote 7+1:tag"},
};

// Each case sets all four switches itself, so a switch turned off in one case does not leak into
// the next.
TEST_F(ColorizeEditorTest, ColoursEachKindOfRun) {
    for (const auto &c : kRunCases) {
        SettingVariables &s = settings();
        s.CommentColorTagsOn = c.comments;
        s.TableColorTagsOn = c.tables;
        s.ASPColorTagsOn = c.server;
        s.QuoteColorTagsOn = c.quotes;
        colour(c.text);
        EXPECT_EQ(coloured(*editor), c.expected) << c.name;
    }
}

// The text is first painted a foreign colour; the empty result shows that colouring resets every
// character to black, and that the open "<" at the end adds no colour.
TEST_F(ColorizeEditorTest, RecolouringStartsFromBlack) {
    colour("<b>x</b>");
    editor->setText("plain <");
    editor->colorRange(0, 7, 0x123456);
    ColorizeEditor(editor, kColors.tag, kColors.comment, kColors.tableTag, kColors.asp, kColors.quote);
    EXPECT_EQ(coloured(*editor), "");
}

TEST_F(ColorizeEditorTest, NormalEndRestoresCaretAndShowsTheEditor) {
    // These are checked after the run, so the run must leave the editor in the configured font
    // size and weight.
    settings().EditorFontSize = 13;
    settings().EditorFontBold = 1;
    int changes = 0;
    QObject::connect(editor, &RichTextBox::Change, [&] { ++changes; });
    editor->setText("<b>bold</b> text");
    // A selection of 5+3 must come back as a caret at 5 with nothing selected.
    editor->select(5, 3);
    // Counted before the run, so the run can be shown to add no undo step.
    const int undoSteps = editor->document()->availableUndoSteps();
    ColorizeEditor(editor, kColors.tag, kColors.comment, kColors.tableTag, kColors.asp, kColors.quote);
    EXPECT_EQ(status, (QStringList{kStart, kEnd}));
    EXPECT_TRUE(hiddenDuringRun);
    EXPECT_TRUE(flagDuringRun);
    EXPECT_FALSE(services().ColorizingInProgress);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->SelStart(), 5);
    EXPECT_EQ(editor->SelLength(), 0);
    EXPECT_EQ(editor->font().pointSize(), 13);
    EXPECT_TRUE(editor->font().bold());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Colouring is no edit: no change event beyond setText's, no undo step.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(editor->document()->availableUndoSteps(), undoSteps);
}

// Even with no text, both messages come and the editor is hidden and then shown again.
TEST_F(ColorizeEditorTest, EmptyTextComesAndGoes) {
    colour("");
    EXPECT_EQ(status, (QStringList{kStart, kEnd}));
    EXPECT_TRUE(hiddenDuringRun);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->SelStart(), 0);
}

TEST_F(ColorizeEditorTest, OpenTagAtTheEndStillShowsTheEditor) {
    editor->setText("<b>x</b><TABLE");
    editor->setSelStart(6);
    ColorizeEditor(editor, kColors.tag, kColors.comment, kColors.tableTag, kColors.asp, kColors.quote);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->SelStart(), 6);
    EXPECT_EQ(status.last(), kEnd);
}

TEST_F(ColorizeEditorTest, EscCancelsWithCaretAtTheStart) {
    editor->setText("<b>x</b> and <i>y</i>");
    editor->setSelStart(10);
    // With a yield interval of zero, this timer fires at the run's first check and cancels the
    // run; the caret then goes to 0 rather than back to 10, and the text is left as it was.
    QTimer::singleShot(0, [this] { LongWork::cancelWorkOn(editor); });
    ColorizeEditor(editor, kColors.tag, kColors.comment, kColors.tableTag, kColors.asp, kColors.quote);
    EXPECT_EQ(status, QStringList{kStart});  // the start message stays
    EXPECT_EQ(editor->SelStart(), 0);
    EXPECT_FALSE(services().ColorizingInProgress);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(editor->Text(), "<b>x</b> and <i>y</i>");
}

TEST_F(ColorizeEditorTest, ClosingTheWindowWhileColouringIsSafe) {
    // Two thousand lines keep the run busy long enough for the timer to fire inside it.
    editor->setText(QString("<p class=\"a\">text</p>\r\n").repeated(2000));
    // Deleting the window deletes the editor; the members are cleared so that TearDown's delete
    // does nothing and the provider gives null.
    QTimer::singleShot(0, [this] {
        delete window;
        window = nullptr;
        editor = nullptr;
    });
    ColorizeEditor(editor, kColors.tag, kColors.comment, kColors.tableTag, kColors.asp, kColors.quote);
    // Shows that the timer ran during the colouring and that the run still returned with its flag
    // and cursor cleared.
    EXPECT_EQ(window, nullptr);
    EXPECT_FALSE(services().ColorizingInProgress);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ColorizePerlScript();  // no active editor any more: nothing happens
}

struct PerlCase {
    const char *name, *text, *expected;
};
// Worked example for the first case: "#!/usr/bin/perl\r\n" is 17 characters and turns bold black;
// "# note\r\n" is grey from 17; "# end" starts at 25 + 9 = 34 and runs 5 characters to the end.
const PerlCase kPerlCases[] = {
    {"#! line, comment line, trailing comment", "#!/usr/bin/perl\r\n# note\r\nprint 1; # end",
     "0+17:text+bold 17+8:grey 34+5:grey"},
    {"#! without a line feed stays as it is", "#!perl", ""},
    {"many #! without a line feed, then a comment", "#!#!#!x #!y # z", "12+3:grey"},
    {"a \"#\" last after #!", "#!a#", "3+1:grey"},
    {"a comment within a line", "x = 1; # set\r\ny", "7+7:grey"},
    {"a \"#\" inside a string is a comment too", "print \"#x\";", "7+4:grey"},
};

TEST_F(ColorizeEditorTest, PerlScriptsGetBoldStartLineAndGreyComments) {
    for (const auto &c : kPerlCases) {
        editor->setText(c.text);
        // The caret is put at 2 before each case and must come back there.
        editor->setSelStart(2);
        status.clear();
        ColorizePerlScript();
        EXPECT_EQ(coloured(*editor), c.expected) << c.name;
        EXPECT_EQ(status, (QStringList{kStart, kEnd})) << c.name;
        EXPECT_TRUE(editor->isVisible()) << c.name;
        EXPECT_EQ(editor->SelStart(), 2) << c.name;
    }
}

TEST_F(ColorizeEditorTest, PerlEscLeavesTheFlagsClear) {
    editor->setText("# a\r\n# b");
    QTimer::singleShot(0, [this] { LongWork::cancelWorkOn(editor); });
    ColorizePerlScript();
    EXPECT_EQ(status, QStringList{kStart});
    EXPECT_FALSE(services().ColorizingInProgress);
    EXPECT_TRUE(editor->isVisible());
}

// The editor's page as styled text: the text with a marker where each colour starts.
QString styledText(const RichTextBox &ed) {
    const QString text = ed.Text();
    QString out;
    for (const ColorRun &r : editorRuns(ed))
        out += colourgolden::marker(colourName(r.color) + (r.bold ? "+bold" : "")) + text.mid(r.start, r.length);
    return out;
}

// Golden files: NAME.html coloured in place must give NAME.styled. Text typed into the middle
// and deleted again must leave the colours as they were, and the page coloured again after such
// an edit must give the file too. A mismatch leaves NAME.styled.new to diff.
TEST_F(ColorizeEditorTest, GoldenFiles) {
    // An empty data folder would pass silently, so at least one page is required.
    const QStringList pages = colourgolden::pages();
    ASSERT_FALSE(pages.isEmpty());
    const auto recolour = [](RichTextBox *ed) {
        ColorizeEditor(ed, kColors.tag, kColors.comment, kColors.tableTag, kColors.asp, kColors.quote);
    };
    // Types a tag and a line break at pos as the user would; returns how many characters came in.
    const auto typeAt = [this](int pos) {
        editor->select(pos, 0);
        QTest::keyClicks(editor, "<b class=\"x\">");
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, "y");
        // Counted from the caret rather than from the keys typed, so whatever Return inserts is
        // included.
        return editor->SelStart() - pos;
    };
    const auto deleteAt = [this](int pos, int length) {
        editor->select(pos, length);
        QTest::keyClick(editor, Qt::Key_Delete);
    };
    for (const QString &name : pages) {
        const QString html = colourgolden::page(name);
        colour(html);
        colourgolden::expectGolden(name, "styled", styledText(*editor), "coloured whole");
        // The edit goes into the middle, stepped past a CR so that it never splits a CR LF; e.g.
        // size 10 with "\r" at index 4 gives mid 6.
        int mid = html.size() / 2;
        if (html[mid - 1] == '\r')
            ++mid;

        // Typing and then deleting the same count must give back the exact page text, with colours
        // still matching the golden file.
        deleteAt(mid, typeAt(mid));
        ASSERT_EQ(editor->Text(), html) << name.toStdString();
        colourgolden::expectGolden(name, "styled", styledText(*editor), "after typing and deleting");

        // Recolouring after an edit must give the same colours as a fresh editor coloured from the
        // same text.
        const int typed = typeAt(mid);
        recolour(editor);
        RichTextBox fresh;
        fresh.setText(editor->Text());
        recolour(&fresh);
        EXPECT_EQ(styledText(*editor), styledText(fresh)) << name.toStdString() << ": coloured after typing";
        deleteAt(mid, typed);
        recolour(editor);
        ASSERT_EQ(editor->Text(), html) << name.toStdString();
        colourgolden::expectGolden(name, "styled", styledText(*editor), "coloured again after an edit");
    }
}
}

// A line too long to lay out whole is held by the editor as several blocks; its colours are
// those the same text has on a line short enough to stay whole, wherever the blocks part.
TEST_F(ColorizeEditorTest, AVeryLongLineTakesTheColoursOfAShortOne) {
    // One unit holds a link with a quoted value, a comment and a table cell, so several colour
    // kinds appear in it; it is 38 characters long.
    const QString unit = R"(<a href="x">Hi</a><!-- c --><td>t</td>)";
    const QString start = "<p>\r\n";
    colour(start + unit.repeated(10));
    // Ten units still fit in one block, so their colours serve as the reference.
    ASSERT_FALSE(editor->splitsLongLines());
    QList<qint32> unitColors;
    // Samples the sixth unit, away from the start of the line.
    for (int i = 0; i < unit.size(); ++i)
        unitColors.append(editor->colorAt(start.size() + 5 * unit.size() + i));

    // 40000 / 38 gives 1052 units, nearly 40000 characters, enough for the editor to split the
    // line.
    const int units = 40000 / unit.size();
    colour(start + unit.repeated(units) + "\r\n<b>");
    ASSERT_TRUE(editor->splitsLongLines());
    // ASSERT stops at the first mismatch instead of reporting thousands, and kind names make that
    // one failure readable.
    for (int u = 0; u < units; ++u)
        for (int i = 0; i < unit.size(); ++i)
            ASSERT_EQ(colourName(editor->colorAt(start.size() + u * unit.size() + i)), colourName(unitColors[i]))
                << u << " " << i;
    // The tag on the following line is coloured as well, so colouring carries on past the split
    // line.
    EXPECT_EQ(colourName(editor->colorAt(editor->textLength() - 1)), "tag");
}
