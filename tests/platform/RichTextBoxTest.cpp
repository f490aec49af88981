#include <QApplication>
#include <QImage>
#include <QClipboard>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <utility>

#include "platform/RichTextBox.h"

namespace {
constexpr qint32 kRed = 255;          // red is the low byte
constexpr qint32 kBlue = 255 << 16;
constexpr qint32 kGreen = 200 << 8;

class RichTextBoxTest : public ::testing::Test {
protected:
    RichTextBox box;

    // Colours of positions [0, textLength()), one letter each: k black, r red, b blue, g green, ? other.
    QString colorMap() const {
        QString s;
        for (int i = 0; i < box.textLength(); ++i) {
            const qint32 c = box.colorAt(i);
            s += c == 0 ? 'k' : c == kRed ? 'r' : c == kBlue ? 'b' : c == kGreen ? 'g' : '?';
        }
        return s;
    }
    void type(const char *keys) { QTest::keyClicks(&box, keys); }
};

TEST_F(RichTextBoxTest, ALineBreakCountsTwoAndTheGapBetweenCrAndLfSnapsToTheLineEnd) {
    box.setText("ab\r\ncd\r\n\r\ne");
    EXPECT_EQ(box.Text(), "ab\r\ncd\r\n\r\ne");
    EXPECT_EQ(box.textLength(), 11);
    const struct {
        int set, got, line;
    } cases[] = {{0, 0, 0}, {2, 2, 0}, {3, 2, 0}, {4, 4, 1}, {6, 6, 1}, {7, 6, 1}, {8, 8, 2}, {9, 8, 2},
                 {10, 10, 3}, {11, 11, 3}, {99, 11, 3}, {-5, 0, 0}};
    for (const auto &c : cases) {
        box.setSelStart(c.set);
        EXPECT_EQ(box.SelStart(), c.got) << c.set;
        EXPECT_EQ(box.SelLength(), 0) << c.set;
        EXPECT_EQ(box.caretLine(), c.line) << c.set;
        EXPECT_EQ(box.lineFromPosition(c.set), c.line) << c.set;
        EXPECT_EQ(box.fromDocPosition(box.toDocPosition(c.got)), c.got) << c.set;
    }
}

// Text() is exactly what the editor holds, through every kind of line break, kept character and
// edit.
TEST_F(RichTextBoxTest, TextGivesBackWhatTheEditorHolds) {
    const struct {
        const char16_t *set, *text;
    } cases[] = {
        {u"ab\r\ncd\r\n", u"ab\r\ncd\r\n"},
        {u"ab\ncd", u"ab\r\ncd"},
        {u"ab\rcd\r", u"ab\r\ncd\r\n"},
        {u"a\r\nb\nc", u"a\r\nb\r\nc"},
        {u"kept \u2029 \xDC29 x", u"kept \u2029 \xDC29 x"},
        // Halves of surrogate pairs standing alone, and U+FFFF, as a UTF-16 file may hold them.
        {u"\xD83D\u2029 \xD83D\xFDD0 \xD83D\xFDD1\xDCD1", u"\xD83D\u2029 \xD83D\xFDD0 \xD83D\xFDD1\xDCD1"},
        {u"\xFFFF\u2029\xFFFF \xDC29\xD83D\xDC29\u2029", u"\xFFFF\u2029\xFFFF \xDC29\xD83D\xDC29\u2029"},
        {u"", u""},
    };
    for (const auto &c : cases) {
        const QString set = QString::fromUtf16(c.set);
        box.setText(set);
        EXPECT_EQ(box.Text(), QString::fromUtf16(c.text)) << set.toStdString();
        box.setSelStart(0);
        box.setSelText("x");
        EXPECT_EQ(box.Text(), "x" + QString::fromUtf16(c.text)) << set.toStdString();
        box.undoLast();
        EXPECT_EQ(box.Text(), QString::fromUtf16(c.text)) << set.toStdString();
    }
}

// A large page loaded a piece at a time ends up exactly as setText would leave it, with one
// Change; stopped between two pieces it reports so and fires no Change; an editor deleted while
// the load let the event loop run is left alone.
TEST_F(RichTextBoxTest, ALargePageLoadsInPiecesAndCanBeStopped) {
    QString page;
    for (int i = 0; page.size() < (3 << 20); ++i)
        page += QString("<p>line %1 \u00e9</p>\r\n").arg(i);
    QSignalSpy changes(&box, &RichTextBox::Change);
    int pieces = 0;
    EXPECT_TRUE(box.loadText(page, [&] { ++pieces; return true; }));
    EXPECT_GE(pieces, 3);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(box.Text() == page, true);
    EXPECT_EQ(box.textLength(), page.size());
    box.setSelStart(0);
    box.undoLast();  // the load is no undo step
    EXPECT_EQ(box.Text() == page, true);

    changes.clear();
    EXPECT_FALSE(box.loadText(page, [] { return false; }));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_LT(box.textLength(), page.size());
    EXPECT_EQ(page.startsWith(box.Text()), true);

    auto *doomed = new RichTextBox;
    EXPECT_FALSE(doomed->loadText(page, [&] { delete doomed; return true; }));
}

// A page handed over as the only copy goes in from its end, its pieces cut off the caller's
// text as they go in; the editor then holds what any other load gives, shows the page's start
// and has nothing to undo. Stopped or deleted meanwhile, it reports so as any load does.
TEST_F(RichTextBoxTest, APageHandedOverGoesInFromItsEndAndEndsUpAsAnyOtherLoad) {
    const struct {
        const char *name;
        const char16_t *line, *kept;  // a line of the page, and how Text() gives it back
    } cases[] = {
        {"CR LF", u"<p>line \u00e9</p>\r\n", u"<p>line \u00e9</p>\r\n"},
        {"LF", u"<p>line</p>\n", u"<p>line</p>\r\n"},
        {"kept characters", u"<p>\u2029 \xFDD0</p>\r\n", u"<p>\u2029 \xFDD0</p>\r\n"},
        {"lone CR", u"<p>old Mac</p>\r", u"<p>old Mac</p>\r\n"},
    };
    for (const auto &c : cases) {
        QString page, expected;
        for (int i = 0; page.size() < (1 << 20); ++i) {
            page += QString::fromUtf16(c.line) + QString::number(i);
            expected += QString::fromUtf16(c.kept) + QString::number(i);
        }
        QSignalSpy changes(&box, &RichTextBox::Change);
        int pieces = 0;
        QString handed = page;
        handed.detach();
        EXPECT_TRUE(box.loadText(std::move(handed), [&] { ++pieces; return true; })) << c.name;
        EXPECT_TRUE(handed.isEmpty()) << c.name;
        EXPECT_EQ(changes.count(), 1) << c.name;
        EXPECT_TRUE(box.Text() == expected) << c.name;
        EXPECT_EQ(box.textLength(), expected.size()) << c.name;
        EXPECT_EQ(box.SelStart(), 0) << c.name;
        EXPECT_EQ(box.SelLength(), 0) << c.name;
        box.undoLast();  // the load is no undo step
        EXPECT_TRUE(box.Text() == expected) << c.name;
        if (c.line[std::char_traits<char16_t>::length(c.line) - 1] == u'\n')
            EXPECT_GE(pieces, 3) << c.name;
    }

    QString page = QString("<p>x</p>\r\n").repeated(100000);
    QSignalSpy changes(&box, &RichTextBox::Change);
    EXPECT_FALSE(box.loadText(QString(page).append(' '), [] { return false; }));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_LT(box.textLength(), page.size());
    auto *doomed = new RichTextBox;
    EXPECT_FALSE(doomed->loadText(QString(page).append(' '), [&] { delete doomed; return true; }));
}

// Read a piece at a time from anywhere, the editor gives Text() from the start of the line (or
// of the part of a long line) holding the position, at least as many characters as asked, never
// ending between a CR and its LF, through long lines held in parts and kept characters.
TEST_F(RichTextBoxTest, PiecesOfTheTextAreWholeLinesOfIt) {
    QString page;
    for (int i = 0; page.size() < (600 << 10); ++i)
        page += i % 50 == 7 ? QString("x").repeated(90000) + "\r\n" : QString("<p>%1 \u2029</p>\r\n").arg(i);
    box.setText(page);
    ASSERT_TRUE(box.splitsLongLines());
    ASSERT_TRUE(box.Text() == page);
    QString joined;
    int start = -1;
    for (int pos = 0; pos < page.size(); pos = start + 1) {
        const QString piece = box.textPiece(pos, 50000, &start);
        ASSERT_EQ(start, pos);
        ASSERT_TRUE(piece.size() >= 50000 || start + piece.size() == page.size());
        ASSERT_FALSE(piece.endsWith('\r') && page.at(start + piece.size()) == '\n');
        joined += piece;
        start += int(piece.size()) - 1;
    }
    EXPECT_TRUE(joined == page);
    for (const int pos : {5, 1000, 200000, int(page.size()) - 3}) {
        const QString piece = box.textPiece(pos, 10, &start);
        EXPECT_LE(start, pos);
        EXPECT_TRUE(start == 0 || page.at(start) != '\n') << pos;
        EXPECT_TRUE(piece == page.mid(start, piece.size())) << pos;
        EXPECT_GT(start + piece.size(), pos) << pos;
    }
    EXPECT_TRUE(box.textPiece(int(page.size()), 10, &start).isEmpty());
}

// A piece read where it stands in the document is the piece textPiece copies: its stretches of
// text, each U+2029 of the document's form a line break, make the same characters, from the same start to the
// same end, through blank lines, long lines held in parts, pairs of UTF-16, and kept characters.
TEST_F(RichTextBoxTest, PiecesReadInPlaceAreThePiecesOfTheText) {
    const QString pair = QString::fromUcs4(U"\U0001F600");
    const struct {
        const char *what;
        QString kept;  // a character the editor keeps as a stand-in, or none
        bool longLines;
    } cases[] = {{"lines only", QString(), false},
                 {"long lines", QString(), true},
                 {"long lines and kept characters", QStringLiteral("\u2029"), true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString page;
        for (int i = 0; page.size() < (600 << 10); ++i)
            page += i % 50 == 7 && c.longLines ? QString("x").repeated(90000) + pair + "y\r\n"
                                               : QString("<p>%1 %2</p>\r\n\r\n").arg(i).arg(c.kept + pair);
        box.setText(page);
        ASSERT_EQ(box.splitsLongLines(), c.longLines);
        for (const int atLeast : {1, 1000, 50000}) {
            int end = 0;
            for (int pos = 0; pos < page.size(); pos = end) {
                int start = -1, copiedStart = -1;
                QString read;
                end = box.readPiece(pos, atLeast, &start, [&read](QStringView text, bool documentForm) {
                    read += documentForm ? text.toString().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"))
                                         : text.toString();
                });
                const QString copied = box.textPiece(pos, atLeast, &copiedStart);
                ASSERT_EQ(start, copiedStart) << pos;
                ASSERT_EQ(end, start + copied.size()) << pos;
                ASSERT_TRUE(read == copied) << pos;
            }
        }
        int start = -1;
        EXPECT_EQ(box.readPiece(int(page.size()), 10, &start, [](QStringView, bool) { FAIL(); }), page.size());
    }
}

TEST_F(RichTextBoxTest, SelectionsAreInCrLfUnits) {
    box.setText("ab\r\ncd\r\nef");
    box.select(1, 4);
    EXPECT_EQ(box.SelStart(), 1);
    EXPECT_EQ(box.SelLength(), 4);
    EXPECT_EQ(box.SelText(), "b\r\nc");
    box.select(3, 2);  // starts between CR and LF: the start snaps back to the line end
    EXPECT_EQ(box.SelStart(), 2);
    EXPECT_EQ(box.SelText(), "\r\nc");
    box.setSelStart(4);
    box.setSelLength(6);
    EXPECT_EQ(box.SelText(), "cd\r\nef");
    box.select(8, 50);  // cut at the end
    EXPECT_EQ(box.SelLength(), 2);
}

TEST_F(RichTextBoxTest, SelTextReplacesTheSelectionAndLeavesTheCaretAfterIt) {
    box.setText("one two");
    box.select(4, 3);
    box.setSelText("2\r\nthree\r\n");
    EXPECT_EQ(box.Text(), "one 2\r\nthree\r\n");
    EXPECT_EQ(box.SelStart(), 14);
    EXPECT_EQ(box.SelLength(), 0);
    box.select(4, 8);
    EXPECT_EQ(box.SelText(), "2\r\nthree");
    box.setSelText(QString());
    EXPECT_EQ(box.Text(), "one \r\n");
}

TEST_F(RichTextBoxTest, NonBreakingSpacesSurvive) {
    const QString nbsp(QChar(0xA0));
    box.setText("a" + nbsp + "b\r\nc");
    EXPECT_EQ(box.Text(), "a" + nbsp + "b\r\nc");
    box.select(0, 3);
    EXPECT_EQ(box.SelText(), "a" + nbsp + "b");
    box.setSelRTF("{\\rtf1 x\\~y}");
    EXPECT_EQ(box.Text(), "x" + nbsp + "y\r\nc");
}

// U+2029, U+FDD0 and U+FDD1 mean a line break to the editor's document; a page holding them
// must keep them, one position each, through every way text goes in and out.
TEST_F(RichTextBoxTest, CharactersTheDocumentTakesForLineBreaksAreKept) {
    const QString dog = QString::fromUtf8("\xF0\x9F\x90\xA9");  // U+1F429: its low half is the stand-in's unit
    for (const char16_t c : {u'\u2029', u'\uFDD0', u'\uFDD1', u'\u2028'}) {
        const QString k(QChar{c});
        const QString text = "a" + k + "b\r\n" + k + k + dog + "\r\nc" + k;
        box.setText(text);
        EXPECT_EQ(box.Text(), text) << int(c);
        EXPECT_EQ(box.textLength(), text.size()) << int(c);
        EXPECT_EQ(box.lineFromPosition(int(text.size())), 2) << int(c);
        // The caret steps over one, and Backspace and Delete take one, like any character.
        box.setSelStart(1);
        QTest::keyClick(&box, Qt::Key_Right);
        EXPECT_EQ(box.SelStart(), 2) << int(c);
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClick(&box, Qt::Key_Delete);
        EXPECT_EQ(box.Text(), "a\r\n" + k + k + dog + "\r\nc" + k) << int(c);
        box.setText(text);
        box.select(1, 6);
        EXPECT_EQ(box.SelText(), k + "b\r\n" + k + k) << int(c);
        EXPECT_EQ(box.textRuns(0, 3).value(0).text, "a" + k + "b") << int(c);
        box.copy();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), k + "b\n" + k + k) << "the clipboard gets the page's characters";
        // Typing next to one, and inserting text or RTF that holds one, keep them all.
        box.setSelStart(2);
        type("x");
        box.setSelText(k + "y");
        box.setSelRTF("{\\rtf1 z\\u" + QString::number(int(c)) + "?}");
        box.paste();
        const QString expected = "a" + k + "x" + k + "yz" + k + k + "b\n" + k + k + "b\r\n" + k + k + dog + "\r\nc" + k;
        EXPECT_EQ(box.Text(), QString(expected).replace("b\n", "b\r\n")) << int(c);
        EXPECT_EQ(box.textLength(), box.Text().size()) << int(c);
    }
}

