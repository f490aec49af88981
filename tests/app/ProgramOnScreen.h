#pragma once
#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "support/VirtualScreen.h"

// The program itself (build/pelorin), run on a virtual screen under a window manager, as a user
// runs it: keys reach it through the X server's own way in for devices (XTest, through xdotool),
// and what it did is read where a user would see it: the windows on the screen and the files on
// disk. It starts on settings and data folders of its own, written so that no start-up box comes.

// One window the window manager manages.
struct ShownWindow {
    std::uint32_t id = 0;
    QString name;
};

// The screen at one moment: the window the keyboard goes to and the windows it manages.
struct ScreenState {
    ShownWindow active;
    QList<ShownWindow> windows;

    int count(const QString &name) const;
    QString text() const;
};

// What a file on disk is at one moment: another file put in its place, or another write into it,
// gives another mark.
struct FileMark {
    bool exists = false;
    std::uint64_t inode = 0;
    std::int64_t size = 0, modifiedNs = 0, changedNs = 0;
    bool operator==(const FileMark &o) const {
        return exists == o.exists && inode == o.inode && size == o.size && modifiedNs == o.modifiedNs &&
               changedNs == o.changedNs;
    }
    bool operator!=(const FileMark &o) const { return !(*this == o); }
    // For a failure: which of them changed.
    std::string text() const;
};
FileMark fileMark(const QString &path);
QByteArray fileBytes(const QString &path);


// The keys that type `text`, for keys(): a letter's name is the letter.
QStringList keysTyping(const QString &text);
// Key names written with blanks between them: keyNames("alt+f Up Up Return").
QStringList keyNames(const char *names);

// A page as the program's pages are written: its TITLE, and `body` inside its BODY.
QByteArray pageWith(const QByteArray &title, const QByteArray &body);
// `count` lines of paragraphs for a BODY.
QByteArray paragraphLines(int count);
// Lines of paragraphs for a BODY, at least `bytes` long.
QByteArray paragraphsOf(qint64 bytes);
// The text of the page's first TITLE, or "(no title)".
QByteArray titleOf(const QByteArray &page);
// Where two pages differ first, with a little of each around it, for a failure.
std::string differenceText(const QByteArray &expected, const QByteArray &actual);

class ProgramOnScreen {
public:
    ProgramOnScreen();
    ~ProgramOnScreen();
    ProgramOnScreen(const ProgramOnScreen &) = delete;
    ProgramOnScreen &operator=(const ProgramOnScreen &) = delete;

    // Empty when the screen, the window manager and the key giver are all there; else what is
    // missing, with which start() fails.
    QString missing() const { return missing_; }

    // A page in the program's home folder.
    QString pagePath(const QString &name) const;
    QString writePage(const QString &name, const QByteArray &bytes);

    // How soon after a window shows, or after a command starts to wait, a user can react to it,
    // as the program is told to judge it (0.4 s, a real user's, unless set before start): keys
    // the X server stamps sooner after a window the user did not choose act where the keyboard
    // was before it, and a command that waited less is the user's own. A row whose keys must come
    // within it however loaded the machine is sets a longer time.
    void setReactionMs(int ms) { reactionMs_ = ms; }
    // Waits longer than that: keys given then are for the window up.
    void reactionTime() const;

    // Lists `path` as the file last opened, for File > (its path) to open it: the item above
    // Exit, reached by Up twice once the File menu is open.
    void setRecentFile(const QString &path) { recentFile_ = path; }

    // Starts the program with `page` and waits for its main window, showing the page, to have
    // the keyboard, and for the page to be whole and coloured (see waitWhole).
    ::testing::AssertionResult start(const QString &page);
    // The main window's title while `page` is in front.
    static QString captionFor(const QString &page);
    std::uint32_t mainWindow() const { return main_; }
    QString mainTitle(const ScreenState &s) const;
    // Whether a window named `name` other than the main window is up.
    bool boxUp(const ScreenState &s, const QString &name) const;

