/*
 * Writes and reads the AREA lines of the image-map wizard. areaCoords turns the clicked points in
 * a MapState into COORDS text, and areaLine wraps that text in the tag with its link and target.
 * areaOutlines goes the other way: it picks the shape word and the numbers out of a line at fixed
 * character positions and returns the edges, box or circle that redraw it. Reading depends on the
 * writer's layout, so any change to the text before COORDS in areaLine shifts every position that
 * areaOutlines uses.
 */
#include "media/AreaLine.h"

#include <QStringList>

#include "services/HtmlEscape.h"

namespace {

QString pair(qint32 x, qint32 y) { return QString::number(x) + QLatin1Char(',') + QString::number(y); }

// The text between `from` and `to` (0-based, `to` excluded) as a number, ignoring blanks.
int numberBetween(const QString &line, int from, int to) {
    // A failed search or a reversed range reads as 0, as does text that toInt cannot parse.
    if (from < 0 || to < from)
        return 0;
    return line.mid(from, to - from).trimmed().toInt();
}

}  // namespace

QString areaCoords(const MapState &s) {
    const auto &p = s.MapPoints;
    switch (s.MapShapeCode) {
    // Code 1 writes one point and one number, code 2 writes two points; any other code falls
    // through to the vertex list.
    case 1: return pair(p[0][0], p[0][1]) + QLatin1Char(' ') + QString::number(p[1][0]);
    case 2: return pair(p[0][0], p[0][1]) + QLatin1Char(' ') + pair(p[1][0], p[1][1]);
    default: break;
    }
    QStringList vertices;
    // Vertices 0 through MapClickState - 2 are written, capped at the array size; with
    // MapClickState 4 that is vertices 0, 1 and 2.
    for (int i = 0; i <= s.MapClickState - 2 && i < int(p.size()); ++i)
        vertices << pair(p[size_t(i)][0], p[size_t(i)][1]);
    return vertices.join(QLatin1Char(' '));
}

QString areaLine(const MapState &s, const QString &url, const QString &target, bool upper) {
    QString shapeAndCoords = s.MapShape + QStringLiteral(" COORDS=\"") + areaCoords(s) + QLatin1Char('"');
    QString line = upper ? QStringLiteral("<AREA SHAPE=") : QStringLiteral("<area shape=");
    // The shape text and the coordinates are lower-cased together; MapShape is inserted as it
    // stands, so any quotes around it come from MapShape itself.
    line += upper ? shapeAndCoords : shapeAndCoords.toLower();
    line += (upper ? QStringLiteral(" HREF=\"") : QStringLiteral(" href=\"")) + escapeAttribute(url) + QLatin1Char('"');
    if (!target.isEmpty())
        line += (upper ? QStringLiteral(" TARGET=\"") : QStringLiteral(" target=\"")) + escapeAttribute(target) +
                QLatin1Char('"');
    return line + QStringLiteral(">\r\n");
}

QList<Outline> areaOutlines(const QString &line) {
    QList<Outline> out;
    // For a line like <AREA SHAPE="RECT" COORDS="10,12 200,90" ...>, position 12 holds the quote,
    // 13 to 16 the word, and the numbers start at 27. A shape word two letters longer starts its
    // numbers at 29, which the circle branch assumes.
    const QString word = line.mid(13, 4).toLower();
    if (word == QLatin1String("circ")) {
        const int comma = line.indexOf(QLatin1Char(','), 29);
        const int blank = line.indexOf(QLatin1Char(' '), 29);
        const int quote = line.indexOf(QLatin1Char('"'), blank);
        if (comma < 0 || blank < 0 || quote < 0)
            return out;
        const QPoint centre(numberBetween(line, 29, comma), numberBetween(line, comma + 1, blank));
        out << Outline{Outline::Circle, centre, QPoint(), numberBetween(line, blank + 1, quote)};
    } else if (word == QLatin1String("rect")) {
        const int comma1 = line.indexOf(QLatin1Char(','), 27);
        const int blank = line.indexOf(QLatin1Char(' '), 27);
        const int comma2 = line.indexOf(QLatin1Char(','), blank);
        const int quote = line.indexOf(QLatin1Char('"'), comma2);
        if (comma1 < 0 || blank < 0 || comma2 < 0 || quote < 0)
            return out;
        out << Outline{Outline::Box, QPoint(numberBetween(line, 27, comma1), numberBetween(line, comma1 + 1, blank)),
                       QPoint(numberBetween(line, blank + 1, comma2), numberBetween(line, comma2 + 1, quote)), 0};
    } else if (word == QLatin1String("poly")) {
        const int open = line.indexOf(QLatin1Char('"'), 26);
        const int close = line.indexOf(QLatin1Char('"'), 29);
        if (open < 0 || close < open)
            return out;
        const QStringList pairs = line.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QList<QPoint> vertices;
        for (const QString &p : pairs) {
            // At most nine vertices are read; any later pairs are ignored.
            if (vertices.size() == 9)
                break;
            const int comma = p.indexOf(QLatin1Char(','));
            // A pair without a comma gives its whole text as x and 0 as y.
            vertices << QPoint(p.left(comma).toInt(), comma < 0 ? 0 : p.mid(comma + 1).toInt());
        }
        for (int i = 0; i + 1 < vertices.size(); ++i)
            out << Outline{Outline::Edge, vertices[i], vertices[i + 1], 0};
        // The closing edge joins the last vertex to the first; a single vertex gives one edge from
        // itself to itself.
        if (!vertices.isEmpty())
            out << Outline{Outline::Edge, vertices.last(), vertices.first(), 0};
    }
    return out;
}
