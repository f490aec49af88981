/*
 * Tests the find and replace engine against TestDocument editors. The engine keeps its search
 * chain in a SearchState: setting IsNewSearch to -1 starts a fresh chain, and each later
 * FindTextInEditor call steps from the caret it is given, counting as a repeat only when that
 * caret equals LastSearchPosition. Table-driven cases cover direction, case, overlaps, line breaks
 * and the tags searched silently. Further cases cover Replace All counts, end messages, caret
 * placement, colours, bold, single-step undo, positions beyond 16 bits, and very long lines that
 * the editor holds as several blocks.
 */
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <gtest/gtest.h>

#include "dialogs/text/frmFindReplace.h"
#include "services/FindEngine.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {
// Direction codes as the engine takes them: 0 searches towards the start, 1 towards the end.
constexpr qint16 Up = 0, Down = 1;

// One search chain: a new search from `caret`, then steps repeated from where each one ended.
// `steps` lists what each step does: a number is the selected occurrence's start, "end" the end
// message, "quiet" an end without a message.
struct StepCase {
    const char *name;
    const char *text;
    const char *find;
    // Caret position the chain's first search starts from.
    int caret;
    qint16 direction;
    // 1 matches case exactly, 0 ignores it.
    qint16 matchCase;
    const char *steps;
};
// The backwards cases show that a step up only takes starts at or before caret minus 2. In
// "banana" from 6 it finds 3, not 5, and "abc" from caret 3 in "xabc" starts at 1 and so reaches
// past the caret. A CRLF counts as two characters and is never matched half way through.
const StepCase kStepCases[] = {
    {"forwards, overlapping hits", "banana", "a", 0, Down, 0, "1 3 5 end end"},
    {"forwards from the caret itself", "banana", "an", 1, Down, 0, "1 3 end"},
    {"forwards, overlapping pattern", "aaaa", "aa", 0, Down, 0, "0 1 2 end"},
    {"backwards skips the character before the caret", "banana", "a", 6, Up, 0, "3 1 end"},
    {"backwards, overlapping pattern", "aaaa", "aa", 4, Up, 0, "2 1 0 end"},
    {"backwards from the start", "banana", "a", 0, Up, 0, "end end"},
    {"backwards, a candidate may reach past the caret", "xabc", "abc", 3, Up, 0, "1 end"},
    {"case ignored finds both", "BODY body", "Body", 0, Down, 0, "0 5 end"},
    {"case matched finds neither", "BODY body", "Body", 0, Down, 1, "end"},
    {"case matched, exact ones only", "Body BODY Body", "Body", 0, Down, 1, "0 10 end"},
    {"backwards, case ignored", "Aa aA aa", "aa", 8, Up, 0, "6 3 0 end"},
    {"backwards, case matched", "Aa aA aa", "aa", 8, Up, 1, "6 end"},
    {"case ignored beyond ASCII", "\u00c4\u00d6 \u00e4\u00f6", "\u00e4\u00f6", 0, Down, 0, "0 3 end"},
    {"longer than the text", "ab", "abc", 0, Down, 0, "end"},
    {"across a line break", "one\r\ntwo\r\nthree", "e\r\nt", 0, Down, 0, "2 end"},
    {"never inside a line break", "one\r\ntwo", "\nt", 0, Down, 0, "end"},
    {"silent: <head> in any case", "<html><HEAD></head>", "<head>", 0, Down, 0, "6 quiet"},
    {"silent: </HEAD>", "<html><head></head>", "</HEAD>", 0, Down, 0, "12 quiet"},
    {"silent: <body", "<body bgcolor=white>", "<BODY", 0, Down, 1, "quiet"},
    {"silent backwards: <title>", "<TITLE>x</TITLE>", "<title>", 16, Up, 0, "0 quiet"},
    // Characters the editor keeps under stand-ins count one each and can be found.
    {"past a kept U+2029", "a\u2029b\r\nb", "b", 0, Down, 0, "2 5 end"},
    {"a kept U+FDD0 itself, backwards", "\ufdd0x\ufdd0", "\ufdd0", 3, Up, 0, "0 end"},
};

