/*
 * Builds the HTML for ten fixed frame layouts from one table, kLayouts. Each row gives the outer
 * frameset's direction and split, then up to three children, and the direction, split and slots of
 * an optional nested frameset. customFrameLayoutNames and customFrameLayoutSlots read the table to
 * fill the wizard's list and to say which slot boxes a layout needs. customFramesetHtml walks one
 * row and writes a FRAME line per slot, taking each name from customFrameName, then closes with
 * the NOFRAMES part.
 */
#include "media/CustomFramesetHtml.h"

#include <algorithm>
#include <iterator>

#include "media/FramesetHtml.h"
#include "services/HtmlEscape.h"

namespace {

// Negative, so it never matches a FrameSlot value (0 to 3) and stays distinct from the end marker
// E.
constexpr int kNested = -1;  // stands for the nested frameset among the outer children

// The nested fields are read only when `children` holds kNested, and every row that holds kNested
// gives a non-null nestedSplit.
struct Layout {
    const char *name;
    bool rows;              // the outer frameset splits into rows, else into columns
    const char *split;
    // The order here is the order in which the FRAME lines and the nested block are written.
    std::array<int, 3> children;  // slots or kNested; -2 ends the list
    bool nestedRows;
    const char *nestedSplit;
    std::array<int, 3> nestedChildren;
};

// In `children` the walk stops at the first E, while in `nestedChildren` each E is skipped.
constexpr int E = -2;
const Layout kLayouts[] = {
    {"Top frame only", true, "20%,*", {TopSlot, MainSlot, E}, false, nullptr, {E, E, E}},
    {"Bottom frame only", true, "80%,*", {MainSlot, BottomSlot, E}, false, nullptr, {E, E, E}},
    {"Top and bottom frame", true, "20%,60%,*", {TopSlot, MainSlot, BottomSlot}, false, nullptr, {E, E, E}},
    {"Side frame only", false, "20%,*", {SideSlot, MainSlot, E}, false, nullptr, {E, E, E}},
    {"Top frame with Side frame", false, "20%,*", {SideSlot, kNested, E}, true, "20%,*", {TopSlot, MainSlot, E}},
    {"Full Top frame with Side frame", true, "20%,*", {TopSlot, kNested, E}, false, "20%,*", {SideSlot, MainSlot, E}},
    {"Bottom frame with Side frame", false, "20%,*", {SideSlot, kNested, E}, true, "80%,*", {MainSlot, BottomSlot, E}},
    {"Full Bottom frame with Side frame", true, "80%,*", {kNested, BottomSlot, E}, false, "20%,*", {SideSlot, MainSlot, E}},
    {"Top and Bottom frames w/ Side frame", false, "20%,*", {SideSlot, kNested, E}, true, "20%,60%,*",
     {TopSlot, MainSlot, BottomSlot}},
    {"Full Top and Bottom frames w/ Side frame", true, "20%,60%,*", {TopSlot, kNested, BottomSlot}, false, "20%,*",
     {SideSlot, MainSlot, E}},
};
// validLayout uses this count, so the table's length alone fixes the valid range, 0 to 9.
constexpr int kLayoutCount = int(std::size(kLayouts));

// Indexed by FrameSlot, so the order must match the enum: top 0, main 1, bottom 2, side 3.
const char *const kDefaultNames[] = {"top", "main", "bottom", "side"};

// For example, (true, "20%,*") gives <FRAMESET ROWS="20%,*">. The split is written unescaped
// because it comes only from the table.
QString framesetOpening(bool rows, const char *split) {
    return (rows ? QStringLiteral("<FRAMESET ROWS=\"") : QStringLiteral("<FRAMESET COLS=\"")) + QLatin1String(split) +
           QStringLiteral("\">");
}

bool validLayout(int layout) { return layout >= 0 && layout < kLayoutCount; }

}  // namespace

// Names come in table order, so a name's index in the list is the layout number the other
// functions take.
QStringList customFrameLayoutNames() {
    QStringList names;
    for (const Layout &l : kLayouts)
        names << QLatin1String(l.name);
    return names;
}

QList<int> customFrameLayoutSlots(int layout) {
    QList<int> used;
    if (!validLayout(layout))
        return used;
    const Layout &l = kLayouts[layout];
    // Tests each slot in both lists. For layout 4, children {Side, kNested} and nested {Top, Main}
    // give {0, 1, 3}, so no bottom box is needed.
    for (int slot = TopSlot; slot <= SideSlot; ++slot) {
        const auto has = [slot](const std::array<int, 3> &list) { return std::find(list.begin(), list.end(), slot) != list.end(); };
        if (has(l.children) || has(l.nestedChildren))
            used << slot;
    }
    return used;
}

// An empty box gives the slot's default name; a slot outside 0 to 3 with an empty box gives an
// empty name.
QString customFrameName(int slot, const QString &box) {
    if (box.isEmpty())
        return slot >= TopSlot && slot <= SideSlot ? QLatin1String(kDefaultNames[slot]) : QString();
    // Only blanks are trimmed, so a box of blanks gives an empty name, not the default.
    int from = 0, to = int(box.size());
    // Only the space character is trimmed, so tabs and other whitespace stay in the name.
    while (from < to && box.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && box.at(to - 1) == QLatin1Char(' '))
        --to;
    return box.mid(from, to - from);
}

// The urls and nameBoxes entries are indexed by slot, and only the slots named in the chosen row
// are read.
QString customFramesetHtml(int layout, const std::array<QString, 4> &urls, const std::array<QString, 4> &nameBoxes) {
    if (!validLayout(layout))
        return QString();
    const Layout &l = kLayouts[layout];
    // One indent per nesting level: outer children get eight spaces, and frames inside the nested
    // frameset get sixteen.
    const QString eight(8, QLatin1Char(' '));
    // Both the URL and the resolved name pass through escapeAttribute before they are quoted.
    const auto frameLine = [&](int slot) {
        return QStringLiteral("<FRAME SRC=\"") + escapeAttribute(urls[size_t(slot)]) + QStringLiteral("\" NAME=\"") +
               escapeAttribute(customFrameName(slot, nameBoxes[size_t(slot)])) + QStringLiteral("\">");
    };
    QStringList lines{framesetOpening(l.rows, l.split)};
    for (int child : l.children) {
        if (child == E)
            break;
        if (child != kNested) {
            lines << eight + frameLine(child);
            continue;
        }
        // The nested frameset's opening and closing tags sit at the first indent level, and its
        // frames at the second.
        lines << eight + framesetOpening(l.nestedRows, l.nestedSplit);
        for (int slot : l.nestedChildren)
            if (slot != E)
                lines << eight + eight + frameLine(slot);
        lines << eight + QStringLiteral("</FRAMESET>");
    }
    // A blank line comes before NOFRAMES, and the outer </FRAMESET> follows </NOFRAMES> directly.
    lines << QString() << QStringLiteral("<NOFRAMES>") << QStringLiteral("<BODY>") << eight + kNoFramesSentence
          << QStringLiteral("</BODY>") << QStringLiteral("</NOFRAMES>") << QStringLiteral("</FRAMESET>");
    return lines.join(QStringLiteral("\r\n"));
}
