#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/RichTextBox.h"

// A line too long to lay out whole is held by the editor as several blocks; none of the
// program's views of the page (text, positions, lines, keys, colours, clipboard, undo) may show
// where the blocks part.
namespace {
constexpr qint32 kLongLineRed = 255;
constexpr qint32 kLongLineBlue = 255 << 16;

// A line of `length` characters without a space, as a picture written into a page has.
QString base64Line(int length) {
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QString s(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        s[i] = QLatin1Char(kDigits[(i * 7 + i / 64) % 64]);
    return s;
}

class LongLineTest : public ::testing::Test {
protected:
    RichTextBox box;
    QString head = "<html>\r\n<img src=\"data:image/png;base64,";
    QString tail = "\">\r\n</html>\r\n";
    QString page;

    void SetUp() override {
        page = head + base64Line(100000) + tail;
        box.resize(600, 400);
        box.setText(page);
    }

    // Program positions where the editor's blocks part inside a line (from the document's own
    // blocks: a block that starts where no line starts).
    std::vector<int> innerBreaks() const {
        std::vector<int> out;
        for (QTextBlock b = box.document()->firstBlock().next(); b.isValid(); b = b.next()) {
            const int pos = box.fromDocPosition(b.position());
            if (pos == 0 || box.lineFromPosition(pos - 1) == box.lineFromPosition(pos))
                out.push_back(pos);
        }
        return out;
    }
    int someBreak() const {
        const std::vector<int> breaks = innerBreaks();
        return breaks.size() > 1 ? breaks[1] : -1;
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(&box, k, m); }
};

TEST_F(LongLineTest, TheTextPositionsAndLinesAreThePagesOwn) {
    ASSERT_TRUE(box.splitsLongLines());
    const std::vector<int> breaks = innerBreaks();
    ASSERT_GE(breaks.size(), 5u);
    EXPECT_EQ(box.Text(), page);
    EXPECT_EQ(box.textLength(), page.size());
    box.setSelStart(3);  // the first edit drops the text held from setText
    box.setSelText("");
    EXPECT_EQ(box.Text(), page);
    for (const int at : breaks) {
        for (int pos = at - 2; pos <= at + 2; ++pos) {
            box.setSelStart(pos);
            EXPECT_EQ(box.SelStart(), pos);
            EXPECT_EQ(box.fromDocPosition(box.toDocPosition(pos)), pos);
            EXPECT_EQ(box.caretLine(), 1) << pos;
            EXPECT_EQ(box.lineFromPosition(pos), 1) << pos;
        }
        box.select(at - 3, 6);
        EXPECT_EQ(box.SelText(), page.mid(at - 3, 6));
        EXPECT_EQ(box.SelLength(), 6);
        EXPECT_EQ(box.lineStart(at), head.indexOf('\n') + 1);
    }
    const int lastLine = page.size() - QString("</html>\r\n").size();
    EXPECT_EQ(box.lineFromPosition(lastLine), 2);
    EXPECT_EQ(box.lineFromPosition(page.size()), 3);
}

// The document's undo puts a deleted break back; one the editor added must come back as added,
// or the picture would be saved with a line break in it.
TEST_F(LongLineTest, UndoingADeletionAcrossABreakInsideTheLineGivesThePageBack) {
    const int at = someBreak();
    box.select(at - 5, 10);
    box.setSelText("");
    EXPECT_EQ(box.Text(), page.left(at - 5) + page.mid(at + 5));
    box.undoLast();
    EXPECT_EQ(box.Text(), page);
    EXPECT_EQ(box.textLength(), page.size());
    EXPECT_EQ(box.lineFromPosition(page.size()), 3);
    box.redo();
    EXPECT_EQ(box.Text(), page.left(at - 5) + page.mid(at + 5));
    box.undo();
    box.select(at - 2, 4);
    QTest::keyClicks(&box, "xy");
    EXPECT_EQ(box.Text(), page.left(at - 2) + "xy" + page.mid(at + 2));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.Text(), page);
}

TEST_F(LongLineTest, ArrowKeysStepOneCharacterOverABreakInsideTheLine) {
    const int at = someBreak();
    box.setSelStart(at - 2);
    for (int pos = at - 1; pos <= at + 2; ++pos) {
        key(Qt::Key_Right);
        EXPECT_EQ(box.SelStart(), pos);
    }
    for (int pos = at + 1; pos >= at - 2; --pos) {
        key(Qt::Key_Left);
        EXPECT_EQ(box.SelStart(), pos);
    }
    box.setSelStart(at - 1);
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(box.SelStart(), at - 1);
    EXPECT_EQ(box.SelLength(), 2);
    EXPECT_EQ(box.SelText(), page.mid(at - 1, 2));
}

TEST_F(LongLineTest, BackspaceAndDeleteAtABreakInsideTheLineTakeTheNeighbouringCharacter) {
    const int at = someBreak();
    box.setSelStart(at);
    key(Qt::Key_Backspace);
    EXPECT_EQ(box.Text(), page.left(at - 1) + page.mid(at));
    EXPECT_EQ(box.SelStart(), at - 1);
    box.undo();
    ASSERT_EQ(box.Text(), page);

    // The caret at the end of the block before the break (where a click at the end of its last
    // screen line puts it).
    QTextCursor c = box.textCursor();
    c.setPosition(box.toDocPosition(at) - 1);
    box.setTextCursor(c);
    EXPECT_EQ(box.SelStart(), at);
    key(Qt::Key_Delete);
    EXPECT_EQ(box.Text(), page.left(at) + page.mid(at + 1));
    EXPECT_EQ(box.SelStart(), at);
    key(Qt::Key_Backspace);
    EXPECT_EQ(box.Text(), page.left(at - 1) + page.mid(at + 1));
}

TEST_F(LongLineTest, EnterAtABreakInsideTheLineBreaksTheLine) {
    const int at = someBreak();
    box.setSelStart(at);
    key(Qt::Key_Return);
    const QString broken = page.left(at) + "\r\n" + page.mid(at);
    EXPECT_EQ(box.Text(), broken);
    EXPECT_EQ(box.caretLine(), 2);
    EXPECT_EQ(box.lineFromPosition(broken.size()), 4);
    // Shift+Enter breaks the line the same way.
    key(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(box.Text(), page.left(at) + "\r\n\r\n" + page.mid(at));
}

// Text typed into a block emptied between two added breaks takes their format; a line break
// typed or pasted after it must still be a line break.
TEST_F(LongLineTest, LineBreaksTypedOrPastedIntoAnEmptiedPartOfTheLineStay) {
    const std::vector<int> breaks = innerBreaks();
    const int from = breaks[1], to = breaks[2];
    QTextCursor c = box.textCursor();
    c.setPosition(box.toDocPosition(from));
    c.setPosition(box.toDocPosition(to) - 1, QTextCursor::KeepAnchor);  // up to the next break
    box.setTextCursor(c);
    box.textCursor().removeSelectedText();
    const QString emptied = page.left(from) + page.mid(to);
    ASSERT_EQ(box.Text(), emptied);
    ASSERT_EQ(box.textCursor().block().length(), 1);  // the caret stays in the emptied block
    QTest::keyClicks(&box, "x");
    key(Qt::Key_Return);
    QTest::keyClicks(&box, "y");
    EXPECT_EQ(box.Text(), page.left(from) + "x\r\ny" + page.mid(to));
    box.setSelText("1\r\n2");
    EXPECT_EQ(box.Text(), page.left(from) + "x\r\ny1\r\n2" + page.mid(to));
    EXPECT_EQ(box.lineFromPosition(box.textLength()), 5);
}

TEST_F(LongLineTest, CopyAndCutAcrossABreakInsideTheLineCarryNoLineBreak) {
    const int at = someBreak();
    box.select(at - 4, 8);
    box.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), page.mid(at - 4, 8));
    box.cut();
    EXPECT_EQ(QApplication::clipboard()->text(), page.mid(at - 4, 8));
    box.setSelStart(0);
    box.paste();
    EXPECT_EQ(box.Text(), page.mid(at - 4, 8) + page.left(at - 4) + page.mid(at + 4));
}