TEST(FindEngine, StepsThroughTheEdgeCasesInBothDirections) {
    for (const StepCase &c : kStepCases) {
        SCOPED_TRACE(c.name);
        TestDocument doc(QString::fromUtf8(c.text));
        ScriptedPrompts prompts;
        const QString find = QString::fromUtf8(c.find);
        doc.editor->setSelStart(c.caret);
        // Starts a fresh chain so that the first step searches from the caret instead of stepping
        // past an earlier hit.
        searchState().IsNewSearch = -1;
        int selStart = c.caret, selLength = 0;
        for (const QString &step : QString::fromLatin1(c.steps).split(' ')) {
            SCOPED_TRACE(step.toStdString());
            // Clears the captured prompts so each step's messages are checked on their own.
            prompts.shown.clear();
            FindTextInEditor(searchState(), doc.editor->SelStart(), find, c.direction, c.matchCase);
            if (step == "end" || step == "quiet") {
                // At the end the selection is left on the last hit, so the expected start and
                // length are kept from the previous step.
                EXPECT_EQ(searchState().SearchFinished, 1);
                EXPECT_EQ(prompts.shown, step == "end" ? QStringList{kSearchEndMessage} : QStringList{});
            } else {
                selStart = step.toInt();
                selLength = find.size();
                EXPECT_EQ(searchState().SearchFinished, 0);
                EXPECT_TRUE(prompts.shown.isEmpty());
            }
            EXPECT_EQ(doc.editor->SelStart(), selStart);
            EXPECT_EQ(doc.editor->SelLength(), selLength);
            EXPECT_EQ(searchState().LastSearchPosition, selStart);
            // After any step, hit or end, the chain counts as running.
            EXPECT_EQ(searchState().IsNewSearch, 0);
        }
    }
}

// Searching for an absent text ends at once and titles the message box with the program title.
TEST(FindEngine, TheEndMessageIsAnInformationBoxWithTheProgramTitle) {
    TestDocument doc("abc");
    ScriptedPrompts prompts;
    FindTextInEditor(searchState(), 0, "x", Down, 0);
    EXPECT_EQ(prompts.titles, QStringList{kAppTitle});
}

// The caret is moved off the last hit, so the next step begins a new search from 3 and selects the
// "a" at 3 itself rather than the one after it.
TEST(FindEngine, AStepFromElsewhereThanTheLastHitBeginsAfresh) {
    TestDocument doc("banana");
    ScriptedPrompts prompts;
    searchState().IsNewSearch = -1;
    FindTextInEditor(searchState(), 0, "a", Down, 0);
    ASSERT_EQ(doc.editor->SelStart(), 1);
    doc.editor->setSelStart(3);  // the user moves the caret onto the next "a"
    FindTextInEditor(searchState(), doc.editor->SelStart(), "a", Down, 0);
    EXPECT_EQ(doc.editor->SelStart(), 3);
}

// Only the caret position is compared with LastSearchPosition, so a caret in a second window at
// the same offset continues the first window's chain.
TEST(FindEngine, OneLastSearchPositionServesEveryWindow) {
    TestDocument first("banana");
    TestDocument second("banana");
    ScriptedPrompts prompts;
    first.install();
    searchState().IsNewSearch = -1;
    FindTextInEditor(searchState(), 0, "a", Down, 0);
    ASSERT_EQ(searchState().LastSearchPosition, 1);
    // The other window's caret stands where the last step ended, so its step counts as repeated.
    second.install();
    second.editor->setSelStart(1);
    FindTextInEditor(searchState(), 1, "a", Down, 0);
    EXPECT_EQ(second.editor->SelStart(), 3);
}

// A separate SearchState is given, so the chain's position and flag live there while the shared
// state keeps its starting values.
TEST(FindEngine, AStepKeepsItsChainInTheStateItIsGiven) {
    TestDocument doc("banana");
    ScriptedPrompts prompts;
    SearchState own;
    FindTextInEditor(own, 0, "a", Down, 0);
    FindTextInEditor(own, doc.editor->SelStart(), "a", Down, 0);
    EXPECT_EQ(doc.editor->SelStart(), 3);
    EXPECT_EQ(own.LastSearchPosition, 3);
    EXPECT_EQ(own.IsNewSearch, 0);
    // The program's shared state saw none of it.
    EXPECT_EQ(searchState().IsNewSearch, -1);
    EXPECT_EQ(searchState().LastSearchPosition, 0);
}

