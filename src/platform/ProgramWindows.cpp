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
QPointer<QWidget> g_ownWindowsPage;  // the page of the innermost OwnWindows

// Where the input clock stands against the monotonic clock: the largest timestamp-minus-arrival
// seen, which is the clocks' difference less the shortest delay an event took to arrive. The
// window system stamps its events with a 32-bit count of milliseconds, so times are compared by
// their difference in that count.
bool g_clockLearnt = false;
qint32 g_clockOffset = 0;

qint32 clockDifference(quint64 a, quint64 b) { return qint32(quint32(a) - quint32(b)); }

// A local X server stamps keys with the monotonic clock itself: then every key arrives after its
// stamp, by at most the time the program was busy. Keys that all waited in the queue (typed during
// long work, before any other) would otherwise teach an offset short by that wait, and make keys
// typed before a window look typed after it.
constexpr qint32 kLongestBusySpellMs = 10 * 60 * 1000;
qint32 clockOffset() { return g_clockOffset <= 50 && g_clockOffset > -kLongestBusySpellMs ? 0 : g_clockOffset; }

// The monotonic clock's reading, which the X server's timestamps follow.
qint64 monotonicMs() {
    QElapsedTimer now;
    now.start();
    return now.msecsSinceReference();
}

struct Guarded {
    QPointer<QWidget> window;
    qint64 shownAt = 0;  // on the monotonic clock
    QPointer<QWidget> typedInto;  // where keys typed before the window came go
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

bool isMouseButton(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
}

// Keeps a copy of `key` for `to`, typed there once `window` has gone. A shortcut's probe is no key.
void keep(const QKeyEvent *key, QWidget *window, QWidget *to) {
    if (key->type() == QEvent::ShortcutOverride || !to || to->window() == window)
        return;
    auto *kept = new QKeyEvent(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                               key->nativeModifiers(), key->text(), key->isAutoRepeat(), key->count());
    kept->setTimestamp(key->timestamp());
    g_kept.append({window, to, kept});
}

// A window the program puts up on its own is coming: input still waiting in the queue was given
// before it came.
struct Coming {
    QPointer<QWidget> window;
    QPointer<QWidget> to;  // where such keys go once it has gone
};
const Coming *g_coming = nullptr;

// Keys typed before `window` came that still wait in the queue would reach the window under it,
// which `window` blocks as it shows: the toolkit would drop them. They are taken now and kept for
// `to`; a click waiting there would be dropped all the same, and is.
void takeWaitingInput(QWidget *window, QWidget *to) {
    if (g_coming)
        return;
    const Coming coming{window, to};
    g_coming = &coming;
    QCoreApplication::processEvents();
    g_coming = nullptr;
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
        if (g_coming && (isKeyInput(type) || isMouseButton(type)) && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() != g_coming->window) {
            if (isKeyInput(type))
                keep(static_cast<QKeyEvent *>(event), g_coming->window, g_coming->to);
            event->accept();
            return true;
        }
        if (isKeyInput(type) && !g_guarded.isEmpty() && watched->isWidgetType())
            return typedBefore(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event));
        return false;
    }

private:
    static void learn(quint64 timestamp) {
        if (timestamp == 0)
            return;
        const qint32 offset = clockDifference(timestamp, quint64(monotonicMs()));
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
            QWidget *to = g_ownWindowsPage ? g_ownWindowsPage.data() : QApplication::focusWidget();
            takeWaitingInput(widget, to);
            g_guarded.append({widget, monotonicMs(), to});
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
            if (g.window != window || clockDifference(typed, quint64(g.shownAt + clockOffset())) >= 0)
                continue;
            // Meant for where the keyboard was: it goes there once this window has gone, and never
            // presses this window's buttons nor passes on to the widgets under its receiver.
            key->accept();
            keep(key, g.window, g.typedInto);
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

OwnWindows::OwnWindows(QWidget *page) : previousPage_(g_ownWindowsPage) {
    watchProgramWindows();
    ++g_ownWindows;
    if (page)
        g_ownWindowsPage = page;
}
OwnWindows::~OwnWindows() {
    --g_ownWindows;
    g_ownWindowsPage = previousPage_;
}

