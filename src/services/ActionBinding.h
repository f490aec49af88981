#pragma once
#include <QString>
#include <functional>

class QAction;
class QWidget;

// Connecting a window's menu items to commands, found by objectName.
// Only the window's own actions count: the main window's search skips the document windows
// inside it. Each action is connected once per `group`, however often a window is connected.

// The actions named `name`.
void bindWindowAction(QWidget *window, const QString &name, const char *group, const std::function<void()> &command);

// One action found some other way (a toolbar button by its key); connected once per `group`.
void bindAction(QAction *action, const char *group, const std::function<void()> &command);