TEST(FindEngine, SearchesTheTextAsItIsAfterAnEdit) {
    TestDocument doc("one two");
    ScriptedPrompts prompts;
    searchState().IsNewSearch = -1;
    FindTextInEditor(searchState(), 0, "two", Down, 0);
    ASSERT_EQ(doc.editor->SelStart(), 4);
    // Replaces the selected "two" at 4 to give "one three two", so a new search finds the "two"
    // that now starts at 10.
    doc.editor->setSelText("three two");
    searchState().IsNewSearch = -1;
    FindTextInEditor(searchState(), 0, "two", Down, 0);
    EXPECT_EQ(doc.editor->SelStart(), 10);
    doc.editor->setText("two");
    searchState().IsNewSearch = -1;
    FindTextInEditor(searchState(), 0, "TWO", Down, 0);
    EXPECT_EQ(doc.editor->SelStart(), 0);
    EXPECT_EQ(doc.editor->SelLength(), 3);
}

// 70000 filler characters plus CRLF put the hit at 70002, past 65535, both in the selection and in
// the saved position.
TEST(FindEngine, PositionsGoBeyondSixteenBits) {
    const QString filler(70000, 'x');
    TestDocument doc(filler + "\r\nneedle");
    ScriptedPrompts prompts;
    searchState().IsNewSearch = -1;
    FindTextInEditor(searchState(), 0, "needle", Down, 0);
    EXPECT_EQ(doc.editor->SelStart(), 70002);
    EXPECT_EQ(searchState().LastSearchPosition, 70002);
}

// With no active document the chain is marked finished without any prompt, and Replace All reports
// 0 replacements.
TEST(FindEngine, WithoutADocumentNothingHappensAndTheChainEnds) {
    resetSearchStateForTest();
    setActiveDocumentProvider(nullptr, nullptr);
    ScriptedPrompts prompts;
    FindTextInEditor(searchState(), 0, "a", Down, 0);
    EXPECT_EQ(searchState().SearchFinished, 1);
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(ReplaceAllInEditor(searchState(), "a", "b", Down, 0), 0);
}

// Replace All from the caret; the result, the count in its end message and where the caret ends.
struct ReplaceCase {
    const char *name;
    const char *text;
    int caret;
    const char *find;
    const char *replacement;
    qint16 direction;
    qint16 matchCase;
    const char *expected;
    int count;
    int caretAfter;
};
// The caret ends just after the last replacement going down and at the end of the first one going
// up. Text that has been replaced is never searched again, so "a" to "aa" in "aaa" makes exactly 3
// replacements, and with no hit the caret stays where it was.
const ReplaceCase kReplaceCases[] = {
    {"empty replacement, adjacent single characters", "aaaa", 0, "a", "", Down, 0, "", 4, 0},
    {"empty replacement, adjacent pairs", "aaaa", 0, "aa", "", Down, 0, "", 2, 0},
    {"empty replacement backwards", "xaaaa", 5, "aa", "", Up, 0, "x", 2, 1},
    {"overlapping pattern forwards", "aaaaa", 0, "aa", "b", Down, 0, "bba", 2, 2},
    {"overlapping pattern backwards", "aaaaa", 5, "aa", "b", Up, 0, "abb", 2, 2},
    {"overlapping aba", "ababa", 0, "aba", "X", Down, 0, "Xba", 1, 1},
    {"replacement holds the find text, forwards", "aaa", 0, "a", "aa", Down, 0, "aaaaaa", 3, 6},
    {"replacement holds the find text, backwards", "a-a-a", 5, "a", "aa", Up, 0, "aa-aa-a", 2, 2},
    {"replacement begins with the find text, backwards", "xx", 2, "x", "xy", Up, 0, "xyx", 1, 2},
    {"case ignored", "Cat cat CAT", 0, "cat", "dog", Down, 0, "dog dog dog", 3, 11},
    {"case matched", "Cat cat CAT", 0, "cat", "dog", Down, 1, "Cat dog CAT", 1, 7},
    {"from the caret on", "a-a-a", 2, "a", "b", Down, 0, "a-b-b", 2, 5},
    {"line breaks in and out", "a<br>b<br>c", 0, "<br>", "\r\n", Down, 0, "a\r\nb\r\nc", 2, 6},
    {"across line breaks", "x\r\ny\r\nx\r\ny", 0, "x\r\ny", "z", Down, 0, "z\r\nz", 2, 4},
    {"silent text ends too", "<HEAD><head>", 0, "<head>", "<HEAD>", Down, 0, "<HEAD><HEAD>", 2, 12},
    {"no occurrence", "abc", 1, "x", "y", Down, 0, "abc", 0, 1},
};