TEST_F(LongLineTest, ColoursAndBoldRunAcrossBreaksInsideTheLine) {
    const std::vector<int> breaks = innerBreaks();
    // Runs of three lengths that end at, before and after the breaks.
    QList<QPair<int, qint32>> runs;
    std::vector<qint32> expected;
    for (int pos = 0, i = 0; pos < page.size(); ++i) {
        const int length = qMin(int(page.size()) - pos, 997 + (i % 3) * 1231);
        const qint32 color = i % 2 ? kLongLineRed : kLongLineBlue;
        runs.append({length, color});
        expected.insert(expected.end(), size_t(length), color);
        pos += length;
    }
    box.setColorRuns(0, runs);
    box.setBoldRange(breaks[1] - 3, 6, true);
    for (int i = 0; i < page.size(); ++i) {
        ASSERT_EQ(box.colorAt(i), expected[size_t(i)]) << i;
        ASSERT_EQ(box.boldAt(i), i >= breaks[1] - 3 && i < breaks[1] + 3) << i;
    }
    QString text;
    int pos = 0;
    for (const RtfRun &r : box.textRuns(0, box.textLength())) {
        text += r.text;
        for (int i = 0; i < r.text.size(); ++i, ++pos)
            ASSERT_EQ(r.color, expected[size_t(pos)]) << pos;
    }
    EXPECT_EQ(text, page);
    box.select(breaks[2] - 2, 4);
    EXPECT_EQ(parseRtf(box.SelRTF()).size(), box.colorAt(breaks[2] - 2) == box.colorAt(breaks[2] + 1) ? 1 : 2);
}

