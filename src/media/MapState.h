#pragma once
#include <QString>
#include <array>

// The drawing state of the image-map wizard, shared with the hotspot link dialog: the tool, and
// the points and click count of the shape under way. Each opening of the wizard sets it afresh.
struct MapState {
    qint16 MapShapeCode = 2;                                  // 1 circle, 2 rectangle, 3 polygon
    QString MapShape = QStringLiteral("\"Rect\"");            // the SHAPE value with its quotes
    std::array<std::array<qint32, 2>, 9> MapPoints{};         // point, then 0 for x and 1 for y
    qint16 MapClickState = 1;                                 // 1: no shape under way
};

MapState &mapState();
void resetMapStateForTest();
