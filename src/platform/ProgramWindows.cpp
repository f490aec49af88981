#include "platform/ProgramWindows.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QInputEvent>
#include <QList>
#include <QPointer>

namespace {
int g_refusing = 0;
int g_refusedCount = 0;
int g_ownWindows = 0;

// Where the input clock stands against the monotonic clock: the largest timestamp-minus-arrival
// seen, which is the clocks' difference less the shortest delay an event took to arrive.
bool g_clockLearnt = false;
qint64 g_clockOffset = 0;

// The monotonic clock's reading, which the X server's timestamps follow.
qint64 monotonicMs() {
    QElapsedTimer now;
    now.start();
    return now.msecsSinceReference();
}

struct Guarded {
    QPointer<QWidget> window;
    qint64 shownAt = 0;  // on the monotonic clock
    QPointer<QWidget> typedInto;  // where the keyboard was before the window came
};
QList<Guarded> g_guarded;

// A key typed before `window` came, kept for where the keyboard was until that window has gone:
// typed at once, it would land in a page the window is working on (Page Properties holds the
// page's BODY attributes selected while it is open, and a key would replace them).
struct KeptKey {
    QPointer<QWidget> window;
    QPointer<QWidget> to;
    QKeyEvent *key;
};
QList<KeptKey> g_kept;

// Types the keys kept for where the keyboard was, once their window has gone (or `gone` hides).
void typeKeptKeys(const QObject *gone) {
    for (qsizetype i = 0; i < g_kept.size();) {
        KeptKey &k = g_kept[i];
        if (k.window && k.window != gone) {
            ++i;
            continue;
        }
        if (k.to)
            QCoreApplication::postEvent(k.to, k.key);
        else
            delete k.key;
        g_kept.removeAt(i);
    }
}

bool isKeyInput(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

class WindowWatch : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease)
            learn(static_cast<QInputEvent *>(event)->timestamp());
        if (type == QEvent::Show && !event->spontaneous() && watched->isWidgetType())
            return shown(static_cast<QWidget *>(watched));
        if (type == QEvent::Hide && !g_kept.isEmpty() && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow())
            typeKeptKeys(watched);
        if (isKeyInput(type) && !g_guarded.isEmpty() && watched->isWidgetType())
            return typedBefore(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event));
        return false;
    }

private:
    static void learn(quint64 timestamp) {
        if (timestamp == 0)
            return;
        const qint64 offset = qint64(timestamp) - monotonicMs();
        if (!g_clockLearnt || offset > g_clockOffset)
            g_clockOffset = offset;
        g_clockLearnt = true;
    }
    static bool shown(QWidget *widget) {
        if (!widget->isWindow())
            return false;
        if (g_refusing > 0) {
            if (auto *dialog = qobject_cast<QDialog *>(widget)) {
                // Turned down before it reaches the screen; rejected once its own loop runs.
                dialog->setAttribute(Qt::WA_DontShowOnScreen);
                QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
                WindowsRefused::noteRefused();
                return false;
            }
        }
        if (g_ownWindows > 0) {
            g_guarded.removeIf([](const Guarded &g) { return !g.window; });
            typeKeptKeys(nullptr);  // those of windows already gone
            g_guarded.append({widget, monotonicMs(), QApplication::focusWidget()});
        }
        return false;
    }
    static bool typedBefore(QWidget *receiver, QKeyEvent *key) {
        // Until a key has shown how the input clock stands, no time can be compared.
        const quint64 typed = key->timestamp();
        if (typed == 0 || !g_clockLearnt)
            return false;
        QWidget *window = receiver->window();
        for (const Guarded &g : std::as_const(g_guarded)) {
            if (g.window != window || qint64(typed) >= g.shownAt + g_clockOffset)
                continue;
            // Meant for where the keyboard was: it goes there once this window has gone, and never
            // presses this window's buttons nor passes on to the widgets under its receiver.
            key->accept();
            if (key->type() != QEvent::ShortcutOverride && g.typedInto && g.typedInto->window() != window) {
                auto *kept = new QKeyEvent(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                           key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                           key->isAutoRepeat(), key->count());
                kept->setTimestamp(key->timestamp());
                g_kept.append({g.window, g.typedInto, kept});
            }
            return true;
        }
        return false;
    }
};

}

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

OwnWindows::OwnWindows() {
    watchProgramWindows();
    ++g_ownWindows;
}
OwnWindows::~OwnWindows() { --g_ownWindows; }
