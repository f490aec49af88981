#include <QDialog>
#include <QLineEdit>
#include <QRect>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

#include "platform/WindowPlacement.h"
#include "support/EventsSettled.h"

namespace {

const QRect kArea(0, 0, 1000, 700);

TEST(WindowPlacement, AWindowBesideAnotherKeepsClearOfItAndOnTheScreen) {
    const struct {
        const char *name;
        QRect owner;
        QSize size;
        QRect expected;
    } cases[] = {
        {"room on the right", {100, 50, 300, 200}, {400, 300}, {400, 50, 400, 300}},
        {"room on the left only", {600, 50, 300, 200}, {400, 300}, {200, 50, 400, 300}},
        {"narrowed to the wider side", {300, 50, 300, 200}, {500, 300}, {600, 50, 400, 300}},
        {"too narrow beside: over the owner at the right", {150, 50, 700, 200}, {500, 300}, {500, 50, 500, 300}},
        {"kept above the bottom", {100, 600, 300, 90}, {400, 300}, {400, 400, 400, 300}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(frameBeside(c.owner, c.size, kArea, 320), c.expected) << c.name;
}

TEST(WindowPlacement, ARestoredWindowLiesWithinTheAreaOrIsMaximized) {
    const QMargins frame(4, 24, 4, 4);
    const struct {
        const char *name;
        QRect stored;  // the frame
        QRect expected;
        bool maximized;
    } cases[] = {
        {"fits where it was", {10, 20, 500, 400}, {10, 20, 500, 400}, false},
        {"title bar above the top", {10, -30, 500, 400}, {10, 0, 500, 400}, false},
        {"beyond the right and bottom", {800, 600, 500, 400}, {500, 300, 500, 400}, false},
        {"inside as large as the area: the frame shrinks to it", {-4, -24, 1008, 728}, kArea, false},
        {"inside taller than the area", {0, 0, 900, 760}, kArea, true},
        {"half as large again", {0, 0, 1500, 1050}, kArea, true},
    };
    for (const auto &c : cases) {
        const RestoredPlace place = restoredPlace(c.stored, frame, kArea);
        EXPECT_EQ(place.frame, c.expected) << c.name;
        EXPECT_EQ(place.maximized, c.maximized) << c.name;
    }
}

TEST(WindowPlacement, AFrameBeyondTheAreaIsMovedAndShrunkIntoIt) {
    const QMargins frame(1, 20, 1, 5);
    const struct {
        const char *name;
        QRect frame;
        QSize least;  // the inside's smallest size
        QRect expected;
    } cases[] = {
        {"within the area: kept", {10, 20, 500, 400}, {}, {10, 20, 500, 400}},
        {"title bar above the top", {-1, -20, 1002, 725}, {}, kArea},
        {"inside at the corner, frame beyond", {-1, -20, 500, 400}, {}, {0, 0, 500, 400}},
        {"below the bottom after growing", {100, 325, 700, 500}, {}, {100, 200, 700, 500}},
        {"taller than the area", {100, 50, 700, 900}, {}, {100, 0, 700, 700}},
        {"its least size taller than the area: the title bar on the screen", {100, 50, 700, 900}, {698, 800}, {100, 0, 700, 825}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(frameFittedInto(c.frame, frame, c.least, kArea), c.expected) << c.name;
}

// A window manager draws a window's frame after the window shows and may move the window more
// than once as it places it; each move that leaves the frame beyond the work area is undone, until
// the user takes the window over with a key or a button, or the window manager keeps moving it
// away. Here the window manager's moves are made by hand on a dialog as the program watches it.
class KeptOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(box);
        dialog.resize(300, 200);
        keepFrameOnScreen(&dialog);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        area = dialog.screen()->availableGeometry();
    }
    QRect frame() const { return dialog.frameGeometry(); }
    bool onScreen() const { return area.contains(frame()); }
    // The window manager puts the frame's corner `by` beyond the work area's bottom right corner;
    // whether the window is back with its whole frame in the work area once the events have run.
    bool movedAwayComesBack(int by = 40) {
        dialog.move(area.bottomRight() - QPoint(frame().width(), frame().height()) + QPoint(by, by));
        EXPECT_TRUE(eventsSettled());
        return onScreen();
    }

    QDialog dialog;
    QLineEdit *box = new QLineEdit(&dialog);
    QRect area;
};

TEST_F(KeptOnScreen, EachMoveOfTheWindowManagerThatLeavesTheFrameOffTheScreenIsUndone) {
    for (const int move : {1, 2, 3})
        EXPECT_TRUE(movedAwayComesBack()) << "move " << move << ": frame " << frame().x() << "," << frame().y();
    // A move that keeps the frame on the screen is the window manager's own choice.
    dialog.move(area.topLeft() + QPoint(30, 20));
    ASSERT_TRUE(eventsSettled());
    EXPECT_EQ(frame().topLeft(), area.topLeft() + QPoint(30, 20));
}

// A window manager that moves the window away again and again does not get into an endless fight:
// after a few moves undone, the window is left where it was put.
TEST_F(KeptOnScreen, AWindowManagerThatKeepsMovingTheWindowAwayIsNotFollowedForEver) {
    ASSERT_TRUE(movedAwayComesBack());
    int undone = 1;
    for (int move = 0; move < 100 && movedAwayComesBack(); ++move)
        ++undone;
    EXPECT_GT(undone, 2);
    EXPECT_LT(undone, 100) << "every move undone";
    EXPECT_FALSE(onScreen());
}

// After the user's first key or button press in the window, the window stays wherever it is moved;
// hidden and shown again, it is kept on the screen afresh.
TEST_F(KeptOnScreen, TheUserTakesTheWindowOverWithAKeyOrAButtonUntilItShowsAgain) {
    const std::function<void()> presses[] = {
        [this] { QTest::keyClick(box, Qt::Key_A); },
        [this] { QTest::mouseClick(box, Qt::LeftButton); },
    };
    for (const auto &press : presses) {
        dialog.hide();
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        ASSERT_TRUE(movedAwayComesBack());
        press();
        EXPECT_FALSE(movedAwayComesBack());
    }
}

}  // namespace
