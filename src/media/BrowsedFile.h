#pragma once
#include <QString>

class CFile;

// The caption of the active page, which names its file ("Untitled:" and a number for a page never
// saved); "" with no page open.
QString activePageCaption();
// The file last chosen through `file` as the dialogs' boxes show it: its folder relative to the
// active page, then its name.
QString relativeToActivePage(const CFile &file);
