/*
 * Tests the pure functions behind the do-it-yourself frame wizard. They turn two bar positions
 * into a FrameSplit, count cells, write split percentages, write one FRAME tag and assemble the
 * whole FRAMESET text. joined and withNoFrames build expected text with CRLF between lines and
 * none at the end. withNoFrames also appends the blank line, NOFRAMES section and closing tag that
 * every frameset ends with.
 */
#include <gtest/gtest.h>

#include "media/FramesetHtml.h"
#include "support/QStringPrinting.h"

namespace {

QString joined(std::initializer_list<const char *> lines) {
    QStringList list;
    for (const char *l : lines)
        list << QString::fromUtf8(l);
    return list.join(QStringLiteral("\r\n"));
}

// The empty entries become blank lines before <NOFRAMES> and before the last </FRAMESET>.
const char *const kNoFrames[] = {"", "<NOFRAMES>", "<BODY>",
                                 "     Enter HTML code and text here to be read by browsers that can't display frames",
                                 "</BODY>", "</NOFRAMES>", "", "</FRAMESET>"};

QString withNoFrames(QStringList lines) {
    for (const char *l : kNoFrames)
        lines << QString::fromUtf8(l);
    return lines.join(QStringLiteral("\r\n"));
}

// A bar at 0 counts as unset. With one bar set, size1 is its value and size2 is 0. With both set,
// size1 is the smaller and size2 the gap, so 50 and 20 give 20 and 30.
TEST(FrameSplit, TwoBarsGiveTheSmallerValueAndTheDistanceBetweenThem) {
    struct Case {
        int a, b, size1, size2;
    } cases[] = {
        {20, 50, 20, 30}, {50, 20, 20, 30}, {0, 35, 35, 0}, {35, 0, 35, 0}, {0, 0, 0, 0},
        {100, 0, 100, 0}, {40, 40, 40, 0},  // two bars on one spot make one boundary there
    };
    for (const Case &c : cases) {
        const FrameSplit s = frameSplitFromBars(c.a, c.b);
        EXPECT_EQ(s.size1, c.size1) << c.a << "," << c.b;
        EXPECT_EQ(s.size2, c.size2) << c.a << "," << c.b;
    }
}

// size1 0 means no boundary in that direction and size2 0 means two bands, otherwise three. The
// count multiplies the bands of rows and columns, except that no split in either direction gives
// 0, not 1. For example, rows {20, 30} and cols {40, 10} give 3 × 3 = 9.
TEST(FrameSplit, CellCountIsRowsTimesColumnsAndNoneWithoutASplit) {
    struct Case {
        FrameSplit rows, cols;
        int count;
    } cases[] = {
        {{30, 0}, {0, 0}, 2}, {{30, 0}, {40, 0}, 4}, {{30, 0}, {40, 10}, 6}, {{20, 30}, {0, 0}, 3},
        {{20, 30}, {40, 0}, 6}, {{20, 30}, {40, 10}, 9}, {{0, 0}, {40, 0}, 2}, {{0, 0}, {40, 10}, 3},
        {{0, 0}, {0, 0}, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(frameCellCount(c.rows, c.cols), c.count) << c.rows.size1 << " " << c.cols.size1;
    // size1 and a nonzero size2 are written as percentages, and "*" takes the rest: {20, 30} gives
    // "20%,30%,*".
    EXPECT_EQ(frameSplitText({30, 0}), "30%,*");
    EXPECT_EQ(frameSplitText({20, 30}), "20%,30%,*");
    EXPECT_EQ(frameSplitText({100, 0}), "100%,*");
}

// Field order, as the cases show: URL, name, scrolling, resizeable, margin height, margin width. A
// default FrameCellChoices writes NORESIZE, so resizeable starts false.
TEST(FrameCellTag, EmptyBoxesLeaveTheirAttributeOutAndResizeableDropsNoresize) {
    struct Case {
        FrameCellChoices c;
        const char *tag;
    } cases[] = {
        {{}, "<FRAME NORESIZE>"},
        {{"", "", "", true, "", ""}, "<FRAME>"},
        {{"top.htm", "", "No", false, "", ""}, "<FRAME SRC=\"top.htm\" SCROLLING=\"No\" NORESIZE>"},
        {{"a.htm", "nav", "yes", true, "1", "2"},
         "<FRAME SRC=\"a.htm\" NAME=\"nav\" SCROLLING=\"yes\" MARGINHEIGHT=\"1\" MARGINWIDTH=\"2\">"},
        {{" ", "", "", true, "", ""}, "<FRAME SRC=\" \">"},  // blanks count as text
        {{"a\".htm", "", "", true, "", ""}, "<FRAME SRC=\"a&quot;.htm\">"},  // a quote cannot end the value
    };
    for (const Case &c : cases)
        EXPECT_EQ(frameCellTag(c.c), c.tag);
}

// Row bars at 20 and 50 and a column bar at 40, border on, spacing 0, the first cell's URL
// top.htm and "No" scrolling kept for every cell.
TEST(FramesetText, ThreeRowsOfTwoCellsGiveTheWorkedExample) {
    // Rows 20 and 30 with one column bar at 40 give three rows of two cells. Each row is a nested
    // COLS set indented five blanks, with its cells indented ten.
    FramesetChoices c;
    c.rows = frameSplitFromBars(20, 50);
    c.cols = frameSplitFromBars(40, 0);
    c.frameBorder = true;
    c.spacing = "0";
    c.cellTags << frameCellTag({"top.htm", "", "No", false, "", ""});
    for (int i = 0; i < 5; ++i)
        c.cellTags << frameCellTag({"", "", "No", false, "", ""});
    const QString expected = joined({
        "<FRAMESET ROWS=\"20%,30%,*\" FRAMEBORDER=\"1\" FRAMESPACING=\"0\" BORDER=\"0\">",
        "     <FRAMESET COLS=\"40%,*\">",
        "          <FRAME SRC=\"top.htm\" SCROLLING=\"No\" NORESIZE>",
        "          <FRAME SCROLLING=\"No\" NORESIZE>",
        "     </FRAMESET>",
        "     <FRAMESET COLS=\"40%,*\">",
        "          <FRAME SCROLLING=\"No\" NORESIZE>",
        "          <FRAME SCROLLING=\"No\" NORESIZE>",
        "     </FRAMESET>",
        "     <FRAMESET COLS=\"40%,*\">",
        "          <FRAME SCROLLING=\"No\" NORESIZE>",
        "          <FRAME SCROLLING=\"No\" NORESIZE>",
        "     </FRAMESET>",
        "",
        "<NOFRAMES>",
        "<BODY>",
        "     Enter HTML code and text here to be read by browsers that can't display frames",
        "</BODY>",
        "</NOFRAMES>",
        "",
        "</FRAMESET>",
    });
    const QString text = framesetText(c);
    EXPECT_EQ(text, expected);
    // Each of the three rows takes four lines, as the first does; no line break at the end.
    EXPECT_EQ(text.count("\r\n"), 20);
    EXPECT_FALSE(text.endsWith("\r\n"));
}

// A split in one direction only writes no nested sets: each cell follows the opening at five
// blanks. FRAMESPACING and BORDER both take the spacing text and are omitted when it is empty,
// though blanks count as text.
TEST(FramesetText, OneDirectionGivesOneIndentedLinePerCell) {
    struct Case {
        const char *name;
        FrameSplit rows, cols;
        bool border;
        const char *spacing;
        const char *opening;
        int cells;
    } cases[] = {
        {"rows only", {20, 30}, {}, true, "0", "<FRAMESET ROWS=\"20%,30%,*\" FRAMEBORDER=\"1\" FRAMESPACING=\"0\" BORDER=\"0\">", 3},
        {"columns only", {}, {25, 35}, false, "", "<FRAMESET COLS=\"25%,35%,*\" FRAMEBORDER=\"0\">", 3},
        {"one column bar", {}, {40, 0}, false, "  ", "<FRAMESET COLS=\"40%,*\" FRAMEBORDER=\"0\" FRAMESPACING=\"  \" BORDER=\"  \">", 2},
        {"a bar at 100", {100, 0}, {}, false, "", "<FRAMESET ROWS=\"100%,*\" FRAMEBORDER=\"0\">", 2},
    };
    for (const Case &c : cases) {
        FramesetChoices f;
        f.rows = c.rows;
        f.cols = c.cols;
        f.frameBorder = c.border;
        f.spacing = QString::fromUtf8(c.spacing);
        QStringList lines{QString::fromUtf8(c.opening)};
        // Tags and expected lines are built side by side, so cell i and its line carry the same
        // name f<i>.
        for (int i = 1; i <= c.cells; ++i) {
            f.cellTags << QStringLiteral("<FRAME NAME=\"f%1\">").arg(i);
            lines << QStringLiteral("     <FRAME NAME=\"f%1\">").arg(i);
        }
        EXPECT_EQ(framesetText(f), withNoFrames(lines)) << c.name;
    }
}

// Cell tags are consumed row by row, left to right, and every row repeats the same COLS text.
TEST(FramesetText, EveryRowOfAGridRepeatsTheColumnSizes) {
    struct Case {
        FrameSplit rows, cols;
        int rowCount, columnCount;
    } cases[] = {{{50, 0}, {50, 0}, 2, 2}, {{20, 30}, {25, 35}, 3, 3}};
    for (const Case &c : cases) {
        FramesetChoices f;
        f.rows = c.rows;
        f.cols = c.cols;
        QStringList lines{QStringLiteral("<FRAMESET ROWS=\"%1\" FRAMEBORDER=\"0\">").arg(frameSplitText(c.rows))};
        int cell = 0;
        for (int r = 0; r < c.rowCount; ++r) {
            lines << QStringLiteral("     <FRAMESET COLS=\"%1\">").arg(frameSplitText(c.cols));
            for (int col = 0; col < c.columnCount; ++col) {
                f.cellTags << QStringLiteral("<FRAME NAME=\"c%1\">").arg(++cell);
                lines << QStringLiteral("          <FRAME NAME=\"c%1\">").arg(cell);
            }
            lines << QStringLiteral("     </FRAMESET>");
        }
        EXPECT_EQ(framesetText(f), withNoFrames(lines)) << c.rowCount << "x" << c.columnCount;
    }
}

TEST(FramesetText, TheTwoByTwoExampleLineByLine) {
    // Border off and empty spacing give FRAMEBORDER="0" with no spacing attributes.
    FramesetChoices f;
    f.rows = {50, 0};
    f.cols = {30, 0};
    f.cellTags = QStringList{"<FRAME SRC=\"1.htm\">", "<FRAME SRC=\"2.htm\">", "<FRAME SRC=\"3.htm\">", "<FRAME SRC=\"4.htm\">"};
    EXPECT_EQ(framesetText(f), joined({"<FRAMESET ROWS=\"50%,*\" FRAMEBORDER=\"0\">",
                                       "     <FRAMESET COLS=\"30%,*\">",
                                       "          <FRAME SRC=\"1.htm\">",
                                       "          <FRAME SRC=\"2.htm\">",
                                       "     </FRAMESET>",
                                       "     <FRAMESET COLS=\"30%,*\">",
                                       "          <FRAME SRC=\"3.htm\">",
                                       "          <FRAME SRC=\"4.htm\">",
                                       "     </FRAMESET>",
                                       "",
                                       "<NOFRAMES>",
                                       "<BODY>",
                                       "     Enter HTML code and text here to be read by browsers that can't display frames",
                                       "</BODY>",
                                       "</NOFRAMES>",
                                       "",
                                       "</FRAMESET>"}));
}

}  // namespace