// The editor tells its stand-ins for kept characters from the same units of the page itself:
// a kept character deleted and brought back by Undo is still itself, and what is typed or pasted
// beside one (U+FFFF and halves of pairs included) is itself too.
TEST_F(RichTextBoxTest, KeptCharactersSurviveUndoAndLeaveTheirNeighboursAlone) {
    const QString k(QChar(0x2029)), f(QChar(0xFFFF)), high(QChar(0xD83D)), low(QChar(0xDC29));
    const QString text = "a" + k + k + "b" + high + k;
    box.setText(text);
    box.select(1, 2);
    box.setSelText("");
    EXPECT_EQ(box.Text(), "ab" + high + k);
    box.undoLast();
    EXPECT_EQ(box.Text(), text);
    box.setSelStart(2);
    type("x");
    EXPECT_EQ(box.Text(), "a" + k + "x" + k + "b" + high + k);
    box.setSelStart(5);
    box.setSelText(f + low + k);
    EXPECT_EQ(box.Text(), "a" + k + "x" + k + "b" + f + low + k + high + k);
    box.selectAll();
    box.copy();
    box.setText("");
    box.paste();
    EXPECT_EQ(box.Text(), "a" + k + "x" + k + "b" + f + low + k + high + k);
}

TEST_F(RichTextBoxTest, SelRtfInsertsColouredTextReadBackPerCharacter) {
    box.setText("[]");
    box.setSelStart(1);
    box.setSelRTF("{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\cf1 <a\\cf2 \"x\"\\cf1 >\\cf0 Hi\\par "
                  "\\cf1 </a>\\cf0}");
    EXPECT_EQ(box.Text(), "[<a\"x\">Hi\r\n</a>]");
    EXPECT_EQ(box.SelStart(), 15) << "the caret ends after the inserted text";
    EXPECT_EQ(colorMap(), "krrbbbrkkkkrrrrk");
}