TEST(FindEngine, ReplaceAllReplacesEveryOccurrenceOnceAndEnds) {
    for (const ReplaceCase &c : kReplaceCases) {
        SCOPED_TRACE(c.name);
        TestDocument doc(QString::fromUtf8(c.text));
        ScriptedPrompts prompts;
        doc.editor->setSelStart(c.caret);
        searchState().IsNewSearch = -1;
        const QString find = QString::fromUtf8(c.find);
        EXPECT_EQ(ReplaceAllInEditor(searchState(), find, QString::fromUtf8(c.replacement), c.direction, c.matchCase), c.count);
        EXPECT_EQ(doc.text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(doc.editor->SelStart(), c.caretAfter);
        QStringList expectedMessages;
        // Searches for "<head>" in any case end silently, so no message is expected for them.
        if (find.toUpper() != "<HEAD>")
            expectedMessages << (c.count ? QString("Pelorin has completed searching the document.  A total of  %1 "
                                                   "replacements were made.").arg(c.count)
                                         : kSearchEndMessage);
        EXPECT_EQ(prompts.shown, expectedMessages);
        // Replace All resets the replace count and the finished flag, and leaves
        // LastSearchPosition at the final caret.
        EXPECT_EQ(searchState().ReplaceCount, 0);
        EXPECT_EQ(searchState().SearchFinished, 0);
        EXPECT_EQ(searchState().LastSearchPosition, c.caretAfter);
    }
}

TEST(FindEngine, ReplaceAllGivesTheSameResultForOccurrencesCloseTogetherAndFarApart) {
    // Occurrences close together are replaced in one piece, those far apart one by one.
    for (const int gap : {1, 300}) {
        SCOPED_TRACE(gap);
        const QString filler(gap, '.');
        // Gap 1 keeps the three hits close together, while gap 300 spreads them far apart; both
        // must give the same text, colours and caret.
        const QString text = "a" + filler + "a\r\n" + filler + "a" + filler;
        TestDocument doc(text);
        ScriptedPrompts prompts;
        doc.editor->colorRange(0, 1, 0x0000FF);
        doc.editor->setSelStart(0);
        searchState().IsNewSearch = -1;
        // The lone LF in the replacement is stored as CRLF, and "A" matches "a" because case is
        // ignored.
        EXPECT_EQ(ReplaceAllInEditor(searchState(), "A", "<b>\n", Down, 0), 3);
        EXPECT_EQ(doc.text(), "<b>\r\n" + filler + "<b>\r\n\r\n" + filler + "<b>\r\n" + filler);
        EXPECT_EQ(doc.editor->colorAt(0), 0x0000FF);
        EXPECT_EQ(doc.editor->colorAt(5), kDefaultTextColor);
        // Three replacements of 5 characters, two fillers and the original CRLF come to 15 + 2*gap
        // + 2.
        EXPECT_EQ(doc.editor->SelStart(), 3 * 5 + 2 * gap + 2);
        doc.editor->undoLast();
        EXPECT_EQ(doc.text(), text);
    }
}

TEST(FindEngine, ReplaceAllKeepsParagraphSeparatorsAndFrameMarksOfTheReplacement) {
    for (const int gap : {1, 300}) {
        SCOPED_TRACE(gap);
        const QString filler(gap, '.');
        TestDocument doc("x" + filler + "x");
        ScriptedPrompts prompts;
        doc.editor->setSelStart(0);
        searchState().IsNewSearch = -1;
        EXPECT_EQ(ReplaceAllInEditor(searchState(), "x", QString::fromUtf16(u"\u2029\ufdd0"), Down, 0), 2);
        EXPECT_EQ(doc.text(), QString::fromUtf16(u"\u2029\ufdd0") + filler + QString::fromUtf16(u"\u2029\ufdd0"));
        // U+2029 and U+FDD0 are kept as single characters rather than turned into breaks, so two
        // 2-character replacements plus the filler give 4 + gap.
        EXPECT_EQ(doc.editor->textLength(), 4 + gap);
    }
}

TEST(FindEngine, ReplaceAllCountsPastSixteenBitsAndUndoesInOneStep) {
    QString text;
    for (int i = 0; i < 40000; ++i)
        text += "a\r\n";
    TestDocument doc(text);
    ScriptedPrompts prompts;
    searchState().IsNewSearch = -1;
    // 40000 hits, each "a" becoming "bb", leave 4 characters per line and a count above 16 bits in
    // the message.
    EXPECT_EQ(ReplaceAllInEditor(searchState(), "a", "bb", Down, 0), 40000);
    EXPECT_TRUE(prompts.shown.value(0).endsWith("A total of  40000 replacements were made."));
    EXPECT_EQ(doc.editor->textLength(), 40000 * 4);
    doc.editor->undoLast();
    EXPECT_EQ(doc.text(), text);
}

TEST(FindEngine, ReplacedTextTakesTheColourOfWhatItReplacesAndTheRestKeepsItsOwn) {
    TestDocument doc("x <b> y <b> z");
    ScriptedPrompts prompts;
    const qint32 red = 0x0000FF, green = 0x00FF00;
    doc.editor->colorRange(2, 3, red);
    doc.editor->colorRange(5, 3, green);
    doc.editor->colorRange(8, 3, red);
    doc.editor->setBoldRange(6, 1, true);
    doc.editor->setSelStart(0);
    searchState().IsNewSearch = -1;
    ReplaceAllInEditor(searchState(), "<b>", "<strong>", Down, 0);
    ASSERT_EQ(doc.text(), "x <strong> y <strong> z");
    // "<strong>" spans 2 to 9 and 13 to 20 in red like the "<b>" it replaced, while " y " at 10 to
    // 12 keeps its green.
    const qint32 expected[] = {kDefaultTextColor, red, red, green, red, red, kDefaultTextColor};
    const int at[] = {0, 2, 9, 11, 13, 20, 22};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(doc.editor->colorAt(at[i]), expected[i]) << at[i];
    for (int i = 0; i < 23; ++i)
        EXPECT_EQ(doc.editor->boldAt(i), i == 11) << i;
}

// The saved direction Up and exact case are ignored: the search goes down without case, finding
// "ABC" at 2 and then "abc" at 6.
TEST(FindEngine, FindNextSearchesDownIgnoringCaseWhateverTheWindowSays) {
    TestDocument doc("x ABC abc abc");
    ScriptedPrompts prompts;
    searchState().SearchText = "abc";
    searchState().SearchDirection = Up;
    searchState().SearchMatchCase = 1;
    doc.editor->setSelStart(0);
    FindNextCommand(nullptr);
    EXPECT_EQ(doc.editor->SelStart(), 2);
    FindNextCommand(nullptr);
    EXPECT_EQ(doc.editor->SelStart(), 6);
}

TEST(FindEngine, TheFindBoxSearchesForwardsAndSetsTheSearchText) {
    TestDocument doc("Word word WORD");
    ScriptedPrompts prompts;
    // An empty find box selects nothing and leaves SearchText empty.
    SearchFromFindBox(searchState(), "");
    EXPECT_EQ(doc.editor->SelLength(), 0);
    EXPECT_TRUE(searchState().SearchText.isEmpty());

    // The fourth search finds no more hits, shows the end message once and leaves the selection on
    // the hit at 10.
    const int expected[] = {0, 5, 10, 10};
    for (int at : expected) {
        SearchFromFindBox(searchState(), "word");
        EXPECT_EQ(doc.editor->SelStart(), at);
    }
    EXPECT_EQ(prompts.shown, QStringList{kSearchEndMessage});
    EXPECT_EQ(searchState().SearchText, "word");
    EXPECT_EQ(searchState().LastSearchText, "word");
}

}  // namespace

