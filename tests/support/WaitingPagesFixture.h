#pragma once
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

#include "document/DocumentTable.h"
#include "platform/LongWork.h"
#include "platform/ProgramWindows.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "site/SiteMngr.h"
#include "support/LoadingPageFixture.h"
#include "support/UserKeys.h"

// Commands and requests that wait for pages going in while other pages are open, given through
// the menus, the Window list and the close boxes as the user reaches them.

inline const QString kWaitingForLoad = QStringLiteral("Waiting for the page to load...  Press Esc to cancel");
inline const QByteArray kSmall = "<html><head><title>Small</title></head><body>\n<p>Short.</p>\n</body></html>\n";

// A page's bytes as its editor shows them: CR LF line ends, no last line break.
inline QString onScreen(const QByteArray &bytes) { return QString::fromLatin1(bytes).replace("\n", "\r\n").chopped(2); }

// The user opens the menu `menu` of the main window's menu bar with a click on its title; nullptr
// when it did not open.
inline QMenu *openWithMouse(QMainWindow *frame, const char *menu) {
    QMenuBar *bar = frame->menuBar();
    QAction *title = nullptr;
    for (QAction *a : bar->actions())
        if (a->menu() && a->menu()->objectName() == QLatin1String(menu) && a->isVisible())
            title = a;
    EXPECT_NE(title, nullptr) << menu;
    if (!title)
        return nullptr;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    QMenu *open = title->menu();
    const bool shown = QTest::qWaitFor([open] { return open->isVisible(); }, 5000);
    EXPECT_TRUE(shown) << menu << " did not open";
    return shown ? open : nullptr;
}

// The user clicks `item` in the open menu `open`.
inline void clickMenuItem(QMenu *open, const char *item) {
    QAction *entry = nullptr;
    for (QAction *a : open->actions())
        if (a->objectName() == QLatin1String(item))
            entry = a;
    ASSERT_NE(entry, nullptr) << item;
    QTest::mouseClick(open, Qt::LeftButton, {}, open->actionGeometry(entry).center());
}

// The user chooses `item` from the menu `menu` of the main window's menu bar, by mouse: a click on
// the menu's title, then on the item.
inline void chooseWithMouse(QMainWindow *frame, const char *menu, const char *item) {
    QMenu *open = openWithMouse(frame, menu);
    ASSERT_NE(open, nullptr);
    clickMenuItem(open, item);
    EXPECT_FALSE(open->isVisible()) << "the menu stayed open";
}

// Records, with each question asked, whether a page was still going in or a command still waited.
class QuestionsAfterTheLoads : public ScriptedPrompts {
public:
    QStringList askedDuringWork;
    Answer ask(const QString &text, Buttons buttons, Icon icon, const QString &title) override {
        if (LongWork::any() || commandsWaiting())
            askedDuringWork << text;
        return ScriptedPrompts::ask(text, buttons, icon, title);
    }
};