TEST_F(RichTextBoxTest, SelRtfReadsEscapesParagraphsAndTabs) {
    const struct {
        const char *name, *rtf, *text;
    } cases[] = {
        {"braces", "{\\rtf1 \\{x\\}}", "{x}"},
        {"backslash", "{\\rtf1 c:\\\\web}", "c:\\web"},
        {"par", "{\\rtf1 a\\par b\\par\\par c}", "a\r\nb\r\n\r\nc"},
        {"tab", "{\\rtf1 \\tab a\\tab b}", "\ta\tb"},
        {"all together", "{\\rtf1 \\{\\tab\\\\\\par\\}}", "{\t\\\r\n}"},
    };
    for (const auto &c : cases) {
        box.setText(QString());
        box.setSelRTF(c.rtf);
        EXPECT_EQ(box.Text(), c.text) << c.name;
    }
}

TEST_F(RichTextBoxTest, SelRtfRoundTripsTextColoursAndBold) {
    box.setText("<b>x</b>\r\n\tplain {\\}");
    box.colorRange(0, 3, kRed);
    box.colorRange(4, 4, kBlue);
    box.setBoldRange(4, 4, true);
    box.select(0, box.textLength());
    const QString rtf = box.SelRTF();
    const QString before = colorMap();

    RichTextBox other;
    other.setSelRTF(rtf);
    EXPECT_EQ(other.Text(), box.Text());
    box.setText(QString());
    box.setSelRTF(rtf);
    EXPECT_EQ(colorMap(), before);
    for (int i = 0; i < box.textLength(); ++i)
        EXPECT_EQ(box.boldAt(i), i >= 4 && i < 8) << i;

    box.select(7, 3);
    EXPECT_EQ(box.SelText(), ">\r\n");
    const QList<RtfRun> runs = parseRtf(box.SelRTF());
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].text, ">");
    EXPECT_EQ(runs[0].color, kBlue);
    EXPECT_EQ(runs[1].text, "\r\n");
    const QList<RtfRun> direct = box.textRuns(7, 3);
    ASSERT_EQ(direct.size(), 2);
    EXPECT_EQ(direct[0].text, ">");
    EXPECT_TRUE(direct[0].bold);
    EXPECT_EQ(direct[1].text, "\r\n");
    EXPECT_FALSE(direct[1].bold);
    EXPECT_EQ(box.SelStart(), 7) << "textRuns leaves the selection alone";
}

