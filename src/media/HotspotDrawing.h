#pragma once
#include <QList>
#include <QString>

#include "media/InvertOutline.h"
#include "media/MapState.h"

// The clicks on the image-map wizard's picture: the shape choice and what each click takes, draws
// and says. No widgets here; the wizard carries the result out.

extern const char *const kShapeUnderWayMessage;
extern const char *const kClosePolygonMessage;

// The prompt asking for a shape's first point (0 circle, 1 rectangle, 2 polygon).
QString firstPointPrompt(int shapeIndex);
// Makes shape `shapeIndex` the tool. False (changing nothing) while a shape is under way.
bool chooseShape(MapState &s, int shapeIndex);

// What one click does.
struct HotspotStep {
    QList<Outline> outlines;   // drawn now, in order
    QString message;           // a message box to show first, "" for none
    QString prompt;            // the prompt band's new text, "" to keep it
    bool finished = false;     // the outline is complete: the link dialog opens, then
    QString promptAfter;       // this prompt follows when it has closed
};

// A click at (x, y) in picture pixels with the current tool. `vertexIndex` is the index of the
// polygon's last vertex taken.
HotspotStep hotspotClick(MapState &s, qint16 &vertexIndex, double x, double y);
