#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The keyboard router's decisions, with no widgets and no window system: the program's windows are
// ids the shell hands in, input comes with the X server's time, and every answer says where the
// input goes, that it is kept, or which rule dropped it. docs/keyboard.md is its table.
namespace keys {

using WindowId = std::uint64_t;    // 0: no window
using ServerTime = std::uint32_t;  // the X server's clock in ms; it wraps
using InputId = std::uint64_t;

// On the server's wrapping clock, whether `time` is `from` or later.
inline bool atOrAfter(ServerTime time, ServerTime from) { return std::int32_t(time - from) >= 0; }

// The shell's word for what a key is.
enum class KeyKind : std::uint8_t {
    Text,          // typed into a box or a page
    AltLetter,     // a mnemonic or a menu key: `letter` names it
    MainShortcut,  // a key one of the main window's commands answers to (Ctrl+S)
    Return,
    Escape,
    CtrlTab,  // the next page
    Other,    // arrows, Shift, function keys: any window takes them
};

// A key, or a left click, as the window system queued it.
struct Input {
    bool click = false;
    bool press = true;
    ServerTime time = 0;
    WindowId window = 0;  // where the window system addressed it; 0: wherever the keyboard is
    KeyKind kind = KeyKind::Text;
    char letter = 0;            // an AltLetter's letter, upper case
    std::uint32_t code = 0;     // pairs a press with its release (the key's, or the button's)
    bool onPageCloseBox = false;  // a click on a page's close box
};

struct Window {
    WindowId id = 0;
    bool main = false;   // the program's main window
    bool modal = false;
    bool popup = false;  // a menu or a combo box's list: it has the keyboard while it is up
    // False for a window the user did not ask for (a notice a load or a save puts up, a box that
    // only reports). A modal window that comes first inside an own-windows scope is one too.
    bool chosen = true;
    WindowId parent = 0;    // its transient parent
    std::string mnemonics;  // the Alt+letters it takes, upper case (the main window: its menu keys)
};

enum class Rule : std::uint8_t {
    None,
    // Kept:
    ForNextWindow,  // typed after the user's command, for the window it puts up next
    UnderUnseen,    // typed before a window that came on its own could be seen: for the one under it
    ForMainWindow,  // a menu key, shortcut or close box typed ahead of a type-ahead command's window
    BehindKept,     // kept behind input kept before it for the same window
    WithItsPress,   // a release whose press is kept
    WhileHandling,  // typed while its window still handles a key typed before it
    // Dropped:
    AltLetterUntaken,  // an Alt+letter no mnemonic or menu of its window takes is never text
    NoWindow,          // no window of the program is left to take it
    PressWindowGone,   // a release whose press's window has gone
    PressDropped,      // a release whose press was dropped
    WindowGone,        // typed in a window that went before the key could act there
};
const char *ruleName(Rule rule);

struct Answer {
    enum Kind : std::uint8_t { Deliver, Kept, Dropped };
    Kind kind = Kept;
    InputId input = 0;
    WindowId to = 0;  // Deliver: the window that takes it
    Rule rule = Rule::None;
};

class Router {
public:
    // No one reacts to a window sooner than `reactionMs` after it is on the screen.
    explicit Router(std::uint32_t reactionMs = 400);

    // Input in the order the window system queued it. The answer is for it, now: a kept input is
    // answered later by next().
    Answer input(const Input &input);
    // The first kept input that may act now, decided against the state as it now stands. The shell
    // carries out each answer, and tells what came of it (a window gone), before it asks again: a
    // key that closes its window passes the keys after it on.
    std::optional<Answer> next();
    // Input the shell moves from its own keeping to act under the window coming on its own, for
    // `pin`: in its place by the server's time among the input kept (a release follows its press).
    Answer keepUnder(const Input &input, WindowId pin);
    // Whether a press with this code is kept, or was answered, and its release has not come: the
    // release is the core's too.
    bool holdsPress(std::uint32_t code) const { return held_.count(code) != 0; }

