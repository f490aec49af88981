#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

#include "mainwindow/ProgramWiring.h"
#include "platform/HelpWindow.h"
#include "support/MenuWindowFixture.h"
#include "support/UserKeys.h"

// The keyboard in the program's dialogs, reached as a user reaches them: through the real menu
// items and toolbar buttons of a wired program, with real key events to the focused widget.
namespace {

class DialogKeysTest : public MenuWindowTest {
protected:
    void SetUp() override {
        MenuWindowTest::SetUp();
        connectProgramFeatures(frame);
        installHelpKey();
    }
    void TearDown() override {
        delete HelpWindow::instance();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != frame && w->isVisible() && !w->inherits("MDIForm1"))
                w->close();
        MenuWindowTest::TearDown();
    }
    // What a watch over the modal dialogs shares with the timer calls that outlive its start: the
    // last call may come after `whileModal` has returned, so nothing of its frame is reached.
    struct ModalWatch {
        QStringList names;
        QList<QPointer<QWidget>> handled;
        bool running = true;
        std::function<void(QWidget *)> inside;
    };
    static void watchModals(const std::shared_ptr<ModalWatch> &w) {
        if (!w->running)
            return;
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (modal && !w->handled.contains(modal)) {
            w->handled << modal;
            w->names << modal->objectName();
            QTest::qWaitForWindowActive(modal, 2000);
            if (modal)
                w->inside(modal);
            if (modal && modal->isVisible()) {
                if (auto *d = qobject_cast<QDialog *>(modal.data()))
                    d->reject();
                else
                    modal->close();
            }
        }
        QTimer::singleShot(20, [w] { watchModals(w); });
    }
    // Triggers `action` and hands each modal dialog it opens to `inside` once the dialog is active;
    // a dialog still open afterwards is closed. The names of the dialogs handed over.
    QStringList whileModal(QAction *action, const std::function<void(QWidget *)> &inside) {
        auto watch = std::make_shared<ModalWatch>();
        watch->inside = inside;
        QTimer::singleShot(0, [watch] { watchModals(watch); });
        action->trigger();
        watch->running = false;
        QCoreApplication::processEvents();
        return watch->names;
    }
    static QString defaultButton(QWidget *dialog) {
        for (QPushButton *b : dialog->findChildren<QPushButton *>())
            if (b->isDefault() && b->isVisible())
                return b->objectName();
        return QString();
    }
    static QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    // F1 as the user presses it in `window`: to the widget there that has the keyboard, else to
    // the window. The help window it opened, if any.
    static HelpWindow *pressHelpKey(QWidget *window) {
        QWidget *to = QApplication::focusWidget() && window->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : window;
        QTest::keyClick(to, Qt::Key_F1);
        QCoreApplication::processEvents();
        return HelpWindow::instance();
    }
};

