#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

#include "ProgramOnScreen.h"

// A command asked for a page that is still going into its window waits till the page is whole,
// then runs only if that page is still in front. Its dialog then comes at a time the user did not
// choose: keys typed meanwhile act where the keyboard is, and no command runs inside another.
// A thirty megabyte page takes seconds to go in.
namespace {

const QString kPageProperties = QStringLiteral("Web Page Properties");

// How the large page is opened: from the recent files in the File menu (its item picked and run
// with Return, with no window between).
struct LargePageOpening {
    const char *name;
};
void PrintTo(const LargePageOpening &way, std::ostream *out) { *out << way.name; }
const LargePageOpening kOpenings[] = {{"FromTheRecentFiles"}};

class WaitedCommandKeys : public ::testing::TestWithParam<LargePageOpening> {
protected:
    void SetUp() override {
        small = program.writePage(QStringLiteral("small.html"), smallBytes);
        big = program.writePage(QStringLiteral("big.html"), bigBytes);
        program.setRecentFile(big);
        ASSERT_TRUE(program.start(small));
    }

    // Opens the large page, and types `after` at once after the Return that opens it. The program
    // is held still while they are typed, so all of them are in before the page starts going in,
    // however loaded the machine: the commands among them are asked for during its wait.
    void openBig(const char *after) {
        ASSERT_TRUE(program.keysAheadOfTheProgram(keyNames("alt+f Up Up Return") + keyNames(after)));
    }
    // File > Exit: it waits till every page is whole, and closes the program at once where no
    // page has changes to ask about.
    void exitProgram() {
        ASSERT_TRUE(program.keys(50, keyNames("alt+f x")));
        ASSERT_TRUE(program.waitForEnd(QStringLiteral("File > Exit to end the program")));
    }
    void expectUnchanged(const QString &path, const QByteArray &before) {
        const QByteArray now = fileBytes(path);
        EXPECT_TRUE(now == before) << path.toStdString() << differenceText(before, now);
    }

    const QByteArray smallBytes = pageWith("Small", "<P>Hello there</P>\r\n");
    const QByteArray bigBytes = pageWith("Big", paragraphsOf(30 << 20));
    ProgramOnScreen program;
    QString small, big;
};

// Page Properties asked for while the large page goes in, then Ctrl+Tab to the other page and
// "qq" typed there, and Ctrl+S: the dialog never comes over the other page, which takes the
// letters and is saved with them; the large page is never touched.
TEST_P(WaitedCommandKeys, APageSwitchTypedDuringTheWaitKeepsTheDialogAway) {
    ASSERT_TRUE(program.keys(0, keyNames("ctrl+Home")));
    const FileMark before = fileMark(small);
    ASSERT_NO_FATAL_FAILURE(openBig("alt+i g ctrl+Tab q q ctrl+s"));
    ASSERT_TRUE(program.waitForWrite(small, before, QStringLiteral("Ctrl+S to save the page switched to")));
    expectUnchanged(small, "qq" + smallBytes);
    // The program ends only once the large page is whole and its wait is over; a dialog up over
    // either page would keep it.
    ASSERT_NO_FATAL_FAILURE(exitProgram());
    expectUnchanged(small, "qq" + smallBytes);
    expectUnchanged(big, bigBytes);
}

// Page Properties asked for while the large page goes in, then File > Close (Alt+F C) at once:
// the close never runs inside the dialog. The dialog, asked for first, comes over the large page
// once it is whole; the page stays open under it, and closes once the dialog is gone.
TEST_P(WaitedCommandKeys, ACloseTypedAsTheWaitedDialogComesNeverRunsInsideIt) {
    ASSERT_NO_FATAL_FAILURE(openBig("alt+i g alt+f c"));
    const QString smallInFront = ProgramOnScreen::captionFor(small), bigInFront = ProgramOnScreen::captionFor(big);
    ASSERT_TRUE(program.waitFor([&](const ScreenState &s) { return program.boxUp(s, kPageProperties); },
                                QStringLiteral("the dialog")));
    ASSERT_TRUE(program.waitForActive(kPageProperties, QStringLiteral("the dialog to have the keyboard")));
    EXPECT_EQ(program.mainTitle(program.state()).toStdString(), bigInFront.toStdString())
        << "the dialog is not over the large page\n" << program.history().toStdString();
    // Cancel; the close typed before the dialog came runs after it.
    program.reactionTime();
    ASSERT_TRUE(program.keys(0, keyNames("Escape")));
    ASSERT_TRUE(program.waitFor(
        [&](const ScreenState &s) { return program.mainTitle(s) == smallInFront && s.windows.size() == 1; },
        QStringLiteral("the large page to close once the dialog is gone")));
    // Nothing comes later either: the program ends at once, with no page changed.
    ASSERT_NO_FATAL_FAILURE(exitProgram());
    expectUnchanged(small, smallBytes);
    expectUnchanged(big, bigBytes);
}

// Page Properties asked for while the large page goes in: once its dialog is up and could be seen,
// a Return given to it acts there at once. Its OK closes it and writes the page as it was.
TEST_P(WaitedCommandKeys, AReturnGivenToTheWaitedDialogOnceSeenActsAtOnce) {
    ASSERT_NO_FATAL_FAILURE(openBig("alt+i g"));
    ASSERT_TRUE(program.waitForActive(kPageProperties, QStringLiteral("the dialog to have the keyboard")));
    program.reactionTime();
    ASSERT_TRUE(program.keys(0, keyNames("Return")));
    ASSERT_TRUE(program.waitForMainAlone(QStringLiteral("the dialog's OK, by Return, to close it")));
    ASSERT_TRUE(program.save(big));
    expectUnchanged(big, bigBytes);
}

// Page Properties asked for while the large page goes in, and "xy" typed once the wait could be
// seen, before the dialog comes: they go in where the user's caret stood, at the page's top, not
// after the BODY tag, where the dialog puts the caret for its work and leaves it as it goes.
TEST_P(WaitedCommandKeys, KeysTypedDuringTheWaitGoWhereTheUsersCaretStood) {
    ASSERT_NO_FATAL_FAILURE(openBig("alt+i g"));
    program.reactionTime();
    ASSERT_TRUE(program.keys(50, keyNames("x y")));
    ASSERT_TRUE(program.waitForActive(kPageProperties, QStringLiteral("the dialog to have the keyboard")));
    program.reactionTime();
    ASSERT_TRUE(program.keys(0, keyNames("Escape")));
    ASSERT_TRUE(program.waitForMainAlone(QStringLiteral("Esc to close the dialog")));
    ASSERT_TRUE(program.save(big));
    const QByteArray saved = fileBytes(big);
    EXPECT_TRUE(saved == "xy" + bigBytes) << differenceText("xy" + bigBytes, saved) << "\n" << program.history().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Opened, WaitedCommandKeys, ::testing::ValuesIn(kOpenings),
                         [](const ::testing::TestParamInfo<LargePageOpening> &info) { return std::string(info.param.name); });

}  // namespace
