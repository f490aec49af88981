#pragma once
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QStringList>

// A menu tree as text, one item a line, indented two blanks per level: the item's name, its
// caption ("-" for a separator; only indexed separators show their name), its shortcut and its
// state ("hidden", "disabled", "checked"). Tests compare it with the menu tables.
inline void listMenu(const QMenu *menu, int depth, QStringList &lines) {
    for (const QAction *a : menu->actions()) {
        QString line = QString(depth * 2, QLatin1Char(' '));
        if (a->isSeparator()) {
            if (a->objectName().contains(QLatin1Char('(')))
                line += a->objectName() + QLatin1Char(' ');
            line += QLatin1Char('-');
        } else {
            line += a->objectName() + QLatin1Char(' ') + a->text();
            if (!a->shortcut().isEmpty())
                line += QLatin1Char(' ') + a->shortcut().toString(QKeySequence::PortableText);
        }
        QStringList flags;
        if (!a->isVisible())
            flags << QStringLiteral("hidden");
        if (a->isVisible() && !a->isEnabled())  // a hidden action always reads disabled
            flags << QStringLiteral("disabled");
        if (a->isChecked())
            flags << QStringLiteral("checked");
        if (!flags.isEmpty())
            line += QStringLiteral(" (") + flags.join(QStringLiteral(", ")) + QLatin1Char(')');
        lines << line;
        if (a->menu())
            listMenu(a->menu(), depth + 1, lines);
    }
}

inline QStringList listMenuBar(const QList<QMenu *> &menus) {
    QStringList lines;
    for (const QMenu *menu : menus) {
        lines << menu->objectName() + QLatin1Char(' ') + menu->title();
        listMenu(menu, 1, lines);
    }
    return lines;
}
