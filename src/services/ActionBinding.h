#pragma once
#include <QString>
#include <functional>

class QAction;
class QWidget;

// Connecting menu items and toolbar buttons to commands, each action once per `group`, however
// often a window is connected: a second connection would run the command twice per click.

// One action, found by whatever means (a menu item by name, a toolbar button by its key); a null
// action is skipped.
void bindAction(QAction *action, const char *group, const std::function<void()> &command);

// The actions named `name` that belong to `window` itself: the main window's search skips the
// document windows inside it.
void bindWindowAction(QWidget *window, const QString &name, const char *group, const std::function<void()> &command);
