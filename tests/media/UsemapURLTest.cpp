/*
 * Drives the image-map area dialog UsemapURL against a shared map state holding one circle shape,
 * and checks what its OK, Cancel and two browse buttons do. Each test builds the dialog over the
 * lines list, which receives any area line written, then reads the map state to see whether the
 * shape was ended.
 */
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include "media/MapState.h"
#include "media/UsemapURL.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {

class UsemapURLTest : public ::testing::Test {
protected:
    // Leaves the map state as though a circle had been clicked out: the first point gives the pair
    // 120,80 and the second point's first value gives 35, written together as COORDS "120,80 35".
    void SetUp() override {
        resetMapStateForTest();
        MapState &s = mapState();
        s.MapShapeCode = 1;
        s.MapShape = "\"Circle\"";
        s.MapPoints[0] = {120, 80};
        s.MapPoints[1] = {35, 0};
    }
    TestDocument doc{page("|"), "/site/index.html"};
    ScriptedPrompts prompts;
    ScriptedDialogs dialogs;
    QStringList lines;
};

TEST_F(UsemapURLTest, OkWritesTheAreaLineAndEndsTheShape) {
    for (bool upper : {true, false}) {
        settings().TagCaseUpper = upper ? 1 : 0;
        // SetUp runs again in each pass because an accepted OK clears the points, as the later
        // MapPoints[0][0] check for 0 shows.
        SetUp();
        UsemapURL d(&lines);
        d.findChild<QComboBox *>("Combo1")->setEditText("Contact.htm");
        d.findChild<QComboBox *>("Combo2")->setEditText("_blank");
        EXPECT_TRUE(clickAccepts(d, "Command1"));
    }
    // One line per pass, upper case first. The shape keeps the case it has in MapShape only in the
    // upper-case pass, while the HREF and TARGET values stay as typed in both.
    EXPECT_EQ(lines, QStringList({"<AREA SHAPE=\"Circle\" COORDS=\"120,80 35\" HREF=\"Contact.htm\" TARGET=\"_blank\">\r\n",
                                  "<area shape=\"circle\" coords=\"120,80 35\" href=\"Contact.htm\" target=\"_blank\">\r\n"}));
    EXPECT_EQ(mapState().MapClickState, 1);
    EXPECT_EQ(mapState().MapPoints[0][0], 0);
}

TEST_F(UsemapURLTest, AnEmptyUrlIsRefused) {
    UsemapURL d(&lines);
    EXPECT_FALSE(clickAccepts(d, "Command1"));
    EXPECT_EQ(prompts.shown, QStringList({"Enter URL to link image area to."}));
    EXPECT_TRUE(lines.isEmpty());
}

TEST_F(UsemapURLTest, CancelWritesNothingButEndsTheShape) {
    // Starts at 5 so the check for 1 shows that Cancel resets it. Unlike after OK, the points stay
    // as SetUp left them.
    mapState().MapClickState = 5;
    UsemapURL d(&lines);
    d.findChild<QComboBox *>("Combo1")->setEditText("x.htm");
    d.findChild<QPushButton *>("Command2")->click();
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(mapState().MapClickState, 1);
    EXPECT_EQ(mapState().MapPoints[0][0], 120);
}

TEST_F(UsemapURLTest, BrowsesFillTheUrlAndCancelledOnesKeepIt) {
    UsemapURL d(&lines);
    auto *url = d.findChild<QComboBox *>("Combo1");
    EXPECT_EQ(url->itemText(0), "http://");
    EXPECT_EQ(url->currentText(), "");
    // Only one answer is queued, so the second Command4 click and the Command3 click find none and
    // count as cancelled. The answer under /site becomes pages/a.htm, relative to the document's
    // folder.
    dialogs.openAnswers << QStringList{"/site/pages/a.htm"};
    d.findChild<QToolButton *>("Command4")->click();
    EXPECT_EQ(url->currentText(), "pages/a.htm");
    d.findChild<QToolButton *>("Command4")->click();
    EXPECT_EQ(url->currentText(), "pages/a.htm");
    d.findChild<QToolButton *>("Command3")->click();
    EXPECT_EQ(url->currentText(), "pages/a.htm");
}

}  // namespace
