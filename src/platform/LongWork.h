#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

// Work that lets the event loop run while it is in the middle of something: a page going into its
// window, a colouring, a spell check, a link or site check. Clicks and keys are handled between its
// steps, so without this a command could save, edit or read a page that is not whole yet.
//
// The work marks what it is busy with for as long as it runs. Commands ask before they run
// (runCommand, whenNotBusy): one whose page is busy waits, and runs once the work is over.
class LongWork {
public:
    // `subject`: the page's editor the work is in the middle of. nullptr: work on the program as a
    // whole (a link check on its way, a site check), which every command waits for.
    explicit LongWork(QObject *subject);
    ~LongWork();
    LongWork(const LongWork &) = delete;
    LongWork &operator=(const LongWork &) = delete;

    // True while work on `subject`, or on the whole program, runs.
    static bool busy(const QObject *subject);
    // True while any work runs, on any page.
    static bool any();

private:
    QPointer<QObject> subject_;
    bool wholeProgram_;
};

// What an action touches: one page (its editor), no page, or every page (closing them all).
struct WorkTarget {
    QObject *page = nullptr;
    bool everyPage = false;
};

// Runs `action` now when no work is busy with what it touches and no action waits before it on
// that; else queues it to run once that work is over, after the command that started the work has
// returned. An action queued again under the same non-empty `key` while it waits still runs
// once. A page gone by then (closed, or Esc stopped its loading) drops the action.
void whenNotBusy(WorkTarget target, const QString &key, std::function<void()> action);

// True while an action waits to run.
bool commandsWaiting();

// Marks a command as running: waiting actions never run inside one, only once it has returned.
class CommandRunning {
public:
    CommandRunning();
    ~CommandRunning();
    CommandRunning(const CommandRunning &) = delete;
    CommandRunning &operator=(const CommandRunning &) = delete;
};
