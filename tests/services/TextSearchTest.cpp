/*
 * Checks the text search helpers against fixed cases and against brute-force scans. findOccurrence
 * gets edge cases, then thousands of random texts whose expected answers come from simple loops
 * over every start position. foldedForSearch is checked for folding beyond ASCII while keeping the
 * length. findHit and findAllHits run over tables of cases, each on the text that searchedForm
 * prepares under the case's matchCase flag.
 */
#include <QString>
#include <random>
#include <gtest/gtest.h>

#include "services/TextSearch.h"
#include "support/QStringPrinting.h"

namespace {

TEST(FindOccurrence, FindsAtTheEdgesAndNeverOutsideTheText) {
    EXPECT_EQ(findOccurrence(u"abcabc", u"abc", 0, true), 0);
    // From 4 only two units remain, too few for a three-unit pattern.
    EXPECT_EQ(findOccurrence(u"abcabc", u"abc", 4, true), -1);
    // A backwards start past the end is clamped to the last possible start, 6 - 3 = 3.
    EXPECT_EQ(findOccurrence(u"abcabc", u"abc", 100, false), 3);
    EXPECT_EQ(findOccurrence(u"abcabc", u"abc", 2, false), 0);
    EXPECT_EQ(findOccurrence(u"abcabc", u"abc", -1, false), -1);
    // An empty pattern matches nowhere, not at every position.
    EXPECT_EQ(findOccurrence(u"abc", u"", 0, true), -1);
    // A lone CR inside CR LF would end between the two units, so it is refused.
    EXPECT_EQ(findOccurrence(u"a\r\n", u"\r", 0, true), -1);
    EXPECT_EQ(findOccurrence(u"a\r\n", u"a\r\n", 0, true), 0);
}
TEST(FindOccurrence, AgreesWithAPlainScan) {
    // Units that share their low byte ('a' and U+0161) must not confuse the skips.
    const QString alphabet = QStringLiteral("ab\u0161A ");
    // A fixed seed makes each failing round reproducible.
    std::mt19937 random(7);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int round = 0; round < 2000; ++round) {
        QString text, find;
        for (int i = pick(40); i > 0; --i)
            text += alphabet[pick(alphabet.size())];
        for (int i = 1 + pick(5); i > 0; --i)
            find += alphabet[pick(3)];
        // The start ranges from -2 to two past the end, so out-of-range starts are tested too.
        const int from = pick(int(text.size()) + 5) - 2;
        const int n = int(text.size()), m = int(find.size());
        int forwards = -1, backwards = -1;
        // The alphabet has no CR, so these reference scans need no line-break rule.
        for (int k = qMax(0, from); k <= n - m && forwards < 0; ++k)
            if (QStringView(text).mid(k, m) == find)
                forwards = k;
        // Backwards, a match may begin exactly at `from`, so the scan starts there, clamped so the
        // pattern still fits.
        for (int k = qMin(from, n - m); k >= 0 && backwards < 0; --k)
            if (QStringView(text).mid(k, m) == find)
                backwards = k;
        ASSERT_EQ(findOccurrence(text, find, from, true), forwards) << text.toStdString() << " / " << find.toStdString();
        ASSERT_EQ(findOccurrence(text, find, from, false), backwards) << text.toStdString() << " / " << find.toStdString();
    }
}

// The occurrence a plain scan finds, under the same rule for line breaks.
int plainScan(const QString &text, const QString &find, int from, bool forwards) {
    const int n = int(text.size()), m = int(find.size());
    // True when `at` falls between a CR and the LF after it.
    const auto splits = [&](int at) { return at > 0 && at < n && text[at - 1] == '\r' && text[at] == '\n'; };
    // A match counts only if neither its start nor its end splits a CR LF pair.
    const auto whole = [&](int k) { return QStringView(text).mid(k, m) == find && !splits(k) && !splits(k + m); };
    if (forwards) {
        for (int k = qMax(0, from); k <= n - m; ++k)
            if (whole(k))
                return k;
    } else {
        for (int k = qMin(from, n - m); k >= 0; --k)
            if (whole(k))
                return k;
    }
    return -1;
}

TEST(FindOccurrence, TextsThatDefeatTheSkipsStillGiveTheRightOccurrence) {
    // Long patterns nearly made of the text, and many occurrences refused at line breaks: the
    // search changes its method part way through and must agree with a plain scan throughout.
    std::mt19937 random(11);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    // One alphabet is almost all one letter, one is mostly CR LF pairs to force refusals, and one
    // has two letters.
    const QString alphabets[] = {QStringLiteral("aaaaaaab"), QStringLiteral("\r\n\r\na"), QStringLiteral("ab")};
    for (int round = 0; round < 300; ++round) {
        const QString &alphabet = alphabets[round % 3];
        QString text, find;
        for (int i = 200 + pick(1500); i > 0; --i)
            text += alphabet[pick(int(alphabet.size()))];
        const int m = 1 + pick(120);
        const int at = pick(qMax(1, int(text.size()) - m));
        // Odd rounds cut the pattern from the text, so at least one occurrence exists before any
        // break-rule refusal.
        find = round % 2 ? text.mid(at, m) : QString(m, 'a');
        // Every fifth round puts a 'b' in the middle, which often leaves no occurrence at all.
        if (round % 5 == 0 && find.size() > 2)
            find[find.size() / 2] = 'b';
        const int from = pick(int(text.size()) + 4) - 2;
        ASSERT_EQ(findOccurrence(text, find, from, true), plainScan(text, find, from, true)) << round;
        ASSERT_EQ(findOccurrence(text, find, from, false), plainScan(text, find, from, false)) << round;
    }
}