TEST_F(RichTextBoxTest, BulkColourRunsCountLineBreaksAsTwo) {
    box.setText("ab\r\ncd\r\n\r\nef");
    box.setColorRuns(1, {{2, kRed}, {1, kBlue}, {3, kGreen}, {0, kRed}, {99, kBlue}});
    // The red run ends between CR and LF, so it ends at the line end: the break is blue.
    EXPECT_EQ(colorMap(), "krbbggbbbbbb");
    box.colorRange(0, box.textLength(), 0);
    EXPECT_EQ(colorMap(), "kkkkkkkkkkkk");
    box.colorRange(4, 2, kGreen);
    EXPECT_EQ(colorMap(), "kkkkggkkkkkk");
}

TEST_F(RichTextBoxTest, SelColorColoursTheSelectionAndReportsItsFirstCharacter) {
    box.setText("abcdef");
    box.select(1, 3);
    box.setSelColor(kRed);
    EXPECT_EQ(box.SelColor(), kRed);
    EXPECT_EQ(colorMap(), "krrrkk");
    box.select(0, 2);
    EXPECT_EQ(box.SelColor(), 0);
    box.setSelBold(true);
    EXPECT_TRUE(box.SelBold());
    EXPECT_EQ(colorMap(), "krrrkk") << "bold keeps the colours";
    box.setSelStart(3);
    EXPECT_EQ(box.SelColor(), kRed) << "an empty selection reports the character before the caret";
}

TEST_F(RichTextBoxTest, ChangeFiresForTextButNotForColour) {
    box.setText("<p>hello</p>");
    QSignalSpy spy(&box, &RichTextBox::Change);
    box.colorRange(0, 3, kRed);
    box.setColorRuns(0, {{3, kBlue}, {5, kGreen}});
    box.setBoldRange(0, 12, true);
    box.select(3, 5);
    box.setSelColor(kRed);
    box.setSelBold(false);
    box.setFont(QFont("DejaVu Sans Mono", 14));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(box.colorAt(3), kRed) << "a font change keeps the colours";

    box.setSelStart(3);
    type("x");
    EXPECT_EQ(spy.count(), 1);
    box.setSelText("yz");
    EXPECT_EQ(spy.count(), 2);
    box.setSelRTF("{\\rtf1 q}");
    EXPECT_GE(spy.count(), 3);
    const int n = spy.count();
    box.setText("new");
    EXPECT_EQ(spy.count(), n + 1) << "setText reports once";
}

TEST_F(RichTextBoxTest, ColouringMakesNoUndoStep) {
    box.setText("one");
    box.setSelStart(3);
    box.setSelText(" two");
    box.colorRange(0, 3, kRed);
    box.select(4, 3);
    box.setSelColor(kBlue);
    box.setSelBold(true);
    box.undoLast();  // undoes the text, not the colours
    EXPECT_EQ(box.Text(), "one");
    EXPECT_EQ(colorMap(), "rrr");

    box.setSelStart(3);
    box.setSelText("!");
    box.emptyUndoBuffer();
    box.colorRange(0, 4, kGreen);
    EXPECT_FALSE(box.document()->isUndoAvailable());
    box.undoLast();
    EXPECT_EQ(box.Text(), "one!");
}

