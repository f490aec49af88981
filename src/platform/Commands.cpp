#include "platform/Commands.h"

#include <QAction>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {
QHash<QString, Command> &bound(CommandScope scope) {
    static QHash<QString, Command> documentWindow;
    static QHash<QString, Command> mainWindow;
    return scope == CommandScope::DocumentWindow ? documentWindow : mainWindow;
}

// The commands among them that take their request at the click.
QHash<QString, RequestTaker> &takers(CommandScope scope) {
    static QHash<QString, RequestTaker> documentWindow;
    static QHash<QString, RequestTaker> mainWindow;
    return scope == CommandScope::DocumentWindow ? documentWindow : mainWindow;
}

// "mnuRecentFile(3)" is item 3 of the group "mnuRecentFile"; any other name is no group's item.
bool splitIndexed(const QString &name, QString &group, int &index) {
    const qsizetype open = name.indexOf(QLatin1Char('('));
    if (open <= 0 || !name.endsWith(QLatin1Char(')')))
        return false;
    bool ok = false;
    index = name.mid(open + 1, name.size() - open - 2).toInt(&ok);
    group = name.left(open);
    return ok;
}

CommandTarget g_target;

// The command as the user knows it: its menu text without the mnemonic or the shortcut.
QString commandLabel(const QString &itemName, QWidget *window) {
    QList<QAction *> found;
    if (window)
        found = window->window()->findChildren<QAction *>(itemName);
    for (QAction *action : std::as_const(found)) {
        QString text = action->text();
        text.remove(QLatin1Char('&'));
        text = text.section(QLatin1Char('\t'), 0, 0).trimmed();
        if (text.endsWith(QLatin1String("...")))
            text.chop(3);
        if (!text.isEmpty())
            return text;
    }
    return itemName;
}

WorkTarget targetOf(CommandScope scope, const QString &itemName, QWidget *window) {
    return g_target ? g_target(scope, itemName, window) : WorkTarget{};
}
}

void setCommand(CommandScope scope, const QString &name, Command command) {
    takers(scope).remove(name);
    bound(scope).insert(name, std::move(command));
}

void setRequestCommand(CommandScope scope, const QString &name, RequestTaker take) {
    // Run straight from its binding, the request is taken and run at once.
    bound(scope).insert(name, [take](QWidget *window, int index) {
        const Request request = take(window, index);
        if (request.run)
            request.run();
    });
    takers(scope).insert(name, std::move(take));
}

namespace {
// The binding of an item, not copied; `index` receives the number in its name and `boundAs`, when
// given, the name it is bound under (its own or its group's).
const Command *boundCommand(CommandScope scope, const QString &itemName, int &index, QString *boundAs = nullptr) {
    const QHash<QString, Command> &commands = bound(scope);
    QString group;
    index = 0;  // a name that is no group's item has no number
    const bool inAGroup = splitIndexed(itemName, group, index);
    auto found = commands.constFind(itemName);
    if (found == commands.cend() && inAGroup)
        found = commands.constFind(group);
    if (found == commands.cend())
        return nullptr;
    if (boundAs)
        *boundAs = found.key();
    return &*found;
}
}

Command commandFor(CommandScope scope, const QString &itemName) {
    int index = 0;
    const Command *command = boundCommand(scope, itemName, index);
    return command ? *command : Command();
}

QStringList commandNames(CommandScope scope) { return bound(scope).keys(); }

void runCommand(CommandScope scope, const QString &itemName, QWidget *window) {
    int index = 0;
    QString boundAs;
    const Command *bound = boundCommand(scope, itemName, index, &boundAs);
    if (!bound || !*bound)
        return;
    const WorkTarget target = targetOf(scope, itemName, window);
    // Most commands find their page whole: they run at once, and pay for nothing a wait needs.
    if (!mustWait(target)) {
        CommandRunning running;
        (*bound)(window, index);
        return;
    }
    const QHash<QString, RequestTaker> &requests = takers(scope);
    if (const auto take = requests.constFind(boundAs); take != requests.cend()) {
        Request request = (*take)(window, index);
        if (request.run)
            whenNotBusy(target, request.name, window, std::move(request.run), commandLabel(itemName, window));
        return;
    }
    const Command command = *bound;
    const QPointer<QWidget> owner = window;
    whenNotBusy(
        target, itemName, window,
        [=] {
            // A window closed while its command waited takes the command with it, unless the
            // command never acted on it (an open).
            if (window && !owner && !target.evenBehind)
                return;
            command(owner, index);
        },
        commandLabel(itemName, window));
}

void setCommandTarget(CommandTarget target) { g_target = std::move(target); }

void connectCommand(QAction *action, CommandScope scope, QWidget *window) {
    if (!action)
        return;
    const QString name = action->objectName();
    QObject::connect(action, &QAction::triggered, action, [scope, name, window] { runCommand(scope, name, window); });
}

void resetCommandsForTest() {
    for (CommandScope scope : {CommandScope::DocumentWindow, CommandScope::MainWindow}) {
        bound(scope).clear();
        takers(scope).clear();
    }
}
