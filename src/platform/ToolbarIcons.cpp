/*
 * Builds toolbar icons by drawing vector shapes with QPainter instead of loading image files. A
 * name-keyed table maps each toolbar action name to a drawing lambda. toolbarIcon looks a name up
 * and passes that lambda to paintedIcon, which wraps it in a PaintedIconEngine sized by kSize
 * inside a QIcon. Helpers in the anonymous namespace draw shared motifs that several lambdas
 * combine: a folded page, rows of text lines, a font glyph, a globe, a chain and a check mark.
 * Painter state carries from one drawing step to the next, so each step sets the pen and brush it
 * needs.
 */
#include "platform/ToolbarIcons.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

#include "platform/IconPalette.h"
#include "platform/PaintedIconEngine.h"

namespace {
using namespace IconPalette;

// Draws a sheet with its top-right corner cut off 6 units in each direction, then the two fold
// lines. With the default rect, right() is 25 and top() is 3, so the cut runs from (19,3) to
// (25,9). Callers pass smaller rects to stack or shift pages, as Copy and Paste do.
void page(QPainter &p, QRectF r = QRectF(7, 3, 18, 26)) {
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 6, r.top());
    path.lineTo(r.right(), r.top() + 6);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(pen(kInk, 1.6));
    p.setBrush(kPaper);
    p.drawPath(path);
    // The fold is drawn as two separate lines after the filled path, so it sits on top of the
    // paper fill.
    p.drawLine(QPointF(r.right() - 6, r.top()), QPointF(r.right() - 6, r.top() + 6));
    p.drawLine(QPointF(r.right() - 6, r.top() + 6), QPointF(r.right(), r.top() + 6));
}

// Draws count horizontal strokes spaced step units apart, starting at y = top. With count 3, top
// 12 and step 5, the strokes land at y = 12, 17 and 22.
void textLines(QPainter &p, double left, double right, double top, int count, double step = 5) {
    p.setPen(pen(kInk, 2));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + i * step), QPointF(right, top + i * step));
}

// Centres text in r with a fixed serif family; Qt font matching substitutes another family if that
// one is absent. It leaves its font and a plain pen of colour c set on the painter, so later steps
// in the same lambda must reset the pen.
void glyph(QPainter &p, const QString &text, int pixelSize, bool bold, bool italic, const QColor &c,
           QRectF r = QRectF(0, 0, kSize, kSize)) {
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
}

// Draws five rows at y = 6, 11, …, 26 using widths from the table. Left alignment starts each row
// at 4. Right alignment ends each row at 28, so a 16-wide row starts at 12. Justify ignores the
// table and spans every row from 4 to 28.
void alignLines(QPainter &p, int mode) {  // 0 left, 1 centre, 2 right, 3 justify
    p.setPen(pen(kInk, 2.4));
    const int widths[] = {24, 16, 22, 14, 20};
    for (int i = 0; i < 5; ++i) {
        const double w = mode == 3 ? 24 : widths[i];
        const double left = mode == 0 || mode == 3 ? 4 : mode == 1 ? (kSize - w) / 2 : 28 - w;
        p.drawLine(QPointF(left, 6 + i * 5), QPointF(left + w, 6 + i * 5));
    }
}

