#pragma once
#include <QList>

class QMenu;
class QWidget;

// Builds a document window's whole menu bar as children of the window and returns the menus
// of the bar, in order. Items are found by objectName (indexed groups as "mnuHelp(10)").
// The two file-list pop-up menus are built too but are not part of the bar.
QList<QMenu *> buildDocumentMenus(QWidget *window);