// A line too long to lay out whole is held by the editor as several blocks: a hit across the
// place where two of them part is found, selected and replaced like any other.
TEST(FindEngine, FindsAndReplacesAcrossThePartsOfAVeryLongLine) {
    // 5000 repeats of "needle." make one line of 35000 characters.
    const QString line = QStringLiteral("needle.").repeated(5000);
    const QString text = "<p>\r\n" + line + "\r\n</p>";
    TestDocument doc(text);
    ASSERT_TRUE(doc.editor->splitsLongLines());
    ScriptedPrompts prompts;
    searchState().IsNewSearch = -1;
    QList<int> found;
    FindTextInEditor(searchState(), 0, "needle", Down, 0);
    // The size bound stops the loop if the chain never reports its end.
    while (!searchState().SearchFinished && found.size() <= 5000) {
        found.append(doc.editor->SelStart());
        EXPECT_EQ(doc.editor->SelText(), "needle");
        FindTextInEditor(searchState(), doc.editor->SelStart(), "needle", Down, 0);
    }
    QList<int> expected;
    for (int at = 0; at < line.size(); at += 7)
        expected.append(at + 5);
    EXPECT_EQ(found, expected);
    // Some hits lie across two of the editor's blocks.
    const QTextDocument *d = doc.editor->document();
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](int at) {
        // Compares the block holding a hit's start with the block holding the position just past
        // its six characters.
        return d->findBlock(doc.editor->toDocPosition(at)) != d->findBlock(doc.editor->toDocPosition(at + 6));
    }));

    doc.editor->setSelStart(0);
    searchState().IsNewSearch = -1;
    // "pin\n" is stored as "pin\r\n", so every replacement adds one line.
    EXPECT_EQ(ReplaceAllInEditor(searchState(), "needle", "pin\n", Down, 0), expected.size());
    QString replaced = text;
    replaced.replace("needle", "pin\r\n");
    EXPECT_EQ(doc.text(), replaced);
    // The original three lines (0 to 2) plus one break per replacement.
    EXPECT_EQ(doc.editor->lineFromPosition(doc.editor->textLength()), 2 + expected.size());
    doc.editor->undoLast();
    EXPECT_EQ(doc.text(), text);
}

