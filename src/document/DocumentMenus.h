#pragma once
#include <QList>

class QMenu;
class QWidget;

// Builds a document window's whole menu bar as children of the window and returns the menus
// of the bar, in order. Each item carries its name as objectName (indexed groups as
// "mnuHelp(10)") and runs the document window's command of that name. The two file-list pop-up
// menus are built too but are not part of the bar.
QList<QMenu *> buildDocumentMenus(QWidget *window);
