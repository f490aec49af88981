// The keyboard router's core driven through random interleavings of keys, close boxes, windows of
// every kind, nested commands, long work and waits, with the X server's times, against a small
// world that plays the windows. After each step the rules hold:
// - once: every press and its release act once, in one window, or are dropped by a named rule;
// - order: each window takes its keys in the order they were typed;
// - unseen: no key (press or release) typed before a window that came on its own could be seen
//   acts in it;
// - altLetter: no Alt+letter goes to a window that does not take it (it would become text);
// - gone: no input goes to a window that has gone;
// - typeAhead: a key kept for a command's next window acts there when that window takes it;
// - handling: no key press acts in the dialog up while it still handles one before it.
//
// Each byte is a step: its top five bits the step, its low three an argument A. Keys are
// addressed where the X server has the keyboard: the main window, or a window once it is mapped.
//   0 press letter A    1 press Return    2 press Esc    3 press Alt+"FEIVCAQN"[A]
//   4 press Ctrl+Tab    5 press a main-window shortcut   6 release the A-th key held (7: newest);
//     with none held, a key A pressed before the program could hear it
//   7 a click on a page's close box (press and release)  8 time on by 5,20,50,100,200,400,800,2000 ms
//   9 a chosen dialog taking "ICAQ","OC","YN","" (A&3)   10 a notice that came on its own
//  11 a modal box (the first of own work comes on its own)  12 a tool window
//  13 the newest window is mapped (7: the keyboard stays)  14 the program closes the window up
//     (A>0: the newest)   15/16 a command begins/ends   17/18 a type-ahead command begins/ends
//  19/20 own work begins/ends   21/22 long work begins/ends   23 a wait begins (A<4), all are
//     seen (4), one is seen (5), one runs unseen (6) or seen (7)   24 the input given acts first: begins (A even)
//     or ends   25 a click moves the keyboard to the A-th window   26 a popup opens, or closes
//  29 the dialog up begins handling a key (A even: its OK lets the event loop turn), or ends
//  27, 28, 30, 31 press letter A
// A dialog closes on Return, Esc and the first two of its mnemonics.
#include "FuzzRequire.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "keys/Router.h"

namespace {
using keys::Answer;
using keys::Input;
using keys::KeyKind;
using keys::WindowId;

constexpr std::uint32_t kReactionMs = 400;
constexpr WindowId kMain = 1;
// PELORIN_KEYS_TRACE=1 prints each step and each answer, to follow an input that failed.
const bool kTrace = std::getenv("PELORIN_KEYS_TRACE") != nullptr;

struct WorldWindow {
    keys::Window window;
    bool alive = true;
    bool unchosen = false;
    bool seen = false;
    std::uint32_t seenFrom = 0;
    std::uint32_t shownAt = 0;
    bool closesOnKeys = false;  // a dialog: Return, Esc and its buttons' mnemonics close it
};

struct Typed {
    Input input;
    bool answered = false;
    WindowId to = 0;
    WindowId expected = 0;  // the chosen window it was typed ahead for, which takes it
    std::uint64_t press = 0;  // a release: its press
};

class World {
public:
    World() {
        keys::Window main{kMain, true, false, false, true, 0, "FEIVT"};
        windows_[kMain] = WorldWindow{main, true, false, true, 0, 0, false};
        router_.windowShown(main);
        router_.windowSeenAlways(kMain);
        xFocus_ = kMain;
    }

    void step(std::uint8_t byte) {
        const int op = byte >> 3, arg = byte & 7;
        if (kTrace)
            std::fprintf(stderr, "step %d %d at %u\n", op, arg, unsigned(now_));
        switch (op) {
        case 0: press(KeyKind::Text, 0, 300 + arg); break;
        case 1: press(KeyKind::Return, 0, 100); break;
        case 2: press(KeyKind::Escape, 0, 101); break;
        case 3: press(KeyKind::AltLetter, "FEIVCAQN"[arg], 200 + arg); break;
        case 4: press(KeyKind::CtrlTab, 0, 102); break;
        case 5: press(KeyKind::MainShortcut, 0, 103); break;
        case 6: release(arg); break;
        case 7: closeBox(); break;
        case 8: now_ += std::uint32_t(std::vector<int>{5, 20, 50, 100, 200, 400, 800, 2000}[arg]); break;
        case 9: show(true, true, std::vector<const char *>{"ICAQ", "OC", "YN", ""}[arg & 3], true); break;
        case 10: show(true, false, "O", true); break;
        case 11: show(true, true, "O", true); break;
        case 12: show(false, true, "RFC", false); break;
        case 13: seen(arg); break;
        case 14: programCloses(arg); break;
        case 15: ++commands_, router_.commandBegun(); break;
        case 16: end(commands_, &keys::Router::commandEnded); break;
        case 17: ++typeAhead_, router_.typeAheadBegun(); break;
        case 18: end(typeAhead_, &keys::Router::typeAheadEnded); break;
        case 19: ++own_, router_.ownWindowsBegun(); break;
        case 20: end(own_, &keys::Router::ownWindowsEnded); break;
        case 21: ++longWork_, router_.longWorkBegun(); break;
        case 22: end(longWork_, &keys::Router::longWorkEnded); break;
        case 23: waits(arg); break;
        case 24:
            if (arg & 1)
                end(inputFirst_, &keys::Router::inputFirstEnded);
            else
                ++inputFirst_, router_.inputFirstBegun();
            break;
        case 25: clickOn(arg); break;
        case 26: popup(); break;
        case 29: handles(arg); break;
        default: press(KeyKind::Text, 0, 300 + arg); break;
        }
        drain();
    }