// Three pages: a small page B, saved and then typed into, the large page A (the fixture's) and a
// second large page C. A and C go in a piece at a time; C can be opened from B while A loads.
class WaitingCommands : public CommandsDuringLoad {
protected:
    void SetUp() override {
        CommandsDuringLoad::SetUp();
        // Pages side by side, not maximised, so that one behind another can be clicked into.
        settings().DocumentsCascaded = 1;
        smallPath = dir.filePath(QStringLiteral("small.htm"));
        otherPath = dir.filePath(QStringLiteral("log.htm"));
        otherBytes = largePage(1 << 20);
    }
    void TearDown() override {
        SiteMngr::setYieldEveryStepForTest(false);
        delete SiteMngr::openWindow();
        closePages();
        CommandsDuringLoad::TearDown();
    }
    // Every file as the test starts, and no page open.
    void freshFiles() {
        closePages();
        writeFile(path, bytes);
        writeFile(smallPath, kSmall);
        writeFile(otherPath, otherBytes);
    }

public:
    static Form2 *pageOf(const QString &file) {
        for (Form2 *page : openDocumentWindows())
            if (page->Caption() == file)
                return page;
        return nullptr;
    }
    // File > Open of `file`, chosen in `from`'s own menu (the main window's with no page open).
    // `during` runs once while the page goes in, handed its window. Returns as the open command
    // does: a page opened while another goes in is whole by then, the other not yet.
    void open(const QString &file, Form2 *from, const std::function<void(Form2 *)> &during = {}) {
        dialogs.openAnswers << QStringList{file};
        whileLoading(file, during);
        QAction *item = from ? itemOn(from, QStringLiteral("FileOpen")) : frame->findChild<QAction *>(QStringLiteral("FileOpen"));
        ASSERT_NE(item, nullptr);
        item->trigger();
    }
    // `during`, if any, runs once at the next turn of the event loop, which comes while `file` goes
    // in: handed its window.
    void whileLoading(const QString &file, const std::function<void(Form2 *)> &during) {
        if (during)
            QTimer::singleShot(0, frame, [this, file, during] {
                Form2 *page = pageOf(file);
                ASSERT_TRUE(page && page->RichTextBox1->isHidden()) << "not loading: " << file.toStdString();
                ++duringRan;
                during(page);
            });
    }
    // The program shown again (a row before may have ended it), fresh files, and page B.
    Form2 *shownWithSmallPage() {
        if (!frame->isVisible()) {
            frame->show();
            EXPECT_TRUE(waitUntilActive(frame));
        }
        freshFiles();
        return typedIntoSmallPage();
    }
    // Page B, opened and typed into, not saved.
    Form2 *typedIntoSmallPage() {
        open(smallPath, nullptr);
        settle();
        Form2 *b = pageOf(smallPath);
        EXPECT_NE(b, nullptr);
        if (!b)
            return nullptr;
        frame->activateWindow();
        EXPECT_TRUE(waitUntilActive(frame));
        EXPECT_EQ(keyReceiver(), b->RichTextBox1);
        EXPECT_TRUE(typeText(QStringLiteral("typed ")));
        return b;
    }
    // The program shown with pages B (typed into, unsaved) and L (`linkedPath`, saved as `linked`,
    // which links to there.htm beside it, then typed "x" into), L in front with the keyboard.
    // Returns L, and B in `b`.
    Form2 *smallAndLinkedPages(const QString &linkedPath, const QByteArray &linked, Form2 *&b) {
        if (!frame->isVisible()) {
            frame->show();
            EXPECT_TRUE(waitUntilActive(frame));
        }
        freshFiles();
        writeFile(dir.filePath(QStringLiteral("there.htm")), "<title>There</title>");
        writeFile(linkedPath, linked);
        b = typedIntoSmallPage();
        if (!b)
            return nullptr;
        open(linkedPath, b);
        settle();
        Form2 *l = pageOf(linkedPath);
        const bool inFront = l && activeForm2() == l && keyReceiver() == l->RichTextBox1;
        EXPECT_TRUE(inFront) << "L is not in front with the keyboard";
        return inFront && typeText(QStringLiteral("x")) ? l : nullptr;
    }
    // B as the user left it: typed into, unsaved, its file as it was.
    void expectSmallPageUntouched(Form2 *b) {
        ASSERT_TRUE(openDocumentWindows().contains(b)) << "B closed";
        EXPECT_EQ(b->RichTextBox1->Text(), QStringLiteral("typed ") + onScreen(kSmall));
        EXPECT_EQ(fileBytes(smallPath), kSmall);
        ASSERT_NE(documentStateOf(b), nullptr);
        EXPECT_NE(documentStateOf(b)->Modified, 0) << "B counts as saved";
    }
    // The user picks `to` in the Window menu: a click on the menu bar's Window, then the page's
    // number.
    void pickFromWindowMenu(Form2 *to) {
        QMenu *menu = openWithMouse(frame, "Windowmenu");
        ASSERT_NE(menu, nullptr);
        const int n = int(openDocumentWindows().indexOf(to)) + 1;
        ASSERT_TRUE(n >= 1 && n <= 9);
        QTest::keyClick(menu, Qt::Key(Qt::Key_0 + n));
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(activeForm2(), to);
        EXPECT_TRUE(activeAgainAfterMenu(frame));
    }
    // The same by keys: Alt+W, then the page's number.
    void pickFromWindowMenuByKeys(Form2 *to) {
        ASSERT_TRUE(typeKey(Qt::Key_W, Qt::AltModifier));
        QMenu *menu = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&menu] {
            menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            return menu && menu->objectName() == QLatin1String("Windowmenu");
        }, 5000)) << "Alt+W opened no Window menu";
        const int n = int(openDocumentWindows().indexOf(to)) + 1;
        ASSERT_TRUE(n >= 1 && n <= 9);
        ASSERT_TRUE(typeKey(Qt::Key(Qt::Key_0 + n)));
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(activeForm2(), to);
        EXPECT_TRUE(activeAgainAfterMenu(frame));
    }
    // The user clicks into the text of `to` where no other window covers it.
    void clickInto(Form2 *to) {
        QWidget *view = to->RichTextBox1->viewport();
        QWidget *area = frame->mdiArea()->viewport();
        for (int y = 4; y < view->height(); y += 8)
            for (int x = 4; x < view->width(); x += 8)
                if (area->childAt(view->mapTo(area, QPoint(x, y))) == view) {
                    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(x, y));
                    EXPECT_EQ(activeForm2(), to);
                    return;
                }
        FAIL() << "no part of the page shows";
    }
    // A opened from `from` and whole, then coloured again with F2 in A: `during` runs once while
    // it is coloured, handed A's window.
    void whileColouredByF2(Form2 *from, const std::function<void(Form2 *)> &during) {
        open(path, from);
        settle();
        Form2 *a = pageOf(path);
        ASSERT_TRUE(a && activeForm2() == a);
        QTimer::singleShot(0, frame, [this, a, during] {
            ASSERT_TRUE(services().ColorizingInProgress && a->RichTextBox1->isHidden()) << "not colouring";
            ++duringRan;
            during(a);
        });
        ASSERT_TRUE(typeKey(Qt::Key_F2));
    }
    // `during` runs once while A goes in, opened from `from`, or while it is coloured again by F2.
    void whileLoadingOrColoured(bool colouring, Form2 *from, const std::function<void(Form2 *)> &during) {
        if (colouring)
            whileColouredByF2(from, during);
        else
            open(path, from, during);
    }
    // The user clicks the close box in the title bar of `page`.
    static void clickCloseBox(Form2 *page) {
        const QRect box = titleBarCloseBox(page);
        ASSERT_TRUE(box.isValid());
        // The pointer comes over the box before it is pressed: the title bar lights the box it is
        // over. It comes from the main window's corner: a pointer left over the box by an earlier
        // click would not move, and the box would not light.
        QTest::mouseMove(page->window(), QPoint(1, 1));
        QTest::mouseMove(page, box.center());
        QTest::mouseClick(page, Qt::LeftButton, {}, box.center());
    }

protected:
    QString smallPath, otherPath;
    QByteArray otherBytes;
    int duringRan = 0;
};

using Step = std::function<void(WaitingCommands *, Form2 *)>;

inline const Step kCtrlS = [](WaitingCommands *, Form2 *) { ASSERT_TRUE(typeKey(Qt::Key_S, Qt::ControlModifier)); };
inline Step menuItem(const char *name) {
    return [name](WaitingCommands *t, Form2 *page) {
        QAction *item = t->itemOn(page, QLatin1String(name));
        ASSERT_NE(item, nullptr) << name;
        item->trigger();
    };
}
