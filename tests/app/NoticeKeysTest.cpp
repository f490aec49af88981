#include <QStringList>
#include <gtest/gtest.h>

#include "ProgramOnScreen.h"

// A notice an open puts up comes when the user did not choose it: keys typed before the user could
// have seen it were meant for the page, and go into it, in order, once the notice is gone; none
// is lost in the notice.
namespace {

const QString kNoticeTitle = QStringLiteral("Pelorin 2005");

class NoticeKeys : public ::testing::Test {
protected:
    // The letters the row types as the notice comes are within the time no one reacts in,
    // however loaded the machine is.
    void SetUp() override { program.setReactionMs(3000); }
    ProgramOnScreen program;
};

// A page whose last line ends in LF alone, the others in CR LF, opened from the recent files: the
// notice that a save makes its line ends alike comes as it opens. "xy", typed as soon as the
// notice is on the screen, goes into the page, at its top; the notice closes on the Return typed
// once it could be seen.
TEST_F(NoticeKeys, LettersTypedAsTheLineEndNoticeComesGoIntoThePage) {
    const QByteArray body = paragraphLines(200);
    const QString mixed = program.writePage(QStringLiteral("mixed.html"), pageWith("Mixed", body) + "<!-- end -->\n");
    program.setRecentFile(mixed);
    ASSERT_TRUE(program.start(program.writePage(QStringLiteral("small.html"), pageWith("Small", "<P>Hello</P>\r\n"))));
    ASSERT_TRUE(program.keys(50, keyNames("alt+f Up Up Return")));
    ASSERT_TRUE(program.waitFor([this](const ScreenState &s) { return program.boxUp(s, kNoticeTitle); },
                                QStringLiteral("the line-end notice")));
    ASSERT_TRUE(program.keys(0, keyNames("x y")));
    ASSERT_TRUE(program.waitForActive(kNoticeTitle, QStringLiteral("the notice to have the keyboard")));
    program.reactionTime();
    ASSERT_TRUE(program.keys(0, keyNames("Return")));
    ASSERT_TRUE(program.waitForMainAlone(QStringLiteral("the notice's OK")));
    ASSERT_TRUE(program.save(mixed));
    const QByteArray expected = "xy" + pageWith("Mixed", body) + "<!-- end -->\r\n";
    const QByteArray saved = fileBytes(mixed);
    EXPECT_TRUE(saved == expected) << differenceText(expected, saved) << "\n" << program.history().toStdString();
}

}  // namespace