    // Everything over: keys let go, windows closed, scopes ended; then all input was answered.
    void finish() {
        while (!held_.empty())
            release(0);
        while (!handling_.empty())
            handles(1);
        for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
            if (it->first != kMain && it->second.alive)
                closeWindow(it->first, true);
        while (inputFirst_)
            end(inputFirst_, &keys::Router::inputFirstEnded);
        while (typeAhead_)
            end(typeAhead_, &keys::Router::typeAheadEnded);
        while (own_)
            end(own_, &keys::Router::ownWindowsEnded);
        while (commands_)
            end(commands_, &keys::Router::commandEnded);
        while (longWork_)
            end(longWork_, &keys::Router::longWorkEnded);
        router_.waitsSeen();
        drain();
        for (const auto &[id, typed] : typed_) {
            const bool onceAnswered = typed.answered;
            FUZZ_REQUIRE(onceAnswered);
        }
        FUZZ_REQUIRE(router_.kept() == 0);
    }

private:
    bool alive(WindowId id) const {
        const auto it = windows_.find(id);
        return it != windows_.end() && it->second.alive;
    }
    WindowId modalUp() const {
        for (auto it = modals_.rbegin(); it != modals_.rend(); ++it)
            if (alive(*it))
                return *it;
        return 0;
    }
    WindowId newestAlive() const {
        for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
            if (it->second.alive)
                return it->first;
        return kMain;
    }

    void give(Input input, std::uint64_t press = 0) {
        input.time = now_++;
        const std::uint64_t id = ++lastInput_;
        typed_[id] = Typed{input, false, 0, 0, press};
        const Answer answer = router_.input(input);
        if (kTrace)
            std::fprintf(stderr, "  input %llu %s kind %d '%c' for %llu: %s\n", (unsigned long long)id,
                         input.press ? "press" : "release", int(input.kind), input.letter ? input.letter : ' ',
                         (unsigned long long)input.window, answer.kind == Answer::Kept ? keys::ruleName(answer.rule) : "at once");
        FUZZ_REQUIRE(answer.input == id);
        if (answer.kind == Answer::Kept) {
            // Kept while its window handles a key: for the window up once that is over.
            if (answer.rule == keys::Rule::ForNextWindow || answer.rule == keys::Rule::WhileHandling)
                pendingForNext_.insert(id);
            return;
        }
        carryOut(answer);
    }

    void press(KeyKind kind, char letter, std::uint32_t code) {
        for (const auto &[heldCode, id] : held_)
            if (heldCode == code)
                return;  // no key pressed twice without its release between
        Input input;
        input.kind = kind;
        input.letter = letter;
        input.code = code;
        input.window = xFocus_;
        give(input);
        held_.emplace_back(code, lastInput_);
    }
    void release(int which) {
        if (held_.empty()) {
            Input input;
            input.press = false;
            input.code = 400 + std::uint32_t(which);
            input.window = xFocus_;
            give(input);
            return;
        }
        // The oldest key held, or one after it; 7: the newest.
        const auto it = held_.begin() + (which == 7 ? std::ptrdiff_t(held_.size()) - 1 : which % std::ptrdiff_t(held_.size()));
        Input input = typed_[it->second].input;
        input.press = false;
        input.window = xFocus_;
        const std::uint64_t press = it->second;
        held_.erase(it);
        give(input, press);
    }
    void closeBox() {
        Input input;
        input.click = true;
        input.code = 1000;
        input.window = kMain;
        input.onPageCloseBox = true;
        give(input);
        const std::uint64_t press = lastInput_;
        input.press = false;
        give(input, press);
    }
    void clickOn(int arg) {
        std::vector<WindowId> ids;
        for (const auto &[id, window] : windows_)
            if (window.alive && !window.window.popup)
                ids.push_back(id);
        const WindowId to = ids[std::size_t(arg) % ids.size()];
        xFocus_ = to;
        router_.keyboardAt(to);
    }
    void popup() {
        for (auto &[id, window] : windows_)
            if (window.alive && window.window.popup) {
                closeWindow(id, true);
                return;
            }
        keys::Window window{++lastWindow_, false, false, true, true, xFocus_, ""};
        windows_[window.id] = WorldWindow{window, true, false, true, 0, now_, false};
        router_.windowShown(window);
        router_.windowSeen(window.id, now_);
    }