TEST_F(RichTextBoxTest, TypedTextTakesTheInsertionColour) {
    box.setText("a <\r\nz");
    box.colorRange(2, 1, kRed);  // the "<"
    box.setSelStart(3);
    type("b");
    EXPECT_EQ(box.colorAt(3), kRed) << "the character before the caret";

    // The typing aids: after "<" the tag colour is set with an empty selection.
    box.setSelColor(kBlue);
    EXPECT_EQ(box.SelColor(), kBlue);
    type("r>");
    EXPECT_EQ(box.Text(), "a <br>\r\nz");
    EXPECT_EQ(colorMap(), "kkrrbbkkk");

    // Moving the caret drops a colour set for typing.
    box.setSelStart(0);
    box.setSelColor(kGreen);
    box.setSelStart(1);
    type("c");
    EXPECT_EQ(box.colorAt(1), 0);

    // A replaced selection gives its colour to what replaces it.
    box.select(4, 2);
    type("X");
    EXPECT_EQ(box.Text(), "ac <X>\r\nz");
    EXPECT_EQ(box.colorAt(4), kRed);

    // Plain text inserted through SelText follows the same rule; Enter too.
    box.setSelStart(5);
    box.setSelText("yy");
    EXPECT_EQ(box.colorAt(5), kRed);
    EXPECT_EQ(box.colorAt(6), kRed);
}

TEST_F(RichTextBoxTest, ColoursStayWithTheirTextThroughEdits) {
    box.setText("ab\r\ncd\r\nef");
    box.setColorRuns(0, {{1, kRed}, {3, 0}, {1, kBlue}, {3, 0}, {1, kGreen}, {1, 0}});
    EXPECT_EQ(colorMap(), "rkkkbkkkgk");

    box.setSelStart(0);
    QTest::keyClick(&box, Qt::Key_Return);  // a new line before everything
    EXPECT_EQ(box.Text(), "\r\nab\r\ncd\r\nef");
    EXPECT_EQ(colorMap().mid(2), "rkkkbkkkgk");

    box.select(3, 4);  // from "b" to "c" included: the lines join
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.Text(), "\r\nad\r\nef");
    EXPECT_EQ(colorMap(), "kkrkkkgk");

    box.undoLast();
    EXPECT_EQ(box.Text(), "\r\nab\r\ncd\r\nef");
    EXPECT_EQ(box.colorAt(2), kRed);
    EXPECT_EQ(box.colorAt(10), kGreen);

    box.setSelStart(box.textLength());
    QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);  // no line separator inside a line
    EXPECT_EQ(box.Text(), "\r\nab\r\ncd\r\nef\r\n");
    EXPECT_EQ(box.caretLine(), 4);
}

TEST_F(RichTextBoxTest, TheColoursAreShown) {
    box.setFont(QFont("DejaVu Sans Mono", 20));
    box.resize(400, 200);
    box.setText("WWWWWWWW\r\nWWWWWWWW");
    box.show();
    auto count = [this](qint32 color) {
        const QImage img = box.viewport()->grab().toImage();
        const QColor want(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixelColor(x, y) == want;
        return n;
    };
    EXPECT_EQ(count(kRed), 0);
    box.colorRange(10, 8, kRed);
    EXPECT_GT(count(kRed), 20);
    box.setSelStart(10);
    type("W");  // a typed character joins the red run and stays shown
    EXPECT_GT(count(kRed), 20);
    box.setFont(QFont("DejaVu Sans Mono", 24));
    EXPECT_GT(count(kRed), 20) << "a new font keeps the colours on screen";
    box.colorRange(0, box.textLength(), kBlue);
    EXPECT_EQ(count(kRed), 0);
    EXPECT_GT(count(kBlue), 20);
}

// What the viewport is asked to paint, gathered over some events.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget *viewport) { viewport->installEventFilter(this); }
    QRegion region;
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

// A typed letter or a Backspace repaints its own line, in its colours moved on with the text,
// and leaves the rest of the view as it was.
TEST_F(RichTextBoxTest, TypingRepaintsOnlyTheEditedLine) {
    box.setFont(QFont("DejaVu Sans Mono", 20));
    box.resize(500, 400);
    QString page;
    for (int i = 0; i < 40; ++i)
        page += "WWWWWWWW\r\n";
    box.setText(page);
    box.colorRange(0, box.textLength(), kBlue);
    box.colorRange(5 * 10 + 4, 4, kRed);  // line 5: four blue letters, four red
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    QApplication::processEvents();
    box.setSelStart(5 * 10 + 2);
    const int lineHeight = box.cursorRect().height();
    // The first and last column of line 5 that show red.
    auto redSpan = [&] {
        const QImage img = box.viewport()->grab(QRect(0, box.cursorRect().top(), box.viewport()->width(), lineHeight)).toImage();
        int first = INT_MAX, last = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == QColor(255, 0, 0)) {
                    first = qMin(first, x);
                    last = qMax(last, x);
                }
        return std::make_pair(first, last);
    };
    const auto before = redSpan();
    ASSERT_GE(before.second, 0);
    QApplication::processEvents();  // what the grab left to paint
    const qreal letter = QFontMetricsF(box.font()).horizontalAdvance('W');
    for (const Qt::Key key : {Qt::Key_X, Qt::Key_Backspace}) {
        PaintedRegion painted(box.viewport());
        QTest::keyClick(&box, key);
        QApplication::processEvents();
        EXPECT_FALSE(painted.region.isEmpty());
        EXPECT_LE(painted.region.boundingRect().height(), 2 * lineHeight) << "key " << key;
        const qreal moved = key == Qt::Key_X ? letter : 0;
        const auto now = redSpan();
        EXPECT_NEAR(now.first, before.first + moved, 1.0) << "key " << key;
        EXPECT_NEAR(now.second, before.second + moved, 1.0) << "key " << key;
    }
}