TEST_F(LongLineTest, KeptCharactersAndSurrogatePairsSurviveTheSplit) {
    QString line;
    while (line.size() < 60000)
        line += QString::fromUtf8("ab\u2029\xF0\x9F\x90\xA9\ufdd0c");  // U+1F429 is a surrogate pair
    const QString kept = "x\r\n" + line + "\r\ny";
    box.setText(kept);
    ASSERT_TRUE(box.splitsLongLines());
    EXPECT_TRUE(box.holdsKeptCharacters());
    EXPECT_EQ(box.Text(), kept);
    for (QTextBlock b = box.document()->firstBlock(); b.isValid(); b = b.next())
        EXPECT_FALSE(b.text().endsWith(QChar(0xD83D))) << b.blockNumber();  // a pair never parts
    box.selectAll();
    EXPECT_EQ(box.SelText(), kept);
    EXPECT_EQ(box.lineFromPosition(kept.size()), 2);
}

TEST_F(LongLineTest, APageLoadedInPiecesIsSplitTooAndNoCrLfIsCut) {
    QString big;
    for (int i = 0; big.size() < (1 << 20); ++i)
        big += i % 50 == 7 ? base64Line(70001) + "\r\n" : QString("<p>line %1</p>\r\n").arg(i);
    int pieces = 0;
    EXPECT_TRUE(box.loadText(big, [&] { ++pieces; return true; }));
    EXPECT_GE(pieces, 3);
    EXPECT_TRUE(box.splitsLongLines());
    EXPECT_EQ(box.textLength(), big.size());
    box.setSelStart(0);
    box.setSelText("");  // read from the document, not the text held from the load
    EXPECT_EQ(box.Text(), big);
    EXPECT_EQ(box.lineFromPosition(big.size()), big.count('\n'));
    box.undoLast();  // the load is no undo step
    EXPECT_EQ(box.Text(), big);

    EXPECT_FALSE(box.loadText(big, [] { return false; }));
    EXPECT_EQ(big.startsWith(box.Text()), true);
}

