#include "platform/ProgramWindows.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include "platform/LongWork.h"
#include "platform/RichTextBox.h"

namespace {
int g_refusing = 0;
int g_refusedCount = 0;
OwnWindows *g_own = nullptr;  // the innermost
int g_handling = 0;

// Turned down before it reaches the screen; rejected once its own loop runs.
void turnDown(QDialog *dialog) {
    dialog->setAttribute(Qt::WA_DontShowOnScreen);
    QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
}
}  // namespace

class WindowWatch : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show && !event->spontaneous() && watched->isWidgetType())
            shown(static_cast<QWidget *>(watched));
        if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && event->spontaneous() && watched->isWindowType() &&
            !static_cast<QWindow *>(watched)->isVisible())
            return passOn(static_cast<QWindow *>(watched), static_cast<QKeyEvent *>(event));
        return false;
    }

private:
    // The window went while the key waited in the queue: the key goes where the keyboard is now.
    static bool passOn(QWindow *gone, const QKeyEvent *key) {
        QWindow *to = gone->transientParent();
        if (!to || !to->isVisible())
            to = QGuiApplication::focusWindow();
        if (!to || to == gone || !to->isVisible())
            return false;
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
            to, ulong(key->timestamp()), key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
            ushort(key->count()));
        return true;
    }
    static void shown(QWidget *widget) {
        if (!widget->isWindow())
            return;
        auto *dialog = qobject_cast<QDialog *>(widget);
        if (g_refusing > 0 && dialog) {
            turnDown(dialog);
            WindowsRefused::noteRefused();
            return;
        }
        // Only the first modal window: one the user opens from it (a colour picker) is theirs.
        if (!g_own || !widget->isModal() || g_handling > 0 || QApplication::activeModalWidget())
            return;
        // Shown at this point, the window would block the windows under it, and the input queued
        // for them would be lost; and it would take the keyboard from where that input was given.
        OwnWindows &own = *g_own;
        handleGivenInputAt(own);
        if (turnsDown(own) && dialog) {
            own.turnedDown_ = true;
            turnDown(dialog);
            return;
        }
        // The window manager may keep the keyboard where the user last typed: this window asks
        // for it once it is on the screen.
        QMetaObject::invokeMethod(
            widget, [w = QPointer<QWidget>(widget)] {
                if (w && w->isVisible())
                    w->activateWindow();
            },
            Qt::QueuedConnection);
    }
    // The user went to another page: a window for this one would come over it.
    static bool turnsDown(const OwnWindows &own) {
        return own.page_ && own.over_ == OwnWindows::ItsPageOnly && frontPageNow() != own.page_;
    }
    // With the user's caret in the page while the input acts, then the command's selection back
    // (moved along by what the input typed before it).
    static void handleGivenInputAt(OwnWindows &own) {
        RichTextBox *editor = own.page_.data();
        const bool swap = editor && !own.usersCaret_.isNull() && own.usersCaret_ != editor->textCursor();
        QTextCursor commands;
        if (swap) {
            commands = editor->textCursor();
            editor->setTextCursor(own.usersCaret_);
        }
        ++g_handling;
        handleGivenInput();
        --g_handling;
        if (!own.page_ || own.page_ != editor)
            return;
        own.usersCaret_ = editor->textCursor();
        if (swap && !turnsDown(own))
            editor->setTextCursor(commands);
    }
};

void watchProgramWindows() {
    static QPointer<WindowWatch> watch;
    if (!watch && qApp) {
        watch = new WindowWatch;
        watch->setParent(qApp);
        qApp->installEventFilter(watch);
    }
}

WindowsRefused::WindowsRefused() : refusedBefore_(g_refusedCount) {
    watchProgramWindows();
    ++g_refusing;
}
WindowsRefused::~WindowsRefused() { --g_refusing; }
bool WindowsRefused::active() { return g_refusing > 0; }
void WindowsRefused::noteRefused() { ++g_refusedCount; }
bool WindowsRefused::refused() const { return g_refusedCount != refusedBefore_; }

OwnWindows::OwnWindows() : outer_(g_own) {
    watchProgramWindows();
    g_own = this;
}
OwnWindows::OwnWindows(RichTextBox *page, Over over) : OwnWindows() {
    page_ = page;
    over_ = over;
    caretShown();
}
void OwnWindows::caretShown() {
    if (page_)
        usersCaret_ = page_->textCursor();
}
OwnWindows::~OwnWindows() { g_own = outer_; }
