/*
 * Tests the click-by-click drawing of hotspots on a map picture. chooseShape puts a tool into a
 * MapState, and each hotspotClick call then takes one click with the running vertex counter. Each
 * call returns a HotspotStep that carries the next prompt, whether the shape is finished, the
 * outlines to draw and any message. The finished shape's points stay in MapState.MapPoints, and
 * areaCoords writes them as an area line's coordinates. The tests cover the circle, rectangle and
 * polygon tools, closing a polygon, the seven-vertex limit, and rounding and large pictures.
 */
#include <gtest/gtest.h>
#include <vector>

#include "media/AreaLine.h"
#include "media/HotspotDrawing.h"
#include "support/QStringPrinting.h"

namespace {

// Starts from a fresh MapState with the tool at shapeIndex chosen; the EXPECT_TRUE fails the
// calling test if chooseShape refuses the choice.
MapState withTool(int shapeIndex) {
    MapState s;
    EXPECT_TRUE(chooseShape(s, shapeIndex));
    return s;
}

TEST(HotspotDrawing, ChoosingAShapeSetsTheTool) {
    const struct {
        int index;
        qint16 code;
        const char *shape;
        const char *prompt;
    } cases[] = {
        {0, 1, "\"Circle\"", "Click the center point of the circle shape."},
        {1, 2, "\"Rect\"", "Click the top left corner of the rectangle shape."},
        {2, 3, "\"Poly\"", "Click the first vertex point of the polygon shape."},
    };
    // Indexes 0, 1 and 2 give shape codes 1, 2 and 3, and firstPointPrompt answers from the index
    // alone, with no state.
    for (const auto &c : cases) {
        const MapState s = withTool(c.index);
        EXPECT_EQ(s.MapShapeCode, c.code);
        EXPECT_EQ(s.MapShape, c.shape);
        EXPECT_EQ(firstPointPrompt(c.index), c.prompt);
    }
}

TEST(HotspotDrawing, NoOtherShapeWhileOneIsUnderWay) {
    // One click on the rectangle starts it, moving MapClickState from 1 to 2; chooseShape then
    // refuses index 0 and leaves both the code and the state as they were.
    MapState s = withTool(1);
    qint16 vertex = 0;
    hotspotClick(s, vertex, 5, 5);
    EXPECT_FALSE(chooseShape(s, 0));
    EXPECT_EQ(s.MapShapeCode, 2);
    EXPECT_EQ(s.MapClickState, 2);
}

// One click each: where it lands, and the state, points and drawing that follow.
struct Click {
    // The click point in picture pixels; fractions are allowed and hotspotClick rounds them.
    double x, y;
    qint16 state;           // MapClickState after the click
    // True when this click completes the outline.
    bool finished;
    const char *prompt;     // "" when the prompt stays
};

TEST(HotspotDrawing, CircleByCentreAndEdge) {
    const struct {
        const char *what;
        double ex, ey;
        qint16 radius;
    } cases[] = {
        {"radius 35", 155, 80, 35},
        {"radius 0 on the centre", 120, 80, 0},
        {"a half goes to the even number", 122.5, 80, 2},
        {"diagonal", 123, 84, 5},
    };
    // The centre is (120,80) in every case and the radius is the rounded distance to the second
    // click: (155,80) gives 35, (122.5,80) gives 2.5, which rounds to the even 2, and (123,84)
    // gives sqrt(9 + 16) = 5.
    for (const auto &c : cases) {
        MapState s = withTool(0);
        qint16 vertex = 0;
        HotspotStep first = hotspotClick(s, vertex, 120, 80);
        EXPECT_EQ(first.prompt, "Click a point on the radius of the circle to create the circle.");
        EXPECT_FALSE(first.finished);
        HotspotStep second = hotspotClick(s, vertex, c.ex, c.ey);
        EXPECT_TRUE(second.finished) << c.what;
        // A finished shape returns MapClickState to 1, ready for another shape with the same tool,
        // and keeps the radius in MapPoints[1][0].
        EXPECT_EQ(s.MapClickState, 1);
        EXPECT_EQ(s.MapPoints[1][0], c.radius) << c.what;
        ASSERT_EQ(second.outlines.size(), 1);
        // A circle outline carries no second point, only the centre and the radius.
        EXPECT_TRUE(second.outlines[0] == (Outline{Outline::Circle, QPoint(120, 80), QPoint(), c.radius})) << c.what;
        EXPECT_EQ(second.promptAfter, "Click the center point of the circle shape.");
    }
}

TEST(HotspotDrawing, RectangleKeepsTheCornersInTheOrderClicked) {
    MapState s = withTool(1);
    qint16 vertex = 0;
    EXPECT_EQ(hotspotClick(s, vertex, 200.4, 90.6).prompt, "Click the lower right corner of the rectangle shape.");
    // 200.4 and 90.6 round to 200 and 91, and the first click stays in row 0 even though it is the
    // lower right corner, so the corners are not swapped into top-left order.
    const HotspotStep step = hotspotClick(s, vertex, 10, 12);
    EXPECT_TRUE(step.finished);
    EXPECT_EQ(s.MapPoints[0][0], 200);
    EXPECT_EQ(s.MapPoints[0][1], 91);
    EXPECT_EQ(s.MapPoints[1][0], 10);
    EXPECT_EQ(s.MapPoints[1][1], 12);
    EXPECT_TRUE(step.outlines[0] == (Outline{Outline::Box, QPoint(200, 91), QPoint(10, 12), 0}));
}

TEST(HotspotDrawing, PolygonStates) {
    struct Case {
        const char *what;
        std::vector<Click> clicks;
        qint16 vertexIndex;        // after the last click
    };
    // MapClickState is one more than the vertices taken, and vertex ends at the row of the last
    // vertex, or at the row holding the copy of the first once closed. (12.5,7) lies about 3.9
    // pixels from (10,10) and closes the polygon, while (14,10) lies exactly 4 away and adds a
    // vertex. Closing therefore needs a distance under 4 and at least three vertices.
    const Case cases[] = {
        {"three vertices closed near the first",
         {{10, 10, 2, false, "Click the next vertex point of the polygon shape."},
          {60, 15, 3, false, ""},
          {40, 70, 4, false, ""},
          {12.5, 7, 4, true, ""}},
         3},
        {"a click exactly 4 pixels away adds a vertex",
         {{10, 10, 2, false, ""}, {60, 15, 3, false, ""}, {40, 70, 4, false, ""}, {14, 10, 5, false, ""}},
         3},
        {"near the first vertex with one vertex taken is not taken",
         {{10, 10, 2, false, ""}, {12, 12, 2, false, ""}},
         0},
        {"near the first vertex with two vertices taken is not taken",
         {{10, 10, 2, false, ""}, {60, 15, 3, false, ""}, {8, 11, 3, false, ""}},
         1},
        {"the seventh vertex, then the closing click anywhere",
         {{10, 10, 2, false, ""},
          {20, 10, 3, false, ""},
          {30, 10, 4, false, ""},
          {40, 20, 5, false, ""},
          {30, 30, 6, false, ""},
          {20, 30, 7, false, ""},
          {10, 30, 8, false, "The Wizard will now close the polygon."},
          {200, 200, 8, true, ""}},
         6},
    };
    for (const Case &c : cases) {
        MapState s = withTool(2);
        qint16 vertex = 0;
        HotspotStep step;
        for (const Click &k : c.clicks) {
            step = hotspotClick(s, vertex, k.x, k.y);
            EXPECT_EQ(s.MapClickState, k.state) << c.what << " at " << k.x << "," << k.y;
            EXPECT_EQ(step.finished, k.finished) << c.what << " at " << k.x << "," << k.y;
            if (*k.prompt)
                EXPECT_EQ(step.prompt, k.prompt) << c.what;
        }
        EXPECT_EQ(vertex, c.vertexIndex) << c.what;
    }
}

TEST(HotspotDrawing, ClosingPolygonCopiesTheFirstVertexAndDrawsTheLastEdge) {
    MapState s = withTool(2);
    qint16 vertex = 0;
    hotspotClick(s, vertex, 10, 10);
    hotspotClick(s, vertex, 60, 15);
    hotspotClick(s, vertex, 40, 70);
    // (11,9) is about 1.4 pixels from (10,10) and closes the polygon. The last edge runs from the
    // third vertex back to the first, which is copied into row 3 after rows 0 to 2, and
    // promptAfter restarts the polygon tool.
    const HotspotStep close = hotspotClick(s, vertex, 11, 9);
    ASSERT_EQ(close.outlines.size(), 1);
    EXPECT_TRUE(close.outlines[0] == (Outline{Outline::Edge, QPoint(40, 70), QPoint(10, 10), 0}));
    EXPECT_EQ(s.MapPoints[3][0], 10);
    EXPECT_EQ(s.MapPoints[3][1], 10);
    EXPECT_EQ(close.promptAfter, "Click the first vertex point of the polygon shape.");
}

TEST(HotspotDrawing, TheSeventhVertexBringsTheClosingMessage) {
    MapState s = withTool(2);
    qint16 vertex = 0;
    // Six vertices at alternating heights, (10,10), (30,40), (50,10) and on, bring no message.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(hotspotClick(s, vertex, 10 + 20 * i, 10 + (i % 2) * 30).message, "");
    // The seventh vertex fills row 6, and the next click closes the polygon wherever it lands,
    // drawing the edge from (200,100) back to the first vertex (10,10).
    const HotspotStep seventh = hotspotClick(s, vertex, 200, 100);
    EXPECT_EQ(seventh.message, "Click on the image once more to close the polygon.");
    const HotspotStep eighth = hotspotClick(s, vertex, 1, 1);
    ASSERT_EQ(eighth.outlines.size(), 1);
    EXPECT_TRUE(eighth.outlines[0] == (Outline{Outline::Edge, QPoint(200, 100), QPoint(10, 10), 0}));
    EXPECT_EQ(vertex, 6);  // no row past 6 is used
}

// Each click's point as the area line writes it: halves to the even pixel, as the program's
// whole-number conversion rounds everywhere, and pictures wider or taller than 32,767 pixels keep
// their coordinates and radius whole and positive.
TEST(HotspotDrawing, CoordinatesRoundHalvesToEvenAndFitAnyPictureSize) {
    const struct {
        const char *what;
        int shape;
        double x0, y0, x1, y1;
        const char *coords;
    } cases[] = {
        {"rectangle, halves", 1, 200.5, 90.5, 11.5, 12.5, "200,90 12,12"},
        {"rectangle, just off halves", 1, 200.51, 90.49, 10.4, 12.6, "201,90 10,13"},
        {"circle, a centre on halves", 0, 120.5, 80.5, 123, 80, "120,80 3"},
        {"circle, another half radius", 0, 120, 80, 123.5, 80, "120,80 4"},
        {"rectangle on a wide picture", 1, 32767, 100, 40000, 35000.5, "32767,100 40000,35000"},
        {"circle on a wide picture", 0, 100, 50, 40000, 50, "100,50 39900"},
        {"circle with a radius past 16 bits both ways", 0, 0, 0, 60000, 80000, "0,0 100000"},
    };
    // Worked numbers: 200.5, 90.5, 11.5 and 12.5 give 200, 90, 12 and 12. The circle centred on
    // (120.5,80.5) writes 120,80 with radius 3, the distance from that rounded centre to (123,80),
    // and a radius of 3.5 rounds to 4. Legs of 60000 and 80000 give 100000, past any 16-bit value.
    for (const auto &c : cases) {
        MapState s = withTool(c.shape);
        qint16 vertex = 0;
        hotspotClick(s, vertex, c.x0, c.y0);
        const HotspotStep step = hotspotClick(s, vertex, c.x1, c.y1);
        EXPECT_TRUE(step.finished) << c.what;
        EXPECT_EQ(areaCoords(s), c.coords) << c.what;
    }
}

TEST(HotspotDrawing, APolygonOnAWidePictureKeepsItsVertices) {
    MapState s = withTool(2);
    qint16 vertex = 0;
    for (const QPoint &p : {QPoint(33000, 10), QPoint(65535, 20), QPoint(70000, 40000)})
        hotspotClick(s, vertex, p.x(), p.y());
    // (33001.5,11) is about 1.8 pixels from the first vertex (33000,10) and closes the polygon,
    // and coordinates past 32767 and 65535 come through whole.
    const HotspotStep close = hotspotClick(s, vertex, 33001.5, 11);
    EXPECT_TRUE(close.finished);
    EXPECT_EQ(areaCoords(s), "33000,10 65535,20 70000,40000");
    ASSERT_EQ(close.outlines.size(), 1);
    EXPECT_TRUE(close.outlines[0] == (Outline{Outline::Edge, QPoint(70000, 40000), QPoint(33000, 10), 0}));
}

}  // namespace
