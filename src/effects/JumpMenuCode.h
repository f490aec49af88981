#pragma once
#include <QString>
#include <QStringList>

#include "effects/EffectCode.h"

// The text of a separator entry of a jump menu: twenty hyphens. An entry typed so is one too.
inline const QString kMenuSeparator = QStringLiteral("--------------------");

// A jump menu as its builder holds it: the entries' texts and URLs at the same positions, the
// target frame as typed, and whether the list shows all entries at once.
struct JumpMenuChoices {
    QStringList items;
    QStringList urls;
    QString target = QStringLiteral("self");
    bool showAllItems = false;
};

// True when the target opens a new window: its first five characters, blanks around them
// removed, are "blank" (so "_blank" names a frame and "Blank" is not a new window).
bool opensNewWindow(const QString &target);

// The JumpTo script for the HEAD and the form with the list and its "Go to" button for the body.
// Lines end with CR LF but for the last of each text. Item texts, URLs and the target are
// escaped for the page text, attribute and script string they stand in.
EffectCode jumpMenuCode(const JumpMenuChoices &c);
