#pragma once
#include <QList>
#include <QString>

#include "media/InvertOutline.h"
#include "media/MapState.h"

// The area line: one AREA tag ending in CR LF, the image-map wizard's only record of a hotspot.
// The reader finds the shape and the coordinates at fixed places after "<AREA SHAPE=", so the
// writer must keep them there.

// The COORDS text of the outline that `s` describes: "120,80 35", "10,12 200,90" or
// "10,10 60,15 40,70" (a polygon's vertices 0 to MapClickState - 2).
QString areaCoords(const MapState &s);
// The whole line for the outline in `s`, linked to `url` and, when not empty, targeting `target`.
QString areaLine(const MapState &s, const QString &url, const QString &target, bool upperCase);

// The outlines that draw the line's hotspot again; none for a line that names no known shape.
QList<Outline> areaOutlines(const QString &line);
