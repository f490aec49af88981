#include <QString>
#include <gtest/gtest.h>

#include <vector>

#include "platform/LongLineParts.h"

// Where the editor parts a long line, how a large page is handed over a piece at a time, and the
// arithmetic between the page's positions and lines and the document's blocks.
namespace {
QString letters(int length) {
    QString s(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        s[i] = QLatin1Char(char('a' + i % 26));
    return s;
}

// The lines of a text as the document would hold them (any of CR, LF, CR LF ends one), each
// cut into its parts where the cuts say.
std::vector<QString> blocksOf(const QString &text, const LongLineParts::Cuts &cuts) {
    std::vector<QString> blocks(1);
    size_t cut = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (cut < cuts.at.size() && cuts.at[cut] == i) {
            blocks.emplace_back();
            ++cut;
        }
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            blocks.emplace_back();
        } else {
            blocks.back() += text[i];
        }
    }
    return blocks;
}

TEST(LongLineParts, OnlyLinesLongerThanTheLimitArePartedAndEachPartIsShort) {
    const QString pair = QString::fromUtf8("\xF0\x9F\x90\xA9");  // U+1F429, two units
    const struct {
        const char *name;
        QString text;
        bool parted;
    } cases[] = {
        {"short lines", "a\r\nb\nc\rd", false},
        {"a line at the limit", letters(LongLineParts::kLongLine) + "\r\nx", false},
        {"a line over it", letters(LongLineParts::kLongLine + 1), true},
        {"after a line ending in CR", "x\r" + letters(50000) + "\ny", true},
        {"a line of tags", QString("<td class=\"c\">x</td> ").repeated(3000), true},
        {"surrogate pairs", ("ab" + pair).repeated(12000), true},
        // Five units a round, so that a part's full length falls inside a pair now and then.
        {"surrogate pairs at every offset", ("abc" + pair).repeated(10000), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const LongLineParts::Cuts cuts = LongLineParts::cutsIn(c.text);
        EXPECT_EQ(!cuts.at.empty(), c.parted);
        ASSERT_EQ(cuts.at.size(), cuts.blocks.size());
        const std::vector<QString> blocks = blocksOf(c.text, cuts);
        for (size_t i = 0; i < cuts.at.size(); ++i) {
            const qsizetype at = cuts.at[i];
            EXPECT_TRUE(i == 0 || cuts.at[i - 1] < at);
            EXPECT_FALSE(c.text[at - 1].isHighSurrogate() && c.text[at].isLowSurrogate()) << at;
            EXPECT_NE(c.text[at], '\r');
            EXPECT_NE(c.text[at], '\n');
            EXPECT_NE(c.text[at - 1], '\n');
            // The block it closes is the one that ends right there.
            const int block = cuts.blocks[i];
            ASSERT_LT(size_t(block) + 1, blocks.size());
            EXPECT_TRUE(c.text.mid(0, at).endsWith(blocks[size_t(block)])) << at;
        }
        for (size_t b = 0; c.parted && b < blocks.size(); ++b)
            EXPECT_LE(blocks[b].size(), LongLineParts::kPiece + 1) << b;
    }
    // A line with spaces parts after one.
    const QString tags = QString("<td class=\"c\">x</td> ").repeated(3000);
    for (const qsizetype at : LongLineParts::cutsIn(tags).at)
        EXPECT_EQ(tags[at - 1], ' ') << at;
}

// A page loaded in pieces: each piece ends after a line feed or where a part begins, never
// between a CR and its LF, and together they are the page. On a page of long lines a piece
// mostly ends where a part begins; on one of short lines always after a line feed.
TEST(LongLineParts, LoadPiecesNeverCutACrLfInTwo) {
    for (const bool longLines : {true, false}) {
        SCOPED_TRACE(longLines ? "long lines among short ones" : "short lines only");
        QString page;
        for (int i = 0; page.size() < 3 * LongLineParts::kLoadPiece; ++i)
            page += longLines && i % 40 == 3 ? letters(70001) + "\r\n" : QString("<p>line %1</p>\r\n").arg(i);
        const LongLineParts::Cuts cuts = LongLineParts::cutsIn(page);
        qsizetype pieces = 0;
        for (qsizetype from = 0, to; from < page.size(); from = to, ++pieces) {
            to = LongLineParts::loadPieceEnd(page, from, cuts.at);
            ASSERT_GT(to, from);
            EXPECT_TRUE(to == page.size() || page[to - 1] == '\n' ||
                        std::binary_search(cuts.at.begin(), cuts.at.end(), to)) << to;
        }
        EXPECT_GE(pieces, 3);
    }
    EXPECT_EQ(LongLineParts::loadPieceEnd("short\r\n", 0, {}), 7);
}

// Taken from its end, a page goes a piece at a time, each piece gone from the text once taken
// (the text holding at most twice what is left); stopped, the rest of the text is what was not
// taken.
TEST(LongLineParts, APageTakenFromItsEndComesWholeAndGivesBackWhatItTook) {
    QString page;
    for (int i = 0; page.size() < 3 * LongLineParts::kLoadPiece + 1000; ++i)
        page += QString("<p>line %1</p>\r\n").arg(i);
    for (const int stopAfter : {1, 2, 100}) {
        SCOPED_TRACE(stopAfter);
        QString text = page;
        QString joined;
        int taken = 0;
        const qsizetype left = LongLineParts::takeFromEnd(text, [&](const QString &piece, bool more) {
            EXPECT_TRUE(page.left(page.size() - joined.size()).endsWith(piece));
            EXPECT_EQ(more, page.size() - joined.size() > piece.size());
            EXPECT_FALSE(piece.startsWith('\n'));  // never the LF of a CR LF
            if (taken > 0)
                EXPECT_LE(text.capacity(), 2 * text.size());
            joined.prepend(piece);
            return ++taken < stopAfter;
        });
        EXPECT_EQ(left, text.size());
        EXPECT_EQ(text + joined, page);
        EXPECT_EQ(taken, stopAfter == 100 ? 4 : stopAfter);
        EXPECT_EQ(left == 0, stopAfter == 100);
        EXPECT_LE(text.capacity(), 2 * text.size());
    }
    QString empty;
    EXPECT_EQ(LongLineParts::takeFromEnd(empty, [](const QString &, bool) { return true; }), 0);
}

// A page of three lines, the second held in four parts: blocks 1, 2 and 3 end with added breaks.
// Page positions: line 0 "ab" at 0..1 and its break at 2..3; line 1 "cdefghij" at 4..11 in
// blocks 1 ("cd"), 2 ("ef"), 3 ("gh"), 4 ("ij"), its break at 12..13; line 2 "k" at 14.
// Document positions: blocks start at 0, 3, 6, 9, 12 and 15.
TEST(LongLineParts, PagePositionsAndLinesSkipTheAddedBreaks) {
    LongLineParts parts;
    parts.take({1, 2, 3});
    const int docStarts[] = {0, 3, 6, 9, 12, 15};
    auto docStartOf = [&](int block) { return docStarts[block]; };
    const struct {
        int block, line, lineStart, pageStart, span;
        bool added;
    } blocks[] = {
        {0, 0, 0, 0, 4, false}, {1, 1, 1, 4, 2, true}, {2, 1, 1, 6, 2, true},
        {3, 1, 1, 8, 2, true},  {4, 1, 1, 10, 4, false}, {5, 2, 5, 14, 4, false},
    };
    for (const auto &b : blocks) {
        SCOPED_TRACE(b.block);
        EXPECT_EQ(parts.lineOf(b.block), b.line);
        EXPECT_EQ(parts.lineStartBlock(b.block), b.lineStart);
        EXPECT_EQ(parts.pagePosition(docStarts[b.block], b.block), b.pageStart);
        EXPECT_EQ(parts.closesWithAdded(b.block), b.added);
        EXPECT_EQ(parts.pageSpan(3, b.block), b.span);
        EXPECT_EQ(parts.blockOfPagePosition(b.pageStart, 6, docStartOf), b.block);
        EXPECT_EQ(parts.blockOfPagePosition(b.pageStart + 1, 6, docStartOf), b.block);
    }
    EXPECT_EQ(parts.pageLength(16, 6), 15);  // "ab\r\ncdefghij\r\nk"
    EXPECT_EQ(parts.blockOfPagePosition(3, 6, docStartOf), 0);  // between the CR and the LF

    // The separators closing blocks 0.. in order: only the ones at 1, 2 and 3 were added.
    LongLineParts::Breaks walk = parts.breaksFrom(0);
    std::vector<bool> added;
    for (int i = 0; i < 5; ++i)
        added.push_back(walk.nextIsAdded());
    EXPECT_EQ(added, (std::vector<bool>{false, true, true, true, false}));
    walk = parts.breaksFrom(3);
    EXPECT_TRUE(walk.nextIsAdded());
    EXPECT_FALSE(walk.nextIsAdded());
}

// An edit that replaces blocks [f, oldLast) with [f, l) keeps the breaks before them, takes
// the new ones and moves the ones after.
TEST(LongLineParts, AnEditMovesTheBreaksAfterItAndTakesTheNewOnes) {
    const struct {
        const char *name;
        int f, oldLast, l;
        std::vector<int> fresh, expected;
    } cases[] = {
        {"a line break typed in block 3", 3, 3, 4, {}, {1, 2, 4, 9, 10}},
        {"blocks 2 to 4 joined", 2, 4, 2, {}, {1, 6, 7}},
        {"a long line pasted into block 5", 5, 5, 8, {5, 6, 7}, {1, 2, 3, 5, 6, 7, 11, 12}},
        {"everything replaced", 0, 10, 0, {}, {}},
    };
    for (const auto &c : cases) {
        LongLineParts parts;
        parts.take({1, 2, 3, 8, 9});
        parts.replace(c.f, c.oldLast, c.l, c.fresh);
        std::vector<int> got;
        for (int b = 0; b < 20; ++b)
            if (parts.closesWithAdded(b))
                got.push_back(b);
        EXPECT_EQ(got, c.expected) << c.name;
        EXPECT_EQ(parts.count(), int(c.expected.size())) << c.name;
    }
    // The breaks a load put in so far.
    LongLineParts parts;
    const LongLineParts::Cuts cuts{{100, 200, 300}, {4, 5, 6}};
    parts.takeLoaded(cuts, 200);
    EXPECT_EQ(parts.count(), 1);
    EXPECT_TRUE(parts.closesWithAdded(4));
    parts.takeLoaded(cuts, 301);
    EXPECT_EQ(parts.count(), 3);
}
}  // namespace
