#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/LongWork.h"

class QAction;
class QWidget;

// The commands behind menu items and toolbar buttons, by item name. The menu and toolbar
// builders connect each item to its command as they make it; which command a name runs is
// bound once, in the command table at the top of the program, so nothing looks items up to
// connect them.
//
// A name binds one item ("FileOpen", "mnuHelp(5)") or a whole indexed group ("mnuRecentFile"
// for "mnuRecentFile(1)" to "mnuRecentFile(10)"); an item's own binding goes before its group's.
// Document windows and the main window bind names apart: "mnuHelp(5)" is a different command
// in each.

enum class CommandScope { DocumentWindow, MainWindow };

// `window` is the window whose menu or toolbar holds the item (a document window or the main
// window); `index` the number in the item's name, 0 for a name without one.
using Command = std::function<void(QWidget *window, int index)>;

void setCommand(CommandScope scope, const QString &name, Command command);
// What a request holds, taken as the user asks for it (the file-list entries selected, the
// recent file's path): `name` says all of it, so two different requests never share one, and
// `run` acts on it.
struct Request {
    QString name;
    std::function<void()> run;
};
using RequestTaker = std::function<Request(QWidget *window, int index)>;
// Binds a command whose request is taken at the click, whatever it then waits for: only the
// request's `run` waits, and it needs nothing of `window` any more.
void setRequestCommand(CommandScope scope, const QString &name, RequestTaker take);
// The command an item of that name runs; empty when neither it nor its group is bound.
Command commandFor(CommandScope scope, const QString &itemName);
// The names bound in a scope, items and groups alike.
QStringList commandNames(CommandScope scope);
// Runs the item's command; an unbound item does nothing. A command whose page is in the middle of
// long work (see LongWork) waits and runs once that work is over, on its own page made the
// active one again, or not at all when that page went; asked again meanwhile, it still runs once
// (a request: the same request asked again).
void runCommand(CommandScope scope, const QString &itemName, QWidget *window);
// What the command of an item would act on, for `window`: set once by the program.
using CommandTarget = std::function<WorkTarget(CommandScope scope, const QString &itemName, QWidget *window)>;
void setCommandTarget(CommandTarget target);
// Makes `action` run the command of its objectName for `window` whenever it is triggered. The
// binding is looked up then, so a command bound later still reaches items made earlier.
void connectCommand(QAction *action, CommandScope scope, QWidget *window);

// Forgets every binding.
void resetCommandsForTest();
