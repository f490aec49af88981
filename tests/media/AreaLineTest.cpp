/*
 * Tests the code that writes one clickable-map outline, held in a MapState, as an AREA tag line,
 * and the code that parses such a line back into Outline values. Three builders fill a MapState
 * with a shape code, a quoted shape name and its points. One table compares each written line
 * exactly. A round-trip test reads every written line back in both letter cases, with and without
 * a target. A last test checks that lines of no known shape give nothing.
 */
#include <gtest/gtest.h>
#include <vector>

#include "media/AreaLine.h"
#include "support/QStringPrinting.h"

namespace {

// The centre goes in the first point and the radius in the x of the second point, so circle(120,
// 80, 35) is written as COORDS="120,80 35".
MapState circle(int x, int y, int r) {
    MapState s;
    s.MapShapeCode = 1;
    s.MapShape = "\"Circle\"";
    s.MapPoints[0] = {qint16(x), qint16(y)};
    s.MapPoints[1] = {qint16(r), 0};
    return s;
}
// The corners are stored as given, unsorted, so rect(200, 90, 10, 12) keeps "200,90 10,12".
MapState rect(int x0, int y0, int x1, int y1) {
    MapState s;
    s.MapShapeCode = 2;
    s.MapShape = "\"Rect\"";
    s.MapPoints[0] = {qint16(x0), qint16(y0)};
    s.MapPoints[1] = {qint16(x1), qint16(y1)};
    return s;
}
// A polygon of `vertices`, closed on its first vertex (a copy after the last) when `copy` is set.
MapState poly(std::vector<QPoint> vertices, bool copy) {
    MapState s;
    s.MapShapeCode = 3;
    s.MapShape = "\"Poly\"";
    // Vertices fill MapPoints from index 0 in order, each coordinate narrowed to qint16.
    for (size_t i = 0; i < vertices.size(); ++i)
        s.MapPoints[i] = {qint16(vertices[i].x()), qint16(vertices[i].y())};
    if (copy)
        s.MapPoints[vertices.size()] = s.MapPoints[0];
    // A closing click keeps the state at one more than the vertices taken; the eighth click at 8.
    s.MapClickState = qint16(copy ? vertices.size() + 1 : 8);
    return s;
}

// One writing row: a label printed on failure, the outline, the URL and target passed to areaLine,
// the upper-case flag and the exact line expected, CRLF included.
struct LineCase {
    const char *what;
    MapState state;
    const char *url, *target;
    bool upper;
    const char *line;
};

TEST(AreaLine, WritesOneAreaTagPerOutline) {
    // The upper flag sets the case of tag, attribute and shape names only. The URL and target are
    // copied as typed, a double quote becomes &quot;, and an empty target leaves TARGET out.
    const LineCase cases[] = {
        {"circle with target", circle(120, 80, 35), "contact.htm", "_blank", true,
         "<AREA SHAPE=\"Circle\" COORDS=\"120,80 35\" HREF=\"contact.htm\" TARGET=\"_blank\">\r\n"},
        {"circle without target", circle(120, 80, 35), "contact.htm", "", true,
         "<AREA SHAPE=\"Circle\" COORDS=\"120,80 35\" HREF=\"contact.htm\">\r\n"},
        {"lower case keeps the URL's capitals", circle(1, 2, 0), "Contact.HTM", "Main", false,
         "<area shape=\"circle\" coords=\"1,2 0\" href=\"Contact.HTM\" target=\"Main\">\r\n"},
        {"reversed rectangle keeps its order", rect(200, 90, 10, 12), "a.htm", "", true,
         "<AREA SHAPE=\"Rect\" COORDS=\"200,90 10,12\" HREF=\"a.htm\">\r\n"},
        {"polygon closed on its first vertex lists no copy", poly({{10, 10}, {60, 15}, {40, 70}}, true), "products.htm",
         "", false, "<area shape=\"poly\" coords=\"10,10 60,15 40,70\" href=\"products.htm\">\r\n"},
        {"seven vertices", poly({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}, false), "p.htm", "", true,
         "<AREA SHAPE=\"Poly\" COORDS=\"1,1 2,2 3,3 4,4 5,5 6,6 7,7\" HREF=\"p.htm\">\r\n"},
        {"a quote in the URL stays inside it", rect(1, 2, 3, 4), "a\".htm", "", false,
         "<area shape=\"rect\" coords=\"1,2 3,4\" href=\"a&quot;.htm\">\r\n"},
    };
    for (const LineCase &c : cases)
        EXPECT_EQ(areaLine(c.state, c.url, c.target, c.upper), c.line) << c.what;
}

TEST(AreaLine, ReadsBackWhatItWrites) {
    const struct {
        const char *what;
        MapState state;
        QList<Outline> outlines;
    } cases[] = {
        {"circle", circle(120, 80, 35), {{Outline::Circle, {120, 80}, {}, 35}}},
        {"radius 0", circle(5, 6, 0), {{Outline::Circle, {5, 6}, {}, 0}}},
        {"rectangle reversed", rect(200, 90, 10, 12), {{Outline::Box, {200, 90}, {10, 12}, 0}}},
        {"polygon",
         poly({{10, 10}, {60, 15}, {40, 70}}, true),
         {{Outline::Edge, {10, 10}, {60, 15}, 0}, {Outline::Edge, {60, 15}, {40, 70}, 0}, {Outline::Edge, {40, 70}, {10, 10}, 0}}},
        {"one-vertex polygon", poly({{7, 8}}, true), {{Outline::Edge, {7, 8}, {7, 8}, 0}}},
    };
    // Each case runs four times, so parsing must depend neither on letter case nor on whether
    // TARGET is present.
    for (const auto &c : cases)
        for (bool upper : {true, false})
            for (const char *target : {"", "_top"})
                EXPECT_EQ(areaOutlines(areaLine(c.state, "x.htm", target, upper)), c.outlines)
                    << c.what << (upper ? " upper" : " lower") << " target " << target;
}

// An unknown shape, an empty string and a rectangle with a single coordinate all give an empty
// list, not a partial outline.
TEST(AreaLine, SkipsLinesOfNoKnownShape) {
    EXPECT_TRUE(areaOutlines("<AREA SHAPE=\"Default\" HREF=\"x\">\r\n").isEmpty());
    EXPECT_TRUE(areaOutlines("").isEmpty());
    EXPECT_TRUE(areaOutlines("<AREA SHAPE=\"Rect\" COORDS=\"1\">").isEmpty());
}

}  // namespace