// Lines shown for the first time take their colours in the paint that shows them; nothing is
// left to paint again after it (each such paint used to repaint the whole view once more).
TEST_F(RichTextBoxTest, LinesFirstShownInTheirColoursArePaintedOnce) {
    // A blinking caret repaints its line each time half a flash passes, whenever that falls; a
    // steady one paints only with the lines around it.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    const auto restoreFlash = qScopeGuard([flashTime] { QApplication::setCursorFlashTime(flashTime); });
    box.resize(500, 300);
    QString page;
    for (int i = 0; i < 3000; ++i)
        page += QString("<p class=\"x\">line %1</p>\r\n").arg(i);
    box.setText(page);
    QList<QPair<int, qint32>> runs;
    for (int pos = 0, i = 0; pos < page.size(); pos += 5, ++i)
        runs.append({5, i % 2 ? kRed : kBlue});
    box.setColorRuns(0, runs);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QApplication::processEvents();
    for (const int line : {1500, 2990, 700}) {
        box.setSelStart(line * 23);
        box.centerCursor();
        QApplication::processEvents();  // the paint that shows the lines
        PaintedRegion painted(box.viewport());
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(painted.region.isEmpty()) << line << " painted again " << painted.region.boundingRect().height();
        const QImage shown = box.viewport()->grab().toImage();
        int red = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                red += shown.pixelColor(x, y) == QColor(255, 0, 0);
        EXPECT_GT(red, 100) << line;
    }
}

// Scrolled a step at a time, the view shows on screen what a fresh paint of it shows: lines laid
// out and coloured for the first time as they come into view may take more screen lines than
// the page had counted for them, and move what was already on screen.
TEST_F(RichTextBoxTest, ScrollingStepByStepShowsWhatAFreshPaintShows) {
    box.setFont(QFont("DejaVu Sans Mono", 10));
    box.resize(400, 300);
    box.setCursorWidth(0);  // the caret blinks: keep it out of the pictures
    QString page;
    for (int i = 0; i < 400; ++i)
        page += QString("<td class=\"cell\" align=\"left\"><a href=\"page%1.html\">Cell %1</a></td> ").arg(i).repeated(3) + "\r\n";
    box.setText(page);
    QList<QPair<int, qint32>> runs;
    for (int pos = 0, i = 0; pos < page.size(); pos += 3 + i % 5, ++i)
        runs.append({3 + i % 5, i % 2 ? kRed : kBlue});
    box.setColorRuns(0, runs);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QScrollBar *bar = box.verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    QApplication::processEvents();
    QScreen *screen = QGuiApplication::primaryScreen();
    for (int step = 0; step < 12; ++step) {
        bar->triggerAction(step < 6 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderPageStepAdd);
        QApplication::processEvents();
        QApplication::processEvents();
        const QRect view(box.viewport()->mapTo(&box, QPoint(0, 0)), box.viewport()->size());
        const QImage onScreen = screen->grabWindow(box.winId(), view.x(), view.y(), view.width(), view.height())
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
        const QImage fresh = box.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(onScreen.size(), fresh.size());
        EXPECT_TRUE(onScreen == fresh) << "step " << step;
    }
}

// A letter that makes its line wrap onto one more line on screen, and the Backspace that takes
// it back, move the lines below it: those are repainted too.
TEST_F(RichTextBoxTest, ALineThatWrapsAnewRepaintsTheLinesBelowIt) {
    box.setFont(QFont("DejaVu Sans Mono", 20));
    box.resize(300, 400);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    const qreal letter = QFontMetricsF(box.font()).horizontalAdvance('W');
    const int fit = int((box.viewport()->width() - 2 * box.document()->documentMargin()) / letter);
    const QString full(fit, 'W');
    box.setText("top\r\n" + full + "\r\nbelow\r\nand below");
    box.colorRange(0, box.textLength(), kBlue);
    QApplication::processEvents();
    const int lineHeight = box.cursorRect().height();
    box.setSelStart(5 + fit);  // the end of the full line
    const QRect fullLine = box.cursorRect();
    for (const Qt::Key key : {Qt::Key_X, Qt::Key_Backspace}) {
        QApplication::processEvents();
        PaintedRegion painted(box.viewport());
        QTest::keyClick(&box, key);
        QApplication::processEvents();
        EXPECT_GE(painted.region.boundingRect().bottom(), fullLine.bottom() + 2 * lineHeight) << "key " << key;
    }
    EXPECT_EQ(box.Text(), "top\r\n" + full + "\r\nbelow\r\nand below");
}

// A long line typed into and erased in wraps on screen where the same text set afresh wraps.
TEST_F(RichTextBoxTest, AnEditedLineWrapsAsTheSameTextSetAfresh) {
    auto lineStarts = [](RichTextBox &b, int line) {
        b.viewport()->grab();
        const QTextLayout *layout = b.document()->findBlockByNumber(line).layout();
        QList<int> starts;
        for (int i = 0; i < layout->lineCount(); ++i)
            starts << layout->lineAt(i).textStart();
        return starts;
    };
    const QString words = "<td class=\"cell\">Some words that wrap</td> <a href=\"x.html\">a link</a> ";
    const QString page = "<table>\r\n" + words.repeated(4) + "\r\n</table>";
    box.resize(300, 400);
    box.setText(page);
    box.colorRange(0, box.textLength(), kBlue);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    box.setSelStart(9 + 30);
    type("typed in the middle of a line");
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(&box, Qt::Key_Backspace);
    RichTextBox fresh;
    fresh.resize(300, 400);
    fresh.setText(box.Text());
    fresh.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
    EXPECT_GT(lineStarts(fresh, 1).size(), 3);
    EXPECT_EQ(lineStarts(box, 1), lineStarts(fresh, 1));
}