    void show(bool modal, bool chosen, const char *mnemonics, bool dialog) {
        keys::Window window{++lastWindow_, false, modal, false, chosen, modalUp() ? modalUp() : kMain, mnemonics};
        // A window comes on its own when the program says so, or as the first modal window of own
        // work (the box that ends a check).
        const bool unchosen = modal && (!chosen || (own_ > 0 && inputFirst_ == 0 && !modalUp()));
        windows_[window.id] = WorldWindow{window, true, unchosen, false, 0, now_, dialog};
        if (modal)
            modals_.push_back(window.id);
        router_.windowShown(window);
        if (kTrace)
            std::fprintf(stderr, "  window %llu %s%s\n", (unsigned long long)window.id, modal ? "modal " : "",
                         unchosen ? "unchosen" : "chosen");
        if (!modal)
            return;
        // What was kept for a next window acts under one that came on its own.
        if (unchosen) {
            pendingForNext_.clear();
            return;
        }
        // The keys kept for a command's next window are this one's when it takes them, up to a
        // menu key, shortcut or close box of the main window: that one and the keys after it are
        // the main window's.
        for (auto it = pendingForNext_.begin(); it != pendingForNext_.end(); ++it) {
            Typed &typed = typed_[*it];
            const Input &input = typed.input;
            if (!input.press)
                continue;
            const bool altLetter = !input.click && input.kind == KeyKind::AltLetter;
            const bool menuKey = altLetter && !takes(window.id, input.letter) && takes(kMain, input.letter);
            if (input.click || input.kind == KeyKind::MainShortcut || input.kind == KeyKind::CtrlTab || menuKey) {
                if (typeAhead_ > 0)
                    pendingForNext_.erase(it, pendingForNext_.end());
                return;
            }
            if (altLetter && takes(window.id, input.letter))
                typed.expected = window.id;  // one it lacks it drops
            if (closes(window.id, input))
                return;  // the keys after it are for the window after this one
        }
    }
    void seen(int arg) {
        for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
            WorldWindow &window = it->second;
            if (!window.alive || window.seen)
                continue;
            window.seen = true;
            window.seenFrom = window.shownAt + kReactionMs;
            router_.windowSeen(it->first, window.shownAt);
            // Once mapped, the window manager gives it the keyboard (most of the time).
            if (arg != 7 && !window.window.popup)
                xFocus_ = it->first;
            return;
        }
    }
    void programCloses(int arg) {
        const WindowId id = arg == 0 && modalUp() ? modalUp() : newestAlive();
        if (id != kMain)
            closeWindow(id, true);
    }
    void closeWindow(WindowId id, bool byTheProgram) {
        if (kTrace)
            std::fprintf(stderr, "  window %llu closes%s\n", (unsigned long long)id, byTheProgram ? "" : " on its key");
        WorldWindow &window = windows_[id];
        window.alive = false;
        // A window its program closes took every key typed ahead for it that it takes.
        if (byTheProgram)
            for (const auto &[input, typed] : typed_) {
                const bool typeAheadReachedIt = typed.answered || typed.expected != id;
                FUZZ_REQUIRE(typeAheadReachedIt);
            }
        for (auto &[input, typed] : typed_)
            if (!typed.answered && typed.expected == id)
                typed.expected = 0;
        if (xFocus_ == id)
            xFocus_ = alive(window.window.parent) ? window.window.parent : kMain;
        router_.windowGone(id);
    }
    void handles(int arg) {
        if (arg % 2 == 1) {
            if (!handling_.empty()) {
                handling_.pop_back();
                router_.handlingEnded();
            }
            return;
        }
        const WindowId up = modalUp();
        if (up && windows_[up].closesOnKeys) {
            handling_.push_back(up);
            router_.handlingBegun(up);
        }
    }
    bool popupUp() const {
        for (const auto &[id, window] : windows_)
            if (window.alive && window.window.popup)
                return true;
        return false;
    }
    void end(int &count, void (keys::Router::*ended)()) {
        if (count == 0)
            return;
        --count;
        (router_.*ended)();
    }
    void waits(int arg) {
        if (arg < 4) {
            ++unseenWaits_;
            router_.waitBegun();
        } else if (arg == 4) {
            router_.waitsSeen();
        } else if (arg == 5) {
            router_.waitSeen();
        } else if (unseenWaits_ > 0) {
            --unseenWaits_;
            router_.waitRun(arg == 7);
        }
    }

