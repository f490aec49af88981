#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "services/HtmlColorRuns.h"
#include "services/Settings.h"

namespace {
class HtmlColorRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsForTest();
        SettingVariables &s = settings();
        s.CommentColorTagsOn = s.TableColorTagsOn = s.ASPColorTagsOn = s.QuoteColorTagsOn = 1;
    }
    void TearDown() override { resetSettingsForTest(); }
};

TEST_F(HtmlColorRunsTest, CommentStartsThatNeverCloseStayBlackAndTheTagsAfterThemAreColoured) {
    QString text;
    for (int i = 0; i < 1000; ++i)
        text += "<!--";
    text += "<b>";
    const QList<ColorRun> runs = htmlColorRuns(text, {1, 2, 3, 4, 5});
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0], (ColorRun{4000, 3, 1, false}));
    // A comment that closes after many unclosed starts takes them all in.
    const QList<ColorRun> closed = htmlColorRuns(text + "-->", {1, 2, 3, 4, 5});
    ASSERT_EQ(closed.size(), 1);
    EXPECT_EQ(closed[0], (ColorRun{0, 4006, 2, false}));
}

TEST_F(HtmlColorRunsTest, ALongScanAsksWhetherToStopAndStopsWhenTold) {
    const QString text = QString("<b>x</b>").repeated(100000);
    const int all = int(htmlColorRuns(text, {1, 2, 3, 4, 5}).size());
    int asked = 0;
    EXPECT_EQ(htmlColorRuns(text, {1, 2, 3, 4, 5}, [&] { return ++asked, false; }).size(), all);
    EXPECT_GT(asked, 5);
    const QList<ColorRun> stopped = htmlColorRuns(text, {1, 2, 3, 4, 5}, [] { return true; });
    EXPECT_LT(stopped.size(), all / 10);
}

TEST_F(HtmlColorRunsTest, RunsHandedOverInBatchesAreTheWholeListInOrderAndStopWhenRefused) {
    const QString text = QString("<TD CLASS=\"a\">x</TD><!-- c --><% =n %>").repeated(5000);
    const QList<ColorRun> whole = htmlColorRuns(text, {1, 2, 3, 4, 5});
    QList<ColorRun> joined;
    int batches = 0;
    htmlColorRuns(text, {1, 2, 3, 4, 5}, {}, [&](const QList<ColorRun> &runs) {
        EXPECT_LE(runs.size(), 1000);
        joined += runs;
        return ++batches, true;
    }, 1000);
    EXPECT_EQ(joined, whole);
    EXPECT_GT(batches, 5);

    int refused = 0;
    htmlColorRuns(text, {1, 2, 3, 4, 5}, {}, [&](const QList<ColorRun> &) { return ++refused, false; }, 1000);
    EXPECT_EQ(refused, 1);
}
// A text read a piece at a time (as an editor's page is) gives the runs of the whole text, where
// tags, quotes, comments and server blocks run across the pieces' edges, a comment is longer
// than a piece, and the text ends inside a quote, a comment or a tag.
TEST_F(HtmlColorRunsTest, APageReadInPiecesGivesTheRunsOfTheWholePage) {
    const char *const parts[] = {"<TD CLASS=\"c\">", "cell text ", "\r\n", "<!-- note -->", "<% =n %>", "<a href=\"x>y\">",
                                 "<table\r\nborder=1>", "\"", ">", "<", "<!--", "-->", "%>", "<tr>", "plain words "};
    QRandomGenerator random(7);
    QString text;
    while (text.size() < (700 << 10)) {
        if (random.bounded(2000) == 0)  // now and then a comment longer than a piece
            text += "<!--" + QString("x\r\n").repeated(100000) + "-->";
        text += parts[random.bounded(int(std::size(parts)))];
    }
    const auto piecesOf = [](const QString &whole) -> TextPieces {
        return [whole](int pos, int atLeast, int *start) {
            // Whole lines from the one holding pos on, at least atLeast characters from pos on.
            *start = pos <= 0 ? 0 : int(whole.lastIndexOf('\n', pos - 1)) + 1;
            if (pos >= whole.size())
                return QString();
            const qsizetype lineEnd = whole.indexOf('\n', pos + atLeast);
            return whole.mid(*start, lineEnd < 0 ? -1 : lineEnd + 1 - *start);
        };
    };
    for (const QString &ending : {QString(), QString("<b class=\"open"), QString("<!-- open"), QString("<% open")}) {
        const QString page = text + ending;
        QList<ColorRun> joined;
        htmlColorRuns(piecesOf(page), int(page.size()), {1, 2, 3, 4, 5}, {}, [&](const QList<ColorRun> &runs) {
            joined += runs;
            return true;
        }, 1000);
        EXPECT_EQ(joined, htmlColorRuns(page, {1, 2, 3, 4, 5})) << ending.toStdString();
    }
    // Pieces asked for a character or two at a time: a comment's end is still found whole.
    const QString start = text.left(3000) + "<!-- a\r\ncomment -->";
    for (const int window : {1, 2, 3}) {
        const TextPieces pieces = [&](int pos, int atLeast, int *at) {
            *at = pos;
            return start.mid(pos, atLeast);
        };
        QList<ColorRun> joined;
        htmlColorRuns(pieces, int(start.size()), {1, 2, 3, 4, 5}, {}, [&](const QList<ColorRun> &runs) {
            joined += runs;
            return true;
        }, 1000, window);
        EXPECT_EQ(joined, htmlColorRuns(start, {1, 2, 3, 4, 5})) << window;
    }
}
}  // namespace