    // Gives `keys` (X key names, xdotool's words: "ctrl+s", "alt+i", "Return", "a") one after
    // the other, `delayMs` apart.
    ::testing::AssertionResult keys(int delayMs, const QStringList &keys);
    // Gives `keys` at once while the program stands still, so that every one of them reaches the
    // X server before the program can put up a window or move the keyboard: they are all
    // addressed to the window that has the keyboard now. A burst given by `keys` on a loaded
    // machine may otherwise arrive after what the program did meanwhile.
    ::testing::AssertionResult keysAheadOfTheProgram(const QStringList &keys);
    // The same, then presses `held` and keeps them down, unrepeated, till releaseKeys: a press
    // and its release can then come on either side of what the program does meanwhile.
    ::testing::AssertionResult keysAheadOfTheProgram(const QStringList &keys, const QStringList &held);
    ::testing::AssertionResult releaseKeys(const QStringList &held);
    // The same, then a click of the left button: it reaches the program after the keys. `at`
    // gives the point of the screen from the inside of the main window as it stands then, once
    // the window manager has done what the program asked of it before it stood still.
    ::testing::AssertionResult keysAndClickAheadOfTheProgram(const QStringList &keys,
                                                             const std::function<QPoint(const QRect &)> &at);
    // A click of the left button at `at`, a point of the screen.
    ::testing::AssertionResult click(QPoint at);

    // Where the inside of window `id` (without the window manager's frame) is on the screen.
    QRect geometry(std::uint32_t id);
    // Waits until part of window `id` is painted all in `colour` (rows of it at least a dozen
    // pixels long, as a filled box has and letters have not), and gives its middle, a point of
    // the screen, in `at`.
    ::testing::AssertionResult waitForColour(std::uint32_t id, QRgb colour, QPoint *at, const QString &what);
    // A left click on the close box of the page in front, maximised as pages open: the last of the
    // page's three buttons at the right end of the main window's menu bar.
    ::testing::AssertionResult clickCloseBox();
    // Gives `closing`, which closes the window that has the keyboard, and `after` once the program
    // has taken that window off the screen, with the window manager held still meanwhile: `after`
    // goes where the program handed the keyboard on, not where the window manager puts it later.
    // The pointer rests on no window of the program first: X would give a key that finds the
    // keyboard nowhere to the window under it.
    ::testing::AssertionResult keysAsTheWindowUpGoes(const QStringList &closing, const QStringList &after);

    ScreenState state();
    // Waits until `reached` holds for the screen, for a minute at most (three under the
    // sanitizers); on failure the states the screen went through, and what the program wrote,
    // tell what happened.
    ::testing::AssertionResult waitFor(const std::function<bool(const ScreenState &)> &reached, const QString &what);
    ::testing::AssertionResult waitForActive(const QString &name, const QString &what);
    // Waits until the main window is the only window and has the keyboard.
    ::testing::AssertionResult waitForMainAlone(const QString &what);
    // Waits until the program has ended, with exit code 0.
    ::testing::AssertionResult waitForEnd(const QString &what);
    // Waits until `path` on disk is no longer what `before` marked, and is one whole file.
    ::testing::AssertionResult waitForWrite(const QString &path, const FileMark &before, const QString &what);
    // Ctrl+S, and the write of the page in front to `path` it makes.
    ::testing::AssertionResult save(const QString &path);
    // Ctrl+S on a page that has no file yet: `name` typed into its Save As dialog, which starts in
    // the home folder, and the write of pagePath(name) it makes.
    ::testing::AssertionResult saveAs(const QString &name);
    // A page takes a while to go into its window and be coloured (seconds, when it is large),
    // with the keys handled meanwhile: a save asked for then waits till both are done. The page
    // is whole and coloured once that save wrote it, the same bytes as before.
    ::testing::AssertionResult waitWhole(const QString &path);

    // The states the screen went through, and the program's output, for a failure.
    QString history() const;

private:
    ::testing::AssertionResult failure(const QString &what);
    ::testing::AssertionResult xdotool(const QStringList &arguments);
    ::testing::AssertionResult aheadOfTheProgram(const std::function<QStringList()> &arguments);
    bool programRunning();

    VirtualScreen screen_{true};
    QTemporaryDir home_;
    QString missing_;
    QString recentFile_;
    int reactionMs_ = 400;
    QProcess program_;
    std::uint32_t main_ = 0;
    struct Display;
    std::unique_ptr<Display> x_;
    QStringList seen_;
};
