/*
 * Tests the insertion procedures against a RichTextBox that the fixture installs as the active
 * document: tag pairs, snippets at the caret, head and body parts placed in a page, attribute
 * formatting and tag-case folding. Each test resets settings and service state, fixes the tag and
 * quote colours, and then checks the editor's text, selection, colour runs and undo. It also
 * checks the LastOpenTag, LastCloseTag and EditTagMode fields in the service state. Zero-delay
 * timers fire inside the colouring loop, because the yield interval is 0; this lets a test cancel
 * the work or close the window midway.
 */
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/ColorizeYield.h"
#include "services/Insertion.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "support/QStringPrinting.h"

namespace {
// The tag and quote colours given to settings. colourRuns prints them in hex as "ff" and "ff00",
// with 0 for default text.
constexpr qint32 kTag = 0x0000FF, kQuote = 0x00FF00;

// A page in an editor that the insertion procedures see as the active document.
class InsertionTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsForTest();
        resetServiceStateForTest();
        g_colorizeYieldIntervalMs = 0;  // every check turns the event loop, so Esc can be scripted
        settings().EditorFontName = "Courier New";
        settings().EditorFontSize = 10;
        settings().HTMLTagColor = kTag;
        settings().QuoteTagColor = kQuote;
        editor = new RichTextBox;
        // Both provider callbacks return the same editor, through the fixture's pointer, so a test
        // that clears editor makes them return null.
        setActiveDocumentProvider([this] { return editor; }, [this] { return editor; });
    }
    void TearDown() override {
        // The provider is removed before the editor is deleted, so no callback hands out the
        // deleted pointer.
        g_colorizeYieldIntervalMs = 25;
        setActiveDocumentProvider(nullptr, nullptr);
        delete editor;
    }
    void page(const QString &text, int selStart, int selLength = 0) {
        // The text is set first, then the selection; the selection is taken within the new text.
        editor->setText(text);
        editor->select(selStart, selLength);
    }
    RichTextBox *editor = nullptr;
};

TEST_F(InsertionTest, NothingHappensWithoutADocument) {
    // Without a provider, every procedure must do nothing. The head string stays untouched and no
    // open tag is recorded.
    setActiveDocumentProvider(nullptr, nullptr);
    QString head = "<title>x</title>", body = "<p>";
    InsertHtmlAtCaret("<b>");
    InsertTagPair("<B>", "</B>");
    InsertHtmlInPage(head, body);
    EmptyUndoBuffer();
    EXPECT_EQ(head, "<title>x</title>");
    EXPECT_EQ(services().LastOpenTag, "");
}

// Each colour run of the editor's text as "colour:text", to see what arrived in which colour.
QStringList colourRuns(RichTextBox *ed) {
    // Runs the text through colorAt one character at a time, grouping the characters by colour.
    QStringList runs;
    const QString text = ed->Text();
    qint32 last = -1;
    for (int i = 0; i < text.size(); ++i) {
        const qint32 c = ed->colorAt(i);
        // A new run starts on each change of colour. The isEmpty test makes the first character
        // always open one.
        if (c != last || runs.isEmpty())
            runs << QString::number(c, 16) + ":";
        runs.last() += text[i];
        last = c;
        // The character after a CR joins the CR's run whatever its colour, and last is not updated
        // for it. So a CRLF never splits a run.
        if (text[i] == '\r' && i + 1 < text.size())
            runs.last() += text[++i];
    }
    return runs;
}

