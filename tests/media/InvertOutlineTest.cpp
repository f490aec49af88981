/*
 * Checks that drawInverted draws an outline by inverting the pixels it covers, so a second draw of
 * the same outline restores the picture, and that pixels off the outline keep their colour.
 */
#include <gtest/gtest.h>

#include "media/InvertOutline.h"

namespace {

// Neighbouring pixels differ in colour, and the channels reach at most 236, 245 and 200, all
// within 0..255.
QImage checkered() {
    QImage image(60, 50, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 5, (x + y) % 2 ? 200 : 30));
    return image;
}

TEST(InvertOutline, DrawingTwiceRestoresThePixels) {
    const Outline outlines[] = {
        {Outline::Circle, {30, 25}, {}, 12},
        {Outline::Circle, {30, 25}, {}, 0},
        {Outline::Box, {50, 40}, {5, 6}, 0},
        {Outline::Edge, {3, 3}, {55, 44}, 0},
    };
    for (const Outline &o : outlines) {
        const QImage original = checkered();
        QImage picture = original;
        drawInverted(picture, o);
        // Even the circle of radius 0 changes at least one pixel.
        EXPECT_NE(picture, original);
        drawInverted(picture, o);
        EXPECT_EQ(picture, original);
    }
}

TEST(InvertOutline, InvertsThePixelsUnderTheOutline) {
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    drawInverted(picture, {Outline::Box, {2, 3}, {12, 15}, 0});
    // Each channel becomes 255 minus its value, so 10, 20 and 30 give 245, 235 and 225. Both
    // corners of the box invert, while (7,9) inside it keeps its colour.
    EXPECT_EQ(picture.pixel(2, 3), qRgb(245, 235, 225));
    EXPECT_EQ(picture.pixel(12, 15), qRgb(245, 235, 225));
    EXPECT_EQ(picture.pixel(7, 9), qRgb(10, 20, 30));
}

}  // namespace
