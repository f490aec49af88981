#include <QRect>
#include <gtest/gtest.h>

#include "platform/WindowPlacement.h"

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

}  // namespace