// Lines typed into, broken, joined, put in and left, and the lines beside them, paint as the same
// text set afresh, and the caret stands where the fresh page puts it.
TEST_F(RichTextBoxTest, TypedLinesPaintAsTheSameTextSetAfresh) {
    const QFont font("DejaVu Sans Mono", 14);
    QString page;
    for (int i = 0; i < 12; ++i)
        page += QStringLiteral("<td class=\"c%1\">Cell %1</td>\r\n").arg(i);
    box.setFont(font);
    box.resize(400, 300);
    box.setText(page);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    box.setFocus();
    const std::function<void()> steps[] = {
        [] {},
        [this] { type("abc"); },
        [this] { QTest::keyClick(&box, Qt::Key_Return); type("de"); },
        [this] { for (int i = 0; i < 3; ++i) QTest::keyClick(&box, Qt::Key_Backspace); },  // joined again
        [this] { QTest::keyClick(&box, Qt::Key_Down); type("x"); },                     // the next line
        [this] { QTest::keyClick(&box, Qt::Key_Up); QTest::keyClick(&box, Qt::Key_Delete); },  // and back
        [this] { box.setSelText("<p>\r\n<td>\r\n"); },                                       // lines put in
        [this] { QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier); },                    // and undone
    };
    box.setSelStart(2 * 23 + 8);
    int n = 0;
    for (const auto &step : steps) {
        step();
        QApplication::processEvents();
        RichTextBox fresh;
        fresh.setFont(font);
        fresh.resize(400, 300);
        fresh.setText(box.Text());
        fresh.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
        fresh.setSelStart(box.SelStart());
        EXPECT_EQ(box.cursorRect(), fresh.cursorRect()) << "step " << n;
        box.setCursorWidth(0);  // no caret in the pictures
        fresh.setCursorWidth(0);
        EXPECT_EQ(box.viewport()->grab().toImage(), fresh.viewport()->grab().toImage()) << "step " << n;
        box.setCursorWidth(1);
        ++n;
    }
}

// However far the page is scrolled, every line on screen shows its colours, down to the one the
// view's bottom cuts.
TEST_F(RichTextBoxTest, EveryLineOnScreenShowsItsColours) {
    box.setFont(QFont("DejaVu Sans Mono", 14));
    box.resize(400, 300);
    QString page;
    for (int i = 0; i < 100; ++i)
        page += "WWWWWWWW\r\n";
    box.setText(page + "WWWWWWWW");
    box.colorRange(0, box.textLength(), kRed);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.clearFocus();  // no caret in the pictures
    const int lineHeight = box.cursorRect().height();
    for (const int scrolled : {0, 17, 50, box.verticalScrollBar()->maximum()}) {
        box.verticalScrollBar()->setValue(scrolled);
        QApplication::processEvents();
        const QImage img = box.viewport()->grab().toImage();
        int lowestRed = -1, grey = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c == QColor(255, 0, 0))
                    lowestRed = y;
                grey += c != Qt::white && c.red() == c.green() && c.green() == c.blue();
            }
        EXPECT_EQ(grey, 0) << "text without its colours, scrolled " << scrolled;
        EXPECT_GT(lowestRed, img.height() - 2 * lineHeight) << "scrolled " << scrolled;
    }
}

// Without wrapping, a line typed longer than the view lets the view scroll sideways to its end.
TEST_F(RichTextBoxTest, WithoutWrappingALongerLineWidensTheHorizontalScrollBar) {
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.resize(300, 200);
    box.setText("short\r\nline\r\nend");
    box.colorRange(0, box.textLength(), kBlue);
    box.show();
    QApplication::processEvents();
    EXPECT_EQ(box.horizontalScrollBar()->maximum(), 0);
    box.setSelStart(8);
    type("a line typed much longer than the view is wide, so long that it takes two views or more");
    QApplication::processEvents();
    EXPECT_GT(box.horizontalScrollBar()->maximum(), box.viewport()->width() / 2);
}

TEST_F(RichTextBoxTest, ShowingColoursDoesNotDisturbLaterEdits) {
    box.resize(400, 300);
    box.setText("<p>one</p>\r\ntwo\r\n<p>three</p>");
    box.setColorRuns(0, {{3, kRed}, {3, 0}, {4, kRed}, {7, 0}, {3, kBlue}});
    const QString before = colorMap();
    QSignalSpy spy(&box, &RichTextBox::Change);
    box.show();
    box.viewport()->grab();  // the shown lines get their display formats
    EXPECT_EQ(spy.count(), 0);
    box.setSelStart(13);
    type("x");
    EXPECT_EQ(box.Text(), "<p>one</p>\r\ntxwo\r\n<p>three</p>");
    EXPECT_EQ(colorMap(), before.left(13) + "k" + before.mid(13));
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(RichTextBoxTest, ViewSettingsDoNotDisturbLaterEdits) {
    const struct {
        const char *name;
        std::function<void(RichTextBox &)> change;
    } cases[] = {
        {"font", [](RichTextBox &b) { b.setFont(QFont("DejaVu Sans Mono", 17, QFont::Bold)); }},
        {"tab stops", [](RichTextBox &b) { b.setTabStopDistance(33); }},
        {"wrapping", [](RichTextBox &b) { b.setLineWrapMode(QPlainTextEdit::NoWrap); }},
        {"size", [](RichTextBox &b) { b.resize(150, 90); }},
        {"hidden and shown", [](RichTextBox &b) { b.hide(); b.show(); }},
        {"scrolled", [](RichTextBox &b) { b.verticalScrollBar()->setValue(b.verticalScrollBar()->maximum()); }},
    };
    for (const auto &c : cases) {
        RichTextBox b;
        b.resize(300, 200);
        b.setText("<p>one</p>\r\ntwo\r\n<p>three</p>\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n<i>end</i>");
        b.setColorRuns(0, {{3, kRed}, {3, 0}, {4, kRed}, {7, 0}, {3, kBlue}, {5, 0}, {4, kBlue}});
        b.colorRange(b.textLength() - 10, 3, kGreen);
        b.show();
        b.viewport()->grab();
        QSignalSpy spy(&b, &RichTextBox::Change);
        c.change(b);
        b.viewport()->grab();
        EXPECT_EQ(spy.count(), 0) << c.name;
        QString before;
        for (int i = 0; i < b.textLength(); ++i)
            before += QString::number(b.colorAt(i), 16) + ",";
        b.setSelStart(13);
        QTest::keyClicks(&b, "x");
        QString after;
        for (int i = 0; i < b.textLength(); ++i)
            if (i != 13)
                after += QString::number(b.colorAt(i), 16) + ",";
        EXPECT_EQ(after, before) << c.name;
    }
}
}  // namespace

