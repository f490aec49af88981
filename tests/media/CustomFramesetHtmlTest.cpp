/*
 * Tests the ten fixed layouts of the custom-made frame wizard: their names, which of the four URL
 * slots each one uses, and the HTML each one writes. Slots 0 to 3 are the top, main, bottom and
 * side frames, as kUrls and the T, M, B and S tags show. block() expands a compact layout string
 * into the full expected text by widening "@" to eight blanks. It then appends the fixed NOFRAMES
 * section and the outer closing tag. Further tests check how typed frame names are trimmed or
 * defaulted and how URLs are quoted.
 */
#include <gtest/gtest.h>

#include "media/CustomFramesetHtml.h"
#include "support/QStringPrinting.h"

namespace {

// Slot order is top, main, bottom, side; each file name starts with the letter of its macro below.
const std::array<QString, 4> kUrls{"t.htm", "m.htm", "b.htm", "s.htm"};
// Empty names, so every frame takes its slot's default name.
const std::array<QString, 4> kNoNames{};

// "@" stands for eight blanks.
QString block(const char *lines) {
    QString text = QString::fromUtf8(lines);
    text.replace('@', QString(8, ' '));
    // The NOFRAMES part follows a blank line, and the outer </FRAMESET> ends the text with no line
    // break; any nested closings belong to the layout string itself.
    return text + QStringLiteral(
                      "\r\n\r\n<NOFRAMES>\r\n<BODY>\r\n        Enter HTML code and text here to be read by browsers "
                      "that can't display frames\r\n</BODY>\r\n</NOFRAMES>\r\n</FRAMESET>");
}

// Each macro is the FRAME tag of one slot with its default name, spliced into the layout strings
// by literal concatenation.
#define T "<FRAME SRC=\"t.htm\" NAME=\"top\">"
#define M "<FRAME SRC=\"m.htm\" NAME=\"main\">"
#define B "<FRAME SRC=\"b.htm\" NAME=\"bottom\">"
#define S "<FRAME SRC=\"s.htm\" NAME=\"side\">"

// usedSlots is ascending, not in writing order: "Full Bottom frame with Side frame" writes side,
// main, bottom but lists {1, 2, 3}.
struct LayoutCase {
    const char *name;
    QList<int> usedSlots;
    const char *lines;
};
// The array index is the layout index, so index 9 is the last layout. The "Full" layouts put a
// full-width frame in the outer ROWS set and nest the side and main columns inside it. The others
// nest the rows inside an outer COLS set.
const LayoutCase kLayouts[] = {
    {"Top frame only", {0, 1}, "<FRAMESET ROWS=\"20%,*\">\r\n@" T "\r\n@" M},
    {"Bottom frame only", {1, 2}, "<FRAMESET ROWS=\"80%,*\">\r\n@" M "\r\n@" B},
    {"Top and bottom frame", {0, 1, 2}, "<FRAMESET ROWS=\"20%,60%,*\">\r\n@" T "\r\n@" M "\r\n@" B},
    {"Side frame only", {1, 3}, "<FRAMESET COLS=\"20%,*\">\r\n@" S "\r\n@" M},
    {"Top frame with Side frame", {0, 1, 3},
     "<FRAMESET COLS=\"20%,*\">\r\n@" S "\r\n@<FRAMESET ROWS=\"20%,*\">\r\n@@" T "\r\n@@" M "\r\n@</FRAMESET>"},
    {"Full Top frame with Side frame", {0, 1, 3},
     "<FRAMESET ROWS=\"20%,*\">\r\n@" T "\r\n@<FRAMESET COLS=\"20%,*\">\r\n@@" S "\r\n@@" M "\r\n@</FRAMESET>"},
    {"Bottom frame with Side frame", {1, 2, 3},
     "<FRAMESET COLS=\"20%,*\">\r\n@" S "\r\n@<FRAMESET ROWS=\"80%,*\">\r\n@@" M "\r\n@@" B "\r\n@</FRAMESET>"},
    {"Full Bottom frame with Side frame", {1, 2, 3},
     "<FRAMESET ROWS=\"80%,*\">\r\n@<FRAMESET COLS=\"20%,*\">\r\n@@" S "\r\n@@" M "\r\n@</FRAMESET>\r\n@" B},
    {"Top and Bottom frames w/ Side frame", {0, 1, 2, 3},
     "<FRAMESET COLS=\"20%,*\">\r\n@" S "\r\n@<FRAMESET ROWS=\"20%,60%,*\">\r\n@@" T "\r\n@@" M "\r\n@@" B
     "\r\n@</FRAMESET>"},
    {"Full Top and Bottom frames w/ Side frame", {0, 1, 2, 3},
     "<FRAMESET ROWS=\"20%,60%,*\">\r\n@" T "\r\n@<FRAMESET COLS=\"20%,*\">\r\n@@" S "\r\n@@" M "\r\n@</FRAMESET>\r\n@" B},
};

// Indexes outside 0 to 9 give empty results, as 10 for the HTML and -1 for the slots show.
TEST(CustomFrameset, EveryLayoutWritesItsFramesInItsOrder) {
    const QStringList names = customFrameLayoutNames();
    ASSERT_EQ(names.size(), 10);
    for (int i = 0; i < 10; ++i) {
        const LayoutCase &c = kLayouts[i];
        EXPECT_EQ(names.at(i), c.name);
        EXPECT_EQ(customFrameLayoutSlots(i), c.usedSlots) << c.name;
        EXPECT_EQ(customFramesetHtml(i, kUrls, kNoNames), block(c.lines)) << c.name;
    }
    EXPECT_TRUE(customFramesetHtml(10, kUrls, kNoNames).isEmpty());
    EXPECT_TRUE(customFrameLayoutSlots(-1).isEmpty());
}

TEST(CustomFrameset, TheFullTopAndBottomExample) {
    const std::array<QString, 4> urls{"banner.htm", "home.htm", "footer.htm", "menu.htm"};
    // " content " is written trimmed as NAME="content", while the empty names fall back to top,
    // side and bottom.
    const std::array<QString, 4> names{"", " content ", "", ""};
    EXPECT_EQ(customFramesetHtml(9, urls, names),
              block("<FRAMESET ROWS=\"20%,60%,*\">\r\n"
                    "@<FRAME SRC=\"banner.htm\" NAME=\"top\">\r\n"
                    "@<FRAMESET COLS=\"20%,*\">\r\n"
                    "@@<FRAME SRC=\"menu.htm\" NAME=\"side\">\r\n"
                    "@@<FRAME SRC=\"home.htm\" NAME=\"content\">\r\n"
                    "@</FRAMESET>\r\n"
                    "@<FRAME SRC=\"footer.htm\" NAME=\"bottom\">"));
}

TEST(CustomFrameset, NamesAndUrlsAsTheBoxesHoldThem) {
    struct Case {
        int slot;
        const char *box, *name;
    } cases[] = {
        {0, "", "top"}, {1, "", "main"}, {2, "", "bottom"}, {3, "", "side"},
        {3, " menu ", "menu"}, {0, "   ", ""},  // blanks only: empty, not the default
        {1, "Case", "Case"},
    };
    // customFrameName trims the box and keeps its letter case; only a truly empty box takes the
    // slot's default.
    for (const Case &c : cases)
        EXPECT_EQ(customFrameName(c.slot, c.box), c.name) << c.box;
    // A URL keeps its blanks; a quote cannot end the attribute; unused slots are never read.
    const std::array<QString, 4> urls{" a.htm", "b\".htm", "unused.htm", "unused.htm"};
    // Layout 0 writes slots 0 and 1 only, so the names "x" and "y" and the "unused.htm" URLs never
    // appear.
    const QString html = customFramesetHtml(0, urls, {"", "", "x", "y"});
    EXPECT_TRUE(html.contains("<FRAME SRC=\" a.htm\" NAME=\"top\">"));
    EXPECT_TRUE(html.contains("<FRAME SRC=\"b&quot;.htm\" NAME=\"main\">"));
    EXPECT_FALSE(html.contains("unused"));
}

}  // namespace

// The next test file of the program may compile after this one in the same unit.
#undef T
#undef M
#undef B
#undef S
