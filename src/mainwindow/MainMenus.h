#pragma once
#include <QList>

class QMenu;
class QWidget;

// The main window's own small menu bar, shown while no document window is open. Each item runs
// the main window's command of its name.
QList<QMenu *> buildMainMenus(QWidget *frame);
