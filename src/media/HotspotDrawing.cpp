/*
 * Turns clicks on the map picture into the steps of a hotspot shape: a circle takes its centre and
 * then a point on its rim, a rectangle two corners, and a polygon up to seven vertices before it
 * is closed back to the first. The shared MapState holds the tool, the points taken and the click
 * count, where 1 means no shape is under way and each click taken raises it. chooseShape works
 * only at count 1. hotspotClick returns what the caller must draw and say, and changes nothing on
 * screen itself.
 */
#include "media/HotspotDrawing.h"

#include <QPoint>
#include <cmath>

#include "platform/Conversions.h"

const char *const kShapeUnderWayMessage =
    "Click the INSERT button to add the hotspot area or clear the coordinates in order to select a different shape.";
const char *const kClosePolygonMessage = "Click on the image once more to close the polygon.";

namespace {

// Indexed by shape index, 0 circle, 1 rectangle, 2 polygon, which is MapShapeCode minus one.
const char *const kFirstPoint[] = {
    "Click the center point of the circle shape.",
    "Click the top left corner of the rectangle shape.",
    "Click the first vertex point of the polygon shape.",
};

// A coordinate or radius in whole pixels: halves go to the even number, as the whole-number
// conversion does everywhere. Pictures are far smaller than 32 bits can count; the bound only
// keeps a wild value from overflowing.
qint32 whole(double v) {
    // A conversion that yields no value gives 0.
    return roundedInt32(qBound(-2147483648.0, v, 2147483647.0)).value_or(0);
}

// `i` must lie in 0..8, the nine entries of MapPoints; the index is not checked.
QPoint point(const MapState &s, int i) { return QPoint(s.MapPoints[size_t(i)][0], s.MapPoints[size_t(i)][1]); }

void setPoint(MapState &s, int i, qint32 x, qint32 y) {
    s.MapPoints[size_t(i)][0] = x;
    s.MapPoints[size_t(i)][1] = y;
}

}  // namespace

// An index out of range is clamped, so 5 gives the polygon prompt and -1 the circle one.
QString firstPointPrompt(int shapeIndex) { return QString::fromLatin1(kFirstPoint[qBound(0, shapeIndex, 2)]); }

bool chooseShape(MapState &s, int shapeIndex) {
    // A shape under way keeps its tool until it is finished.
    if (s.MapClickState != 1)
        return false;
    static const char *const kWords[] = {"Circle", "Rect", "Poly"};
    const int i = qBound(0, shapeIndex, 2);
    // The code is the index plus one, so index 1 gives code 2 and MapShape "\"Rect\"".
    s.MapShapeCode = qint16(i + 1);
    s.MapShape = QLatin1Char('"') + QLatin1String(kWords[i]) + QLatin1Char('"');
    return true;
}

HotspotStep hotspotClick(MapState &s, qint16 &vertexIndex, double x, double y) {
    HotspotStep step;
    const int shape = s.MapShapeCode;
    if (s.MapClickState == 1) {
        // The first click of any shape stores point 0, and the polygon's vertex count restarts at
        // vertex 0.
        setPoint(s, 0, whole(x), whole(y));
        s.MapClickState = 2;
        if (shape == 3)
            vertexIndex = 0;
        // Any code other than 1 or 2 is treated as the polygon.
        step.prompt = shape == 1   ? QStringLiteral("Click a point on the radius of the circle to create the circle.")
                      : shape == 2 ? QStringLiteral("Click the lower right corner of the rectangle shape.")
                                   : QStringLiteral("Click the next vertex point of the polygon shape.");
        return step;
    }

    if (shape == 1) {
        // The radius runs from the stored, rounded centre to the unrounded click: centre (10,10)
        // and click (13,14) give 5. It is kept in MapPoints[1][0], and MapPoints[1][1] is left as
        // it was.
        const double dx = x - s.MapPoints[0][0], dy = y - s.MapPoints[0][1];
        s.MapPoints[1][0] = whole(std::sqrt(dx * dx + dy * dy));
        step.outlines << Outline{Outline::Circle, point(s, 0), QPoint(), s.MapPoints[1][0]};
        // Back to 1, so the next click starts a new shape and chooseShape works again.
        s.MapClickState = 1;
        step.finished = true;
        step.promptAfter = firstPointPrompt(0);
        return step;
    }
    if (shape == 2) {
        // The second corner may lie on any side of the first one.
        setPoint(s, 1, whole(x), whole(y));
        step.outlines << Outline{Outline::Box, point(s, 0), point(s, 1), 0};
        s.MapClickState = 1;
        step.finished = true;
        step.promptAfter = firstPointPrompt(1);
        return step;
    }

    // Count 8 means seven vertices (0..6) are taken. This click closes the polygon wherever it
    // lands, and its position is not stored.
    if (s.MapClickState >= 8) {
        step.outlines << Outline{Outline::Edge, point(s, vertexIndex), point(s, 0), 0};
        step.finished = true;
        step.promptAfter = firstPointPrompt(2);
        return step;
    }
    // Near means under 4 pixels on both axes from vertex 0, measured before rounding.
    const bool nearFirst = std::fabs(x - s.MapPoints[0][0]) < 4 && std::fabs(y - s.MapPoints[0][1]) < 4;
    if (nearFirst) {
        // Fewer than three vertices make no area, and their outline drawn back over itself
        // would vanish: such a click is not taken.
        if (s.MapClickState < 4)
            return step;
        ++vertexIndex;
        // The closing vertex copies vertex 0 exactly, so the last edge ends on it.
        setPoint(s, vertexIndex, s.MapPoints[0][0], s.MapPoints[0][1]);
        step.outlines << Outline{Outline::Edge, point(s, vertexIndex - 1), point(s, vertexIndex), 0};
        step.finished = true;
        step.promptAfter = firstPointPrompt(2);
        return step;
    }
    ++vertexIndex;
    setPoint(s, vertexIndex, whole(x), whole(y));
    step.outlines << Outline{Outline::Edge, point(s, vertexIndex - 1), point(s, vertexIndex), 0};
    // At count 7 this click takes vertex 6, the last one there is room for, so the next click
    // closes the shape.
    if (s.MapClickState == 7) {
        step.prompt = QStringLiteral("The Wizard will now close the polygon.");
        step.message = QString::fromLatin1(kClosePolygonMessage);
    }
    // The count rises only when a vertex is taken; a refused click near the first vertex leaves it
    // as it was.
    ++s.MapClickState;
    return step;
}
