/*
 * Tests the tag menu commands, which are run by item name through runTagMenuCommand against a test
 * editor. Page resets the shared service state, sets the tag case and tag colour, then loads text
 * with a caret or selection written inline. `marked()` writes the caret or selection back the same
 * way, so each check compares a single string. Pair commands store their tags in
 * `services().LastOpenTag` and `LastCloseTag`, and "mnuRepeat" reads them back. The tests
 * therefore depend on the reset in Page to start with no pair remembered.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QSet>

#include "document/TagMenus.h"
#include "services/ServiceState.h"
#include "support/TestDocument.h"

namespace {
// Tag colour set in every Page. Tests compare `colorAt` against it to tell inserted tags from
// plain text.
constexpr qint32 kTagColour = 0x0000C0;

// An editor holding `text`; "|" marks the caret, "[...]" a selection.
struct Page : TestDocument {
    // The reset runs before the settings are written, so each Page starts from the same state.
    // Marker positions are taken from the marked string before the markers are removed. For "A
    // [MiXed Words] B", `open` is 2 and "]" is at 14, giving a selection length of 14 - 2 - 1 =
    // 11. That is the length of "MiXed Words".
    explicit Page(const QString &marked, bool upper) {
        resetServiceStateForTest();
        settings().TagCaseUpper = upper ? 1 : 0;
        settings().HTMLTagColor = kTagColour;
        QString text = marked;
        const int caret = text.indexOf('|');
        const int open = text.indexOf('[');
        text.remove('|').remove('[').remove(']');
        editor->setText(text);
        if (open >= 0)
            editor->select(open, marked.indexOf(']') - open - 1);
        else
            editor->setSelStart(caret);
    }
    // The text with the caret as "|", or the selection in "[...]".
    QString marked() const {
        // For a selection, "]" is inserted first, at the end. Inserting at the higher index first
        // leaves `SelStart()` still pointing at the right place for "[".
        QString t = editor->Text();
        if (editor->SelLength() > 0)
            return t.insert(editor->SelStart() + editor->SelLength(), ']').insert(editor->SelStart(), '[');
        return t.insert(editor->SelStart(), '|');
    }
};

// The tags one command writes in upper and in lower tag case. The upper pair is also what the
// command stores for repeating.
struct PairCase {
    const char *item;
    const char *upperOpen, *upperClose;
    const char *lowerOpen, *lowerClose;
};

// Every command that wraps the selection, with the tags it writes in each tag case.
const PairCase kPairs[] = {
    {"mnuPhysicalStyles(0)", "<B>", "</B>", "<b>", "</b>"},
    {"mnuPhysicalStyles(1)", "<I>", "</I>", "<i>", "</i>"},
    {"mnuPhysicalStyles(2)", "<S>", "</S>", "<s>", "</s>"},
    {"mnuPhysicalStyles(3)", "<SUB>", "</SUB>", "<sub>", "</sub>"},
    {"mnuPhysicalStyles(4)", "<SUP>", "</SUP>", "<sup>", "</sup>"},
    {"mnuPhysicalStyles(5)", "<TT>", "</TT>", "<tt>", "</tt>"},
    {"mnuPhysicalStyles(6)", "<U>", "</U>", "<u>", "</u>"},
    {"mnuHeadingsSub(1)", "<H1>", "</H1>", "<h1>", "</h1>"},
    {"mnuHeadingsSub(2)", "<H2>", "</H2>", "<h2>", "</h2>"},
    {"mnuHeadingsSub(3)", "<H3>", "</H3>", "<h3>", "</h3>"},
    {"mnuHeadingsSub(4)", "<H4>", "</H4>", "<h4>", "</h4>"},
    {"mnuHeadingsSub(5)", "<H5>", "</H5>", "<h5>", "</h5>"},
    {"mnuHeadingsSub(6)", "<H6>", "</H6>", "<h6>", "</h6>"},
    {"mnuLogicalStyles(0)", "<ABBREV>", "</ABBREV>", "<abbrev>", "</abbrev>"},
    {"mnuLogicalStyles(1)", "<ACRONYM>", "</ACRONYM>", "<acronym>", "</acronym>"},
    {"mnuLogicalStyles(2)", "<ARG>", "</ARG>", "<arg>", "</arg>"},
    {"mnuLogicalStyles(3)", "<AU>", "</AU>", "<au>", "</au>"},
    {"mnuLogicalStyles(4)", "<CITE>", "</CITE>", "<cite>", "</cite>"},
    {"mnuLogicalStyles(5)", "<CODE>", "</CODE>", "<code>", "</code>"},
    {"mnuLogicalStyles(6)", "<CREDIT>", "</CREDIT>", "<credit>", "</credit>"},
    {"mnuLogicalStyles(7)", "<DFN>", "</DFN>", "<dfn>", "</dfn>"},
    {"mnuLogicalStyles(8)", "<DEL>", "</DEL>", "<del>", "</del>"},
    {"mnuLogicalStyles(9)", "<EM>", "</EM>", "<em>", "</em>"},
    {"mnuLogicalStyles(10)", "<FN>", "</FN>", "<fn>", "</fn>"},
    {"mnuLogicalStyles(11)", "<Q>", "</Q>", "<q>", "</q>"},
    {"mnuLogicalStyles(12)", "<INS>", "</INS>", "<ins>", "</ins>"},
    {"mnuLogicalStyles(13)", "<KBD>", "</KBD>", "<kbd>", "</kbd>"},
    {"mnuLogicalStyles(14)", "<PERSON>", "</PERSON>", "<person>", "</person>"},
    {"mnuLogicalStyles(15)", "<SAMP>", "</SAMP>", "<samp>", "</samp>"},
    {"mnuLogicalStyles(16)", "<STRONG>", "</STRONG>", "<strong>", "</strong>"},
    {"mnuLogicalStyles(17)", "<VAR>", "</VAR>", "<var>", "</var>"},
    {"mnuParagraphSub(1)", "<ADDRESS>", "</ADDRESS>", "<address>", "</address>"},
    {"mnuParagraphSub(2)", "<BYLINE>", "</BYLINE>", "<byline>", "</byline>"},
    {"mnuParagraphSub(3)", "<!--", "-->", "<!--", "-->"},
    {"mnuParagraphSub(4)", "<DIV>", "</DIV>", "<div>", "</div>"},
    {"mnuParagraphSub(5)", "<LISTING>", "</LISTING>", "<listing>", "</listing>"},
    {"mnuParagraphSub(6)", "<LIT>", "</LIT>", "<lit>", "</lit>"},
    {"mnuParagraphSub(8)", "<PRE>", "</PRE>", "<pre>", "</pre>"},
    {"mnuParagraphSub(9)", "<SPAN>", "</SPAN>", "<span>", "</span>"},
    {"mnuPAlignSub(5)", "<BLOCKQUOTE>", "</BLOCKQUOTE>", "<blockquote>", "</blockquote>"},
    {"mnuOtherHTMLSub(2)", "<NOBR>", "</NOBR>", "<nobr>", "</nobr>"},
    {"mnuStructureTagsSub(0)", "<BANNER>", "</BANNER>", "<banner>", "</banner>"},
    {"mnuStructureTagsSub(2)", "<BODY>", "</BODY>", "<body>", "</body>"},
    {"mnuStructureTagsSub(3)", "<HEAD>", "</HEAD>", "<head>", "</head>"},
    {"mnuStructureTagsSub(4)", "<HTML>", "</HTML>", "<html>", "</html>"},
    {"mnuStructureTagsSub(8)", "<TITLE>", "</TITLE>", "<title>", "</title>"},
    {"mnuTableTable", "<TABLE>", "</TABLE>", "<table>", "</table>"},
    {"mnuTableData", "<TD>", "</TD>", "<td>", "</td>"},
    {"mnuTableHeader", "<TH>", "</TH>", "<th>", "</th>"},
    {"mnuTableRow", "<TR>", "</TR>", "<tr>", "</tr>"},
};

// With a bare caret, each pair is written at the caret and the caret ends between the two tags.
// The stored pair is always the upper form, whichever case was written. ASSERT_TRUE stops the test
// at the first item name that is not a known command.
TEST(TagMenus, PairsPutTheCaretBetweenTheTagsInBothCases) {
    for (const PairCase &c : kPairs) {
        for (bool upper : {true, false}) {
            Page page("A |B", upper);
            ASSERT_TRUE(runTagMenuCommand(c.item)) << c.item;
            const QString open = upper ? c.upperOpen : c.lowerOpen;
            const QString close = upper ? c.upperClose : c.lowerClose;
            EXPECT_EQ(page.marked(), "A " + open + "|" + close + "B") << c.item << " upper " << upper;
            EXPECT_EQ(services().LastOpenTag, c.upperOpen) << c.item;  // remembered as passed
            EXPECT_EQ(services().LastCloseTag, c.upperClose) << c.item;
        }
    }
}

// The selected text stays selected and keeps its own letter case between the tags. Offset 2 is the
// first character of the opening tag, right after "A ".
TEST(TagMenus, PairsWrapTheSelectionWithoutChangingItsCase) {
    for (const PairCase &c : kPairs) {
        for (bool upper : {true, false}) {
            Page page("A [MiXed Words] B", upper);
            runTagMenuCommand(c.item);
            const QString open = upper ? c.upperOpen : c.lowerOpen;
            const QString close = upper ? c.upperClose : c.lowerClose;
            EXPECT_EQ(page.marked(), "A " + open + "[MiXed Words]" + close + " B") << c.item << " upper " << upper;
            EXPECT_EQ(page.editor->colorAt(2), kTagColour) << c.item;  // the tags are coloured
        }
    }
}

// Single tags replace the selection and leave the caret just after the inserted text. They leave
// the stored pair empty.
TEST(TagMenus, SingleTagsReplaceTheSelection) {
    struct Case {
        const char *item, *upper, *lower;
    } cases[] = {
        {"mnuOtherHTMLSub(3)", "<WBR>", "<wbr>"},
        {"mnuOtherHTMLSub(4)", "&nbsp;", "&nbsp;"},  // an entity, never a tag: the same in both cases
        {"mnuStructureTagsSub(1)", "<BASE>", "<base>"},
        {"mnuStructureTagsSub(5)", "<ISINDEX>", "<isindex>"},
        {"mnuStructureTagsSub(6)", "<LINK HREF=\"\" REL=\"\">", "<link href=\"\" rel=\"\">"},
        {"mnuStructureTagsSub(7)", "<NEXTID>", "<nextid>"},
        {"mnuListItem", "<LI>", "<li>"},
        {"mnuOtherHTMLSub(1)", "<BR>", "<br>"},
    };
    for (const auto &c : cases) {
        for (bool upper : {true, false}) {
            Page page("A [old] B", upper);
            runTagMenuCommand(c.item);
            EXPECT_EQ(page.marked(), QStringLiteral("A %1| B").arg(upper ? c.upper : c.lower)) << c.item;
            EXPECT_EQ(services().LastOpenTag, "") << c.item;  // singles are not remembered
        }
    }
}

// DivAlignOn picks a DIV or a P tag. The tag case also sets the case of the value, for example
// "Center" in upper case against "center" in lower. Items 0 to 3 give Left, Center, Right and
// Justify.
TEST(TagMenus, AlignmentUsesDivOrParagraphAndTheTagCase) {
    struct Case {
        const char *item;
        int div;
        bool upper;
        const char *open, *close;
    } cases[] = {
        {"mnuPAlignSub(1)", 1, false, "<div align=\"center\">", "</div>"},
        {"mnuPAlignSub(1)", 0, true, "<P ALIGN=\"Center\">", "</P>"},
        {"mnuPAlignSub(1)", 0, false, "<p align=\"center\">", "</p>"},
        {"mnuPAlignSub(0)", 1, true, "<DIV ALIGN=\"Left\">", "</DIV>"},
        {"mnuPAlignSub(2)", 1, true, "<DIV ALIGN=\"Right\">", "</DIV>"},
        {"mnuPAlignSub(3)", 0, true, "<P ALIGN=\"Justify\">", "</P>"},
        {"mnuPAlignSub(3)", 1, false, "<div align=\"justify\">", "</div>"},
    };
    for (const auto &c : cases) {
        Page page("A [text] B", c.upper);
        // Set after Page is built, because the Page constructor resets the service state first.
        settings().DivAlignOn = c.div;
        runTagMenuCommand(c.item);
        EXPECT_EQ(page.marked(), QStringLiteral("A %1[text]%2 B").arg(c.open, c.close)) << c.item << " div " << c.div;
    }
}

// With BRNewLineOn at 1, a CRLF follows the tag and the caret lands after it.
TEST(TagMenus, LineBreakAddsALineEndOnlyWhenAsked) {
    for (bool newLine : {false, true}) {
        Page page("A [text] B", false);
        settings().BRNewLineOn = newLine ? 1 : 0;
        runTagMenuCommand("mnuOtherHTMLSub(1)");
        EXPECT_EQ(page.marked(), newLine ? "A <br>\r\n| B" : "A <br>| B");
    }
}

// Item 7 of the paragraph submenu is tested here rather than in kPairs, because its output depends
// on EndingPTagOn.
TEST(TagMenus, ParagraphIsAPairOrALonePlainTag) {
    struct Case {
        int ending;
        bool upper;
        const char *expected;
    } cases[] = {
        {1, true, "A <P>[text]</P> B"},
        {1, false, "A <p>[text]</p> B"},
        // The selection shrinks to its start and is kept as text; the tag goes in front of it.
        {0, true, "A <P>|text B"},
        {0, false, "A <p>|text B"},
    };
    for (const auto &c : cases) {
        Page page("A [text] B", c.upper);
        settings().EndingPTagOn = c.ending;
        runTagMenuCommand("mnuParagraphSub(7)");
        EXPECT_EQ(page.marked(), c.expected);
        if (c.ending == 0) {
            // Offset 2 is the "<" of the lone tag, which must carry the default colour, not the
            // tag colour.
            EXPECT_EQ(page.editor->colorAt(2), kDefaultTextColor);  // typed in plain, not coloured
            EXPECT_EQ(services().LastOpenTag, "");                  // and not remembered
        }
    }
}

// The pair is stored in upper case and written again in whatever case is set when "mnuRepeat"
// runs.
TEST(TagMenus, RepeatInsertsTheLastPairInTheCaseInForceNow) {
    Page page("A [one] two", true);
    runTagMenuCommand("mnuPhysicalStyles(0)");
    EXPECT_EQ(page.marked(), "A <B>[one]</B> two");
    // The preferences switch to lower case; the next selection gets the same pair, lowered.
    settings().TagCaseUpper = 0;
    // Selects "two" so the repeated pair wraps it.
    page.editor->select(page.editor->Text().indexOf("two"), 3);
    runTagMenuCommand("mnuRepeat");
    EXPECT_EQ(page.marked(), "A <B>one</B> <b>[two]</b>");
    // The pair of a command that is not a tag menu item is repeated too.
    settings().DivAlignOn = 1;
    // Called directly rather than through a menu item, yet it still replaces the stored pair. That
    // lowercase DIV pair then wraps the current selection, "two".
    InsertAlignment("Right");
    // Moving the caret to offset 0 clears the selection, so the repeat writes an empty pair before
    // "A". Only the start of the text is checked, since "two" has already been wrapped by the line
    // above.
    page.editor->setSelStart(0);
    runTagMenuCommand("mnuRepeat");
    EXPECT_TRUE(page.marked().startsWith("<div align=\"right\">|</div>A")) << page.marked().toStdString();
}

// Right after the reset no pair is stored, so "mnuRepeat" leaves the text unchanged both at a
// caret and over a selection.
TEST(TagMenus, RepeatBeforeAnyPairInsertsNothing) {
    for (const char *start : {"A |B", "A [sel] B"}) {
        Page page(start, false);
        runTagMenuCommand("mnuRepeat");
        EXPECT_EQ(page.editor->Text(), QString(start).remove('|').remove('[').remove(']'));
    }
}

TEST(TagMenus, SubmenuHeadsSeparatorsAndTheFontItemAreNoTagCommands) {
    // Submenu heads, separators, the font item and an unknown name must all return false and leave
    // the text untouched.
    for (const char *item : {"mnuParagraphSub(0)", "mnuOtherHTMLSub(0)", "mnuPAlignSub(4)", "mnuOtherHTMLSub(5)", "nothing"}) {
        Page page("A |B", false);
        EXPECT_FALSE(runTagMenuCommand(item)) << item;
        EXPECT_EQ(page.editor->Text(), "A B");
    }
    QSet<QString> names;
    // Each item name may appear only once in the command table, so a name always runs a single
    // command.
    for (const TagMenuCommand &c : tagMenuCommands()) {
        EXPECT_FALSE(names.contains(c.item)) << c.item << " twice";
        names.insert(c.item);
    }
}
}  // namespace