// The longest block the document holds: every block of a split line is far shorter than the
// line, so only what is on screen is ever laid out.
int longestBlock(const RichTextBox &box) {
    int longest = 0;
    for (QTextBlock b = box.document()->firstBlock(); b.isValid(); b = b.next())
        longest = qMax(longest, b.length() - 1);
    return longest;
}

// A long line that comes in by an edit (Insert File, a paste, a replacement) is held in parts as
// one that comes with the page is; one Undo takes it out again.
TEST_F(LongLineTest, ALongLinePutInByAnEditIsSplitAsALoadedOneIs) {
    const QString line = base64Line(70000) + "\r\n<p>" + QString::fromUtf8("\u2029\xF0\x9F\x90\xA9").repeated(15000) + "</p>";
    struct Way {
        const char *name;
        std::function<void(RichTextBox &)> put;
    };
    const Way ways[] = {
        {"setSelText", [&](RichTextBox &b) { b.setSelText(line); }},
        {"paste", [&](RichTextBox &b) {
             QApplication::clipboard()->setText(QString(line).replace("\r\n", "\n"));
             b.paste();
         }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        const QString before = "<html>\r\n<body>x</body>\r\n</html>";
        box.setText(before);
        ASSERT_FALSE(box.splitsLongLines());
        box.colorRange(0, box.textLength(), kLongLineRed);
        const int at = int(before.indexOf("x"));
        box.select(at, 1);
        way.put(box);
        const QString after = before.left(at) + line + before.mid(at + 1);
        EXPECT_EQ(box.Text(), after);
        EXPECT_EQ(box.textLength(), after.size());
        EXPECT_EQ(box.SelStart(), at + line.size());
        EXPECT_TRUE(box.splitsLongLines());
        EXPECT_LT(longestBlock(box), 20000);
        EXPECT_EQ(box.lineFromPosition(after.size()), 3);
        for (QTextBlock b = box.document()->firstBlock(); b.isValid(); b = b.next())
            EXPECT_FALSE(b.text().endsWith(QChar(0xD83D))) << b.blockNumber();  // a pair never parts
        EXPECT_EQ(box.colorAt(at + 50000), kLongLineRed);  // what goes in takes the colour of what it replaced
        EXPECT_EQ(box.textRuns(0, box.textLength()).size(), 1);
        box.undoLast();
        EXPECT_EQ(box.Text(), before);
        EXPECT_FALSE(box.splitsLongLines());
    }
}

// About `length` characters of table cells with attributes and links, as a page written without
// line breaks has them: spaces every few characters, a colour run every few more.
QString tagLine(int length) {
    const QString cell = "<td class=\"cell\" align=\"left\"><a href=\"page.html\">Cell</a></td>";
    return cell.repeated(length / int(cell.size()) + 1).left(length);
}

// A line with spaces parts after a space, where word wrap could have ended a line on screen
// anyway; text typed at the edges of the parts reads back as the page, and the positions there
// stay the page's own.
TEST_F(LongLineTest, ALineOfTagsPartsAfterSpacesAndReadsBackWhatIsTypedAtTheParts) {
    QString tags = "<table>\r\n" + tagLine(60000) + "\r\n</table>\r\n";
    box.setText(tags);
    ASSERT_TRUE(box.splitsLongLines());
    const std::vector<int> breaks = innerBreaks();
    ASSERT_GE(breaks.size(), 20u);
    for (const int at : breaks)
        EXPECT_EQ(tags.at(at - 1), QLatin1Char(' ')) << at;
    int shift = 0;
    for (size_t i = 1; i < breaks.size(); i += 6) {
        for (const int offset : {-1, 0, 1}) {
            const int pos = breaks[i] + shift + offset;
            box.setSelStart(pos);
            QTest::keyClicks(&box, "xy");
            tags.insert(pos, "xy");
            shift += 2;
            ASSERT_EQ(box.SelStart(), pos + 2) << pos;
        }
    }
    EXPECT_EQ(box.Text(), tags);
    EXPECT_EQ(box.textLength(), tags.size());
    for (const int at : innerBreaks()) {
        for (int pos = at - 3; pos <= at + 3; ++pos) {
            box.setSelStart(pos);
            EXPECT_EQ(box.SelStart(), pos);
            EXPECT_EQ(box.fromDocPosition(box.toDocPosition(pos)), pos);
            EXPECT_EQ(box.lineFromPosition(pos), 1) << pos;
        }
        box.select(at - 4, 8);
        EXPECT_EQ(box.SelText(), tags.mid(at - 4, 8));
    }
    EXPECT_EQ(box.lineFromPosition(tags.size()), 3);
}

// A letter typed into a coloured long line and taken away again leaves the view as it was: what
// is drawn comes from the text and colours as they are now, not from glyphs kept from before.
TEST_F(LongLineTest, ALetterTypedAndTakenAwayLeavesTheViewAsItWas) {
    const QString tags = "<table>\r\n" + tagLine(60000) + "\r\n</table>";
    box.setText(tags);
    QList<QPair<int, qint32>> runs;
    for (int pos = 0, i = 0; pos < tags.size(); pos += 3 + i % 7, ++i)
        runs.append({3 + i % 7, i % 2 ? kLongLineRed : kLongLineBlue});
    box.setColorRuns(0, runs);
    box.setCursorWidth(0);  // the caret blinks: keep it out of the pictures
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.setSelStart(innerBreaks()[20] + 10);
    box.centerCursor();
    QApplication::processEvents();
    const QImage before = box.viewport()->grab().toImage();
    for (const char *typed : {"x", "<b class=\"wide\">"}) {
        QTest::keyClicks(&box, typed);
        QApplication::processEvents();
        EXPECT_NE(box.viewport()->grab().toImage(), before) << typed;
        for (size_t i = 0; i < strlen(typed); ++i)
            QTest::keyClick(&box, Qt::Key_Backspace);
        QApplication::processEvents();
        EXPECT_EQ(box.viewport()->grab().toImage(), before) << typed;
    }
    EXPECT_EQ(box.Text(), tags);
}

// A piece of the text reaches at least as far as asked, however many parts of a long line it
// runs across (the colouring reads a page so, and would stop short of what it must see).
TEST_F(LongLineTest, APieceOfTheTextReachesAsFarAsAskedAcrossTheParts) {
    const QString line = "<p>\r\n" + base64Line(30000) + "\r\n</p>";
    box.setText(line);
    ASSERT_TRUE(box.splitsLongLines());
    const struct {
        int pos, atLeast;
    } cases[] = {{0, 5123}, {5, 5123}, {7, 1}, {1500, 1024}, {2000, 20000}, {7, 30000}, {29000, 5000}, {0, 40000}};
    for (const auto &c : cases) {
        int start = -1;
        const QString piece = box.textPiece(c.pos, c.atLeast, &start);
        const int wanted = qMin(int(line.size()), c.pos + c.atLeast);
        EXPECT_LE(start, c.pos) << c.pos << " " << c.atLeast;
        EXPECT_GE(start + piece.size(), wanted) << c.pos << " " << c.atLeast;
        EXPECT_TRUE(piece == line.mid(start, piece.size())) << c.pos << " " << c.atLeast;
    }
}

TEST_F(LongLineTest, OrdinaryPagesAreNotSplit) {
    box.setText(head + base64Line(19000) + tail);
    EXPECT_FALSE(box.splitsLongLines());
    EXPECT_EQ(box.document()->blockCount(), 4);
    box.setText(page);
    EXPECT_TRUE(box.splitsLongLines());
    box.setText("short");
    EXPECT_FALSE(box.splitsLongLines());
}
}  // namespace
