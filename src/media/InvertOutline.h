#pragma once
#include <QImage>
#include <QPoint>

// One outline of a hotspot as drawn on the picture: a circle, a box or one polygon edge.
struct Outline {
    enum Kind { Circle, Box, Edge };
    Kind kind = Edge;
    QPoint a;        // the centre, a corner or an edge's start
    QPoint b;        // the other corner or the edge's end
    int radius = 0;
    bool operator==(const Outline &o) const { return kind == o.kind && a == o.a && b == o.b && radius == o.radius; }
};

// Draws `o` one pixel wide by inverting the pixels under it, so drawing it again restores them.
// The picture is turned into a 32-bit one first when it is not.
void drawInverted(QImage &picture, const Outline &o);
