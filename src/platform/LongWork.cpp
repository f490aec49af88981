#include "platform/LongWork.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QList>
#include <QLoggingCategory>
#include <QTimer>
#include <algorithm>

#include "keys/Router.h"
#include "platform/KeyCore.h"

namespace {
// Commands that wait and when their waits could be seen, beside the key router's trail: off
// unless asked for (QT_LOGGING_RULES="pelorin.waits.debug=true").
Q_LOGGING_CATEGORY(waitTrail, "pelorin.waits", QtWarningMsg)

QList<LongWork *> g_works;

struct Waiting {
    QPointer<QObject> page;
    bool hadPage = false;
    const QObject *pageWas = nullptr;  // only compared, to tell of the page once it has gone
    bool everyPage = false;
    bool evenBehind = false;
    QString name;
    const void *owner = nullptr;
    std::function<void()> action;
    QString label;
    // The user could have seen that it waits: it lasted past a reaction's time, or input acted
    // meanwhile. Until then it is the user's own command, as if it had run at once.
    bool seen = false;
    QElapsedTimer since;
};
QList<Waiting> g_waiting;
std::function<void()> g_waitSeen;
bool g_runningWaitedSeen = true;
int g_commandsRunning = 0;
bool g_flushPosted = false;
bool g_flushing = false;
int g_runningWaited = 0;
int g_inputWithin = 0;
std::function<void()> g_commandsEnded;
quint64 g_asked = 0;
WaitingHooks g_hooks;
QString g_shownWaiting;
QPointer<QObject> g_shownPage;
QString g_shownLabel;

bool blocked(const WorkTarget &target) { return target.everyPage ? LongWork::any() : LongWork::busy(target.page); }

// Two actions on the same page, or one on every page, keep the order they were asked in.
bool overlaps(const WorkTarget &a, const WorkTarget &b) { return a.everyPage || b.everyPage || a.page == b.page; }

WorkTarget targetOf(const Waiting &waiting) { return {waiting.page.data(), waiting.everyPage, waiting.evenBehind}; }

// Its page went: the next flush drops it. One that names no page of its own (an open) still runs:
// it only waited for the page.
bool pageGone(const Waiting &waiting) { return waiting.hadPage && !waiting.page && !waiting.evenBehind; }

// Whether an action on `target` must wait still: work holds it, or an action asked before it on
// what it touches (`earlier`) has yet to run.
bool behindWork(const WorkTarget &target, const QList<WorkTarget> &earlier) {
    if (blocked(target))
        return true;
    return std::any_of(earlier.begin(), earlier.end(),
                       [&target](const WorkTarget &before) { return overlaps(before, target); });
}

// Tells the status bar what the first waiting command waits for, or that none waits any more.
// Keys kept for a page (no label) are no command: the user sees them go in.
void showWaiting() {
    QString text;
    QObject *page = nullptr;
    QString label;
    for (const Waiting &first : std::as_const(g_waiting)) {
        if (first.label.isEmpty())
            continue;
        text = LongWork::waitingTextFor(first.page.data(), first.everyPage);
        page = first.page.data();
        label = first.label;
        break;
    }
    if (text == g_shownWaiting && page == g_shownPage && label == g_shownLabel)
        return;
    g_shownWaiting = text;
    g_shownPage = page;
    g_shownLabel = label;
    if (g_hooks.waiting)
        g_hooks.waiting(text, page, label);
}

void flushWaiting();
void seenAfter(qint64 ms);

// A command that waited has left the queue: its wait, if the user could not see it yet, is over.
void leftQueue(const Waiting &waiting) {
    if (!waiting.label.isEmpty())
        keyCore().waitRun(waiting.seen);
}

// Whether a waiting command's turn is next, for the keyboard router: told to it whenever what it
// rests on changes (a wait, its being seen, work, a page that goes). `dying`: a page going now.
bool commandAheadNow(const QObject *dying);
void tellCommandAhead(const QObject *dying = nullptr) { keyCore().commandNext(commandAheadNow(dying)); }

void postFlush() {
    if (g_flushPosted || g_waiting.isEmpty() || !QCoreApplication::instance())
        return;
    g_flushPosted = true;
    QTimer::singleShot(0, QCoreApplication::instance(), flushWaiting);
}

// Runs an action that waited, on its own page; false when that page is no longer open. Whether
// it runs at all is decided here, before any of it runs: on "the page in front", only while its
// page still is.
bool runWaiting(const Waiting &waiting) {
    if (!waiting.hadPage) {
        waiting.action();
        return true;
    }
    if (!waiting.page && !waiting.evenBehind)
        return false;
    if (waiting.evenBehind || !g_hooks.runOnPage) {
        waiting.action();
        return true;
    }
    if (frontPageNow() != waiting.page) {
        if (g_hooks.notRun)
            g_hooks.notRun(waiting.page.data(), waiting.label);
        return true;
    }
    return g_hooks.runOnPage(waiting.page.data(), waiting.label, waiting.action);
}

// Runs the first waiting action that may run now; the next one gets its own turn of the event
// loop, so that whatever this one starts (a load, a dialog) is seen before it.
void flushWaiting() {
    g_flushPosted = false;
    if (g_commandsRunning > 0 || g_flushing)
        return;  // the command's end, or the flush under way, posts the flush again
    // Input given before this point acts first: a page switch typed during the wait counts, and a
    // command typed then queues behind those that waited.
    g_flushing = true;
    handleGivenInput();
    g_flushing = false;
    if (g_commandsRunning > 0)
        return;
    QList<WorkTarget> held;
    for (qsizetype i = 0; i < g_waiting.size(); ++i) {
        const Waiting &waiting = g_waiting[i];
        if (pageGone(waiting)) {
            const bool told = !waiting.label.isEmpty();
            const Waiting gone = g_waiting.takeAt(i--);
            leftQueue(gone);
            tellCommandAhead();
            if (told && g_hooks.dropped)
                g_hooks.dropped(gone.pageWas, gone.label);
            continue;
        }
        const WorkTarget target = targetOf(waiting);
        if (behindWork(target, held)) {
            held << target;
            continue;
        }
        const Waiting ready = g_waiting.takeAt(i);
        leftQueue(ready);
        tellCommandAhead();
        qCDebug(waitTrail).noquote() << "runs after its wait:" << ready.label << (ready.seen ? "(seen)" : "(unseen)");
        showWaiting();
        CommandRunning running;
        // On its own page, or not at all: a command that waited never acts on another page.
        ++g_runningWaited;
        const bool seenBefore = std::exchange(g_runningWaitedSeen, ready.seen);
        const bool ran = runWaiting(ready);
        g_runningWaitedSeen = seenBefore;
        --g_runningWaited;
        if (!ran && !ready.label.isEmpty() && g_hooks.dropped)
            g_hooks.dropped(ready.pageWas, ready.label);
        return;  // ~CommandRunning posts the next turn
    }
    showWaiting();
}
}

