/*
 * Builds QMenus and QActions, owned by owner, from a depth-ordered MenuRow table. buildMenus walks
 * the rows once with a stack of open menus, cut back to each row's depth so that its last menu
 * takes that row. A row at depth 0, or one followed by a deeper row, becomes a menu. Other rows
 * become items through addItem, or runs of hidden items through addHiddenList.
 */
#include "platform/MenuTable.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace {
void applyFlags(QAction *action, const MenuRow &row) {
    if (row.name)
        action->setObjectName(QString::fromLatin1(row.name));
    // Checked alone also makes the action checkable, because setChecked does nothing on an action
    // that cannot be checked.
    if (row.flags & (MenuRow::Checkable | MenuRow::Checked))
        action->setCheckable(true);
    if (row.flags & MenuRow::Checked)
        action->setChecked(true);
    if (row.flags & MenuRow::Hidden)
        action->setVisible(false);
    if (row.flags & MenuRow::Disabled)
        action->setEnabled(false);
}

QAction *addItem(QMenu *menu, QWidget *owner, const MenuRow &row, CommandScope scope) {
    QAction *action;
    if (qstrcmp(row.caption, "-") == 0) {
        action = new QAction(owner);
        action->setSeparator(true);
    } else {
        action = new QAction(QString::fromUtf8(row.caption), owner);
        if (row.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
    }
    applyFlags(action, row);
    // A separator keeps its objectName but runs no command, and an unnamed item runs none either.
    if (!action->isSeparator() && row.name)
        connectCommand(action, scope, owner);
    menu->addAction(action);
    return action;
}

void addHiddenList(QMenu *menu, QWidget *owner, const MenuRow &row, CommandScope scope) {
    // The bound is inclusive: count 3 makes four actions, name(0) as a separator, then name(1) to
    // name(3) captioned caption1 to caption3.
    for (int n = 0; n <= row.count; ++n) {
        const QByteArray name = QByteArray(row.name) + '(' + QByteArray::number(n) + ')';
        const QByteArray caption = n == 0 ? QByteArray("-") : QByteArray(row.caption) + QByteArray::number(n);
        addItem(menu, owner, {row.depth, name.constData(), caption.constData(), nullptr, MenuRow::Hidden}, scope);
    }
}
}

QList<QMenu *> buildMenus(QWidget *owner, const MenuRow *rows, int count, CommandScope scope) {
    QList<QMenu *> bar;
    QList<QMenu *> open;  // open[d] is the menu that takes rows of depth d + 1
    for (int i = 0; i < count; ++i) {
        const MenuRow &row = rows[i];
        const bool hasChildren = i + 1 < count && rows[i + 1].depth > row.depth;
        // Example: for rows File(0), Export(1), Pdf(2), Edit(0), open is [File, Export] at Pdf; at
        // Edit it is emptied and Edit is pushed.
        while (open.size() > row.depth)
            open.removeLast();
        QMenu *parentMenu = row.depth > 0 && !open.isEmpty() ? open.last() : nullptr;
        if (hasChildren || row.depth == 0) {
            auto *menu = new QMenu(QString::fromUtf8(row.caption), owner);
            if (row.name)
                menu->setObjectName(QString::fromLatin1(row.name));
            applyFlags(menu->menuAction(), row);
            if (parentMenu)
                parentMenu->addMenu(menu);
            else
                bar << menu;
            open << menu;
            continue;
        }
        // An item below depth 0 that comes before any menu is open has nowhere to go and is
        // dropped.
        if (!parentMenu)
            continue;
        if (row.flags & MenuRow::HiddenList)
            addHiddenList(parentMenu, owner, row, scope);
        else
            addItem(parentMenu, owner, row, scope);
    }
    return bar;
}
