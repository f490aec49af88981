#include <QStringList>
#include <gtest/gtest.h>

#include "ProgramOnScreen.h"

// A window the program puts up for work it runs keeps the keyboard while the work runs, so that
// its Esc stops it.
namespace {

const QString kGlobalReplace = QStringLiteral("Global Find and Replace");
const QString kQuestion = QStringLiteral("Pelorin 2005");

class WorkWindowKeys : public ::testing::Test {
protected:
    ProgramOnScreen program;
};

// Edit > Global Find and Replace over twelve pages of four megabytes, Replace, Yes, and Esc once
// the question is gone: the keyboard is the run's window's, and its Esc stops the run before it
// reaches the last page.
TEST_F(WorkWindowKeys, EscDuringAGlobalReplaceStopsIt) {
    const QString small = program.writePage(QStringLiteral("small.html"), pageWith("Small", "<P>Hello</P>\r\n"));
    const QByteArray big = pageWith("Big", paragraphsOf(4 << 20));
    QStringList pages;
    for (int i = 1; i <= 12; ++i)
        pages << program.writePage(QStringLiteral("big%1.html").arg(i, 2, 10, QLatin1Char('0')), big);
    ASSERT_TRUE(program.start(small));
    ASSERT_TRUE(program.keys(50, keyNames("alt+e g")));
    ASSERT_TRUE(program.waitForActive(kGlobalReplace, QStringLiteral("the Global Find and Replace window")));
    // The find box, the replace box, and every file of the folder listed.
    ASSERT_TRUE(program.keys(20, keysTyping(QStringLiteral("Paragraph")) + keyNames("Tab") +
                                     keysTyping(QStringLiteral("Line")) + keyNames("Tab Tab Tab ctrl+a alt+r")));
    ASSERT_TRUE(program.waitForActive(kQuestion, QStringLiteral("the question before the replace")));
    program.reactionTime();
    ASSERT_TRUE(program.keys(0, keyNames("Return")));
    ASSERT_TRUE(program.waitFor([&](const ScreenState &s) { return s.active.name != kQuestion; },
                                QStringLiteral("the question to go")));
    ASSERT_TRUE(program.keys(0, keyNames("Escape")));
    // The run ends, stopped, with its closing message over its window.
    ASSERT_TRUE(program.waitFor(
        [&](const ScreenState &s) {
            return s.active.name == kQuestion && s.active.id != program.mainWindow() && s.count(kGlobalReplace) == 1;
        },
        QStringLiteral("the message that ends the run")));
    EXPECT_TRUE(fileBytes(pages.last()) == big) << "the run went on to the last page after Esc\n"
                                                << program.history().toStdString();
}

}  // namespace
