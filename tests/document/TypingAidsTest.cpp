#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTextBlock>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include "document/TypingAids.h"
#include "mainwindow/MDIForm1.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/ServiceState.h"
#include "services/Settings.h"

namespace {
constexpr qint32 kTag = 0x800000;
constexpr qint32 kQuote = 0x008000;
constexpr qint32 kBlack = 0;

// 400 lines that take a page past the old 16-bit limit of 32,767 characters: the aids must
// behave there as on a short page.
const QString kLongPrefix = (QString(99, QLatin1Char('x')) + QStringLiteral("\r\n")).repeated(400);

// "[" and "]" mark the selection, "|" the caret.
void setMarked(RichTextBox *editor, QString text) {
    const int open = text.indexOf(QLatin1Char('['));
    if (open >= 0) {
        text.remove(open, 1);
        const int close = text.indexOf(QLatin1Char(']'));
        text.remove(close, 1);
        editor->setText(text);
        editor->select(open, close - open);
        return;
    }
    const int caret = text.indexOf(QLatin1Char('|'));
    text.remove(caret, 1);
    editor->setText(text);
    editor->setSelStart(caret);
}

QString marked(const RichTextBox *editor) {
    QString text = editor->Text();
    const int start = editor->SelStart(), length = editor->SelLength();
    if (length == 0)
        return text.insert(start, QLatin1Char('|'));
    text.insert(start + length, QLatin1Char(']'));
    return text.insert(start, QLatin1Char('['));
}

// A page editor in a window of its own, the active document, with the typing aids on it and a
// main window for the status bar.
class TypingAidsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsForTest();
        resetServiceStateForTest();
        settings().HTMLTagColor = kTag;
        settings().QuoteTagColor = kQuote;
        settings().AutoTabOn = -1;
        frame = std::make_unique<MDIForm1>();
        window = std::make_unique<QWidget>();
        editor = new RichTextBox(window.get());
        editor->resize(400, 300);
        RichTextBox *e = editor;
        QWidget *w = window.get();
        setActiveDocumentProvider([w] { return w; }, [e] { return e; });
        aids = installTypingAids(editor);
        window->show();
    }
    void TearDown() override { setActiveDocumentProvider(nullptr, nullptr); }

    void type(const QString &text) { QTest::keyClicks(editor, text); }
    // The colours of `length` characters from `start`, as one letter each: t tag, q quote, b black.
    QString colours(int start, int length) const {
        QString out;
        for (int i = start; i < start + length; ++i) {
            const qint32 c = editor->colorAt(i);
            out += c == kTag ? QLatin1Char('t') : c == kQuote ? QLatin1Char('q') : c == kBlack ? QLatin1Char('b') : QLatin1Char('?');
        }
        return out;
    }

    std::unique_ptr<MDIForm1> frame;
    std::unique_ptr<QWidget> window;
    RichTextBox *editor = nullptr;
    TypingAids *aids = nullptr;
};

struct KeyCase {
    const char *name;
    QString before;  // marked text
    int key;
    Qt::KeyboardModifiers modifiers;
    QString after;
};

const QString kPrefixes[] = {QString(), kLongPrefix};

const KeyCase kBlockCases[] = {
    {"indent two lines", "[a\r\nb]\r\nc", Qt::Key_Tab, Qt::NoModifier, "[\ta\r\n\tb]\r\nc"},
    {"indent from mid-line to mid-line", "ab[c\r\nde]f\r\ng", Qt::Key_Tab, Qt::NoModifier, "[\tabc\r\n\tde]f\r\ng"},
    {"indent ending after a line break tabs the next line too", "[a\r\nb\r\n]c", Qt::Key_Tab, Qt::NoModifier,
     "[\ta\r\n\tb\r\n\t]c"},
    {"indent only the line break", "a[\r\n]b", Qt::Key_Tab, Qt::NoModifier, "[\ta\r\n\t]b"},
    {"indent keeps existing tabs", "[\ta\r\n\t\tb]", Qt::Key_Tab, Qt::NoModifier, "[\t\ta\r\n\t\t\tb]"},
    {"outdent two lines", "[\ta\r\n\tb]", Qt::Key_Backtab, Qt::ShiftModifier, "[a\r\nb]"},
    {"outdent with Shift+Tab sent as Tab", "[\ta\r\n\tb]", Qt::Key_Tab, Qt::ShiftModifier, "[a\r\nb]"},
    {"outdent from mid-line", "\tab[c\r\n\td]e", Qt::Key_Backtab, Qt::ShiftModifier, "[abc\r\nd]e"},
    {"outdent lines without tabs reselects from the line start", "x[a\r\nb]", Qt::Key_Backtab, Qt::ShiftModifier,
     "[xa\r\nb]"},
    {"outdent leaves a tab after the closing line break", "[\ta\r\n]\tb", Qt::Key_Backtab, Qt::ShiftModifier,
     "[a\r\n]\tb"},
    {"outdent only where a tab stands", "[\ta\r\nb\r\n\t\tc]", Qt::Key_Backtab, Qt::ShiftModifier, "[a\r\nb\r\n\tc]"},
    {"Tab with nothing selected is the editor's own", "a|b", Qt::Key_Tab, Qt::NoModifier, "a\t|b"},
    {"Tab over part of one line is the editor's own", "a[bc]d", Qt::Key_Tab, Qt::NoModifier, "a\t|d"},
};
}

