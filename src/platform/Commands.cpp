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

void setCommand(CommandScope scope, const QString &name, Command command) { bound(scope).insert(name, std::move(command)); }

namespace {
// The binding of an item, not copied; `index` receives the number in its name.
const Command *boundCommand(CommandScope scope, const QString &itemName, int &index) {
    const QHash<QString, Command> &commands = bound(scope);
    QString group;
    index = 0;  // a name that is no group's item has no number
    const bool inAGroup = splitIndexed(itemName, group, index);
    if (const auto own = commands.constFind(itemName); own != commands.cend())
        return &*own;
    if (inAGroup)
        if (const auto inGroup = commands.constFind(group); inGroup != commands.cend())
            return &*inGroup;
    return nullptr;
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
    const Command *bound = boundCommand(scope, itemName, index);
    if (!bound || !*bound)
        return;
    const WorkTarget target = targetOf(scope, itemName, window);
    // Most commands find their page whole: they run at once, and pay for nothing a wait needs.
    if (!mustWait(target)) {
        CommandRunning running;
        (*bound)(window, index);
        return;
    }
    const Command command = *bound;
    const QPointer<QWidget> owner = window;
    whenNotBusy(
        target, itemName, window,
        [=] {
            // A window closed while its command waited takes the command with it.
            if (window && !owner)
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
    bound(CommandScope::DocumentWindow).clear();
    bound(CommandScope::MainWindow).clear();
}