    void windowShown(const Window &window);
    // The server's time of its showing: it could be seen from a reaction's time later.
    void windowSeen(WindowId id, ServerTime shownAt);
    // With no server clock (offscreen), a window is seen as it shows.
    void windowSeenAlways(WindowId id);
    void windowGone(WindowId id);
    // The window system moved the keyboard (a click on another window, the window manager).
    void keyboardAt(WindowId id);
    // A window handles a key press given to it, and its handler may let the event loop turn (an
    // OK that colours what it inserts): keys typed meanwhile wait until it is over, then go into
    // it if it is still up, else on as after a key that closed it. Nested; handlingEnded tells
    // whether any key waited so.
    void handlingBegun(WindowId id) { handling_.push_back(Handling{id, false}); }
    bool handlingEnded();
    // Whether a key typed now waits for the window up to finish handling one (not while work of
    // the whole program runs there, whose Esc stops it, nor with a menu open); and the shell's
    // word that it kept one so.
    bool waitsForHandling(const Input &input) const;
    void keptWhileHandling();
    WindowId handling() const { return handling_.empty() ? 0 : handling_.back().id; }

    // Scopes, nested: a command runs; a command of several windows one after another (the spell
    // check); work that may put up windows of its own; long work that lets the user work on;
    // the input given so far acts before a command's window; no window may come up.
    void commandBegun() { ++commands_; }
    void commandEnded() { --commands_; }
    void typeAheadBegun() { ++typeAhead_; }
    void typeAheadEnded() { --typeAhead_; }
    void ownWindowsBegun() { ++own_; }
    void ownWindowsEnded() { --own_; }
    void longWorkBegun() { ++longWork_; }
    void longWorkEnded() { --longWork_; }
    // Of that, work of the whole program, which every command waits for (a site check, a global
    // replace), not one page's.
    void wholeWorkBegun() { ++wholeWork_; }
    void wholeWorkEnded() { --wholeWork_; }
    void inputFirstBegun() { ++inputFirst_; }
    void inputFirstEnded() { --inputFirst_; }
    void refusingBegun() { ++refusing_; }
    void refusingEnded() { --refusing_; }
    void refusedOne() { ++refused_; }
    // A command waits for busy work; one wait, or every wait so far, could now be seen (it
    // lasted, or input acted); a wait ended and its command ran (or went with its page), `seen`
    // or not.
    void waitBegun() { ++unseenWaits_; }
    void waitSeen() { unseenWaits_ = unseenWaits_ > 0 ? unseenWaits_ - 1 : 0; }
    void waitsSeen() { unseenWaits_ = 0; }
    void waitRun(bool seen);
    // An action was queued to wait for busy work (a command, or keys for a busy page).
    void actionAsked() { ++actionsAsked_; }
    // Whether a waiting command's turn is next (its wait unseen yet, or the work it waited for
    // over): keys given now wait behind it.
    void commandNext(bool next) { commandNext_ = next; }

