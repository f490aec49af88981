/*
 * Gives the icon for a shortcut-bar key. Keys listed in toolbarPictures reuse the toolbar icon of
 * that name, other keys are drawn by their painter through paintedIcon, and an unknown key gives a
 * null icon. The painters draw in fixed coordinates with the IconPalette colours, using the label,
 * field and button helpers. Those helpers set the pen, brush and font on the shared painter and
 * leave them set, so a painter resets whatever it needs before drawing more. Both tables are
 * function-local statics, built on first use.
 */
#include "platform/ShortcutBarIcons.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <functional>

#include "platform/IconPalette.h"
#include "platform/ToolbarIcons.h"

namespace {
using namespace IconPalette;

// Draws bold centred text in r, which by default is the whole kSize square. The font and pen stay
// set on the painter afterwards.
void label(QPainter &p, const QString &text, int pixelSize, const QColor &c, QRectF r = QRectF(0, 0, kSize, kSize)) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(true);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
}

// A sunken entry field, the base of most form-field pictures.
void field(QPainter &p, QRectF r) {
    // The field leaves the ink pen and the field brush set for the caller.
    p.setPen(pen(kInk, 1.4));
    p.setBrush(kField);
    p.drawRect(r);
}

void button(QPainter &p, QRectF r, const QString &caption = QString()) {
    p.setPen(pen(kInk, 1.4));
    p.setBrush(kFace);
    p.drawRoundedRect(r, 3, 3);
    // The caption is drawn at 9 px, centred in the button's rectangle.
    if (!caption.isEmpty())
        label(p, caption, 9, kInk, r);
}

using Painter = std::function<void(QPainter &)>;

const QHash<QString, Painter> &shortcutBarPainters() {
    // Lookups are case-sensitive, so a key must match exactly.
    static const QHash<QString, Painter> table = {
        {"HowToUse", [](QPainter &p) {
             p.setPen(pen(kBlue, 2));
             p.setBrush(kSky);
             p.drawEllipse(QRectF(3, 3, 26, 26));
             label(p, QStringLiteral("?"), 20, kBlue);
         }},
        {"HTMLreference", [](QPainter &p) {
             p.setPen(pen(kInk, 1.4));
             p.setBrush(QColor(170, 40, 40));
             p.drawRoundedRect(QRectF(6, 3, 20, 26), 2, 2);
             p.setBrush(kPaper);
             p.drawRect(QRectF(9, 6, 14, 20));
             label(p, QStringLiteral("<>"), 10, kInk, QRectF(9, 6, 14, 20));
         }},
        {"textbox", [](QPainter &p) {
             field(p, QRectF(3, 10, 26, 12));
             p.setPen(pen(kInk, 1.4));
             // This line is the caret inside the field.
             p.drawLine(QPointF(7, 13), QPointF(7, 19));
         }},
        {"textarea", [](QPainter &p) {
             field(p, QRectF(3, 4, 26, 24));
             p.setPen(pen(QColor(140, 140, 150), 1.4));
             for (int y : {10, 15, 20})
                 p.drawLine(QPointF(7, y), QPointF(24, y));
         }},
        {"formSelect", [](QPainter &p) {
             field(p, QRectF(3, 10, 26, 12));
             // The button covers the right end of the field (x 19 to 29), and the arrow sits on
             // it.
             button(p, QRectF(19, 10, 10, 12));
             // With no pen the triangle is only filled, with no outline.
             p.setPen(Qt::NoPen);
             p.setBrush(kInk);
             p.drawPolygon(QPolygonF({QPointF(21, 14.5), QPointF(27, 14.5), QPointF(24, 18)}));
         }},
        {"password", [](QPainter &p) {
             field(p, QRectF(3, 10, 26, 12));
             // The text rectangle sits 2 px lower than the field, which moves the asterisks down.
             label(p, QStringLiteral("***"), 12, kInk, QRectF(3, 12, 26, 12));
         }},
        {"checkbox", [](QPainter &p) {
             field(p, QRectF(7, 7, 18, 18));
             p.setPen(pen(kGreen, 3));
             p.drawLine(QPointF(10, 16), QPointF(14, 21));
             p.drawLine(QPointF(14, 21), QPointF(22, 10));
         }},
        {"radio", [](QPainter &p) {
             p.setPen(pen(kInk, 1.4));
             p.setBrush(kField);
             p.drawEllipse(QRectF(6, 6, 20, 20));
             p.setPen(Qt::NoPen);
             p.setBrush(kInk);
             p.drawEllipse(QRectF(12, 12, 8, 8));
         }},
        {"hidden", [](QPainter &p) {
             QPen dashed = pen(QColor(120, 120, 130), 1.4);
             dashed.setStyle(Qt::DashLine);
             p.setPen(dashed);
             // Without a brush only the dashed outline is drawn and nothing is filled.
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(3, 10, 26, 12));
         }},
        {"button", [](QPainter &p) { button(p, QRectF(3, 9, 26, 14), QStringLiteral("OK")); }},
        {"customAdd", [](QPainter &p) {
             button(p, QRectF(3, 9, 26, 14));
             p.setPen(pen(kGreen, 3));
             p.drawLine(QPointF(16, 12), QPointF(16, 20));
             p.drawLine(QPointF(12, 16), QPointF(20, 16));
         }},
        {"scriptJS", [](QPainter &p) {
             p.setPen(pen(QColor(150, 120, 0), 1.4));
             p.setBrush(QColor(247, 223, 90));
             p.drawRoundedRect(QRectF(3, 3, 26, 26), 3, 3);
             // The text rectangle starts 3 px below the box, so the letters are centred lower than
             // the box's middle.
             label(p, QStringLiteral("JS"), 13, kInk, QRectF(3, 6, 26, 26));
         }},
        {"scriptASP", [](QPainter &p) {
             p.setPen(pen(kBlue, 1.4));
             p.setBrush(kSky);
             p.drawRoundedRect(QRectF(3, 3, 26, 26), 3, 3);
             label(p, QStringLiteral("<%"), 12, kBlue);
         }},
    };
    return table;
}

// Keys whose pictures the toolbar already paints.
const QHash<QString, QString> &toolbarPictures() {
    // Each value is the toolbar icon name passed to toolbarIcon.
    static const QHash<QString, QString> table = {
        {"createWebPage", "New"}, {"Upload", "FTP"}, {"WebSites", "Browser1"}, {"table", "Table Wizard"},
        {"formWizard", "Form Wizard"}, {"image", "Image"},
    };
    return table;
}
}

QIcon shortcutBarIcon(const QString &key) {
    // The toolbar table is checked first, so a key in both tables takes the toolbar's picture.
    const auto shared = toolbarPictures().constFind(key);
    if (shared != toolbarPictures().constEnd())
        return toolbarIcon(*shared);
    const auto it = shortcutBarPainters().constFind(key);
    if (it == shortcutBarPainters().constEnd())
        return QIcon();
    return paintedIcon(*it);
}
