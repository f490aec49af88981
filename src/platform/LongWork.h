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
// Whether a change of the page's text is an edit of the user's is another question, answered where
// the text is changed (see RichTextBox::NoEdit).
class LongWork {
public:
    // `subject`: the page's editor the work is in the middle of. nullptr: work on the program as a
    // whole (a link check on its way, a site check), which every command waits for.
    // `waitingText`: what the status bar says while a command waits for this work.
    LongWork(QObject *subject, const QString &waitingText);
    ~LongWork();
    LongWork(const LongWork &) = delete;
    LongWork &operator=(const LongWork &) = delete;

    // True while work on `subject`, or on the whole program, runs.
    static bool busy(const QObject *subject);
    // True while any work runs, on any page.
    static bool any();
    // The status text of the first work busy with `subject` (or with any page, for nullptr).
    static QString waitingTextFor(const QObject *subject, bool anyPage);

    // Esc typed into a page stops the work on that page, and no other page's.
    static void cancelWorkOn(const QObject *subject);
    bool cancelled() const { return cancelled_; }

private:
    QPointer<QObject> subject_;
    bool wholeProgram_;
    bool cancelled_ = false;
    QString waitingText_;
};

// What an action touches: one page (its editor), no page, or every page (closing them all).
struct WorkTarget {
    QObject *page = nullptr;
    bool everyPage = false;
    // The action does not act on "the page in front": it names its page itself (a close box, keys
    // typed into it) or changes no page (an open). Once its wait is over it runs whichever page is
    // in front by then, and also when the page it waited for has gone (it checks its own).
    bool evenBehind = false;
};

// Runs `action` now when no work is busy with what it touches and no action waits before it on
// that; else queues it to run once that work is over, after the command that started the work has
// returned. Actions that wait run one at a time, in the order asked. As a wait ends, all input
// already given acts first (a page switch typed meanwhile counts); then an action that waited for
// "the page in front" runs only if its page still is; otherwise none of it runs (see WorkTarget
// for those that run anyway), so the keyboard and the front stay where the user put them. A page
// closed by then (or whose loading Esc stopped) drops the action too; either way the status bar
// says so, unless the action has no `label`.
// While an action with a non-empty `name` waits, the same name asked again for the same `owner`
// and page still runs once: a name says all the request holds (the file it opens, say), so two
// different requests never share one. The name and owner are only compared, so asking costs
// nothing more when nothing waits.
void whenNotBusy(WorkTarget target, const QString &name, const void *owner, std::function<void()> action,
                 const QString &label = QString());

// True when an action on `target` asked for now would wait (whenNotBusy would queue it).
bool mustWait(const WorkTarget &target);

// True while an action waits to run.
bool commandsWaiting();
// How many actions were queued to wait so far: unchanged, no action was queued since.
quint64 waitingAsked();
// The keyboard router's core (platform/KeyCore.h) is told of each command that runs, each work,
// each wait, when it could be seen and ends, and whether a waiting command's turn comes next
// (its wait unseen yet, or the work it waited for over): keys given then wait behind it.
// No one reacts to a window or a wait sooner than this after it is on the screen: 0.4 s. The
// program's own tests set PELORIN_REACTION_MS to a longer time, so that keys they type at once
// after a window shows come within it however loaded the machine is.
int reactionMs();

// True while an action that waited runs: those still waiting were asked for after it.
bool runningWaitedAction();
// While an action that waited runs: whether the user could have seen that it waited (it lasted
// past a reaction's time, 0.4 s, or input acted meanwhile). One that was not is the user's own
// command, as if it had run at once. True outside such a run.
bool waitedActionWasSeen();
// Input acted, or a reaction's time went by: every wait so far could have been seen. `seen` (set
// by setWaitSeenHook) is called when this changes a wait.
void noteWaitSeen();
void setWaitSeenHook(std::function<void()> seen);

// The page (its editor) in front, as the waiting hooks tell; nullptr for none.
QObject *frontPageNow();

// Tells the user that the action of that label, which waited for that page, was not run as the
// page is no longer in front.
void tellNotRun(QObject *page, const QString &label);

// Lets all input given so far act, where the keyboard is: syncs with the window system, then
// delivers what it queued. Called before the program moves the keyboard's place.
void handleGivenInput();
// The same, from inside a command about to put up a window: a command that this input reaches
// (a menu key, a shortcut, a close box) waits its turn and runs once the command in hand is over,
// never inside it. Moving to another page is no command and acts at once.
// `first`: input kept aside by the program, given before what waits in the window system's queue.
void handleGivenInputWithinCommand(const std::function<void()> &first = {});

// How the program shows that actions wait: `waiting` is handed the status text of the work the
// first of them waits for, with that action's page (nullptr for none) and label, and an empty text
// once none waits; `frontPage` names the page (its editor) in front; `runOnPage` runs an action
// that waited for the page in front on that page, handed the action's label, and returns false
// for a page no longer open; `notRun` tells the user that the action of that label, which waited
// for that page, was not run as the page is no longer in front; `dropped` that the action of that
// label was not run as its page went (the page's address, only to be compared, as it is gone).
struct WaitingHooks {
    std::function<void(const QString &text, QObject *page, const QString &label)> waiting;
    std::function<QObject *()> frontPage;
    std::function<bool(QObject *page, const QString &label, const std::function<void()> &action)> runOnPage;
    std::function<void(QObject *page, const QString &label)> notRun;
    std::function<void(const QObject *page, const QString &label)> dropped;
};
void setWaitingHooks(WaitingHooks hooks);

// `ended` is called each time the last running command returns.
void setCommandsEndedHook(std::function<void()> ended);

// Marks a command as running: waiting actions never run inside one, only once it has returned.
class CommandRunning {
public:
    CommandRunning();
    ~CommandRunning();
    CommandRunning(const CommandRunning &) = delete;
    CommandRunning &operator=(const CommandRunning &) = delete;
};