    // Where the keyboard is: the window a key for no window, or for one gone, goes to.
    WindowId keyboard() const;
    WindowId modalUp() const;
    // The window up that came on its own, if any, and whether `id` is one; where the keyboard
    // was as it came (0: none up).
    WindowId unchosen() const;
    bool isUnchosen(WindowId id) const;
    WindowId unchosenOver() const;
    // Whether a modal window shown now comes on its own: the first of own work, while no input
    // given is being let act first.
    bool comesOnItsOwn() const { return own_ > 0 && inputFirst_ == 0 && !modalUp(); }
    bool couldHaveSeen(WindowId id, ServerTime time) const;
    bool alive(WindowId id) const;
    // Whether `id` is `up` or one of its own windows (a popup of it).
    bool ofWindow(WindowId id, WindowId up) const;
    // Whether the window takes Alt+`letter` (upper case) as one of its mnemonics or menu keys.
    bool takesMnemonic(WindowId id, char letter) const;
    // The Alt+letters a window takes now (the main window's menu bar follows the page in front).
    void mnemonicsNow(WindowId id, const std::string &mnemonics);
    // Whether a key press is the main window's, typed ahead of the window `up` (0: none): a menu
    // key (an Alt+letter a menu takes and `up` does not), the page switch, a main-window shortcut,
    // or a click on a page's close box.
    bool forMainWindow(const Input &input, WindowId up) const;
    bool waitUnseen() const { return unseenWaits_ > 0; }
    // How many actions were queued to wait so far: unchanged, none was since.
    unsigned actionsAsked() const { return actionsAsked_; }
    bool commandAhead() const { return commandNext_; }
    bool commandRunning() const { return commands_ > 0; }
    bool longWork() const { return longWork_ > 0; }
    bool wholeProgramWork() const { return wholeWork_ > 0; }
    bool typeAhead() const { return typeAhead_ > 0; }
    bool ownWork() const { return own_ > 0; }
    bool inputFirst() const { return inputFirst_ > 0; }
    bool refusing() const { return refusing_ > 0; }
    unsigned refusedCount() const { return refused_; }
    std::size_t kept() const { return queue_.size(); }
    // Clicks the shell delivered so far: one given while a command's caret is set aside puts the
    // caret where the user wants it.
    void clickDelivered() { ++clicks_; }
    unsigned clicksDelivered() const { return clicks_; }

private:
    enum class Hold : std::uint8_t { Direct, NextWindow, Under, MainWindow, FollowPress };
    struct Entry {
        InputId id;
        Input input;
        Hold hold;
        WindowId pin;   // Under: the window it acts in
        InputId press;  // FollowPress: its press
    };
    struct Decision {
        bool go = false;
        bool wait = false;
        WindowId to = 0;
        Rule rule = Rule::None;
    };
    struct Known {
        Window window;
        bool alive = true;
        bool seenAlways = false;
        std::optional<ServerTime> seenFrom;
        bool unchosen = false;
        WindowId over = 0;  // an unchosen window: where the keyboard was as it came
    };
    struct Handling {
        WindowId id;
        bool kept;
    };
    struct Outcome {
        bool delivered = false;
        WindowId to = 0;
        Rule rule = Rule::None;
    };

    bool unchosenUp() const { return unchosen() != 0; }
    bool popupUp() const;
    bool keepsForNext() const;
    bool hasHold(Hold hold) const;
    bool takes(WindowId id, const Input &input) const;
    Hold holdOnArrival(const Input &input, WindowId &pin) const;
    bool underUnseen(const Input &input, WindowId &pin) const;
    Entry entryFor(const Input &input);
    Answer queued(std::size_t at);
    Decision decide(std::size_t at);
    Decision goTo(Entry &entry, WindowId to);
    struct Ready {
        std::size_t at;
        Decision decision;
    };
    std::optional<Ready> firstReady();
    Answer take(std::size_t at, const Decision &decision);
    static Rule keptRule(Hold hold);

    std::uint32_t reactionMs_;
    std::map<WindowId, Known> windows_;
    std::vector<WindowId> modals_;  // in the order shown
    std::vector<Handling> handling_;
    WindowId main_ = 0;
    WindowId focus_ = 0;
    int commands_ = 0, typeAhead_ = 0, own_ = 0, longWork_ = 0, inputFirst_ = 0, refusing_ = 0;
    int unseenWaits_ = 0, wholeWork_ = 0;
    unsigned actionsAsked_ = 0;
    bool commandNext_ = false;
    unsigned refused_ = 0, clicks_ = 0;
    // All kept input, in the order the window system queued it (the server's time).
    std::deque<Entry> queue_;
    InputId lastId_ = 0;
    std::map<std::uint32_t, InputId> held_;  // a press whose release has not come, by its code
    std::map<InputId, Outcome> pressed_;     // what became of those presses
};

}  // namespace keys
