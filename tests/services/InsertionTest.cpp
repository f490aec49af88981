#include <QTimer>
#include <gtest/gtest.h>

#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/Insertion.h"
#include "services/ServiceState.h"
#include "services/Settings.h"

namespace {
constexpr qint32 kTag = 0x0000FF, kQuote = 0x00FF00;

// A page in an editor that the insertion procedures see as the active document.
class InsertionTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsForTest();
        resetServiceStateForTest();
        settings().EditorFontName = "Courier New";
        settings().EditorFontSize = 10;
        settings().HTMLTagColor = kTag;
        settings().QuoteTagColor = kQuote;
        editor = new RichTextBox;
        setActiveDocumentProvider([this] { return editor; }, [this] { return editor; });
    }
    void TearDown() override {
        setActiveDocumentProvider(nullptr, nullptr);
        delete editor;
    }
    void page(const QString &text, int selStart, int selLength = 0) {
        editor->setText(text);
        editor->select(selStart, selLength);
    }
    RichTextBox *editor = nullptr;
};

TEST_F(InsertionTest, NothingHappensWithoutADocument) {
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
    QStringList runs;
    const QString text = ed->Text();
    qint32 last = -1;
    for (int i = 0; i < text.size(); ++i) {
        const qint32 c = ed->colorAt(i);
        if (c != last || runs.isEmpty())
            runs << QString::number(c, 16) + ":";
        runs.last() += text[i];
        last = c;
        if (text[i] == '\r' && i + 1 < text.size())
            runs.last() += text[++i];
    }
    return runs;
}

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
        resetServiceStateForTest();
        settings().TagCaseUpper = c.upper;
        services().EditTagMode = c.editTagMode;
        page(c.text, c.selStart, c.selLength);
        InsertTagPair(c.open, c.close, c.keepCase);
        EXPECT_EQ(editor->Text(), c.expected) << c.name;
        EXPECT_EQ(editor->SelStart(), c.caret) << c.name;
        EXPECT_EQ(editor->SelLength(), c.selLength2) << c.name;
        EXPECT_EQ(services().LastOpenTag, c.open) << c.name;
        EXPECT_EQ(services().LastCloseTag, c.close) << c.name;
        EXPECT_EQ(services().EditTagMode, 0) << c.name;
    }
}
}
