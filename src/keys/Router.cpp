#include "keys/Router.h"

#include <algorithm>

namespace keys {

const char *ruleName(Rule rule) {
    switch (rule) {
    case Rule::None: return "none";
    case Rule::ForNextWindow: return "kept for the next window of the command";
    case Rule::UnderUnseen: return "kept under a window not yet seen";
    case Rule::ForMainWindow: return "kept for the main window after the command";
    case Rule::BehindKept: return "kept behind input kept before it";
    case Rule::WithItsPress: return "kept with its press";
    case Rule::WhileHandling: return "kept while its window handles a key before it";
    case Rule::AltLetterUntaken: return "dropped: an Alt+letter its window does not take";
    case Rule::NoWindow: return "dropped: no window to take it";
    case Rule::PressWindowGone: return "dropped: its press's window has gone";
    case Rule::PressDropped: return "dropped: its press was dropped";
    case Rule::WindowGone: return "dropped: the window it was typed in went before it could act";
    }
    return "?";
}

Router::Router(std::uint32_t reactionMs) : reactionMs_(reactionMs) {}

bool Router::alive(WindowId id) const {
    const auto it = windows_.find(id);
    return it != windows_.end() && it->second.alive;
}

bool Router::ofWindow(WindowId id, WindowId up) const {
    for (int depth = 0; id && depth < 64; ++depth) {
        if (id == up)
            return true;
        const auto it = windows_.find(id);
        if (it == windows_.end())
            return false;
        id = it->second.window.parent;
    }
    return false;
}

bool Router::couldHaveSeen(WindowId id, ServerTime time) const {
    const auto it = windows_.find(id);
    if (it == windows_.end())
        return false;
    if (it->second.seenAlways)
        return true;
    return it->second.seenFrom && atOrAfter(time, *it->second.seenFrom);
}

WindowId Router::modalUp() const {
    for (auto it = modals_.rbegin(); it != modals_.rend(); ++it)
        if (alive(*it))
            return *it;
    return 0;
}

bool Router::isUnchosen(WindowId id) const {
    const auto it = windows_.find(id);
    return it != windows_.end() && it->second.alive && it->second.unchosen;
}

WindowId Router::unchosen() const {
    for (auto it = modals_.rbegin(); it != modals_.rend(); ++it)
        if (isUnchosen(*it))
            return *it;
    return 0;
}

WindowId Router::unchosenOver() const {
    const WindowId up = unchosen();
    return up ? windows_.at(up).over : 0;
}

bool Router::popupUp() const {
    return std::any_of(windows_.begin(), windows_.end(),
                       [](const auto &known) { return known.second.alive && known.second.window.popup; });
}

WindowId Router::keyboard() const {
    if (const WindowId modal = modalUp(); modal && !isUnchosen(modal))
        return modal;
    if (alive(focus_) && !isUnchosen(focus_))
        return focus_;
    if (const WindowId modal = modalUp())
        return modal;
    return alive(main_) ? main_ : 0;
}

// Keys typed now are for the next window of the user's command: one that puts up window after
// window between two of them, a command going on after its dialog closed with no long work that
// lets the user type on, or a command that waits, until the user could have seen the wait.
bool Router::keepsForNext() const {
    if (inputFirst_ > 0 || popupUp())
        return false;
    return typeAhead_ > 0 || (commands_ > 0 && longWork_ == 0) || waitUnseen();
}

bool Router::hasHold(Hold hold) const {
    return std::any_of(queue_.begin(), queue_.end(), [hold](const Entry &entry) { return entry.hold == hold; });
}

bool Router::takes(WindowId id, const Input &input) const {
    return input.click || input.kind != KeyKind::AltLetter || takesMnemonic(id, input.letter);
}

bool Router::takesMnemonic(WindowId id, char letter) const {
    const auto it = windows_.find(id);
    return it != windows_.end() && it->second.window.mnemonics.find(letter) != std::string::npos;
}

void Router::mnemonicsNow(WindowId id, const std::string &mnemonics) {
    if (auto it = windows_.find(id); it != windows_.end())
        it->second.window.mnemonics = mnemonics;
}

// A menu key, the page switch, a main-window shortcut or a page's close box, typed ahead of a
// type-ahead command's window: not the window's own mnemonic, which acts there, nor an Alt+letter
// no menu takes, which the window drops.
bool Router::forMainWindow(const Input &input, WindowId modal) const {
    if (input.click)
        return input.onPageCloseBox;
    if (!input.press)
        return false;
    if (input.kind == KeyKind::AltLetter)
        return !takes(modal, input) && takesMnemonic(main_, input.letter);
    return input.kind == KeyKind::MainShortcut || input.kind == KeyKind::CtrlTab;
}

bool Router::waitsForHandling(const Input &input) const {
    const WindowId modal = modalUp();
    return !input.click && modal && handling() == modal && (!isUnchosen(modal) || couldHaveSeen(modal, input.time)) &&
           wholeWork_ == 0 && !popupUp();
}

void Router::keptWhileHandling() {
    if (!handling_.empty())
        handling_.back().kept = true;
}

bool Router::handlingEnded() {
    if (handling_.empty())
        return false;
    const bool kept = handling_.back().kept;
    handling_.pop_back();
    return kept;
}

// Typed, or clicked, before the window that came on its own could be seen: for the window under
// it. A click on a window it blocks is that window's; a key addressed to one is too, else it acts
// where the keyboard was as the window came. A click on the window itself acts there.
bool Router::underUnseen(const Input &input, WindowId &pin) const {
    const WindowId modal = modalUp();
    if (!isUnchosen(modal) || couldHaveSeen(modal, input.time))
        return false;
    const bool addressedThere = alive(input.window) && !ofWindow(input.window, modal);
    if (input.click && !addressedThere)
        return false;
    pin = addressedThere ? input.window : windows_.at(modal).over;
    return true;
}

Router::Hold Router::holdOnArrival(const Input &input, WindowId &pin) const {
    const WindowId modal = modalUp();
    const bool unchosenModal = isUnchosen(modal);
    if (underUnseen(input, pin))
        return Hold::Under;
    if (waitsForHandling(input))
        return Hold::NextWindow;
    if (input.click && (!input.onPageCloseBox || typeAhead_ == 0 || unchosenModal ||
                        (modal && couldHaveSeen(modal, input.time))))
        return Hold::Direct;
    if (!unchosenModal && inputFirst_ == 0 &&
        ((!modal && keepsForNext()) || (hasHold(Hold::NextWindow) && !ofWindow(input.window, modal))))
        return Hold::NextWindow;
    if (typeAhead_ > 0 && modal && !unchosenModal && !couldHaveSeen(modal, input.time) &&
        (hasHold(Hold::MainWindow) || forMainWindow(input, modal)))
        return Hold::MainWindow;
    return Hold::Direct;
}

// A new entry: a release follows its press, if the core has it; a press is held until its release.
Router::Entry Router::entryFor(const Input &input) {
    Entry entry{++lastId_, input, Hold::Direct, 0, 0};
    if (input.press) {
        held_[input.code] = entry.id;
    } else if (const auto held = held_.find(input.code); held != held_.end()) {
        entry.hold = Hold::FollowPress;
        entry.press = held->second;
        held_.erase(held);
    }
    return entry;
}

Answer Router::input(const Input &input) {
    Entry entry = entryFor(input);
    if (input.press) {
        entry.hold = holdOnArrival(input, entry.pin);
        if (waitsForHandling(input))
            keptWhileHandling();
    } else if (entry.hold != Hold::FollowPress && underUnseen(input, entry.pin)) {
        // A release whose press acted before the window came: under it, as a press typed then.
        entry.hold = Hold::Under;
    }
    queue_.push_back(entry);
    return queued(queue_.size() - 1);
}

Answer Router::keepUnder(const Input &input, WindowId pin) {
    Entry entry = entryFor(input);
    if (entry.hold != Hold::FollowPress) {
        entry.hold = Hold::Under;
        entry.pin = pin;
    }
    auto at = queue_.end();
    while (at != queue_.begin() && !atOrAfter(input.time, std::prev(at)->input.time))
        --at;
    const auto kept = queue_.insert(at, entry);
    return queued(std::size_t(kept - queue_.begin()));
}

// The answer for the entry just queued at `at`: it acts now if it is the first that may.
Answer Router::queued(std::size_t at) {
    if (const std::optional<Ready> ready = firstReady(); ready && ready->at == at)
        return take(ready->at, ready->decision);
    const Entry &entry = queue_[at];
    // Something kept before it may act now: the shell asks next() for it, then for this one.
    if (entry.input.press && entry.hold != Hold::Under && waitsForHandling(entry.input))
        return Answer{Answer::Kept, entry.id, 0, Rule::WhileHandling};
    return Answer{Answer::Kept, entry.id, 0, entry.hold == Hold::Direct ? Rule::BehindKept : keptRule(entry.hold)};
}

std::optional<Answer> Router::next() {
    const std::optional<Ready> ready = firstReady();
    if (!ready)
        return std::nullopt;
    return take(ready->at, ready->decision);
}

Rule Router::keptRule(Hold hold) {
    switch (hold) {
    case Hold::NextWindow: return Rule::ForNextWindow;
    case Hold::Under: return Rule::UnderUnseen;
    case Hold::MainWindow: return Rule::ForMainWindow;
    case Hold::FollowPress: return Rule::WithItsPress;
    case Hold::Direct: break;
    }
    return Rule::BehindKept;
}

// Where the entry at `at` goes now, or that it waits. A menu key typed ahead of a type-ahead
// command's window that came meanwhile turns it, and all kept after it, into the main window's.
Router::Decision Router::decide(std::size_t at) {
    Entry &entry = queue_[at];
    const WindowId modal = modalUp();
    switch (entry.hold) {
    case Hold::FollowPress: {
        const auto outcome = pressed_.find(entry.press);
        if (outcome == pressed_.end())
            return {false, true, 0, Rule::WithItsPress};
        if (!outcome->second.delivered)
            return {false, false, 0, Rule::PressDropped};
        if (!alive(outcome->second.to))
            return {false, false, 0, Rule::PressWindowGone};
        return {true, false, outcome->second.to, Rule::None};
    }
    case Hold::NextWindow:
        if (modal && handling() == modal)
            return {false, true, 0, Rule::WhileHandling};
        if (modal && !isUnchosen(modal)) {
            if (typeAhead_ > 0 && forMainWindow(entry.input, modal)) {
                for (std::size_t i = at; i < queue_.size(); ++i)
                    if (queue_[i].hold == Hold::NextWindow)
                        queue_[i].hold = Hold::MainWindow;
                return {false, true, 0, Rule::ForMainWindow};
            }
            return goTo(entry, entry.input.click ? entry.input.window : modal);
        }
        if (keepsForNext())
            return {false, true, 0, Rule::ForNextWindow};
        return goTo(entry, entry.input.click ? entry.input.window : keyboard());
    case Hold::Under:
        if (unchosenUp() || own_ > 0)
            return {false, true, 0, Rule::UnderUnseen};
        if (!alive(entry.pin))
            return {false, false, 0, Rule::WindowGone};
        if (modal && !ofWindow(entry.pin, modal))
            return {false, true, 0, Rule::UnderUnseen};  // behind another window for now
        return goTo(entry, entry.pin);
    case Hold::MainWindow:
        if (typeAhead_ > 0)
            return {false, true, 0, Rule::ForMainWindow};
        if (modal)
            return {false, true, 0, Rule::ForMainWindow};  // a window of a command it reached: after it
        return goTo(entry, main_);
    case Hold::Direct:
        if (entry.input.click)
            return goTo(entry, entry.input.window);
        if (alive(entry.input.window) && (!modal || ofWindow(entry.input.window, modal)))
            return goTo(entry, entry.input.window);
        return goTo(entry, keyboard());
    }
    return {};
}

Router::Decision Router::goTo(Entry &entry, WindowId to) {
    if (!alive(to))
        return {false, false, 0, Rule::NoWindow};
    // Typed before the window that came on its own could be seen: for the one under it.
    if (isUnchosen(to) && entry.input.press && !entry.input.click && !couldHaveSeen(to, entry.input.time)) {
        entry.hold = Hold::Under;
        entry.pin = windows_.at(to).over;
        return {false, true, 0, Rule::UnderUnseen};
    }
    // However it was kept, a key waits for its window to finish handling the one before it.
    if (entry.input.press && !entry.input.click && to == handling() && to == modalUp() && wholeWork_ == 0 &&
        !popupUp())
        return {false, true, 0, Rule::WhileHandling};
    if (entry.input.press && !takes(to, entry.input))
        return {false, false, 0, Rule::AltLetterUntaken};
    return {true, false, to, Rule::None};
}

// Scans the kept input in order: the first that may act now. One that waits holds back all after
// it that go to the same window, and one whose window is not known yet holds back all after it.
std::optional<Router::Ready> Router::firstReady() {
    bool allHeld = false;
    std::vector<WindowId> held;
    for (std::size_t at = 0; at < queue_.size(); ++at) {
        const Decision decision = decide(at);
        const Entry &entry = queue_[at];
        if (decision.wait) {
            if (entry.hold == Hold::Under)
                held.push_back(entry.pin);
            else if (entry.hold == Hold::MainWindow)
                held.push_back(main_);
            else if (entry.hold != Hold::FollowPress)
                allHeld = true;
            continue;
        }
        if (decision.go && (allHeld || std::find(held.begin(), held.end(), decision.to) != held.end())) {
            // Held back: a release or a click keeps its window; a key's window may still change,
            // so all after it wait too.
            if (entry.hold == Hold::FollowPress || entry.input.click)
                held.push_back(decision.to);
            else
                allHeld = true;
            continue;
        }
        if (!decision.go && allHeld)
            continue;
        return Ready{at, decision};
    }
    return std::nullopt;
}

Answer Router::take(std::size_t at, const Decision &decision) {
    const Entry entry = queue_[at];
    queue_.erase(queue_.begin() + std::ptrdiff_t(at));
    if (entry.input.press)
        pressed_[entry.id] = Outcome{decision.go, decision.to, decision.rule};
    else if (entry.hold == Hold::FollowPress)
        pressed_.erase(entry.press);
    if (!decision.go)
        return Answer{Answer::Dropped, entry.id, 0, decision.rule};
    // A press keeps its window's keyboard: the window system's focus follows what the router chose.
    if (entry.input.press && !entry.input.click)
        focus_ = decision.to;
    return Answer{Answer::Deliver, entry.id, decision.to, Rule::None};
}

void Router::windowShown(const Window &window) {
    Known &known = windows_[window.id];
    known = Known{};
    known.window = window;
    if (window.main && !main_)
        main_ = window.id;
    if (window.main && !alive(focus_))
        focus_ = window.id;
    if (!window.modal) {
        if (!window.main)
            focus_ = window.id;
        return;
    }
    // Only the first modal window of own work comes on its own: one opened from it is the user's.
    known.unchosen = !window.chosen || comesOnItsOwn();
    modals_.push_back(window.id);
    if (known.unchosen) {
        known.over = alive(focus_) && focus_ != window.id ? focus_ : main_;
        // All kept so far was typed before it: it acts under it. What was kept for a next window
        // that did not come, where the keyboard was as this one came.
        for (Entry &entry : queue_)
            if (entry.hold == Hold::NextWindow || entry.hold == Hold::Direct) {
                const bool itsOwn = entry.input.click || (entry.hold == Hold::Direct && alive(entry.input.window));
                entry.pin = itsOwn ? entry.input.window : known.over;
                entry.hold = Hold::Under;
            }
    }
    focus_ = window.id;
}

void Router::windowSeen(WindowId id, ServerTime shownAt) {
    if (auto it = windows_.find(id); it != windows_.end() && !it->second.seenFrom)
        it->second.seenFrom = shownAt + reactionMs_;
}

void Router::windowSeenAlways(WindowId id) {
    if (auto it = windows_.find(id); it != windows_.end())
        it->second.seenAlways = true;
}

void Router::windowGone(WindowId id) {
    const auto it = windows_.find(id);
    if (it == windows_.end() || !it->second.alive)
        return;
    it->second.alive = false;
    modals_.erase(std::remove(modals_.begin(), modals_.end(), id), modals_.end());
    if (focus_ == id) {
        // The window under it: its transient parent, else the modal window under it, else the main one.
        const WindowId parent = it->second.window.parent;
        focus_ = alive(parent) ? parent : modalUp() ? modalUp() : main_;
    }
    // A window that went is forgotten once no kept input names it.
    for (auto known = windows_.begin(); known != windows_.end();) {
        const WindowId old = known->first;
        const bool named = old == main_ || std::any_of(queue_.begin(), queue_.end(), [old](const Entry &entry) {
            return entry.pin == old || entry.input.window == old;
        });
        known = !known->second.alive && !named && old != id ? windows_.erase(known) : std::next(known);
    }
}

void Router::keyboardAt(WindowId id) {
    if (alive(id))
        focus_ = id;
}

void Router::waitRun(bool seen) {
    if (!seen && unseenWaits_ > 0)
        --unseenWaits_;
}

}  // namespace keys
