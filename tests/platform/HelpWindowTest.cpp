#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QKeyEvent>
#include <QLineEdit>
#include <QGuiApplication>
#include <QScreen>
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

// Every topic number the program's code asks for, read from its sources: the topic argument of
// each call that sets or shows a help topic. A number is written there directly, or as a
// constant (`kHelpTopic = 47`, the Help menu's `HelpTutorial = 10`) that the same file or a
// header defines; a plain parameter passes on a topic its callers give, and those calls are read
// too. An argument of any other form fails the test, so no topic goes unread.
struct AskedTopic {
    int topic;
    QString where;
};
QList<AskedTopic> topicsAskedForInTheSources(QStringList *unread) {
    const QString sources = QStringLiteral(PELORIN_TEST_DATA "/../../src");
    static const QRegularExpression constant(QStringLiteral("\\b((?:k|Help)[A-Z]\\w*)\\s*=\\s*(\\d+)\\b"));
    // The topic is the last argument of these calls, and the third of a list dialog's base.
    static const QRegularExpression call(QStringLiteral(
        "\\b(?:setHelpTopic|showTopic|showHelpTopic|showHelpTopicFor)\\s*\\(([^;{}]*?)\\)\\s*;"
        "|setProperty\\(\\s*\"HelpContextID\",([^;{}]*?)\\)\\s*;"
        "|:\\s*ListDialog\\(([^,]*,[^,]*,[^,]*),"));
    static const QRegularExpression parameter(QStringLiteral("^(?:int|qint16|qint32)\\s+\\w+$"));
    QHash<QString, QHash<QString, int>> constants;  // file, name: value
    QHash<QString, int> everywhere;
    QHash<QString, QString> texts;
    QDirIterator it(sources, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        texts.insert(path, text);
        for (const QRegularExpressionMatch &m : constant.globalMatch(text)) {
            constants[path].insert(m.captured(1), m.captured(2).toInt());
            everywhere.insert(m.captured(1), m.captured(2).toInt());
        }
    }
    QList<AskedTopic> asked;
    // The Help menu's named topics are shown by their names, wherever they are used.
    for (auto c = everywhere.cbegin(); c != everywhere.cend(); ++c)
        if (c.key().startsWith(QLatin1String("Help")))
            asked.append({c.value(), c.key()});
    for (auto t = texts.cbegin(); t != texts.cend(); ++t) {
        const QString &path = t.key();
        // The help window and the Help key only pass on the topics of the windows that ask.
        if (path.contains(QLatin1String("/HelpWindow.")) || path.contains(QLatin1String("/DialogHelp.")))
            continue;
        for (const QRegularExpressionMatch &m : call.globalMatch(t.value())) {
            const QString args = m.captured(1) + m.captured(2) + m.captured(3);
            const QString topic = args.section(QLatin1Char(','), -1).trimmed();
            const QString where = QFileInfo(path).fileName() + QLatin1Char(':') +
                                  QString::number(t.value().left(m.capturedStart()).count(QLatin1Char('\n')) + 1);
            if (parameter.match(topic).hasMatch())
                continue;  // a declaration
            static const QRegularExpression token(QStringLiteral("\\b\\d+\\b|\\b[A-Za-z_][\\w.]*\\b"));
            bool read = false, unknown = false;
            // `a == 1 ? 55 : 58` asks for both numbers; the condition's names and numbers are skipped.
            const QString values = topic.contains(QLatin1Char('?')) ? topic.section(QLatin1Char('?'), 1) : topic;
            for (const QRegularExpressionMatch &tok : token.globalMatch(values)) {
                const QString name = tok.captured();
                bool isNumber = false;
                const int n = name.toInt(&isNumber);
                if (isNumber)
                    asked.append({n, where});
                else if (constants.value(path).contains(name))
                    asked.append({constants.value(path).value(name), where});
                else if (everywhere.contains(name) && name.startsWith(QLatin1String("Help")))
                    asked.append({everywhere.value(name), where});
                else if (name == QLatin1String("topic") || name == QLatin1String("helpTopic") || name.endsWith(QLatin1String(".topic")))
                    ;  // passed on from the callers, read where they call
                else
                    unknown = true;
                read = true;
            }
            if (!read || unknown)
                unread->append(where + QStringLiteral(": ") + topic);
        }
    }
    return asked;
}

TEST_F(HelpWindowTest, EveryTopicTheProgramAsksForHasAPage) {
    QStringList unread;
    const QList<AskedTopic> asked = topicsAskedForInTheSources(&unread);
    EXPECT_TRUE(unread.isEmpty()) << "help topics the test cannot read: " << unread.join(QStringLiteral("; ")).toStdString();
    QSet<int> topics;
    for (const AskedTopic &a : asked) {
        topics.insert(a.topic);
        EXPECT_TRUE(QFileInfo::exists(HelpWindow::topicFile(a.topic))) << "topic " << a.topic << " asked for at " << a.where.toStdString();
    }
    // The reading found the dialogs' topics, the menus' and the wizards' alike.
    for (int topic : {0, 2, 8, 10, 13, 17, 20, 47, 48, 55, 58, 61})
        EXPECT_TRUE(topics.contains(topic)) << topic;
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

// Help asked for in a modal dialog opens in a framed window of its own beside the dialog, wholly
// on the screen, where it does not hide the dialog.
TEST_F(HelpWindowTest, HelpOpensBesideTheDialogInAFramedWindowOnTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog dialog;
    dialog.setProperty("HelpContextID", 21);
    auto *field = new QLineEdit(&dialog);
    dialog.resize(200, 150);
    dialog.move(area.topLeft() + QPoint(20, 40));
    QRect helpFrame, dialogFrame;
    Qt::WindowFlags flags;
    QTimer::singleShot(0, [&] {
        press(field, Qt::Key_F1);
        HelpWindow *help = HelpWindow::instance();
        ASSERT_TRUE(help);
        helpFrame = help->frameGeometry();
        dialogFrame = dialog.frameGeometry();
        flags = help->windowFlags();
        dialog.reject();
    });
    dialog.exec();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);
    EXPECT_FALSE(flags & (Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::CustomizeWindowHint));
    EXPECT_TRUE(area.contains(helpFrame)) << helpFrame.x() << "," << helpFrame.y();
    EXPECT_FALSE(helpFrame.intersects(dialogFrame)) << helpFrame.x() << "," << helpFrame.y();
}
}  // namespace