// Where typing goes as a dialog opens, which button Enter presses, and where Tab goes next.
TEST_F(DialogKeysTest, TypingStartsInTheFirstBoxAndTabGoesToTheNextOne) {
    const struct {
        const char *name;
        const char *page;    // "|" marks the caret
        const char *action;  // the menu item
        const char *focus;
        const char *enter;     // the default button; nullptr: not checked
        const char *afterTab;  // nullptr: not checked
    } cases[] = {
        {"image with a client-side map", "<BODY><img src=\"a.png\" usemap=\"#m1\">|</BODY>", "mnuEditTag", "GraphText", "LgraphOK", nullptr},
        {"image with a server-side map", "<BODY><img src=\"a.png\" ismap>|</BODY>", "mnuEditTag", "GraphText", "LgraphOK", nullptr},
        {"image with its alternative text", "<BODY><IMG SRC=a.gif ALT=\"A\">|</BODY>", "mnuEditTag", "GraphText", "LgraphOK", nullptr},
        {"image with a video clip", "<BODY><IMG DYNSRC=v.avi SRC=a.gif LOOP=2>|</BODY>", "mnuEditTag", "GraphText", "LgraphOK", nullptr},
        {"page properties from the BODY tag", "<HTML><HEAD><TITLE>Home</TITLE></HEAD><BODY BGCOLOR=\"#FFFFFF\">|</BODY></HTML>",
         "mnuEditTag", "Text5", "cmdOK", nullptr},
        {"table wizard's first step", "<BODY>|</BODY>", "mnuTableMaker", "Text9", nullptr, "Text10"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Form2 *w = newPage(QString::fromUtf8(c.page));
        QAction *action = item(w, QLatin1String(c.action));
        ASSERT_NE(action, nullptr);
        QString start, enter, afterTab;
        const QStringList opened = whileModal(action, [&](QWidget *dialog) {
            start = focused();
            enter = defaultButton(dialog);
            if (c.afterTab) {
                typeKey(Qt::Key_Tab);
                afterTab = focused();
            }
        });
        ASSERT_EQ(opened.size(), 1) << opened.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(start, QLatin1String(c.focus));
        if (c.enter)
            EXPECT_EQ(enter, QLatin1String(c.enter));
        if (c.afterTab)
            EXPECT_EQ(afterTab, QLatin1String(c.afterTab));
    }
}

// Every dialog and tool window that a menu item or toolbar button opens closes on Esc, and its
// F1 (as its Help button) opens a help page that exists.
TEST_F(DialogKeysTest, EscClosesEveryDialogAndToolWindowTheMenusAndToolbarsOpen) {
    // Items that end the program or its page, or print on paper, open nothing to press Esc in.
    const QStringList skipped = {"FileExit", "FileClose", "FilePrint", "tbrFile_Print"};
    QStringList actions;
    newPage(QStringLiteral("<HTML><HEAD><TITLE>T</TITLE></HEAD><BODY>|text</BODY></HTML>"));
    std::function<void(QMenu *)> collect = [&](QMenu *menu) {
        for (QAction *a : menu->actions()) {
            if (a->menu())
                collect(a->menu());
            else if (!a->isSeparator() && !a->objectName().isEmpty())
                actions << a->objectName();
        }
    };
    for (QAction *top : frame->menuBar()->actions())
        if (top->menu())
            collect(top->menu());
    for (QToolBar *bar : frame->findChildren<QToolBar *>())
        for (QAction *a : bar->actions())
            if (!a->isSeparator() && !a->objectName().isEmpty())
                actions << a->objectName();
    actions.removeDuplicates();
    ASSERT_GT(actions.size(), 50);

    QStringList notClosed, noPage, windows;
    auto check = [&](const QString &action, QWidget *window) {
        const QString name = action + QStringLiteral(" > ") + window->objectName();
        windows << name;
        if (HelpWindow *help = pressHelpKey(window)) {
            if (help->txtHelp->toPlainText().contains(QLatin1String("There is no help page")))
                noPage << name + QStringLiteral(" (topic %1)").arg(help->topic());
            delete help;
        }
        QWidget *to = QApplication::focusWidget() && window->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : window;
        const QPointer<QWidget> kept(window);
        QTest::keyClick(to, Qt::Key_Escape);
        QCoreApplication::processEvents();
        if (kept && kept->isVisible())
            notClosed << name;
    };
    for (const QString &name : actions) {
        if (skipped.contains(name))
            continue;
        if (openDocumentWindows().isEmpty())
            newPage(QStringLiteral("<HTML><HEAD><TITLE>T</TITLE></HEAD><BODY>|text</BODY></HTML>"));
        QAction *action = frame->findChild<QAction *>(name);
        if (Form2 *page = activeForm2(); page && item(page, name))
            action = item(page, name);
        if (!action || !action->isEnabled() || !action->isVisible())
            continue;
        QList<QWidget *> before;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before << w;
        whileModal(action, [&](QWidget *dialog) { check(name, dialog); });
        // Tool windows and modeless dialogs stay open after the item returns.
        QList<QPointer<QWidget>> opened;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.contains(w) && !qobject_cast<HelpWindow *>(w) && !w->inherits("QMenu") &&
                !w->inherits("MDIForm1"))
                opened << w;
        for (const QPointer<QWidget> &w : opened) {
            if (!w || !w->isVisible())
                continue;
            QTest::qWaitForWindowActive(w, 2000);
            check(name, w);
            if (w)
                w->close();
        }
        delete HelpWindow::instance();
    }
    EXPECT_TRUE(notClosed.isEmpty()) << "Esc left open: " << notClosed.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(noPage.isEmpty()) << "no help page: " << noPage.join(QStringLiteral(", ")).toStdString();
    // The walk reached the tool windows and the dialogs alike.
    const QString all = windows.join(QLatin1Char(' '));
    for (const char *window : {"frmFindReplace", "Vowels", "frmImage", "BGCOLOR", "TableSizeForm"})
        EXPECT_TRUE(all.contains(QLatin1String(window))) << window << " not reached; reached: " << all.toStdString();
}

// F1 in each of these dialogs and tool windows opens the help page about it, not the contents.
TEST_F(DialogKeysTest, F1InEachDialogOpensThePageAboutIt) {
    const struct {
        const char *action;  // the menu item that opens the window
        const char *window;
        const char *page;  // the title of the help page F1 shows
    } cases[] = {
        {"mnuChars", "Vowels", "Special characters"},
        {"mnuSFind", "frmFindReplace", "Find and replace"},
        {"mnuParagraphMain", "frmParagraph", "Paragraph alignment"},
        {"mnuGlobalReplace", "GlobalReplace", "Global find and replace"},
        {"mnuNewFile", "Templates", "Page templates"},
        {"mnuHelp(5)", "WebWiz", "Web Wizard"},
        {"mnuHelp(10)", "AboutFrm", "About Pelorin"},
    };
    QList<int> topics;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        Form2 *page = activeForm2() ? activeForm2() : newPage(QStringLiteral("<HTML><BODY>|text</BODY></HTML>"));
        QAction *action = item(page, QLatin1String(c.action));
        ASSERT_NE(action, nullptr);
        QString shown;
        int topic = -1;
        auto pressF1 = [&](QWidget *window) {
            if (window->objectName() != QLatin1String(c.window))
                return;
            if (HelpWindow *help = pressHelpKey(window)) {
                shown = help->txtHelp->documentTitle();
                topic = help->topic();
                delete help;
            }
        };
        whileModal(action, pressF1);
        // The tool windows and the modeless global replace stay open after the item returns.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->objectName() == QLatin1String(c.window)) {
                QTest::qWaitForWindowActive(w, 2000);
                pressF1(w);
                w->close();
            }
        }
        EXPECT_EQ(shown, QLatin1String(c.page));
        EXPECT_NE(topic, 0);
        EXPECT_FALSE(topics.contains(topic)) << "topic " << topic << " is another window's";
        topics << topic;
    }
}

}  // namespace
