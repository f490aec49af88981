#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

#include "ProgramOnScreen.h"

// Keys typed right after a command go, in order, to the dialog it puts up, however long the
// dialog takes to come: none is lost, none lands in the page. The user types the dialog's key,
// its boxes, its OK by Return and Ctrl+S for the page, all at once from the top of the page; the
// file on disk tells where each key went.
namespace {

const QString kTypedWords = QStringLiteral("abc def ghi");

struct DialogKeysRow {
    const char *name;
    // The page's BODY: on ten megabytes the dialogs take a while to come.
    std::function<QByteArray()> body;
    int delayMs;  // between two keys
    // The dialog's key, and what is typed into the dialog before its Return.
    QStringList dialogKeys;
    // The page after OK, from the BODY of the page before.
    std::function<QByteArray(const QByteArray &)> after;
};

void PrintTo(const DialogKeysRow &row, std::ostream *out) { *out << row.name; }

QByteArray tenMegabytes() { return paragraphsOf(10 << 20); }
QByteArray twoHundredLines() { return paragraphLines(200); }

// Insert > Page Properties: its title box has the keyboard, empty for a page whose TITLE is.
QStringList pagePropertiesKeys() { return keyNames("alt+i g") + keysTyping(kTypedWords); }
QByteArray titledAsTyped(const QByteArray &body) { return pageWith(kTypedWords.toLatin1(), body); }

// Insert > HyperLink (Ctrl+H): the link's text box has the keyboard; Tab goes to the address,
// which shows "http://". OK puts the link at the caret, or, for a caret above the BODY, at the
// BODY's top after a blank line.
QStringList hyperLinkKeys() {
    return keyNames("ctrl+h") + keysTyping(kTypedWords) + keyNames("Tab End") + keysTyping(QStringLiteral("x.test"));
}
QByteArray linkedAtTheTop(const QByteArray &body) {
    return pageWith("", "\r\n<a href=\"http://x.test\">" + kTypedWords.toLatin1() + "</a>\r\n" + body);
}

// Typed at a tenth of a second a key, as a quick typist does, or in one burst.
const DialogKeysRow kDialogRows[] = {
    {"PagePropertiesOnATenMegabytePage", tenMegabytes, 100, pagePropertiesKeys(), titledAsTyped},
    {"PagePropertiesInOneBurstOnATwoHundredLinePage", twoHundredLines, 0, pagePropertiesKeys(), titledAsTyped},
    {"HyperLinkOnATenMegabytePage", tenMegabytes, 100, hyperLinkKeys(), linkedAtTheTop},
    {"HyperLinkInOneBurstOnATenMegabytePage", tenMegabytes, 0, hyperLinkKeys(), linkedAtTheTop},
};

class DialogKeysAhead : public ::testing::TestWithParam<DialogKeysRow> {
protected:
    // A command that waits a moment for the page's start-up work is still the user's own, however
    // loaded the machine is.
    void SetUp() override { program.setReactionMs(3000); }
    ProgramOnScreen program;
};

TEST_P(DialogKeysAhead, EveryKeyTypedGoesToTheDialogOnceItIsUp) {
    const DialogKeysRow &row = GetParam();
    const QByteArray body = row.body();
    const QString page = program.writePage(QStringLiteral("page.html"), pageWith("", body));
    ASSERT_TRUE(program.start(page));
    const FileMark before = fileMark(page);
    ASSERT_TRUE(program.keys(row.delayMs, keyNames("ctrl+Home") + row.dialogKeys + keyNames("Return ctrl+s")));
    ASSERT_TRUE(program.waitForWrite(page, before,
                                     QStringLiteral("the Ctrl+S typed after the dialog's Return to save the page")));
    const QByteArray saved = fileBytes(page);
    EXPECT_TRUE(saved == row.after(body)) << "TITLE on disk: \"" << titleOf(saved).toStdString() << "\""
                                          << differenceText(row.after(body), saved) << "\n against the page as opened:"
                                          << differenceText(pageWith("", body), saved) << "\n"
                                          << program.history().toStdString();
    EXPECT_TRUE(program.waitForMainAlone(QStringLiteral("the dialog to be gone")));
}

// Insert > HyperLink asked for while a large page goes in waits for it a moment: too short a wait
// for the user to have seen it, with no input meanwhile. The command is still the user's own, and
// the letters typed at once after it, in the same burst, all go into its dialog's box.
class UnseenWaitDialogKeys : public ::testing::Test {
protected:
    // As long as a row waits for the screen at most (three minutes, under the sanitizers): the
    // page goes in and is coloured within it on any machine, so the wait is short by the
    // program's measure.
    void SetUp() override { program.setReactionMs(180000); }
    ProgramOnScreen program;
};

TEST_F(UnseenWaitDialogKeys, LettersTypedRightAfterTheCommandGoIntoItsDialog) {
    const QByteArray body = tenMegabytes();
    const QString big = program.writePage(QStringLiteral("big.html"), pageWith("Big", body));
    program.setRecentFile(big);
    ASSERT_TRUE(program.start(program.writePage(QStringLiteral("small.html"), pageWith("Small", "<P>Hello</P>\r\n"))));
    // The page opened from the recent files, HyperLink and what is typed into its dialog, while
    // the program stands still: every key is in before the page starts going in.
    ASSERT_TRUE(program.keysAheadOfTheProgram(keyNames("alt+f Up Up Return") + hyperLinkKeys()));
    ASSERT_TRUE(program.waitForActive(QStringLiteral("HyperLink"), QStringLiteral("the dialog to have the keyboard")));
    ASSERT_TRUE(program.keys(0, keyNames("Return")));
    ASSERT_TRUE(program.waitForMainAlone(QStringLiteral("the dialog's OK")));
    ASSERT_TRUE(program.save(big));
    const QByteArray expected = pageWith("Big", "\r\n<a href=\"http://x.test\">" + kTypedWords.toLatin1() + "</a>\r\n" + body);
    const QByteArray saved = fileBytes(big);
    EXPECT_TRUE(saved == expected) << differenceText(expected, saved) << "\n" << program.history().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rows, DialogKeysAhead, ::testing::ValuesIn(kDialogRows),
                         [](const ::testing::TestParamInfo<DialogKeysRow> &info) { return std::string(info.param.name); });

}  // namespace
