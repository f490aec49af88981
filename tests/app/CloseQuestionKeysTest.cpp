#include <QStringList>
#include <gtest/gtest.h>

#include "ProgramOnScreen.h"

// File > Close on a page with changes asks whether to save them. The question is the user's own
// command going on: its answer, typed at once after the command, goes to it once it is up.
namespace {

const QString kBareMainTitle = QStringLiteral("Pelorin 2005");

class CloseQuestionKeys : public ::testing::Test {
protected:
    ProgramOnScreen program;
};

// Two letters typed at the page's end change it; Alt+F C closes it and N answers No at once: the
// page goes unsaved, and the file keeps its bytes.
TEST_F(CloseQuestionKeys, NoTypedRightAfterCloseClosesThePageUnsaved) {
    const QByteArray before = pageWith("Small", "<P>Hello there</P>\r\n");
    const QString page = program.writePage(QStringLiteral("small.html"), before);
    ASSERT_TRUE(program.start(page));
    const FileMark mark = fileMark(page);
    ASSERT_TRUE(program.keys(10, keyNames("ctrl+End z z alt+f c n")));
    ASSERT_TRUE(program.waitFor(
        [&](const ScreenState &s) {
            return program.mainTitle(s) == kBareMainTitle && s.active.id == program.mainWindow() && s.windows.size() == 1;
        },
        QStringLiteral("the page to close, leaving the main window alone")));
    EXPECT_TRUE(fileMark(page) == mark) << "opened as " << mark.text() << "\nnow " << fileMark(page).text() << "\n"
                                        << program.history().toStdString();
    EXPECT_TRUE(fileBytes(page) == before) << differenceText(before, fileBytes(page));
}

}  // namespace
