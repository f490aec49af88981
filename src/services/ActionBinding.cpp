/*
 * Connects actions to commands at most once per group by marking each bound action with a dynamic
 * property named after the group.
 */
#include "services/ActionBinding.h"

#include <QAction>
#include <QMdiSubWindow>

namespace {
// The window an object belongs to: the nearest document window around it, or else `top`.
const QObject *ownerOf(const QObject *o, const QObject *top) {
    // Walks upward from the parent: whichever of `top` or a document window comes first claims the
    // action, and reaching neither gives nullptr.
    for (const QObject *p = o->parent(); p; p = p->parent()) {
        if (p == top)
            return top;
        if (qobject_cast<const QMdiSubWindow *>(p))
            return p;
    }
    return nullptr;
}
}

void bindAction(QAction *action, const char *group, const std::function<void()> &command) {
    // A second call for the same group finds the property already set and returns here.
    if (!action || action->property(group).toBool())
        return;
    action->setProperty(group, true);
    QObject::connect(action, &QAction::triggered, action, [command] { command(); });
}

void bindWindowAction(QWidget *window, const QString &name, const char *group, const std::function<void()> &command) {
    for (QAction *a : window->findChildren<QAction *>(name))
        if (ownerOf(a, window) == window)
            bindAction(a, group, command);
}