// One call of InsertTagPair. editTagMode and upper are set before the call, and caret and
// selLength2 are the selection expected after it.
struct TagPairCase {
    const char *name;
    const char *text;
    int selStart, selLength;
    qint16 editTagMode, upper;
    bool keepCase;
    const char *open, *close;
    const char *expected;
    int caret, selLength2;
};
// For example, "x Hello y" with 2,5 selected becomes "x <b>Hello</b> y". The caret goes to 2 + 3 =
// 5, after "<b>", and the 5 letters are selected again. In the multi-line case it is 3 + 3 = 6,
// with the CRLF counted in the 7. In Edit Tag mode, the 19 selected characters are replaced by the
// opening tag alone, and the caret lands at 1 + 19 = 20.
const TagPairCase kTagPairCases[] = {
    {"empty selection, lower case", "ab", 1, 0, 0, 0, false, "<B>", "</B>", "a<b></b>b", 4, 0},
    {"empty selection, upper case kept", "ab", 1, 0, 0, 1, false, "<B>", "</B>", "a<B></B>b", 4, 0},
    {"keepCase keeps the case", "ab", 1, 0, 0, 0, true, "<B>", "</B>", "a<B></B>b", 4, 0},
    {"selection wrapped and reselected", "x Hello y", 2, 5, 0, 0, false, "<B>", "</B>", "x <b>Hello</b> y", 5, 5},
    {"a multi-line selection", "x\r\nHe\r\nllo", 3, 7, 0, 0, false, "<I>", "</I>", "x\r\n<i>He\r\nllo</i>", 6, 7},
    {"Edit Tag replaces the old tag alone", "a<IMG SRC=\"Old.gif\">b", 1, 19, 1, 0, false,
     "<IMG SRC=\"New.GIF\">", "", "a<img src=\"New.GIF\">b", 20, 0},
    {"Edit Tag with nothing selected inserts the pair", "ab", 1, 0, 1, 0, false, "<B>", "</B>", "a<b></b>b", 4, 0},
    {"Repeat before any pair: nothing", "ab", 1, 0, 0, 0, false, "", "", "ab", 1, 0},
    {"attribute values keep their case", "ab", 2, 0, 0, 0, false, "<A HREF=\"Page.HTML\">", "</A>",
     "ab<a href=\"Page.HTML\"></a>", 22, 0},
};

TEST_F(InsertionTest, InsertTagPairWrapsOrPlacesThePair) {
    for (const auto &c : kTagPairCases) {
        // Service state is reset for each case, so an earlier case's last tags cannot leak into
        // the Repeat case.
        resetServiceStateForTest();
        settings().TagCaseUpper = c.upper;
        services().EditTagMode = c.editTagMode;
        page(c.text, c.selStart, c.selLength);
        InsertTagPair(c.open, c.close, c.keepCase);
        EXPECT_EQ(editor->Text(), c.expected) << c.name;
        EXPECT_EQ(editor->SelStart(), c.caret) << c.name;
        EXPECT_EQ(editor->SelLength(), c.selLength2) << c.name;
        // The last tags are stored as passed, for example "<B>", even when the editor received the
        // folded "<b>". EditTagMode is cleared after every call.
        EXPECT_EQ(services().LastOpenTag, c.open) << c.name;
        EXPECT_EQ(services().LastCloseTag, c.close) << c.name;
        EXPECT_EQ(services().EditTagMode, 0) << c.name;
    }
}

struct AtCaretCase {
    const char *name;
    qint16 upper;
    bool keepCase;
    const char *html;
    const char *expected;
};
// Each snippet replaces "old" in "[old]". A lone LF or CR becomes CRLF, and with lower case only
// tag and attribute names fold.
const AtCaretCase kAtCaretCases[] = {
    {"lower case folds names only", 0, false, "<A HREF=\"Index.HTML\">Home Page</A>",
     "<a href=\"Index.HTML\">Home Page</a>"},  // the file name keeps its case: links stay whole
    {"keepCase keeps the snippet", 0, true, "<A HREF=\"X.htm\">Go</A>", "<A HREF=\"X.htm\">Go</A>"},
    {"upper case setting leaves it", 1, false, "<A HREF=\"X.htm\">Go</A>", "<A HREF=\"X.htm\">Go</A>"},
    {"lone line feeds become line breaks", 0, false, "<P>\na\rb", "<p>\r\na\r\nb"},
    {"backslashes and braces arrive whole", 0, false, "c:\\web {x}\t<BR>", "c:\\web {x}\t<br>"},
    {"a tag after a comment ended by --!> folds", 0, false, "<!-- Note --!><IMG SRC=\"Pic.GIF\">",
     "<!-- Note --!><img src=\"Pic.GIF\">"},
};