TEST_F(TypingAidsTest, TabAndShiftTabIndentAndOutdentSelectedLines) {
    for (const QString &prefix : kPrefixes) {
        for (const KeyCase &c : kBlockCases) {
            setMarked(editor, prefix + c.before);
            QTest::keyClick(editor, Qt::Key(c.key), c.modifiers);
            const QString got = marked(editor).mid(prefix.size());
            EXPECT_EQ(got.toStdString(), c.after.toStdString()) << c.name << (prefix.isEmpty() ? "" : " (long page)");
            EXPECT_EQ(editor->Text().left(prefix.size()), prefix) << c.name;
        }
    }
}

TEST_F(TypingAidsTest, IndentKeepsTheColoursOfTheLinesAndRepeats) {
    setMarked(editor, "[<b>\r\n\"v\"]");
    editor->colorRange(0, 3, kTag);
    editor->colorRange(5, 3, kQuote);
    QTest::keyClick(editor, Qt::Key_Tab);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(marked(editor).toStdString(), "[\t\t<b>\r\n\t\t\"v\"]");
    EXPECT_EQ(colours(2, 3).toStdString(), "ttt");
    EXPECT_EQ(colours(9, 3).toStdString(), "qqq");
    QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(marked(editor).toStdString(), "[\t<b>\r\n\t\"v\"]");
    EXPECT_EQ(colours(1, 3).toStdString(), "ttt");
    EXPECT_EQ(colours(7, 3).toStdString(), "qqq");
    // One indent is one step of Undo.
    editor->undoLast();
    EXPECT_EQ(editor->Text().toStdString(), "\t\t<b>\r\n\t\t\"v\"");
}

TEST_F(TypingAidsTest, CtrlKeysInsertTheEntityAndServerBlocks) {
    const KeyCase cases[] = {
        {"Ctrl+Space", "a|b", Qt::Key_Space, Qt::ControlModifier, "a&nbsp;|b"},
        {"Ctrl+Shift+Space", "a|b", Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier, "a&nbsp;|b"},
        {"Ctrl+comma", "a|b", Qt::Key_Comma, Qt::ControlModifier, "a<%|%>b"},
        {"Ctrl+Shift+comma", "a|b", Qt::Key_Comma, Qt::ControlModifier | Qt::ShiftModifier, "a<%=|%>b"},
        {"Ctrl+<", "a|b", Qt::Key_Less, Qt::ControlModifier | Qt::ShiftModifier, "a<%=|%>b"},
        {"Ctrl+comma around a selection", "a[x]b", Qt::Key_Comma, Qt::ControlModifier, "a<%[x]%>b"},
    };
    for (const QString &prefix : kPrefixes) {
        for (const KeyCase &c : cases) {
            for (qint16 upper : {0, 1}) {
                settings().TagCaseUpper = upper;  // the entity is written exactly so in either case
                setMarked(editor, prefix + c.before);
                QTest::keyClick(editor, Qt::Key(c.key), c.modifiers);
                EXPECT_EQ(marked(editor).mid(prefix.size()).toStdString(), c.after.toStdString()) << c.name;
            }
        }
    }
}

TEST_F(TypingAidsTest, MarkupTakesTheTagAndQuoteColoursAsItIsTyped) {
    for (const QString &prefix : kPrefixes) {
        setMarked(editor, prefix + "|");
        type("<a href=\"x.html\">Go</a>.");
        EXPECT_EQ(editor->Text().mid(prefix.size()).toStdString(), "<a href=\"x.html\">Go</a>.");
        // <a href= in the tag colour, the value with both quotes in the quote colour, > in the
        // tag colour, the text after it black, the end tag coloured again.
        EXPECT_EQ(colours(prefix.size(), 24).toStdString(), "ttttttttqqqqqqqqtbbtttt" "b");
    }
}