    bool takes(WindowId id, char letter) const {
        const auto it = windows_.find(id);
        return it != windows_.end() && it->second.window.mnemonics.find(letter) != std::string::npos;
    }

    void drain() {
        for (int guard = 0; guard < 100000; ++guard) {
            const std::optional<Answer> answer = router_.next();
            if (!answer)
                return;
            carryOut(*answer);
        }
        FUZZ_REQUIRE(!"the router answers without end");
    }

    void carryOut(const Answer &answer) {
        auto found = typed_.find(answer.input);
        FUZZ_REQUIRE(found != typed_.end());
        Typed &typed = found->second;
        if (kTrace)
            std::fprintf(stderr, "  input %llu %s %llu %s\n", (unsigned long long)answer.input,
                         answer.kind == Answer::Deliver ? "to" : "dropped", (unsigned long long)answer.to,
                         answer.kind == Answer::Dropped ? keys::ruleName(answer.rule) : "");
        const bool once = !typed.answered;
        FUZZ_REQUIRE(once);
        typed.answered = true;
        pendingForNext_.erase(answer.input);
        if (answer.kind == Answer::Dropped) {
            const bool dropNamesItsRule = answer.rule != keys::Rule::None;
            FUZZ_REQUIRE(dropNamesItsRule);
            const bool typeAheadReachedItsWindow = !typed.expected || !alive(typed.expected);
            FUZZ_REQUIRE(typeAheadReachedItsWindow);
            return;
        }
        FUZZ_REQUIRE(answer.kind == Answer::Deliver);
        const WindowId to = answer.to;
        typed.to = to;
        const bool gone = !alive(to);
        FUZZ_REQUIRE(!gone);
        if (typed.press) {
            const Typed &press = typed_[typed.press];
            const bool releaseWithItsPress = press.answered && press.to == to;
            FUZZ_REQUIRE(releaseWithItsPress);
        }
        const bool inOrder = lastTaken_[to] < answer.input;
        FUZZ_REQUIRE(inOrder);
        lastTaken_[to] = answer.input;
        const WorldWindow &window = windows_[to];
        const Input &input = typed.input;
        const bool typedBeforeSeen = window.unchosen && (!window.seen || keys::atOrAfter(window.seenFrom - 1, input.time));
        const bool unseen = !input.click && typedBeforeSeen;
        FUZZ_REQUIRE(!unseen);
        const bool whileHandling = input.press && !input.click && !handling_.empty() && handling_.back() == to &&
                                   modalUp() == to && !popupUp();
        FUZZ_REQUIRE(!whileHandling);
        const bool altLetterTaken = !input.press || input.click || input.kind != KeyKind::AltLetter || takes(to, input.letter);
        FUZZ_REQUIRE(altLetterTaken);
        const bool typeAheadReachedItsWindow = !typed.expected || typed.expected == to || !alive(typed.expected);
        FUZZ_REQUIRE(typeAheadReachedItsWindow);
        if (closes(to, input))
            closeWindow(to, false);
    }
    bool closes(WindowId id, const Input &input) const {
        const WorldWindow &window = windows_.at(id);
        if (!input.press || input.click || !window.closesOnKeys)
            return false;
        const std::string closing = window.window.mnemonics.substr(0, 2);
        return input.kind == KeyKind::Return || input.kind == KeyKind::Escape ||
               (input.kind == KeyKind::AltLetter && closing.find(input.letter) != std::string::npos);
    }

    keys::Router router_{kReactionMs};
    std::map<WindowId, WorldWindow> windows_;
    std::vector<WindowId> modals_;
    std::map<std::uint64_t, Typed> typed_;
    std::vector<std::pair<std::uint32_t, std::uint64_t>> held_;  // in the order pressed
    std::set<std::uint64_t> pendingForNext_;
    std::vector<WindowId> handling_;  // the dialogs handling a key, innermost last
    std::map<WindowId, std::uint64_t> lastTaken_;
    WindowId xFocus_ = kMain;
    WindowId lastWindow_ = kMain;
    std::uint64_t lastInput_ = 0;
    std::uint32_t now_ = 1000;
    int commands_ = 0, typeAhead_ = 0, own_ = 0, longWork_ = 0, inputFirst_ = 0, unseenWaits_ = 0;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > 512)
        return 0;
    World world;
    for (size_t i = 0; i < size; ++i)
        world.step(data[i]);
    world.finish();
    return 0;
}