TEST_F(InsertionTest, InsertHtmlAtCaretReplacesTheSelection) {
    for (const auto &c : kAtCaretCases) {
        settings().TagCaseUpper = c.upper;
        // EditTagMode is set before each call and must be 0 afterwards, so InsertHtmlAtCaret
        // clears it as well.
        services().EditTagMode = 1;
        page("[old]", 1, 3);
        InsertHtmlAtCaret(c.html, c.keepCase);
        const QString inserted = c.expected;
        EXPECT_EQ(editor->Text(), "[" + inserted + "]") << c.name;
        // The caret ends after the inserted text: 1 for "[" plus the snippet's length.
        EXPECT_EQ(editor->SelStart(), 1 + inserted.size()) << c.name;
        EXPECT_EQ(editor->SelColor(), kDefaultTextColor) << c.name;  // typing goes on in black
        EXPECT_EQ(services().EditTagMode, 0) << c.name;
    }
}

TEST_F(InsertionTest, InsertedSnippetArrivesColouredAndUndoStopsThere) {
    page("ab", 1);
    editor->setSelText("typed");
    InsertHtmlAtCaret("<a href=\"x\">Hi</a>");
    // Tag text comes in the tag colour, the quoted value in the quote colour, and "Hi" in default
    // colour, between the earlier typing and the old "b".
    EXPECT_EQ(colourRuns(editor), (QStringList{"0:atyped", "ff:<a href=", "ff00:\"x\"", "ff:>", "0:Hi", "ff:</a>", "0:b"}));
    // The buffer was emptied before the insertion: Undo stops short of the typing.
    editor->undoLast();
    // The first Undo removes the snippet. The second finds nothing older, so the typed "typed"
    // survives.
    editor->undoLast();
    EXPECT_EQ(editor->Text(), "atypedb");
}

TEST_F(InsertionTest, WrappedSelectionIsBlackAgain) {
    page("x Hello y", 2, 5);
    InsertTagPair("<B>", "</B>");
    // The selected "Hello" goes back to default colour, and only the new tags take the tag colour.
    EXPECT_EQ(colourRuns(editor), (QStringList{"0:x ", "ff:<b>", "0:Hello", "ff:</b>", "0: y"}));
}

TEST_F(InsertionTest, RepeatAppliesTheCaseInForceThen) {
    page("ab", 1);
    settings().TagCaseUpper = 1;
    InsertTagPair("<EM>", "</EM>");
    settings().TagCaseUpper = 0;
    // Repeat passes the stored pair with keepCase false. The new pair folds under the setting now
    // in force, to "<em></em>", and lands at the caret between the first pair.
    InsertTagPair(services().LastOpenTag, services().LastCloseTag, false);
    EXPECT_EQ(editor->Text(), "a<EM><em></em></EM>b");
    // The stored open tag stays the unfolded "<EM>", because it was passed in that form.
    EXPECT_EQ(services().LastOpenTag, "<EM>");
}

// Esc while the snippet is coloured: nothing is inserted and the selection survives.
TEST_F(InsertionTest, CancelledColouringKeepsTheSelection) {
    // Runs each of the three procedures in turn. A zero-delay timer cancels the work on the editor
    // while the snippet is being coloured.
    for (int which = 0; which < 3; ++which) {
        page("<p>keep me</p>", 3, 7);
        QTimer::singleShot(0, [this] { LongWork::cancelWorkOn(editor); });
        QString head = "<title>t</title>", body = "<b>x</b>";
        if (which == 0)
            InsertHtmlAtCaret("<br>");
        else if (which == 1)
            InsertTagPair("<b>", "</b>");
        else
            InsertHtmlInPage(head, body);
        EXPECT_EQ(editor->Text(), "<p>keep me</p>") << which;
        EXPECT_EQ(editor->SelStart(), 3) << which;
        EXPECT_EQ(editor->SelLength(), 7) << which;
        // LastOpenTag stays empty, so no pair is recorded when the insertion was cancelled.
        EXPECT_EQ(services().LastOpenTag, "") << which;
    }
}

