#pragma once

#include "services/ActiveDocument.h"

class QWidget;

// The window the text dialogs open over: the active page's main window, or none.
QWidget *dialogParent();

// Opens `Dialog` modally over the active page; with no page open nothing happens.
template <class Dialog>
void showModal() {
    if (!activeEditor())
        return;
    Dialog dialog(dialogParent());
    dialog.exec();
}
