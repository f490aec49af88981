#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// The ten ready-made framesets of the custom-made frames wizard, over four frame slots. Tags are
// always upper case. No widgets here, so tests call it directly.

enum FrameSlot { TopSlot = 0, MainSlot = 1, BottomSlot = 2, SideSlot = 3 };

// The layouts' names, in the order of the wizard's list.
QStringList customFrameLayoutNames();
// The slots a layout uses, in slot order; empty for a layout out of range.
QList<int> customFrameLayoutSlots(int layout);
// The name written for a slot: its default ("top", "main", "bottom", "side") for an empty box,
// otherwise the box's text without leading and trailing blanks.
QString customFrameName(int slot, const QString &box);
// The block of FRAMESET, FRAME and NOFRAMES lines for `layout` (0 to 9), CR LF between lines and
// none at the end. Only the slots the layout uses are read. Empty for a layout out of range.
QString customFramesetHtml(int layout, const std::array<QString, 4> &urls, const std::array<QString, 4> &nameBoxes);
