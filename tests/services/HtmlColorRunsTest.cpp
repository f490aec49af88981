#include <gtest/gtest.h>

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
}  // namespace