TEST_F(InsertionTest, WindowClosedWhileColouringInsertsNothing) {
    // The timer deletes the editor while the snippet is being coloured. The provider then returns
    // null, and InsertHtmlAtCaret must return without touching the deleted window.
    QTimer::singleShot(0, [this] {
        delete editor;
        editor = nullptr;
    });
    InsertHtmlAtCaret("<br>");
    // editor is still null here, so TearDown's delete of a null pointer does nothing.
    EXPECT_EQ(editor, nullptr);
}

// Offsets in kPage: "</HEAD>" starts at 34, the BODY tag's ">" is at 64, "Text" starts at 67, and
// "</BODY>" starts at 73.
const char *const kPage = "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=\"white\">\r\nText\r\n</BODY>\r\n</HTML>";

// A page, a selection and the head and body strings passed to InsertHtmlInPage. The expected text
// and the final caret are given too.
struct InPageCase {
    const char *name;
    const char *text;
    int selStart, selLength;
    const char *head, *body;
    const char *expected;
    // Also holds the two strings after the call, which InsertHtmlInPage changes in place, for
    // example adding the line breaks it inserted.
    const char *headBack, *bodyBack;  // the strings as InsertHtmlInPage leaves them
    int caret;
};
// Selecting "ex" at 68 gives "T<HR>t" with the caret at 68 + 4 = 72. From 65 or from the head, the
// body goes after the BODY tag as "\r\n\r\n<HR>", the selection is kept, and the caret is at 65 +
// 8 = 73. A head of 15 characters goes before "</HEAD>" at 34, so the caret is at 49. A new HEAD
// block is 35 characters, so after "<HTML>" the caret is at 6 + 35 = 41.
const InPageCase kInPageCases[] = {
    {"caret in the body: at the caret, selection replaced", kPage, 68, 2, "", "<HR>",
     "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=\"white\">\r\nT<HR>t\r\n</BODY>\r\n</HTML>",
     "", "<HR>", 72},
    {"caret directly after the BODY tag: after it with two line breaks", kPage, 65, 2, "", "<HR>",
     "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=\"white\">\r\n\r\n<HR>\r\nText\r\n</BODY>\r\n</HTML>",
     "", "\r\n\r\n<HR>", 73},
    {"caret in the head: after the BODY tag", kPage, 10, 0, "", "<HR>",
     "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=\"white\">\r\n\r\n<HR>\r\nText\r\n</BODY>\r\n</HTML>",
     "", "\r\n\r\n<HR>", 73},
    {"caret on the end tag's \"<\" is still in the body", kPage, 73, 0, "", "<HR>",
     "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=\"white\">\r\nText\r\n<HR></BODY>\r\n</HTML>",
     "", "<HR>", 77},
    {"nothing to insert", kPage, 60, 0, "", "", kPage, "", "", 60},
    {"a sharp s before the BODY tag keeps the positions", "\u00DF<BODY>\r\nab</BODY>", 7, 0, "", "<HR>",
     "\u00DF<BODY>\r\n\r\n<HR>\r\nab</BODY>", "", "\r\n\r\n<HR>", 15},
    {"no BODY: to the very start", "plain", 3, 0, "", "<HR>", "\r\n\r\n<HR>plain", "", "\r\n\r\n<HR>", 8},
    {"no end of body: after the BODY tag", "<body>\r\nx", 9, 0, "", "<hr>", "<body>\r\n\r\n<hr>\r\nx", "",
     "\r\n\r\n<hr>", 14},
    {"head before </HEAD>, caret after it", kPage, 60, 0, "<META NAME=\"a\">", "",
     "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n<META NAME=\"a\"></HEAD>\r\n<BODY BGCOLOR=\"white\">\r\nText\r\n</BODY>\r\n</HTML>",
     "<META NAME=\"a\">", "", 49},
    {"head and body: body first, caret ends in the head", kPage, 68, 0, "<META>", "<HR>",
     "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n<META></HEAD>\r\n<BODY BGCOLOR=\"white\">\r\nT<HR>ext\r\n</BODY>\r\n</HTML>",
     "<META>", "<HR>", 40},
    {"no </HEAD>: a new HEAD after <HTML>", "<HTML>\r\n<BODY>\r\n</BODY>\r\n</HTML>", 0, 0, "<TITLE>x</TITLE>", "",
     "<HTML>\r\n<HEAD>\r\n<TITLE>x</TITLE>\r\n</HEAD>\r\n<BODY>\r\n</BODY>\r\n</HTML>",
     "\r\n<HEAD>\r\n<TITLE>x</TITLE>\r\n</HEAD>", "", 41},
    {"<html> in lower case is found too", "<html><body></body></html>", 0, 0, "<title>x</title>", "",
     "<html>\r\n<HEAD>\r\n<title>x</title>\r\n</HEAD><body></body></html>",
     "\r\n<HEAD>\r\n<title>x</title>\r\n</HEAD>", "", 41},
    {"an HTML tag with attributes: after its \">\"", "<html lang=\"en\"><body>", 0, 0, "<title>x</title>", "",
     "<html lang=\"en\">\r\n<HEAD>\r\n<title>x</title>\r\n</HEAD><body>",
     "\r\n<HEAD>\r\n<title>x</title>\r\n</HEAD>", "", 51},
    {"no HTML tag at all: at the top", "text", 2, 0, "<title>x</title>", "",
     "\r\n<HEAD>\r\n<title>x</title>\r\n</HEAD>text", "\r\n<HEAD>\r\n<title>x</title>\r\n</HEAD>", "", 35},
};