TEST_F(TypingAidsTest, QuotesOutsideTagsAndOddQuoteCountsFollowTheCountingRule) {
    // A quote after a finished tag is text.
    setMarked(editor, "|");
    type("<b>\"q\"");
    EXPECT_EQ(colours(0, 6).toStdString(), "tttbbb");
    // An apostrophe inside a value makes the closing quote count as opening: the tag colour
    // does not come back after it.
    setMarked(editor, "|");
    type("<a title=\"it's\">");
    // (the apostrophe itself closes the value as far as the count goes, so "s" is tag-coloured)
    EXPECT_EQ(colours(0, 16).toStdString(), "ttttttttt" "qqqq" "t" "qq");
    // Shift+period outside any tag still switches to black.
    setMarked(editor, "|");
    editor->setSelColor(kTag);
    type("x>y");
    EXPECT_EQ(colours(0, 3).toStdString(), "ttb");
}

// Text typed at a caret placed by a click takes black right after a tag's ">", as it does after a
// ">" just typed; elsewhere it goes on in the colour around it.
TEST_F(TypingAidsTest, TextTypedRightAfterAnExistingTagIsBlack) {
    struct Case {
        const char *name;
        const char *page;   // "<...>" in the tag colour, the rest black
        const char *clickAfter;  // the caret goes just after the first occurrence of this
        const char *typed;
        const char *colours;  // of the typed text
    } cases[] = {
        {"after a tag, text following", "<b>bold</b>", "<b>", "xy", "bb"},
        {"after a tag at the end", "text <br>", "<br>", "xy", "bb"},
        {"after a tag, a tag following", "<b><i>x</i></b>", "<b>", "xy", "bb"},
        {"inside a tag", "<b>bold</b>", "<b", "r", "t"},
        {"in text", "<b>bold</b>", "bo", "x", "b"},
    };
    for (const QString &prefix : kPrefixes) {
        for (const Case &c : cases) {
            const QString page = prefix + c.page;
            editor->setText(page);
            for (int lt = page.indexOf('<'); lt >= 0; lt = page.indexOf('<', lt + 1))
                editor->colorRange(lt, page.indexOf('>', lt) - lt + 1, kTag);
            const int at = page.indexOf(QLatin1String(c.clickAfter), prefix.size()) + int(strlen(c.clickAfter));
            editor->setSelStart(at);
            editor->ensureCursorVisible();
            const QPoint p = editor->cursorRect(editor->textCursor()).center();
            editor->setSelStart(at - 1);  // the click moves the caret there
            QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, p);
            ASSERT_EQ(editor->SelStart(), at) << c.name;
            type(c.typed);
            EXPECT_EQ(colours(at, int(strlen(c.typed))).toStdString(), c.colours) << c.name << (prefix.isEmpty() ? "" : ", long page");
        }
    }
}

TEST_F(TypingAidsTest, QuoteColourComesBackOnlyWithTheReleaseOfTheQuoteKey) {
    setMarked(editor, "<a href=\"v|");
    editor->colorRange(0, 8, kTag);
    editor->colorRange(8, 2, kQuote);
    QTest::keyPress(editor, '"');
    EXPECT_EQ(aids->ClosingQuotePending, -1);
    QTest::keyClick(editor, 'x');  // typed before the quote key comes up: still in the quote colour
    QTest::keyRelease(editor, '"');
    EXPECT_EQ(aids->ClosingQuotePending, 0);
    type(" b");
    EXPECT_EQ(colours(8, 6).toStdString(), "qqqqtt");
}

struct EnterCase {
    const char *name;
    QString before;
    qint16 autoTab;
    QString after;
};

TEST_F(TypingAidsTest, EnterRepeatsThePreviousLinesLeadingTabs) {
    const EnterCase cases[] = {
        {"two tabs", "a\r\n\t\tb|", -1, "a\r\n\t\tb\r\n\t\t|"},
        {"auto-tab off", "a\r\n\t\tb|", 0, "a\r\n\t\tb\r\n|"},
        {"the first line counts", "\tb|", -1, "\tb\r\n\t|"},
        {"at the very start", "|\tb", -1, "\r\n|\tb"},
        {"after an empty line", "\ta\r\n|", -1, "\ta\r\n\r\n|"},
        {"mid-line", "\tab|cd", -1, "\tab\r\n\t|cd"},
        {"tabs only up to the first other character", "\t \tx|", -1, "\t \tx\r\n\t|"},
    };
    for (const QString &prefix : kPrefixes) {
        for (const EnterCase &c : cases) {
            settings().AutoTabOn = c.autoTab;
            setMarked(editor, prefix + c.before);
            QTest::keyClick(editor, Qt::Key_Return);
            EXPECT_EQ(marked(editor).mid(prefix.size()).toStdString(), c.after.toStdString()) << c.name;
        }
    }
}