LongWork::LongWork(QObject *subject, const QString &waitingText)
    : subject_(subject), wholeProgram_(subject == nullptr), waitingText_(waitingText) {
    g_works << this;
    keyCore().longWorkBegun();
    if (wholeProgram_)
        keyCore().wholeWorkBegun();
    tellCommandAhead();
}

LongWork::~LongWork() {
    g_works.removeOne(this);
    keyCore().longWorkEnded();
    if (wholeProgram_)
        keyCore().wholeWorkEnded();
    tellCommandAhead();
    // What waits may now wait for nothing but the command in hand (a check's results window):
    // the status bar stops naming work that is over.
    showWaiting();
    postFlush();
}

bool LongWork::busy(const QObject *subject) {
    for (const LongWork *work : std::as_const(g_works))
        if (work->wholeProgram_ || (subject && work->subject_.data() == subject))
            return true;
    return false;
}

bool LongWork::any() { return !g_works.isEmpty(); }

void LongWork::cancelWorkOn(const QObject *subject) {
    if (!subject)
        return;
    for (LongWork *work : std::as_const(g_works))
        if (work->subject_.data() == subject)
            work->cancelled_ = true;
}

QString LongWork::waitingTextFor(const QObject *subject, bool anyPage) {
    for (const LongWork *work : std::as_const(g_works))
        if (anyPage || work->wholeProgram_ || (subject && work->subject_.data() == subject))
            return work->waitingText_;
    return QString();
}

bool mustWait(const WorkTarget &target) {
    if (g_inputWithin > 0 && g_commandsRunning > 0 && (target.page || target.everyPage))
        return true;
    if (blocked(target))
        return true;
    for (const Waiting &waiting : std::as_const(g_waiting))
        if (overlaps(targetOf(waiting), target))
            return true;
    return false;
}