// Every case ends with no selection and default typing colour, wherever the parts went.
TEST_F(InsertionTest, InsertHtmlInPagePlacesHeadAndBody) {
    for (const auto &c : kInPageCases) {
        page(QString::fromUtf8(c.text), c.selStart, c.selLength);
        QString head = c.head, body = c.body;
        InsertHtmlInPage(head, body);
        EXPECT_EQ(editor->Text(), QString::fromUtf8(c.expected)) << c.name;
        EXPECT_EQ(head, c.headBack) << c.name;
        EXPECT_EQ(body, c.bodyBack) << c.name;
        EXPECT_EQ(editor->SelStart(), c.caret) << c.name;
        EXPECT_EQ(editor->SelLength(), 0) << c.name;
        EXPECT_EQ(editor->SelColor(), kDefaultTextColor) << c.name;
    }
}

TEST_F(InsertionTest, InsertHtmlInPageKeepsCaseAndUndo) {
    // The caret is at 8, between the two CRLFs after "<BODY>".
    page("<BODY>\r\n\r\n</BODY>", 8);
    editor->setSelText("typed");
    QString head, body = "<HR>";
    InsertHtmlInPage(head, body);
    // The body part lands at the caret after the typing, and it keeps its upper case.
    EXPECT_EQ(editor->Text(), "<BODY>\r\ntyped<HR>\r\n</BODY>");
    // The buffer is left alone here: Undo reaches back through the typing too.
    editor->undoLast();
    // Two Undos remove both the insertion and the typing, because this procedure leaves the undo
    // buffer as it was.
    editor->undoLast();
    EXPECT_EQ(editor->Text(), "<BODY>\r\n\r\n</BODY>");
}

