#include <QStringList>
#include <gtest/gtest.h>

#include "ProgramOnScreen.h"

// As a window that has the keyboard goes, X gives the keyboard to no window of the program until
// the window manager picks one: the program hands it to the window under it first, so that keys
// typed in that moment are not lost.
namespace {

const QString kPagePropertiesBox = QStringLiteral("Web Page Properties");

class KeyboardHandOver : public ::testing::Test {
protected:
    ProgramOnScreen program;
};

// Esc closes Page Properties; "qq" typed once it is off the screen, before the window manager has
// moved the keyboard, go into the page.
TEST_F(KeyboardHandOver, KeysTypedAsADialogGoesReachThePage) {
    const QByteArray before = pageWith("Small", "<P>Hello there</P>\r\n");
    const QString page = program.writePage(QStringLiteral("small.html"), before);
    ASSERT_TRUE(program.start(page));
    ASSERT_TRUE(program.keys(50, keyNames("ctrl+Home alt+i g")));
    ASSERT_TRUE(program.waitForActive(kPagePropertiesBox, QStringLiteral("the Page Properties dialog")));
    program.reactionTime();
    ASSERT_TRUE(program.keysAsTheWindowUpGoes(keyNames("Escape"), keyNames("q q")));
    ASSERT_TRUE(program.waitForMainAlone(QStringLiteral("the page to have the keyboard again")));
    ASSERT_TRUE(program.save(page));
    // Where in the page they go is the caret's business; they go in once, whole.
    QByteArray saved = fileBytes(page);
    const qsizetype typed = saved.indexOf("qq");
    ASSERT_GE(typed, 0) << "the letters were lost\n" << program.history().toStdString();
    saved.remove(typed, 2);
    EXPECT_TRUE(saved == before) << "without the letters:" << differenceText(before, saved);
}

}  // namespace