TEST(FindOccurrence, ALongPatternOverARepeatedTextIsFoundAtItsEnd) {
    const QString text = QString(5000, 'a') + 'b';
    const QString find = QString(1000, 'a') + 'b';
    // The only occurrence ends at the 'b': 5001 - 1001 = 4000.
    EXPECT_EQ(findOccurrence(text, find, 0, true), 4000);
    EXPECT_EQ(findOccurrence(text, find, 5000, false), 4000);
    const QString middle = QString(500, 'a') + 'b' + QString(500, 'a');
    // The text has no 'b', so the middle of the pattern can never match.
    EXPECT_EQ(findOccurrence(QString(5000, 'a'), middle, 0, true), -1);
    EXPECT_EQ(findOccurrence(QString(5000, 'a'), middle, 5000, false), -1);
}

TEST(FoldedForSearch, KeepsTheLengthAndFoldsBeyondAscii) {
    EXPECT_EQ(foldedForSearch(u"AbC \u00c4\u00d6 \u03a3"), QStringLiteral("abc \u00e4\u00f6 \u03c3"));
    // Folding one unit at a time never changes the length, so positions stay the page's.
    const QString mixed = QStringLiteral("Stra\u00dfe \u0130 \U0001F600");
    EXPECT_EQ(foldedForSearch(mixed).size(), mixed.size());
}

// One search from `position` in `text`, with its options.
struct HitCase {
    const char *what;
    const char *text;
    const char *find;
    qint32 position;
    FindOptions options;
    // Start of the expected occurrence, or -1 for none.
    qint32 hit;
};
// Backwards, an occurrence must end at or before the position: from 11, "ab" at 9 ends at 11 and
// is found; from 10 it ends past 10, and "AB" at 6 fails the case match, so 3 is found.
const HitCase kHitCases[] = {
    {"forwards from the position itself", "Ab ab AB ab", "ab", 3, {true, true, false}, 3},
    {"a repeated search moves on by one", "Ab ab AB ab", "ab", 3, {true, true, true}, 9},
    {"case ignored", "Ab ab AB ab", "AB", 1, {true, false, false}, 3},
    {"case matched", "Ab ab AB ab", "AB", 0, {true, true, false}, 6},
    {"backwards finds one that ends at the position", "Ab ab AB ab", "ab", 11, {false, true, false}, 9},
    {"backwards skips one that ends past the position", "Ab ab AB ab", "ab", 10, {false, true, false}, 3},
    {"backwards, repeated", "Ab ab AB ab", "ab", 9, {false, false, true}, 6},
    {"backwards from the start finds nothing", "Ab ab AB ab", "ab", 1, {false, false, false}, -1},
    {"a position past the end is the end", "abc", "b", 100, {false, true, false}, 1},
    {"nothing to find", "abc", "", 0, {true, false, false}, -1},
    {"never inside a line break", "a\r\nb", "\nb", 0, {true, false, false}, -1},
};

TEST(FindHit, OneSearchInEitherDirection) {
    for (const HitCase &c : kHitCases) {
        const QString text = QString::fromUtf8(c.text);
        // The text is prepared under the same case setting that findHit then searches with.
        EXPECT_EQ(findHit(searchedForm(text, c.options.matchCase), QString::fromUtf8(c.find), c.position, c.options), c.hit)
            << c.what;
    }
}

struct AllHitsCase {
    const char *what;
    const char *text;
    const char *find;
    qint32 position;
    FindOptions options;
    QList<qint32> hits;
};
// For "aaaaa" and "aa" backwards from 5, the hits are taken at 3 and then 1, and they are listed
// ascending as {1, 3}.
const AllHitsCase kAllHitsCases[] = {
    {"forwards from the caret on", "a-a-a-a", "a", 2, {true, false, false}, {2, 4, 6}},
    {"occurrences never overlap", "aaaaa", "aa", 0, {true, false, false}, {0, 2}},
    {"backwards, ascending all the same", "aaaaa", "aa", 5, {false, false, false}, {1, 3}},
    {"case ignored", "X x X", "x", 0, {true, false, false}, {0, 2, 4}},
    {"case matched", "X x X", "x", 0, {true, true, false}, {2}},
    {"none", "abc", "z", 0, {true, false, false}, {}},
};

TEST(FindAllHits, EveryOccurrenceAReplaceAllReplaces) {
    for (const AllHitsCase &c : kAllHitsCases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(findAllHits(searchedForm(text, c.options.matchCase), QString::fromUtf8(c.find), c.position, c.options), c.hits)
            << c.what;
    }
}

}  // namespace
