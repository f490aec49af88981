#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include "platform/HelpWindow.h"

namespace {
// Presses a key in a widget as the user would.
void press(QWidget *w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(w, &down);
    QCoreApplication::sendEvent(w, &up);
}

struct HelpWindowTest : ::testing::Test {
    void SetUp() override { installHelpKey(); }
    void TearDown() override {
        if (HelpWindow *help = HelpWindow::instance())
            delete help;
    }
    static int shownTopic() { return HelpWindow::instance() ? HelpWindow::instance()->topic() : -1; }
    // Clicks the link whose text is `text` in the help window, as the mouse would.
    static void clickLink(HelpWindow *help, const QString &text) {
        const QTextCursor found = help->txtHelp->document()->find(text);
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor inside(help->txtHelp->document());
        inside.setPosition(found.selectionStart() + 1);
        // Through the help window's own window, as the desktop delivers clicks: a window that a
        // modal dialog blocks never sees them.
        QWidget *viewport = help->txtHelp->viewport();
        const QPoint at = viewport->mapTo(help, help->txtHelp->cursorRect(inside).center());
        QTest::mouseClick(help->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }
};

TEST_F(HelpWindowTest, EveryTopicTheProgramOpensHasAPage) {
    // The menus' topics, then the text dialogs' own.
    for (int topic : {0, 10, 33, 40, 42, 20, 21, 22, 23, 24, 25, 26, 27, 30, 31, 32})
        EXPECT_TRUE(QFileInfo::exists(HelpWindow::topicFile(topic))) << topic;
}

TEST_F(HelpWindowTest, F1ShowsTheTopicOfTheNearestWindowThatHasOne) {
    QDialog dialog;
    dialog.setProperty("HelpContextID", 21);
    auto *field = new QLineEdit(&dialog);
    press(field, Qt::Key_F1);
    EXPECT_EQ(shownTopic(), 21);
    EXPECT_TRUE(HelpWindow::instance()->txtHelp->documentTitle().contains("Anchor"));

    QWidget plain;
    auto *other = new QLineEdit(&plain);
    press(other, Qt::Key_F1);
    EXPECT_EQ(shownTopic(), 0);  // no topic: the contents
    EXPECT_EQ(HelpWindow::instance()->txtHelp->documentTitle(), "Pelorin Help: Contents");
}

TEST_F(HelpWindowTest, OnlyThePlainF1KeyAsksForHelp) {
    QWidget w;
    w.setProperty("HelpContextID", 40);
    press(&w, Qt::Key_F1, Qt::ShiftModifier);  // these belong to the heading and subscript items
    press(&w, Qt::Key_F1, Qt::ControlModifier);
    press(&w, Qt::Key_F2);
    EXPECT_EQ(HelpWindow::instance(), nullptr);
}

TEST_F(HelpWindowTest, ATopicWithoutAPageSaysSo) {
    HelpWindow *help = HelpWindow::showTopic(9999);
    EXPECT_EQ(help->topic(), 9999);
    EXPECT_TRUE(help->txtHelp->toPlainText().contains("There is no help page for topic 9999."));
}

TEST_F(HelpWindowTest, FollowingALinkMakesItsPageTheShownTopic) {
    HelpWindow *help = HelpWindow::showTopic(0);
    help->txtHelp->setSource(QUrl(QStringLiteral("topic42.html")));
    EXPECT_EQ(help->topic(), 42);
    EXPECT_TRUE(help->windowTitle().contains("upload"));
    // The same window serves the next request.
    EXPECT_EQ(HelpWindow::showTopic(10), help);
    EXPECT_EQ(help->topic(), 10);
}
TEST_F(HelpWindowTest, HelpAskedForInAModalDialogCanBeReadAndFollowedWhileItIsOpen) {
    QDialog dialog;
    dialog.setProperty("HelpContextID", 21);
    auto *field = new QLineEdit(&dialog);
    int topicAfterClick = -1;
    QTimer::singleShot(0, [&] {
        press(field, Qt::Key_F1);
        HelpWindow *help = HelpWindow::instance();
        ASSERT_TRUE(help);
        help->txtHelp->setFocus();
        clickLink(help, QStringLiteral("Contents"));
        topicAfterClick = help->topic();
        dialog.reject();
    });
    dialog.exec();
    EXPECT_EQ(topicAfterClick, 0);  // the link was followed while the dialog was open
    // The help window stays open after the dialog has closed, and still takes clicks.
    HelpWindow *help = HelpWindow::instance();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    clickLink(help, QStringLiteral("How to use Pelorin"));
    EXPECT_EQ(help->topic(), 40);
}
}  // namespace
