#include "platform/LongWork.h"

#include <QCoreApplication>
#include <QList>
#include <QTimer>

namespace {
QList<const LongWork *> g_works;

struct Waiting {
    QPointer<QObject> page;
    bool hadPage = false;
    bool everyPage = false;
    QString key;
    std::function<void()> action;
};
QList<Waiting> g_waiting;
int g_commandsRunning = 0;
bool g_flushPosted = false;

bool blocked(const WorkTarget &target) { return target.everyPage ? LongWork::any() : LongWork::busy(target.page); }

// Two actions on the same page, or one on every page, keep the order they were asked in.
bool overlaps(const WorkTarget &a, const WorkTarget &b) { return a.everyPage || b.everyPage || a.page == b.page; }

WorkTarget targetOf(const Waiting &waiting) { return {waiting.page.data(), waiting.everyPage}; }

void flushWaiting();

void postFlush() {
    if (g_flushPosted || g_waiting.isEmpty() || !QCoreApplication::instance())
        return;
    g_flushPosted = true;
    QTimer::singleShot(0, QCoreApplication::instance(), flushWaiting);
}

// Runs the first waiting action that may run now; the next one gets its own turn of the event
// loop, so that whatever this one starts (a load, a dialog) is seen before it.
void flushWaiting() {
    g_flushPosted = false;
    if (g_commandsRunning > 0)
        return;  // the command's end posts the flush again
    QList<WorkTarget> held;
    for (qsizetype i = 0; i < g_waiting.size(); ++i) {
        const Waiting &waiting = g_waiting[i];
        if (waiting.hadPage && !waiting.page) {
            g_waiting.removeAt(i--);
            continue;
        }
        const WorkTarget target = targetOf(waiting);
        bool behind = blocked(target);
        for (const WorkTarget &earlier : held)
            behind = behind || overlaps(earlier, target);
        if (behind) {
            held << target;
            continue;
        }
        const std::function<void()> action = waiting.action;
        g_waiting.removeAt(i);
        {
            CommandRunning running;
            action();
        }
        return;  // ~CommandRunning posted the next turn
    }
}
}

LongWork::LongWork(QObject *subject) : subject_(subject), wholeProgram_(subject == nullptr) { g_works << this; }

LongWork::~LongWork() {
    g_works.removeOne(this);
    postFlush();
}

bool LongWork::busy(const QObject *subject) {
    for (const LongWork *work : std::as_const(g_works))
        if (work->wholeProgram_ || (subject && work->subject_.data() == subject))
            return true;
    return false;
}

bool LongWork::any() { return !g_works.isEmpty(); }

void whenNotBusy(WorkTarget target, const QString &key, std::function<void()> action) {
    bool wait = blocked(target);
    for (const Waiting &waiting : std::as_const(g_waiting))
        wait = wait || overlaps(targetOf(waiting), target);
    if (!wait) {
        CommandRunning running;
        action();
        return;
    }
    if (!key.isEmpty())
        for (const Waiting &waiting : std::as_const(g_waiting))
            if (waiting.key == key)
                return;
    g_waiting << Waiting{target.page, target.page != nullptr, target.everyPage, key, std::move(action)};
    postFlush();
}

bool commandsWaiting() { return !g_waiting.isEmpty(); }

CommandRunning::CommandRunning() { ++g_commandsRunning; }

CommandRunning::~CommandRunning() {
    if (--g_commandsRunning == 0)
        postFlush();
}