// Fills the circle with the sky colour, then clears the brush before the meridian so the inner
// ellipse stays an outline. The meridian is 2/5 of the width, centred: for the default rect that
// is x 11.2 to 20.8.
void globe(QPainter &p, const QColor &c, QRectF r = QRectF(4, 4, 24, 24)) {
    p.setPen(pen(c, 1.8));
    p.setBrush(kSky);
    p.drawEllipse(r);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(r.center().x() - r.width() / 5, r.top(), r.width() * 2 / 5, r.height()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

// Two rounded links, each 14 by 9, overlap by 2 units along an axis through the centre turned -45
// degrees. save/restore keeps that transform from leaking into later steps, such as the tick drawn
// after the chain in Check Links.
void chain(QPainter &p, const QColor &c) {
    p.setPen(pen(c, 2.6));
    p.setBrush(Qt::NoBrush);
    p.save();
    p.translate(16, 16);
    p.rotate(-45);
    p.drawRoundedRect(QRectF(-13, -4.5, 14, 9), 4.5, 4.5);
    p.drawRoundedRect(QRectF(-1, -4.5, 14, 9), 4.5, 4.5);
    p.restore();
}

// The check mark is scaled about the point at, and so is its pen width. With the defaults its
// three points are (9,19), (14,25) and (25,11).
void tick(QPainter &p, const QColor &c, QPointF at = QPointF(16, 20), double s = 1.0) {
    p.setPen(pen(c, 3.2 * s));
    p.drawLine(at + QPointF(-7, -1) * s, at + QPointF(-2, 5) * s);
    p.drawLine(at + QPointF(-2, 5) * s, at + QPointF(9, -9) * s);
}

using Painter = std::function<void(QPainter &)>;

// Built once on first call as a function-local static and returned by const reference. Keys must
// match toolbarIcon's argument exactly, including case and spaces.
const QHash<QString, Painter> &toolbarPainters() {
    static const QHash<QString, Painter> table = {
        {"New", [](QPainter &p) {
             page(p);
             p.setPen(pen(kYellow, 2.4));
             p.drawLine(QPointF(22, 18), QPointF(22, 28));
             p.drawLine(QPointF(17, 23), QPointF(27, 23));
         }},
        {"Open", [](QPainter &p) {
             p.setPen(pen(QColor(150, 110, 20), 1.6));
             p.setBrush(kYellow);
             p.drawRect(QRectF(3, 8, 24, 18));
             p.drawRect(QRectF(3, 5, 10, 4));
             p.setBrush(QColor(250, 215, 110));
             // The front flap is a slanted quadrilateral drawn after the body and tab, so it
             // covers their lower part.
             QPolygonF flap({QPointF(7, 14), QPointF(30, 14), QPointF(27, 26), QPointF(3, 26)});
             p.drawPolygon(flap);
         }},
        {"Save", [](QPainter &p) {
             p.setPen(pen(QColor(20, 60, 120), 1.6));
             p.setBrush(kBlue);
             p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
             p.setBrush(kPaper);
             p.drawRect(QRectF(9, 4, 14, 9));
             p.setBrush(QColor(210, 220, 235));
             p.drawRect(QRectF(8, 18, 16, 10));
         }},
        {"Print", [](QPainter &p) {
             p.setPen(pen(kInk, 1.6));
             p.setBrush(kPaper);
             p.drawRect(QRectF(9, 3, 14, 10));
             p.setBrush(QColor(170, 175, 185));
             p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
             p.setBrush(kPaper);
             p.drawRect(QRectF(9, 19, 14, 10));
             p.setPen(pen(kGreen, 2));
             // A point drawn with a 2-wide pen gives a small green dot on the printer body.
             p.drawPoint(QPointF(25, 15.5));
         }},
        {"Cut", [](QPainter &p) {
             p.setPen(pen(kInk, 2.2));
             p.drawLine(QPointF(10, 3), QPointF(20, 21));
             p.drawLine(QPointF(22, 3), QPointF(12, 21));
             p.setPen(pen(kRed, 2.4));
             p.drawEllipse(QRectF(5, 20, 8, 8));
             p.drawEllipse(QRectF(19, 20, 8, 8));
         }},
        {"Copy", [](QPainter &p) {
             page(p, QRectF(4, 3, 15, 19));
             page(p, QRectF(13, 10, 15, 19));
         }},
        {"Paste", [](QPainter &p) {
             p.setPen(pen(QColor(120, 80, 30), 1.6));
             p.setBrush(QColor(200, 150, 80));
             p.drawRoundedRect(QRectF(5, 5, 20, 24), 2, 2);
             p.setBrush(QColor(180, 180, 190));
             p.drawRect(QRectF(10, 2, 10, 5));
             page(p, QRectF(13, 12, 15, 18));
         }},
        {"Find", [](QPainter &p) {
             p.setPen(pen(kInk, 2.6));
             p.setBrush(QColor(215, 235, 250));
             p.drawEllipse(QRectF(4, 4, 16, 16));
             p.setPen(pen(kInk, 4));
             p.drawLine(QPointF(18, 18), QPointF(27, 27));
         }},
        {"Page Properties", [](QPainter &p) {
             page(p);
             const QColor colours[] = {kRed, kGreen, kBlue, kYellow};
             // i % 2 picks the column and i / 2 the row, giving a 2 by 2 grid of dots at x 10 or
             // 17 and y 11 or 18.
             for (int i = 0; i < 4; ++i) {
                 p.setPen(Qt::NoPen);
                 p.setBrush(colours[i]);
                 p.drawEllipse(QRectF(10 + (i % 2) * 7, 11 + (i / 2) * 7, 6, 6));
             }
         }},
        {"Hyperlink", [](QPainter &p) { chain(p, kBlue); }},
        {"Image", [](QPainter &p) {
             p.setPen(pen(kInk, 1.6));
             p.setBrush(QColor(190, 225, 250));
             p.drawRect(QRectF(3, 5, 26, 22));
             p.setPen(Qt::NoPen);
             p.setBrush(kYellow);
             p.drawEllipse(QRectF(19, 8, 6, 6));
             p.setBrush(kGreen);
             p.drawPolygon(QPolygonF({QPointF(4, 26), QPointF(13, 13), QPointF(20, 22), QPointF(23, 18), QPointF(28, 26)}));
         }},
        {"Anchor", [](QPainter &p) {
             p.setPen(pen(kBlue, 2.6));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(13, 2, 6, 6));
             p.drawLine(QPointF(16, 8), QPointF(16, 28));
             p.drawLine(QPointF(10, 12), QPointF(22, 12));
             // Arc angles are in sixteenths of a degree. Starting at 180 degrees and sweeping 180
             // counter-clockwise traces the lower half of the rect.
             p.drawArc(QRectF(5, 12, 22, 16), 180 * 16, 180 * 16);
         }},
        {"Special Characters", [](QPainter &p) { glyph(p, QString(QChar(0x03A9)), 24, true, false, kBlue); }},
        {"Table Wizard", [](QPainter &p) {
             p.setPen(pen(kInk, 1.6));
             p.setBrush(kPaper);
             p.drawRect(QRectF(3, 5, 26, 22));
             p.setBrush(QColor(200, 215, 235));
             p.drawRect(QRectF(3, 5, 26, 6));
             // The grid lines are offset by half a unit from whole coordinates. The header band
             // drawn just before stays under them.
             for (int x : {12, 20})
                 p.drawLine(QPointF(x + 0.5, 5), QPointF(x + 0.5, 27));
             for (int y : {16, 21})
                 p.drawLine(QPointF(3, y + 0.5), QPointF(29, y + 0.5));
         }},
        {"Frames", [](QPainter &p) {
             p.setPen(pen(kInk, 1.6));
             p.setBrush(kPaper);
             p.drawRect(QRectF(3, 4, 26, 24));
             p.setBrush(QColor(200, 215, 235));
             p.drawRect(QRectF(3, 4, 26, 6));
             p.drawRect(QRectF(3, 10, 8, 18));
         }},
        {"Form Wizard", [](QPainter &p) {
             p.setPen(pen(kInk, 1.4));
             p.setBrush(kPaper);
             p.drawRect(QRectF(3, 4, 26, 24));
             p.setBrush(QColor(230, 235, 245));
             p.drawRect(QRectF(13, 8, 13, 5));
             p.drawRect(QRectF(13, 16, 13, 5));
             // Two short strokes at y 10.5 and 18.5 sit level with the centres of the two input
             // fields, 8 to 13 and 16 to 21.
             textLines(p, 6, 10, 10.5, 2, 8);
         }},
        {"Bulleted List", [](QPainter &p) {
             p.setPen(Qt::NoPen);
             p.setBrush(kBlue);
             // Bullets 5 units tall at y 5, 14 and 23 have centres at 7.5, 16.5 and 25.5, which
             // match the text lines drawn below.
             for (int i = 0; i < 3; ++i)
                 p.drawEllipse(QRectF(4, 5 + i * 9, 5, 5));
             textLines(p, 12, 28, 7.5, 3, 9);
         }},
        {"Numbered List", [](QPainter &p) {
             for (int i = 0; i < 3; ++i)
                 glyph(p, QString::number(i + 1), 9, true, false, kBlue, QRectF(2, 3 + i * 9, 8, 9));
             textLines(p, 12, 28, 7.5, 3, 9);
         }},
        {"Bold", [](QPainter &p) { glyph(p, QStringLiteral("B"), 24, true, false, kInk); }},
        {"Italic", [](QPainter &p) { glyph(p, QStringLiteral("I"), 24, true, true, kInk); }},
        {"Underline", [](QPainter &p) {
             // The glyph box is raised 3 units to leave room for the underline stroke at y = 28.
             glyph(p, QStringLiteral("U"), 22, true, false, kInk, QRectF(0, -3, kSize, kSize));
             p.setPen(pen(kInk, 2.4));
             p.drawLine(QPointF(8, 28), QPointF(24, 28));
         }},
        {"Format", [](QPainter &p) {
             // As with Underline, the letter is raised so the red bar from y 25 to 30 does not
             // overlap it.
             glyph(p, QStringLiteral("A"), 22, true, false, kInk, QRectF(0, -3, kSize, kSize));
             p.setPen(Qt::NoPen);
             p.setBrush(kRed);
             p.drawRect(QRectF(5, 25, 22, 5));
         }},
        {"Align Left", [](QPainter &p) { alignLines(p, 0); }},
        {"Align Center", [](QPainter &p) { alignLines(p, 1); }},
        {"Align Right", [](QPainter &p) { alignLines(p, 2); }},
        {"Justify", [](QPainter &p) { alignLines(p, 3); }},
        {"Indent", [](QPainter &p) {
             textLines(p, 14, 28, 6, 5);
             p.setPen(pen(kBlue, 2.4));
             p.drawLine(QPointF(3, 16), QPointF(10, 16));
             p.drawLine(QPointF(7, 12), QPointF(10, 16));
             p.drawLine(QPointF(7, 20), QPointF(10, 16));
         }},
        {"BR", [](QPainter &p) {
             p.setPen(pen(kBlue, 2.8));
             p.drawLine(QPointF(25, 5), QPointF(25, 19));
             p.drawLine(QPointF(25, 19), QPointF(8, 19));
             p.drawLine(QPointF(8, 19), QPointF(13, 14));
             p.drawLine(QPointF(8, 19), QPointF(13, 24));
         }},
        {"HR", [](QPainter &p) {
             textLines(p, 4, 28, 7, 1);
             textLines(p, 4, 28, 25, 1);
             p.setPen(pen(QColor(120, 120, 130), 4));
             p.drawLine(QPointF(3, 16), QPointF(29, 16));
         }},
        {"Comment", [](QPainter &p) {
             p.setPen(pen(kInk, 1.6));
             p.setBrush(QColor(255, 250, 200));
             QPainterPath bubble;
             bubble.addRoundedRect(QRectF(3, 4, 26, 18), 4, 4);
             bubble.moveTo(9, 21);
             bubble.lineTo(8, 28);
             bubble.lineTo(15, 21);
             // simplified() merges the tail triangle and the rounded box into one outline, so the
             // border runs around both without a seam where they overlap.
             p.drawPath(bubble.simplified());
             glyph(p, QStringLiteral("!--"), 10, true, false, QColor(120, 120, 120), QRectF(3, 4, 26, 18));
         }},
        {"Browser1", [](QPainter &p) {
             globe(p, kBlue);
             // The digit is centred in the lower-right quadrant, overlapping the globe.
             glyph(p, QStringLiteral("1"), 14, true, false, kRed, QRectF(16, 16, 16, 16));
         }},
        {"Browser2", [](QPainter &p) {
             globe(p, kGreen);
             glyph(p, QStringLiteral("2"), 14, true, false, kRed, QRectF(16, 16, 16, 16));
         }},
        {"Color Tags", [](QPainter &p) {
             // The two brackets are centred in 14-wide strips at the left and right edges, leaving
             // the middle for the green slash from (13,24) to (19,8).
             glyph(p, QStringLiteral("<"), 20, true, false, kBlue, QRectF(0, 0, 14, kSize));
             glyph(p, QStringLiteral(">"), 20, true, false, kRed, QRectF(18, 0, 14, kSize));
             p.setPen(pen(kGreen, 2.4));
             p.drawLine(QPointF(13, 24), QPointF(19, 8));
         }},
        {"Color Picker", [](QPainter &p) {
             const QColor colours[] = {kRed, kYellow, kGreen, kBlue};
             for (int i = 0; i < 4; ++i) {
                 p.setPen(pen(kInk, 1));
                 p.setBrush(colours[i]);
                 // Same 2 by 2 indexing as the dots above: 11-unit squares at offsets 4 and 16,
                 // leaving a 1-unit gap between them.
                 p.drawRect(QRectF(4 + (i % 2) * 12, 4 + (i / 2) * 12, 11, 11));
             }
         }},
        {"Spellcheck", [](QPainter &p) {
             glyph(p, QStringLiteral("abc"), 12, true, false, kInk, QRectF(0, 0, kSize, 16));
             tick(p, kGreen, QPointF(16, 22), 0.9);
         }},
        {"Check Links", [](QPainter &p) {
             chain(p, kBlue);
             tick(p, kGreen, QPointF(20, 22), 0.7);
         }},
        {"Validate", [](QPainter &p) {
             page(p);
             tick(p, kGreen, QPointF(15, 19), 1.0);
         }},
        {"FTP", [](QPainter &p) {
             globe(p, kBlue, QRectF(2, 8, 20, 20));
             p.setPen(pen(kGreen, 3));
             p.drawLine(QPointF(24, 28), QPointF(24, 5));
             p.drawLine(QPointF(24, 5), QPointF(19, 10));
             p.drawLine(QPointF(24, 5), QPointF(29, 10));
         }},
        {"Page", [](QPainter &p) {
             page(p);
             textLines(p, 10, 21, 12, 3);
         }},
        {"Pelorin", [](QPainter &p) {
             page(p, QRectF(5, 2, 22, 28));
             glyph(p, QStringLiteral("<"), 16, true, false, kRed, QRectF(5, 6, 12, 22));
             glyph(p, QStringLiteral(">"), 16, true, false, kBlue, QRectF(15, 6, 12, 22));
         }},
        {"Special Effects", [](QPainter &p) {
             QPolygonF star;
             // Ten vertices alternate between the outer radius 13 and the inner radius 5.5,
             // stepping 36 degrees and starting straight up. For example, i = 0 gives (16,4), and
             // i = 1 gives about (19.2,12.6).
             for (int i = 0; i < 10; ++i) {
                 const double r = i % 2 ? 5.5 : 13;
                 const double a = -M_PI / 2 + i * M_PI / 5;
                 star << QPointF(16 + r * cos(a), 17 + r * sin(a));
             }
             p.setPen(pen(QColor(180, 120, 0), 1.4));
             p.setBrush(kYellow);
             p.drawPolygon(star);
         }},
    };
    return table;
}
}

// QIcon takes ownership of the engine it is constructed with, so the new engine is not deleted
// here.
QIcon paintedIcon(const std::function<void(QPainter &)> &paint) { return QIcon(new PaintedIconEngine(paint, kSize)); }

// An unknown or misspelled key yields a null QIcon rather than a placeholder image, so callers can
// test isNull() to detect a missing entry.
QIcon toolbarIcon(const QString &key) {
    const auto it = toolbarPainters().constFind(key);
    if (it == toolbarPainters().constEnd())
        return QIcon();
    return paintedIcon(*it);
}
