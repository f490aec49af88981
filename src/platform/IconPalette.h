#pragma once
#include <QColor>
#include <QPen>

// The colours and the pen of the icons the program paints at run time (the toolbars', the
// shortcut bar's and the large icons), kept in one place so that they look like one set.
namespace IconPalette {
constexpr int kSize = 32;  // every icon is painted on a 32-pixel square and scaled for show
inline const QColor kInk(40, 40, 48);
inline const QColor kPaper(252, 252, 252);
inline const QColor kField(255, 255, 255);
inline const QColor kFace(225, 228, 234);
inline const QColor kSky(220, 236, 250);
inline const QColor kBlue(38, 110, 190);
inline const QColor kGreen(40, 150, 70);
inline const QColor kRed(200, 50, 40);
inline const QColor kYellow(236, 190, 60);

// Strokes with round ends and joins, as every painted icon draws them.
inline QPen pen(const QColor &c, double width = 2.0) { return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }
}  // namespace IconPalette
