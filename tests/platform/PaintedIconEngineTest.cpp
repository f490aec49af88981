/*
 * Checks the icons paintedIcon builds from a painting function and the ones toolbarIcon gives. The
 * function runs only when a pixmap is asked for, once for each new size, and never again for a
 * size already painted. The same icon also gives high-resolution pixmaps and greyed ones for the
 * disabled state. Each known toolbar key paints some ink, and an unknown key gives a null icon.
 */
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "platform/ToolbarIcons.h"

namespace {
// A painter that fills the middle of the 32-unit square and counts its calls.
QIcon countingIcon(int &calls) {
    // The lambda holds calls by reference, so the counter must outlive every pixmap request on the
    // icon.
    return paintedIcon([&calls](QPainter &p) {
        ++calls;
        p.fillRect(QRectF(8, 8, 16, 16), QColor(200, 0, 0));
    });
}

TEST(PaintedIconEngine, PaintsOnlyWhenAskedAtTheSizeAskedOnceEach) {
    int calls = 0;
    const QIcon icon = countingIcon(calls);
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(calls, 0);  // making the icon paints nothing

    for (const int side : {16, 24, 32, 64}) {
        const QImage image = icon.pixmap(side, side).toImage();
        ASSERT_EQ(image.size(), QSize(side, side)) << side;
        // The 32-unit square is scaled to the side, so at 16 the fill covers 4 to 12 and the
        // middle pixel 8,8 is red.
        EXPECT_EQ(image.pixelColor(side / 2, side / 2), QColor(200, 0, 0)) << side;
        EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0) << side;  // the corners stay clear
    }
    EXPECT_EQ(calls, 4);
    icon.pixmap(24, 24);
    EXPECT_EQ(calls, 4);  // kept, not painted again
}

TEST(PaintedIconEngine, HighResolutionAndGreyedPixmaps) {
    int calls = 0;
    const QIcon icon = countingIcon(calls);
    // At a device pixel ratio of 2, a 16 by 16 request gives 32 by 32 device pixels.
    const QPixmap sharp = icon.pixmap(QSize(16, 16), 2.0);
    EXPECT_EQ(sharp.size(), QSize(32, 32));
    EXPECT_DOUBLE_EQ(sharp.devicePixelRatio(), 2.0);

    const QColor normal = icon.pixmap(32, 32).toImage().pixelColor(16, 16);
    const QColor greyed = icon.pixmap(QSize(32, 32), QIcon::Disabled).toImage().pixelColor(16, 16);
    EXPECT_NE(greyed, normal);
    EXPECT_LE(qAbs(greyed.red() - greyed.green()), 2);  // grey, not red
}

TEST(PaintedIconEngine, EveryToolbarKeyGivesAPaintedIconAndAnUnknownKeyNone) {
    for (const char *key : {"Save", "Pelorin", "Page", "Special Effects"}) {
        const QImage image = toolbarIcon(QString::fromLatin1(key)).pixmap(32, 32).toImage();
        bool inked = false;
        for (int y = 0; y < 32 && !inked; ++y)
            for (int x = 0; x < 32 && !inked; ++x)
                inked = image.pixelColor(x, y).alpha() > 0;
        EXPECT_TRUE(inked) << key;
    }
    EXPECT_TRUE(toolbarIcon(QStringLiteral("No such button")).isNull());
}
}  // namespace