// A word too long for word-boundary wrapping to measure (a picture written into the page) makes
// its page wrap anywhere; an ordinary page wraps at the ends of words again afterwards.
// A page set while the editor is hidden (as an open does) is laid out for the width it is shown
// at: showing it must not narrow the view for a scroll bar that comes late, which would lay out
// every line of the page again. A page of many lines shows its bar from the start; a short one
// only when it needs it.
TEST_F(RichTextBoxTest, APageSetWhileHiddenIsLaidOutOnceForTheWidthItIsShownAt) {
    QWidget window;
    window.resize(400, 300);
    auto *editor = new RichTextBox(&window);
    editor->setGeometry(0, 0, 400, 300);
    editor->hide();
    window.show();
    QString lines;
    for (int i = 0; i < 3000; ++i)
        lines += QString("<p>line %1</p>\r\n").arg(i);
    editor->setText(lines);
    const int width = editor->viewport()->width();
    editor->show();
    QApplication::processEvents();
    EXPECT_EQ(editor->viewport()->width(), width);
    EXPECT_TRUE(editor->verticalScrollBar()->isVisible());
    editor->setText("a short page");
    EXPECT_EQ(editor->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QApplication::processEvents();
    EXPECT_FALSE(editor->verticalScrollBar()->isVisible());
}

TEST_F(RichTextBoxTest, OrdinaryPagesWrapAtWordEnds) {
    box.resize(300, 200);
    box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box.show();
    const QString words = QString("alpha beta gamma delta epsilon ").repeated(20);
    // True when every screen line of the first line after the first starts after a space.
    const auto wrapsAtWordEnds = [this] {
        const QTextBlock block = box.document()->firstBlock();
        box.document()->documentLayout()->blockBoundingRect(block);  // lays it out
        const QTextLayout *layout = block.layout();
        const QString text = block.text();
        bool atEnds = layout->lineCount() > 1;
        for (int i = 1; i < layout->lineCount(); ++i)
            atEnds = atEnds && text.at(layout->lineAt(i).textStart() - 1) == QLatin1Char(' ');
        return atEnds;
    };
    box.setText(words);
    EXPECT_TRUE(wrapsAtWordEnds());
    box.setText(QString(30000, QLatin1Char('x')) + ' ' + words);
    EXPECT_EQ(box.Text().size(), 30001 + words.size());
    box.setText(words);
    EXPECT_TRUE(wrapsAtWordEnds());
    EXPECT_EQ(box.Text(), words);
    // Pasted in, such a word changes the wrapping of the page it lands in; the text is whole.
    box.setSelStart(6);
    box.setSelText(QString(30000, QLatin1Char('y')));
    EXPECT_EQ(box.Text(), words.left(6) + QString(30000, QLatin1Char('y')) + words.mid(6));
    QTest::keyClick(&box, Qt::Key_Z);
    EXPECT_EQ(box.SelStart(), 30007);
}

// A replacement that keeps colours is one undo step that takes its colours with it both ways.
TEST_F(RichTextBoxTest, AReplacementKeepingColoursUndoesAndRedoesThemWithTheText) {
    const auto runs = [this] {
        std::string out;
        for (const TextAttrRun &r : box.attrRuns(0, box.textLength()))
            out += std::to_string(r.length) + ":" + std::to_string(r.color) + (r.bold ? "b " : " ");
        return out;
    };
    const qint32 red = 0x0000FF, green = 0x00FF00;
    box.setText("ab <x> cd\r\n<x> ef");
    box.colorRange(3, 3, red);
    box.colorRange(11, 3, red);
    box.setBoldRange(0, 2, true);
    const auto before = runs();
    box.replaceKeepingColors(3, box.attrRuns(3, 11), [this] {
        box.select(3, 11);
        box.setSelText("<y> cd\n<y>");
    }, {{3, green, false}, {5, 0, false}, {3, green, true}});
    const auto replaced = runs();
    ASSERT_EQ(box.Text(), "ab <y> cd\r\n<y> ef");
    EXPECT_EQ(box.colorAt(3), green);
    EXPECT_TRUE(box.boldAt(11));
    box.undoLast();
    ASSERT_EQ(box.Text(), "ab <x> cd\r\n<x> ef");
    EXPECT_EQ(runs(), before);
    box.redo();
    ASSERT_EQ(box.Text(), "ab <y> cd\r\n<y> ef");
    EXPECT_EQ(runs(), replaced);
    box.undoLast();
    EXPECT_EQ(runs(), before);
}
