#pragma once
#include <QDateTime>
#include <QString>

// The commands of the main window's Format, Insert, Special Effects and Tools toolbars. A
// button is told by its key (case ignored); a key that matches none does nothing. Every command
// acts on the active page; with none open only the Tools toolbar's FTP works.

void tbrFormat_ButtonClick(const QString &key);
// Items of the BR button's drop-down: "BRClearLeft", "BRClearRight", "BRClearAll".
void tbrFormat_ButtonMenuClick(const QString &key);
void tbrInsert_ButtonClick(const QString &key);
void tbrSpecialEffects_ButtonClick();
void tbrTools_ButtonClick(const QString &key);

// The Insert toolbar's Frames button: a new maximised untitled page holding the frameset
// skeleton, coloured when colouring is on and counted as unchanged, then the frame chooser.
void InsertFramesetPage();
// That page's text: always upper case, the title as given, the creation stamp of `when`.
QString framesetPageText(const QString &title, const QDateTime &when);