struct AttributeCase {
    qint16 upper;
    const char *name, *value, *expected;
};
// Only the attribute name follows TagCaseUpper. The value is double-quoted with its own quotes
// written as &quot;, and an empty value still gets its quotes.
const AttributeCase kAttributeCases[] = {
    {0, " TARGET=", "_blank", " target=\"_blank\""},
    {1, " target=", "_Blank", " TARGET=\"_Blank\""},  // only the name changes case
    {0, " alt=", "say \"hi\"", " alt=\"say &quot;hi&quot;\""},  // a typed quote cannot end the value
    {0, " alt=", "", " alt=\"\""},
};

// TagCaseUpper is set per case, and FormatAttribute reads it at call time.
TEST_F(InsertionTest, FormatAttributeWritesTheNameInTheConfiguredCase) {
    for (const auto &c : kAttributeCases) {
        settings().TagCaseUpper = c.upper;
        EXPECT_EQ(FormatAttribute(c.name, c.value), c.expected) << c.expected;
    }
}

struct FoldCase {
    const char *html, *lower;
};
// Only names fold. Values, comments, DOCTYPE, ASP and processing blocks, script and style bodies,
// and a "<" that opens no tag stay as written. An unclosed tag or quote still folds up to the end.
const FoldCase kFoldCases[] = {
    {"<A HREF=\"Docs/Index.HTML\" TARGET=_Top>Read ME</A>", "<a href=\"Docs/Index.HTML\" target=_Top>Read ME</a>"},
    {"<IMG SRC='Pic.GIF' ALT = \"A B\" BORDER=0 ISMAP>", "<img src='Pic.GIF' alt = \"A B\" border=0 ismap>"},
    {"<BR/><HR />", "<br/><hr />"},
    {"<!-- KEEP Comment --><!DOCTYPE HTML PUBLIC \"X\">", "<!-- KEEP Comment --><!DOCTYPE HTML PUBLIC \"X\">"},
    // A comment ends where a browser ends it, also at "--!>" and at once in "<!-->".
    {"<!-- KEEP --!><IMG SRC=\"X.gif\">", "<!-- KEEP --!><img src=\"X.gif\">"},
    {"<!--><B>x</B>", "<!--><b>x</b>"},
    {"<% Response.Write \"<B>\" %><?XML Version ?>", "<% Response.Write \"<B>\" %><?XML Version ?>"},
    {"<SCRIPT LANGUAGE=\"JavaScript\">if (a<Count) Go();</SCRIPT>",
     "<script language=\"JavaScript\">if (a<Count) Go();</script>"},
    {"<STYLE>P.Big { Color: Red }</STYLE>", "<style>P.Big { Color: Red }</style>"},
    {"a < b, x<3 and <>", "a < b, x<3 and <>"},
    {"<TD NOWRAP", "<td nowrap"},                     // an open tag at the end
    {"<A HREF=\"Open.HTM>x", "<a href=\"Open.HTM>x"},  // an open quote runs to the end
    {"<FONT FACE=\"Caf\u00C9\">\u00C9T\u00C9</FONT>", "<font face=\"Caf\u00C9\">\u00C9T\u00C9</font>"},
};

TEST_F(InsertionTest, FoldTagCaseFoldsOnlyTagAndAttributeNames) {
    for (const auto &c : kFoldCases) {
        EXPECT_EQ(foldTagCase(QString::fromUtf8(c.html)), QString::fromUtf8(c.lower)) << c.html;
        // Folding the lower-case form back to upper must keep its length, here checked against the
        // length of the original mixed-case html.
        EXPECT_EQ(foldTagCase(QString::fromUtf8(c.lower), true).size(), QString::fromUtf8(c.html).size()) << c.html;
    }
    // With true, tag and attribute names fold to upper case, while the value "x.htm", the unquoted
    // "Go" and the element text keep their case.
    EXPECT_EQ(foldTagCase("<a href=\"x.htm\" title=Go>go</a>", true), "<A HREF=\"x.htm\" TITLE=Go>go</A>");
}
}