void whenNotBusy(WorkTarget target, const QString &name, const void *owner, std::function<void()> action,
                 const QString &label) {
    if (!mustWait(target)) {
        CommandRunning running;
        action();
        return;
    }
    if (!name.isEmpty())
        for (const Waiting &waiting : std::as_const(g_waiting))
            if (waiting.owner == owner && waiting.name == name && waiting.page == target.page &&
                waiting.everyPage == target.everyPage)
                return;
    g_waiting << Waiting{target.page, target.page != nullptr, target.page, target.everyPage, target.evenBehind, name,
                         owner, std::move(action), label, false, QElapsedTimer()};
    g_waiting.last().since.start();
    ++g_asked;
    keyCore().actionAsked();
    if (!label.isEmpty())
        keyCore().waitBegun();
    // A page that goes takes its waiting actions with it.
    if (target.page)
        QObject::connect(target.page, &QObject::destroyed, [](QObject *page) { tellCommandAhead(page); });
    tellCommandAhead();
    qCDebug(waitTrail).noquote() << "waits:" << label;
    if (!label.isEmpty() && QCoreApplication::instance())
        QTimer::singleShot(reactionMs(), Qt::PreciseTimer, QCoreApplication::instance(), [] { seenAfter(reactionMs() - 1); });
    showWaiting();
    postFlush();
}

bool commandsWaiting() { return !g_waiting.isEmpty(); }

namespace {
bool commandAheadNow(const QObject *dying) {
    // A seen command is ahead only when its turn is the next one: no work holds it and no action
    // asked before it on what it touches runs first. One still behind such an action may find
    // work again once that action runs (an open puts its page in), and keys kept for it until
    // then would wait for no event to let them go.
    QList<WorkTarget> earlier;
    for (const Waiting &waiting : std::as_const(g_waiting)) {
        const bool going = dying && waiting.page.data() == dying;
        if (pageGone(waiting) || (going && !waiting.evenBehind))
            continue;
        WorkTarget target = targetOf(waiting);
        if (going)
            target.page = nullptr;
        if (!waiting.label.isEmpty() && (!waiting.seen || !behindWork(target, earlier)))
            return true;
        earlier << target;
    }
    return false;
}

// Marks seen the waits that have lasted `ms` or more.
void seenAfter(qint64 ms) {
    bool changed = false;
    for (Waiting &waiting : g_waiting)
        if (!waiting.seen && waiting.since.elapsed() >= ms) {
            waiting.seen = true;
            if (!waiting.label.isEmpty())
                keyCore().waitSeen();
            qCDebug(waitTrail).noquote() << "its wait could be seen:" << waiting.label;
            changed = true;
        }
    if (changed)
        tellCommandAhead();
    if (changed && g_waitSeen)
        g_waitSeen();
}
}  // namespace

void noteWaitSeen() { seenAfter(0); }

void setWaitSeenHook(std::function<void()> seen) { g_waitSeen = std::move(seen); }

bool waitedActionWasSeen() { return g_runningWaitedSeen; }

quint64 waitingAsked() { return g_asked; }

int reactionMs() {
    static const int ms = [] {
        bool ok = false;
        const int set = qEnvironmentVariableIntValue("PELORIN_REACTION_MS", &ok);
        return ok && set > 0 ? set : 400;
    }();
    return ms;
}

bool runningWaitedAction() { return g_runningWaited > 0; }

QObject *frontPageNow() { return g_hooks.frontPage ? g_hooks.frontPage() : nullptr; }

void tellNotRun(QObject *page, const QString &label) {
    if (g_hooks.notRun)
        g_hooks.notRun(page, label);
}

void handleGivenInput() {
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    QGuiApplication::sync();
    QCoreApplication::processEvents();
}

void handleGivenInputWithinCommand(const std::function<void()> &first) {
    ++g_inputWithin;
    if (first)
        first();
    handleGivenInput();
    --g_inputWithin;
}

void setWaitingHooks(WaitingHooks hooks) { g_hooks = std::move(hooks); }

void setCommandsEndedHook(std::function<void()> ended) { g_commandsEnded = std::move(ended); }

CommandRunning::CommandRunning() {
    ++g_commandsRunning;
    keyCore().commandBegun();
}

CommandRunning::~CommandRunning() {
    keyCore().commandEnded();
    if (--g_commandsRunning > 0)
        return;
    qCDebug(waitTrail) << "commands over";
    if (g_commandsEnded)
        g_commandsEnded();
    postFlush();
}