// Replacing many occurrences in a line of a megabyte rewrites it in one piece; the line stays held
// in parts, the text between the occurrences keeps its colours, and one Undo gives the page back.
TEST(FindEngine, ReplaceAllInAVeryLongLineKeepsItInPartsAndItsColours) {
    // 100000 repeats of a 10-character "<b>hit</b>" make a one-megabyte line.
    const QString text = "<p>\r\n" + QStringLiteral("<b>hit</b>").repeated(100000) + "\r\n</p>";
    TestDocument doc(text);
    ASSERT_TRUE(doc.editor->splitsLongLines());
    const qint32 blue = 0xFF0000;
    QList<QPair<int, qint32>> runs;
    // For each tag, adds a default-colour run for the text before it and then a blue run for the
    // tag; the loop stops when no complete tag is left.
    for (qsizetype at = 0; at < text.size();) {  // tags blue, the rest black
        const qsizetype lt = text.indexOf('<', at), gt = lt < 0 ? -1 : text.indexOf('>', lt);
        if (gt < 0)
            break;
        runs.append({int(lt - at), kDefaultTextColor});
        runs.append({int(gt + 1 - lt), blue});
        at = gt + 1;
    }
    doc.editor->setColorRuns(0, runs);
    ScriptedPrompts prompts;
    doc.editor->setSelStart(0);
    searchState().IsNewSearch = -1;
    // Replaced with exact case.
    EXPECT_EQ(ReplaceAllInEditor(searchState(), "hit", "found", Down, 1), 100000);
    QString replaced = text;
    replaced.replace("hit", "found");
    ASSERT_EQ(doc.text(), replaced);
    EXPECT_TRUE(doc.editor->splitsLongLines());
    for (QTextBlock b = doc.editor->document()->firstBlock(); b.isValid(); b = b.next())
        ASSERT_LT(b.length(), 20000) << b.blockNumber();
    for (int at = 1; at < replaced.size(); at += 997) {
        // A position is inside a tag when the last "<" at or before it comes after the last ">"
        // before it; every 997th position is checked.
        const bool inTag = replaced.lastIndexOf('<', at) > replaced.lastIndexOf('>', at - 1);
        ASSERT_EQ(doc.editor->colorAt(at), inTag ? blue : kDefaultTextColor) << at;
    }
    doc.editor->undoLast();
    EXPECT_EQ(doc.text(), text);
}