TEST_F(TypingAidsTest, EveryKeyShowsTheCaretLine) {
    const struct {
        QString text;
        const char *status;
    } cases[] = {{"|", "Line:  1"}, {"a\r\nb\r\n|c", "Line:  3"}, {kLongPrefix + "a|", "Line:  401"}};
    for (const auto &c : cases) {
        setMarked(editor, c.text);
        frame->setStatusPanelText(4, QString());
        QTest::keyClick(editor, Qt::Key_Shift);  // a key that changes nothing
        EXPECT_EQ(frame->statusPanelText(4).toStdString(), c.status);
    }
}

TEST_F(TypingAidsTest, NothingHappensWhileTheFindBoxHasTheFocus) {
    services().FindBoxHasFocus = true;
    frame->setStatusPanelText(4, QStringLiteral("unchanged"));
    setMarked(editor, "[a\r\nb]");
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(editor->Text().toStdString(), "\t");  // the editor's own Tab replaced the selection
    setMarked(editor, "\tx|");
    QTest::keyClick(editor, Qt::Key_Space, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_FALSE(editor->Text().contains(QLatin1String("&nbsp;")));
    EXPECT_FALSE(editor->Text().contains(QLatin1String("<%")));
    setMarked(editor, "\tx|");
    QTest::keyClick(editor, Qt::Key_Return);
    type("<a \"");
    EXPECT_EQ(editor->Text().toStdString(), "\tx\r\n<a \"");  // no auto-indent
    EXPECT_EQ(colours(4, 4).toStdString(), "bbbb");
    EXPECT_EQ(frame->statusPanelText(4).toStdString(), "unchanged");
}

TEST_F(TypingAidsTest, CountQuotesInStringCountsBothKinds) {
    EXPECT_EQ(CountQuotesInString(QString()), 0);
    EXPECT_EQ(CountQuotesInString(QStringLiteral("a\"b\"c'd")), 3);
    EXPECT_EQ(CountQuotesInString(QStringLiteral("no quotes")), 0);
}

TEST_F(TypingAidsTest, InstallingTwiceGivesOneSetOfAids) {
    EXPECT_EQ(installTypingAids(editor), aids);
    setMarked(editor, "[a\r\nb]");
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(marked(editor).toStdString(), "[\ta\r\n\tb]");
}

TEST_F(TypingAidsTest, PointerAndRightButtonReachTheMainWindowAndTheEditMenu) {
    frame->setStatusPanelText(1, QStringLiteral("something else"));
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), editor->viewport()->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(editor->viewport(), &move);
    EXPECT_EQ(frame->statusPanelText(1).toStdString(), "Press F1 for Help");

    auto *menu = new QMenu(window.get());
    auto *editMenu = new QAction(QStringLiteral("&Edit"), window.get());
    editMenu->setObjectName(QStringLiteral("EditMenu"));
    editMenu->setMenu(menu);
    menu->addAction(QStringLiteral("&Undo"));
    QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(5, 5), editor->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(editor->viewport(), &press);
    EXPECT_TRUE(menu->isVisible());
    menu->close();
}

// A line too long to lay out whole is held by the editor as several blocks: the aids see it as
// the one line it is, wherever the caret stands in it.
TEST_F(TypingAidsTest, AVeryLongLineIsOneLineToTheAids) {
    QString page = "<p>\r\n\t\t" + QString(60000, QLatin1Char('x')) + "\r\nend";
    editor->setText(page);
    ASSERT_TRUE(editor->splitsLongLines());
    // Where the editor's second block of the long line starts.
    int inner = -1;
    for (QTextBlock b = editor->document()->findBlockByNumber(2); b.isValid() && inner < 0; b = b.next())
        if (editor->lineFromPosition(editor->fromDocPosition(b.position())) == 1)
            inner = editor->fromDocPosition(b.position());
    ASSERT_GT(inner, 0);

    // A tag ending where the blocks part: what is typed after it is black.
    page.replace(inner - 3, 3, "<b>");
    editor->setText(page);
    editor->colorRange(inner - 3, 3, kTag);
    editor->setSelStart(inner);
    type("xy");
    EXPECT_EQ(colours(inner, 2).toStdString(), "bb");

    // Tab over part of the line, across the place where the blocks part, is the editor's own.
    editor->setText(page);
    editor->select(inner - 2, 4);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(editor->Text(), page.left(inner - 2) + "\t" + page.mid(inner + 2));

    // Enter repeats the leading tabs of the line, not of the block the caret is in.
    settings().AutoTabOn = -1;
    editor->setText(page);
    editor->setSelStart(inner + 10);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(editor->Text(), page.left(inner + 10) + "\r\n\t\t" + page.mid(inner + 10));
}
