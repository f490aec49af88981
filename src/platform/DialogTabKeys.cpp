#include "platform/DialogTabKeys.h"

#include <QMainWindow>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>

#include "platform/KeyPressHandler.h"

namespace {

// +1 for the next tab, -1 for the one before, 0 for any other key.
int tabStep(const QKeyEvent *key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_PageDown))
        return 1;
    if ((mods == (Qt::ControlModifier | Qt::ShiftModifier) && (key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Tab)) ||
        (mods == Qt::ControlModifier && key->key() == Qt::Key_PageUp))
        return -1;
    return 0;
}

// The dialog's own tab strip: the first one on show that no tab widget owns (a tab widget steps
// its tabs itself).
QTabBar *tabStripOf(const QWidget *dialog) {
    for (QTabBar *bar : dialog->findChildren<QTabBar *>())
        if (bar->isVisible() && bar->count() > 1 && !qobject_cast<QTabWidget *>(bar->parentWidget()))
            return bar;
    return nullptr;
}

bool stepTabs(QObject *watched, QKeyEvent *key) {
    const int step = tabStep(key);
    auto *widget = qobject_cast<QWidget *>(watched);
    // The main window's Ctrl+Tab moves among the pages.
    if (!step || !widget || qobject_cast<QMainWindow *>(widget->window()))
        return false;
    QTabBar *bar = tabStripOf(widget->window());
    if (!bar)
        return false;
    // The next tab that can be chosen, round from the last to the first.
    for (int i = 1; i < bar->count(); ++i) {
        const int at = ((bar->currentIndex() + step * i) % bar->count() + bar->count()) % bar->count();
        if (bar->isTabEnabled(at) && bar->isTabVisible(at)) {
            bar->setCurrentIndex(at);
            break;
        }
    }
    return true;
}

}  // namespace

void installDialogTabKeys() {
    static QPointer<QObject> installed;
    installKeyPressHandler(installed, stepTabs);
}
