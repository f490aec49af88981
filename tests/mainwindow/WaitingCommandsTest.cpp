#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <gtest/gtest.h>

#include "document/DocumentTable.h"
#include "mainwindow/DirList.h"
#include "mainwindow/FileBrowser.h"
#include "mainwindow/FileList.h"
#include "platform/ColorRuns.h"
#include "platform/LongWork.h"
#include "services/ColorizeSession.h"
#include "services/MainWindowHooks.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "services/ToolbarStates.h"
#include "site/SiteMngr.h"
#include "support/LoadingPageFixture.h"
#include "support/PageDrops.h"
#include "support/UserKeys.h"
#include "support/WaitingPagesFixture.h"

// Commands that wait for a page to load, with two and three pages open: each runs on the page it
// was asked for, whichever page the user went to meanwhile, or on none when that page went.
namespace {

// 1. Asked for in A while it loads, then the user goes to B and types on: when A is whole, the
// command is not run at all, whether it needs a window (Save As, Page Properties) or not (Ctrl+S),
// and the status bar says which and for which page. B stays in front with the keyboard: what the
// user types next goes into B.
TEST_F(WaitingCommands, ACommandThatWaitedNeverTakesTheKeyboardFromThePageTheUserWentTo) {
    const QString copy = dir.filePath(QStringLiteral("copy.htm"));
    const Step byClick = [](WaitingCommands *t, Form2 *b) { t->clickInto(b); };
    const Step byMenuMouse = [](WaitingCommands *t, Form2 *b) { t->pickFromWindowMenu(b); };
    const Step byMenuKeys = [](WaitingCommands *t, Form2 *b) { t->pickFromWindowMenuByKeys(b); };
    const struct {
        const char *name;
        Step command, goToB;
        bool saved;           // A's own file is saved with the key typed for it
        const char *dropped;  // the command the status bar names as not run
    } cases[] = {
        {"Ctrl+S, then a click into B", kCtrlS, byClick, false, "Save"},
        {"File > Save As, then a click into B", menuItem("FileSaveAs"), byClick, false, "Save As"},
        {"Insert > Page Properties, then a click into B", menuItem("mnuPageProps"), byClick, false, "Page Properties"},
        {"Ctrl+S, then B from the Window menu by mouse", kCtrlS, byMenuMouse, false, "Save"},
        {"Ctrl+S, then B from the Window menu by keys", kCtrlS, byMenuKeys, false, "Save"},
        {"File > Save As, then B from the Window menu by mouse", menuItem("FileSaveAs"), byMenuMouse, false, "Save As"},
        {"File > Save As, then B from the Window menu by keys", menuItem("FileSaveAs"), byMenuKeys, false, "Save As"},
        {"Insert > Page Properties, then B from the Window menu by mouse", menuItem("mnuPageProps"), byMenuMouse, false,
         "Page Properties"},
        {"Insert > Page Properties, then B from the Window menu by keys", menuItem("mnuPageProps"), byMenuKeys, false,
         "Page Properties"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        freshFiles();
        QFile::remove(copy);
        dialogs.saveAnswers = QStringList{copy};
        Form2 *b = typedIntoSmallPage();
        ASSERT_NE(b, nullptr);
        frame->setStatusMessage(QString());
        duringRan = 0;
        const QStringList shown = whileModal([&] {
            open(path, b, [&](Form2 *a) {
                ASSERT_TRUE(typeText(QStringLiteral("x")));
                c.command(this, a);
                c.goToB(this, b);
            });
            settle();
        }, [](QWidget *) {});
        EXPECT_EQ(duringRan, 1);
        EXPECT_TRUE(shown.isEmpty()) << "a window came up: " << shown.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(activeForm2(), b) << "B is no longer the page in front";
        EXPECT_EQ(keyReceiver(), b->RichTextBox1)
            << "B lost the keyboard to " << (keyReceiver() ? keyReceiver()->objectName().toStdString() : "nothing");
        ASSERT_TRUE(typeText(QStringLiteral("more ")));
        const Outcome a = outcome();
        ASSERT_TRUE(a.open);
        EXPECT_EQ(a.text == QStringLiteral("x") + onScreen(bytes), true) << "A holds more than its key";
        EXPECT_EQ(fileBytes(path) == (c.saved ? "x" + bytes : bytes), true) << "A's file";
        EXPECT_FALSE(QFile::exists(copy)) << "saved as another file";
        // "more " went in at B's caret, wherever the click into B put it.
        QString bText = b->RichTextBox1->Text();
        EXPECT_EQ(bText.count(QStringLiteral("more ")), 1) << bText.toStdString();
        EXPECT_EQ(bText.remove(QStringLiteral("more ")), QStringLiteral("typed ") + onScreen(kSmall));
        EXPECT_EQ(fileBytes(smallPath), kSmall);
        if (c.dropped)
            EXPECT_EQ(frame->statusMessage(),
                      QStringLiteral("\"%1\" was not run: it waited for notes.htm, which is no longer the page in front.")
                          .arg(QLatin1String(c.dropped)));
        else
            EXPECT_FALSE(frame->statusMessage().contains(QLatin1String("not run"))) << frame->statusMessage().toStdString();
        dialogs.saveAnswers.clear();
    }
}

// 1b. Page Properties asked for in A while it loads, A staying in front, and keys typed on for A
// while the command prepares its dialog: still queued as the dialog comes, they act first, where the
// user's caret was (after the "x" typed during the load), before the dialog takes the keyboard:
// never into the dialog's boxes, nor over the BODY attributes it holds selected in A. The wait is
// one the user saw: keys typed after a wait too short to be seen are the dialog's (see 18).
TEST_F(WaitingCommands, KeysTypedBeforeAWaitedCommandsDialogCameGoIntoThePageNotIntoIt) {
    freshFiles();
    Form2 *b = typedIntoSmallPage();
    ASSERT_NE(b, nullptr);
    bool queued = false;
    QStringList boxes;
    QString textWhileUp;
    std::unique_ptr<TypingQueuedUntilAWindowComes> typing;
    duringRan = 0;
    const QStringList shown = whileModal([&] {
        open(path, b, [&](Form2 *a) {
            ASSERT_TRUE(typeText(QStringLiteral("x")));
            menuItem("mnuPageProps")(this, a);
            noteWaitSeen();
            typing = std::make_unique<TypingQueuedUntilAWindowComes>(QStringLiteral("QZ"), queued);
        });
        settle();
    }, [&](QWidget *dialog) {
        for (QLineEdit *box : dialog->findChildren<QLineEdit *>())
            boxes << box->text();
        if (Form2 *a = pageOf(path))
            textWhileUp = a->RichTextBox1->Text().left(8);
    });
    EXPECT_EQ(duringRan, 1);
    EXPECT_EQ(shown, QStringList{QStringLiteral("BGCOLOR")});
    EXPECT_TRUE(queued);
    EXPECT_FALSE(boxes.join(QLatin1Char('|')).contains(QLatin1Char('Q'))) << boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(textWhileUp, QStringLiteral("xQZ<html")) << "the keys were not in the page as the dialog came";
    Form2 *a = pageOf(path);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(activeForm2(), a);
    const QString text = a->RichTextBox1->Text();
    EXPECT_EQ(text == QStringLiteral("xQZ") + onScreen(bytes), true) << "QZ at " << text.indexOf(QLatin1String("QZ"));
    EXPECT_EQ(frame->focusWidget(), a->RichTextBox1);
    expectSmallPageUntouched(b);
}

// Types into whatever has the keyboard at each moment, every few milliseconds, while it lives, as
// a user typing on: one letter a key, from a to z and again.
class TypingOn {
public:
    TypingOn() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget *to = keyReceiver()) {
                const char letter = char('a' + typed.size() % 26);
                QTest::keyClick(to, letter);
                typed += QLatin1Char(letter);
            }
        });
        timer.start(3);
    }
    QString typed;

private:
    QTimer timer;
};

// 1c. Asked for in A while it loads or is coloured (F2), then the user goes to B and types on the
// whole time: the command is not run, none of it, so every key lands in B, in order, and A holds
// only its own key.
TEST_F(WaitingCommands, KeysTypedIntoAnotherPageAllLandThereWhileTheCommandIsNotRun) {
    const struct {
        const char *name;
        Step command;
        bool colouring;  // asked during an F2 colouring of the whole page, not its load
        const char *label;
    } cases[] = {
        {"Page Properties during the load", menuItem("mnuPageProps"), false, "Page Properties"},
        {"Page Properties during an F2 colouring", menuItem("mnuPageProps"), true, "Page Properties"},
        {"Ctrl+S during the load", kCtrlS, false, "Save"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        settings().ColorTagsOn = 1;
        freshFiles();
        Form2 *b = typedIntoSmallPage();
        ASSERT_NE(b, nullptr);
        std::unique_ptr<TypingOn> typing;
        const auto askThenGoToB = [&](Form2 *a) {
            ASSERT_TRUE(typeText(QStringLiteral("x")));
            c.command(this, a);
            clickInto(b);
            typing = std::make_unique<TypingOn>();
        };
        duringRan = 0;
        const QStringList shown = whileModal([&] {
            whileLoadingOrColoured(c.colouring, b, askThenGoToB);
            settle();
            // And on, once the wait is over: the timer's ticks come slower on a loaded machine.
            QTest::qWait(60);
            (void)QTest::qWaitFor([&] { return typing && typing->typed.size() > 10; });
        }, [](QWidget *) {});
        ASSERT_NE(typing, nullptr);
        const QString typed = typing->typed;
        typing.reset();
        EXPECT_EQ(duringRan, 1);
        EXPECT_TRUE(shown.isEmpty()) << "a window came up: " << shown.join(QLatin1Char(' ')).toStdString();
        EXPECT_GT(typed.size(), 10);
        Form2 *a = pageOf(path);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->RichTextBox1->Text() == QStringLiteral("x") + onScreen(bytes), true)
            << "A holds more than its key: " << a->RichTextBox1->Text().left(200).toStdString();
        EXPECT_EQ(fileBytes(path) == bytes, true) << "A's file";
        QString bText = b->RichTextBox1->Text();
        EXPECT_EQ(bText.count(typed), 1) << "B has not every key in order: " << bText.left(300).toStdString();
        EXPECT_EQ(bText.remove(typed), QStringLiteral("typed ") + onScreen(kSmall));
        EXPECT_EQ(activeForm2(), b);
        EXPECT_EQ(frame->statusMessage(),
                  QStringLiteral("\"%1\" was not run: it waited for notes.htm, which is no longer the page in front.")
                      .arg(QLatin1String(c.label)));
    }
}

// 1d. Esc stops the long work of the page it is typed into, and no other: typed into B while A goes
// in or is coloured, it leaves A's work alone; A stays open, whole, with the key typed for it, and
// nothing is asked.
TEST_F(WaitingCommands, EscInAnotherPageStopsNoWorkOfThisOne) {
    for (const bool colouring : {false, true}) {
        SCOPED_TRACE(colouring ? "while A is coloured (F2)" : "while A loads");
        settings().ColorTagsOn = 1;
        settings().HTMLTagColor = 0x0000C0;
        freshFiles();
        Form2 *b = typedIntoSmallPage();
        ASSERT_NE(b, nullptr);
        messages.shown.clear();
        const auto escInB = [&](Form2 *a) {
            ASSERT_TRUE(typeText(QStringLiteral("a")));
            clickInto(b);
            ASSERT_TRUE(typeKey(Qt::Key_Escape));
            ASSERT_TRUE(typeText(QStringLiteral("b")));
            EXPECT_TRUE(a->RichTextBox1->isHidden()) << "A's work was over before the Esc";
        };
        duringRan = 0;
        if (colouring)
            whileColouredByF2(b, escInB);
        else
            open(path, b, escInB);
        settle();
        EXPECT_EQ(duringRan, 1);
        Form2 *a = pageOf(path);
        ASSERT_NE(a, nullptr) << "A closed";
        EXPECT_EQ(a->RichTextBox1->Text() == QStringLiteral("a") + onScreen(bytes), true)
            << a->RichTextBox1->Text().left(100).toStdString();
        // Coloured to its end.
        const int lastTag = a->RichTextBox1->Text().lastIndexOf(QLatin1String("</html>"));
        EXPECT_EQ(a->RichTextBox1->colorAt(lastTag), settings().HTMLTagColor);
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(QLatin1Char('|')).toStdString();
        QString bText = b->RichTextBox1->Text();
        EXPECT_EQ(bText.count(QLatin1Char('b')) - QStringLiteral("typed ").count(QLatin1Char('b')) - onScreen(kSmall).count(QLatin1Char('b')), 1);
        a->setEdited(false);
    }
}

// 2. The same command asked for A while it loads and, from B, for C while that loads (each twice):
// it runs once on C, which is in front once both are whole; A's is not run at all, and the status
// bar says so.
TEST_F(WaitingCommands, TheSameCommandForTwoLoadingPagesRunsOnEachOnce) {
    const QString copyA = dir.filePath(QStringLiteral("copy-a.htm"));
    const QString copyC = dir.filePath(QStringLiteral("copy-c.htm"));
    const struct {
        const char *name;
        Step command;
        bool saveAs;
        const char *label;
    } cases[] = {
        {"Ctrl+S", kCtrlS, false, "Save"},
        {"the Save button", menuItem("tbrFile_Save"), false, "Save"},  // the main window's: one owner for both
        {"File > Save As", menuItem("FileSaveAs"), true, "Save As"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        freshFiles();
        QFile::remove(copyA);
        QFile::remove(copyC);
        // Nothing that waited runs inside the open of A, which C's goes on in.
        dialogs.saveAnswers = QStringList{copyC};
        dialogs.askedTitles.clear();
        Form2 *b = typedIntoSmallPage();
        ASSERT_NE(b, nullptr);
        duringRan = 0;
        open(path, b, [&](Form2 *a) {
            ASSERT_TRUE(typeText(QStringLiteral("x")));
            c.command(this, a);
            c.command(this, a);
            pickFromWindowMenu(b);
            open(otherPath, b, [&](Form2 *other) {
                ASSERT_TRUE(typeText(QStringLiteral("x")));
                c.command(this, other);
                c.command(this, other);
            });
        });
        settle();
        EXPECT_EQ(duringRan, 2);
        EXPECT_EQ(fileBytes(path) == bytes, true) << "A's file";
        EXPECT_FALSE(QFile::exists(copyA)) << "A saved as another file";
        EXPECT_EQ(fileBytes(c.saveAs ? copyC : otherPath) == "x" + otherBytes, true) << "C not saved";
        if (c.saveAs) {
            EXPECT_EQ(dialogs.askedTitles.size() - dialogs.askedTitles.count(QStringLiteral("Open")), 1)
                << dialogs.askedTitles.join(QLatin1Char(' ')).toStdString();
            EXPECT_EQ(fileBytes(otherPath) == otherBytes, true);
        }
        EXPECT_EQ(frame->statusMessage(),
                  QStringLiteral("\"%1\" was not run: it waited for notes.htm, which is no longer the page in front.")
                      .arg(QLatin1String(c.label)));
        expectSmallPageUntouched(b);
        dialogs.saveAnswers.clear();
    }
}

// 3. A command that waited for A is dropped when A goes before it is whole, however the user
// closes it: it runs on no other page, and the status bar names it, A and how A went.
TEST_F(WaitingCommands, ACommandWhosePageClosedMeanwhileIsDroppedAndTheStatusBarSaysSo) {
    const struct {
        const char *name;
        Step before;  // asked before the save
        Step close;   // after it
        int questions;  // asked before a page went
        bool bCloses;   // B closes too
        const char *told;
    } cases[] = {
        {"Esc stops A's load", {}, [](WaitingCommands *, Form2 *) { ASSERT_TRUE(typeKey(Qt::Key_Escape)); }, 0, false,
         "\"Save\" was not run: the opening of notes.htm was stopped."},
        {"Window > Close All asked first", menuItem("mnuCloseAll"), {}, 2, true, "\"Save\" was not run: notes.htm was closed."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        freshFiles();
        Form2 *b = typedIntoSmallPage();
        ASSERT_NE(b, nullptr);
        messages.shown.clear();
        messages.answers = {Prompts::No, Prompts::No};
        frame->setStatusMessage(QString());
        duringRan = 0;
        open(path, b, [&](Form2 *a) {
            ASSERT_TRUE(typeText(QStringLiteral("x")));
            if (c.before)
                c.before(this, a);
            kCtrlS(this, a);
            if (c.close)
                c.close(this, a);
        });
        settle();
        EXPECT_EQ(duringRan, 1);
        EXPECT_EQ(pageOf(path), nullptr) << "A stayed open";
        EXPECT_EQ(fileBytes(path) == bytes, true) << "A was saved";
        EXPECT_EQ(fileBytes(smallPath), kSmall) << "B was saved";
        EXPECT_EQ(messages.shown.size(), c.questions) << messages.shown.join(QLatin1Char('\n')).toStdString();
        if (c.bCloses)
            EXPECT_TRUE(openDocumentWindows().isEmpty());
        else
            expectSmallPageUntouched(b);
        EXPECT_EQ(frame->statusMessage(), QLatin1String(c.told));
        messages.answers.clear();
    }
}

// 3b. A's own close box while A loads does what File > Close does then: it waits until A is whole,
// then asks about the key typed into it (No closes A, Cancel keeps it with the key). Esc is what
// stops a load.
TEST_F(WaitingCommands, ThePagesCloseBoxDuringItsLoadWaitsAndAsksAsFileCloseDoes) {
    const Step closeBox = [](WaitingCommands *, Form2 *a) { WaitingCommands::clickCloseBox(a); };
    const struct {
        const char *name;
        Step close;
        Prompts::Answer answer;
    } cases[] = {
        {"File > Close, No", menuItem("FileClose"), Prompts::No},
        {"A's close box, No", closeBox, Prompts::No},
        {"File > Close, Cancel", menuItem("FileClose"), Prompts::Cancel},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        freshFiles();
        messages.shown.clear();
        messages.answers = {c.answer};
        duringRan = 0;
        open(path, nullptr, [&](Form2 *a) {
            ASSERT_TRUE(typeText(QStringLiteral("x")));
            c.close(this, a);
            EXPECT_TRUE(messages.shown.isEmpty()) << "asked while the page goes in";
        });
        settle();
        EXPECT_EQ(duringRan, 1);
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown.first().startsWith(QStringLiteral("The text in [") + path + QStringLiteral("] has changed.")))
            << messages.shown.first().toStdString();
        Form2 *a = pageOf(path);
        EXPECT_EQ(a != nullptr, c.answer == Prompts::Cancel);
        if (a)
            EXPECT_EQ(a->RichTextBox1->Text() == QStringLiteral("x") + onScreen(bytes), true) << "the key is not in A";
        EXPECT_EQ(fileBytes(path) == bytes, true) << "A was saved";
        messages.answers.clear();
    }
}

// 3c. After a load during which the user went to B and typed, Save and the byte count are B's.
TEST_F(WaitingCommands, AfterALoadSaveAndTheByteCountFollowThePageInFront) {
    freshFiles();
    Form2 *b = typedIntoSmallPage();
    ASSERT_NE(b, nullptr);
    open(path, b, [&](Form2 *) {
        pickFromWindowMenu(b);
        ASSERT_TRUE(typeText(QStringLiteral("more ")));
    });
    settle();
    ASSERT_EQ(activeForm2(), b);
    EXPECT_TRUE(SaveButtonEnabled()) << "B's Save button greyed";
    EXPECT_TRUE(frame->statusPanelText(3).endsWith(QString::number(b->RichTextBox1->textLength()) + QStringLiteral(" bytes")))
        << frame->statusPanelText(3).toStdString();
}

// 3d. An open from the side panel's file list leaves Save to the page in front, as File > Open does:
// B is typed into and not saved. Its own entry brings it forward with Save usable; a page opened
// while the user goes back to B and types leaves B in front with its Save usable.
TEST_F(WaitingCommands, AnOpenFromTheFileListLeavesSaveToThePageInFront) {
    FileBrowser *browser = fileBrowser();
    ASSERT_NE(browser, nullptr);
    frame->TabStrip1->setCurrentIndex(0);
    using Open = std::function<void(WaitingCommands *, QListWidgetItem *)>;
    const Open doubleClick = [](WaitingCommands *, QListWidgetItem *entry) {
        QListWidget *list = entry->listWidget();
        const QPoint at = list->visualItemRect(entry).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    };
    const Open openFilesItem = [](WaitingCommands *t, QListWidgetItem *entry) {
        QListWidget *list = entry->listWidget();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(entry).center());
        QAction *item = t->itemOn(activeForm2(), QStringLiteral("mnuRightFileOpen"));
        ASSERT_NE(item, nullptr);
        item->trigger();
    };
    const struct {
        const char *name;
        Open open;
        bool bsOwnEntry;  // else A's, during whose load the user goes back to B and types
    } cases[] = {
        {"B's entry double-clicked from C", doubleClick, true},
        {"B's entry, Open file(s)... from C", openFilesItem, true},
        {"A's entry double-clicked, then back to B", doubleClick, false},
        {"A's entry, Open file(s)..., then back to B", openFilesItem, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        freshFiles();
        Form2 *b = typedIntoSmallPage();
        ASSERT_NE(b, nullptr);
        if (c.bsOwnEntry) {
            // C, opened after B, is in front with nothing to save.
            open(otherPath, b);
            settle();
            ASSERT_EQ(activeForm2(), pageOf(otherPath));
            ASSERT_FALSE(SaveButtonEnabled());
        }
        mainWindowHooks().setFileListFolder(dir.path());
        const auto entries = browser->File1->findItems(QFileInfo(c.bsOwnEntry ? smallPath : path).fileName(), Qt::MatchExactly);
        ASSERT_EQ(entries.size(), 1);
        duringRan = 0;
        if (!c.bsOwnEntry)
            whileLoading(path, [&](Form2 *) {
                pickFromWindowMenu(b);
                ASSERT_TRUE(typeText(QStringLiteral("more ")));
            });
        c.open(this, entries.first());
        settle();
        EXPECT_EQ(duringRan, c.bsOwnEntry ? 0 : 1);
        ASSERT_EQ(activeForm2(), b);
        EXPECT_TRUE(SaveButtonEnabled()) << "B's Save button greyed";
        EXPECT_EQ(frame->statusPanelText(3), QStringLiteral(" %1 bytes").arg(b->RichTextBox1->textLength()));
        EXPECT_EQ(openDocumentWindows().size(), 2);
    }
}

// 3e. The message that a command was dropped passes as the program's other passing messages do: it
// stays while the user goes on working, and once its time is over the line says
// "Press F1 for Help" again.
TEST_F(WaitingCommands, TheMessageOfADroppedCommandPasses) {
    freshFiles();
    Form2 *b = typedIntoSmallPage();
    ASSERT_NE(b, nullptr);
    frame->setStatusMessage(QString());
    open(path, b, [&](Form2 *) {
        ASSERT_TRUE(typeText(QStringLiteral("x")));
        kCtrlS(this, nullptr);
        ASSERT_TRUE(typeKey(Qt::Key_Escape));
    });
    settle();
    ASSERT_EQ(pageOf(path), nullptr) << "A stayed open";
    const QString dropped = frame->statusMessage();
    EXPECT_EQ(dropped, QStringLiteral("\"Save\" was not run: the opening of notes.htm was stopped."));
    // The user goes on typing into B: the message stays for now.
    ASSERT_TRUE(typeText(QStringLiteral("y")));
    settle();
    EXPECT_EQ(frame->statusMessage(), dropped);
    // Its time passes.
    auto *timer = frame->findChild<QTimer *>(QStringLiteral("PassingMessageTimer"));
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->isActive());
    EXPECT_LE(timer->interval(), 15000);
    timer->stop();
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    EXPECT_EQ(frame->statusMessage(), QStringLiteral("Press F1 for Help"));
    // Work that covered the line and puts back what it said does not bring the message back.
    frame->setStatusMessage(kWaitingForLoad);
    frame->setStatusMessage(dropped);
    EXPECT_EQ(frame->statusMessage(), QStringLiteral("Press F1 for Help"));
}

// 4. Exit, Close All and the main window's close box, asked while C and A load (C opened from B
// while A loads) and B holds typing, in C or in B: nothing is asked until both are whole; then each
// changed page is asked about in turn, and Cancel keeps everything open.
TEST_F(WaitingCommands, ExitAndCloseAllWaitForEveryLoadingPageThenAskAboutEachChangedOne) {
    const Step closeBox = [this](WaitingCommands *, Form2 *) { frame->close(); };
    const struct {
        const char *name;
        Step command;
        bool inB;  // asked in B, which is whole, instead of in C
        Prompts::Answer answer;
        bool programEnds;
    } cases[] = {
        {"File > Exit in C", menuItem("FileExit"), false, Prompts::Cancel, false},
        {"File > Exit in C", menuItem("FileExit"), false, Prompts::No, true},
        {"File > Exit in B", menuItem("FileExit"), true, Prompts::Cancel, false},
        {"File > Exit in B", menuItem("FileExit"), true, Prompts::No, true},
        {"Window > Close All in C", menuItem("mnuCloseAll"), false, Prompts::Cancel, false},
        {"Window > Close All in C", menuItem("mnuCloseAll"), false, Prompts::No, false},
        {"Window > Close All in B", menuItem("mnuCloseAll"), true, Prompts::Cancel, false},
        {"Window > Close All in B", menuItem("mnuCloseAll"), true, Prompts::No, false},
        {"the main window's close box", closeBox, false, Prompts::Cancel, false},
        {"the main window's close box", closeBox, false, Prompts::No, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.answer == Prompts::No ? ", answered No" : ", answered Cancel"));
        Form2 *b = shownWithSmallPage();
        ASSERT_NE(b, nullptr);
        QuestionsAfterTheLoads questions;
        questions.answers = {c.answer, c.answer, c.answer};
        duringRan = 0;
        open(path, b, [&](Form2 *) {
            ASSERT_TRUE(typeText(QStringLiteral("x")));
            pickFromWindowMenu(b);
            open(otherPath, b, [&](Form2 *other) {
                ASSERT_TRUE(typeText(QStringLiteral("x")));
                if (c.inB)
                    pickFromWindowMenu(b);
                c.command(this, c.inB ? b : other);
                EXPECT_TRUE(questions.shown.isEmpty()) << "asked at once";
            });
        });
        settle();
        EXPECT_EQ(duringRan, 2);
        EXPECT_TRUE(questions.askedDuringWork.isEmpty()) << questions.askedDuringWork.join(QLatin1Char('\n')).toStdString();
        QStringList asked;
        for (const QString &text : questions.shown)
            asked << text.section(QLatin1Char('['), 1).section(QLatin1Char(']'), 0, 0);
        const QStringList every = {smallPath, path, otherPath};
        EXPECT_EQ(asked, c.answer == Prompts::Cancel ? QStringList{smallPath} : every);
        EXPECT_EQ(openDocumentWindows().size(), c.answer == Prompts::Cancel ? 3 : 0);
        EXPECT_EQ(frame->isVisible(), !c.programEnds);
        EXPECT_EQ(fileBytes(path) == bytes, true);
        EXPECT_EQ(fileBytes(otherPath) == otherBytes, true);
        EXPECT_EQ(fileBytes(smallPath), kSmall);
    }
}

// 5. A file dropped on A and a Quick List entry double-clicked while A loads land in A as on the
// whole page; when the user goes to B meanwhile, they are not run, and the status bar names them.
// B is left as it was.
TEST_F(WaitingCommands, ADropAndAQuickListEntryWaitAndLandInTheirOwnPage) {
    const QString sheet = dir.filePath(QStringLiteral("sheet.css"));
    writeFile(sheet, "p { color: teal }\n");
    frame->cboQuickList->addItems({"ASP", "JavaScript", "XML"});
    SettingsStore::save(Section::Window, Key::QuickListType, QStringLiteral("JavaScript"));
    frame->TabStrip1->setCurrentIndex(0);
    frame->TabStrip1->setCurrentIndex(2);
    auto *tree = frame->findChild<QTreeWidget *>(QStringLiteral("tvwQuickList"));
    ASSERT_NE(tree, nullptr);
    QTreeWidgetItem *random = nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == QLatin1String("Math"))
            for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
                if (tree->topLevelItem(i)->child(j)->text(0) == QLatin1String("random"))
                    random = tree->topLevelItem(i)->child(j);
    ASSERT_NE(random, nullptr);
    const Step dropSheet = [sheet](WaitingCommands *, Form2 *a) { EXPECT_TRUE(dropFilesOn(a, {sheet})); };
    const Step doubleClickRandom = [tree, random](WaitingCommands *, Form2 *) {
        random->parent()->setExpanded(true);
        tree->scrollToItem(random);
        const QPoint at = tree->visualItemRect(random).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    };
    const struct {
        const char *name;
        Step action;
        bool goToB;
        const char *label;
    } cases[] = {
        {"a dropped style sheet", dropSheet, false, "Drop"},
        {"a dropped style sheet, then B from the Window menu", dropSheet, true, "Drop"},
        {"a Quick List double-click", doubleClickRandom, false, "Quick List"},
        {"a Quick List double-click, then B from the Window menu", doubleClickRandom, true, "Quick List"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        freshFiles();
        // On the whole page, with nothing else open.
        open(path, nullptr);
        settle();
        Form2 *page = pageOf(path);
        ASSERT_NE(page, nullptr);
        c.action(this, page);
        settle();
        const QString whole = page->RichTextBox1->Text();
        EXPECT_NE(whole, onScreen(bytes)) << "nothing went in";
        closePages();
        Form2 *b = typedIntoSmallPage();
        ASSERT_NE(b, nullptr);
        duringRan = 0;
        open(path, b, [&](Form2 *a) {
            c.action(this, a);
            if (c.goToB)
                pickFromWindowMenu(b);
        });
        settle();
        EXPECT_EQ(duringRan, 1);
        Form2 *a = pageOf(path);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->RichTextBox1->Text() == (c.goToB ? onScreen(bytes) : whole), true)
            << a->RichTextBox1->Text().left(60).toStdString();
        ASSERT_NE(documentStateOf(a), nullptr);
        EXPECT_EQ(documentStateOf(a)->Modified != 0, !c.goToB) << "what went in is no edit, or something went in";
        EXPECT_EQ(fileBytes(path) == bytes, true);
        if (c.goToB)
            EXPECT_EQ(frame->statusMessage(),
                      QStringLiteral("\"%1\" was not run: it waited for notes.htm, which is no longer the page in front.")
                          .arg(QLatin1String(c.label)));
        expectSmallPageUntouched(b);
    }
}

// 6. While a command waits, the status bar's message line says what for and the pointer shows the
// program busy; with another page in front, it says which command waits for which page (Esc there
// would not stop the load). Once none waits, the line says what it said before (or what the work
// that ended wrote there), or that the command was not run, and the pointer is back.
TEST_F(WaitingCommands, TheStatusBarAndThePointerShowThatACommandWaits) {
    const QString before = QStringLiteral("Ready when you are");
    const struct {
        const char *name;
        qint16 colourTags;
        QString after;
    } cases[] = {
        {"a page that is not coloured", 0, before},
        {"a page coloured as it opens: the colouring's last word stays", 1, QStringLiteral("Press F1 for help")},
    };
    const QString waitsForA = QStringLiteral("\"Save\" waits for notes.htm; it runs if that page is in front when it is ready.");
    const QString notRun = QStringLiteral("\"Save\" was not run: it waited for notes.htm, which is no longer the page in front.");
    const auto busyPointer = [] { return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor; };
    for (const bool goToB : {false, true})
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(goToB ? "then B" : "staying on A");
        settings().ColorTagsOn = c.colourTags;
        freshFiles();
        Form2 *b = typedIntoSmallPage();
        ASSERT_NE(b, nullptr);
        QStringList seen;
        duringRan = 0;
        // Whatever the colouring says of itself, the line says the command waits.
        QStringList whileColoured;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (services().ColorizingInProgress && !whileColoured.contains(frame->statusMessage()))
                whileColoured << frame->statusMessage();
        });
        look.start(0);
        open(path, b, [&](Form2 *a) {
            frame->setStatusMessage(before);
            ASSERT_TRUE(typeText(QStringLiteral("x")));
            EXPECT_EQ(frame->statusMessage(), before) << "a key kept for the page is no command";
            EXPECT_FALSE(busyPointer());
            kCtrlS(this, a);
            seen << frame->statusMessage();
            EXPECT_TRUE(busyPointer());
            if (goToB) {
                pickFromWindowMenu(b);
                seen << frame->statusMessage();
                EXPECT_TRUE(busyPointer());
                // Typing into B changes nothing of that.
                ASSERT_TRUE(typeText(QStringLiteral("b")));
                seen << frame->statusMessage();
            }
        });
        settle();
        look.stop();
        if (c.colourTags)
            EXPECT_EQ(whileColoured, QStringList{goToB ? waitsForA : QString::fromLatin1(kColorizeStartMessage)});
        EXPECT_EQ(duringRan, 1);
        EXPECT_EQ(seen, goToB ? (QStringList{kWaitingForLoad, waitsForA, waitsForA}) : QStringList(kWaitingForLoad));
        EXPECT_EQ(fileBytes(path) == (goToB ? bytes : "x" + bytes), true) << "A's file";
        EXPECT_EQ(frame->statusMessage(), goToB ? notRun : c.after);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        if (goToB)
            b->RichTextBox1->setText(QStringLiteral("typed ") + onScreen(kSmall));
    }
}

// 6b. From the moment a page is asked for, the status bar says which page is being opened, under the
// busy pointer, before the file has even been read; once open, the line says what it said before,
// or what the colouring last wrote there.
TEST_F(WaitingCommands, TheStatusBarSaysWhichPageIsBeingOpenedFromTheStart) {
    const QString before = QStringLiteral("Ready when you are");
    for (const qint16 colourTags : {0, 1}) {
        SCOPED_TRACE(colourTags ? "coloured as it opens" : "not coloured");
        settings().ColorTagsOn = colourTags;
        freshFiles();
        frame->setStatusMessage(before);
        QString first;
        bool busy = false;
        duringRan = 0;
        open(path, nullptr, [&](Form2 *) {
            first = frame->statusMessage();
            busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        });
        settle();
        EXPECT_EQ(duringRan, 1);
        // The page goes in a piece at a time: Esc stops its open.
        EXPECT_EQ(first, QStringLiteral("Opening notes.htm...  Press Esc to cancel"));
        EXPECT_TRUE(busy);
        EXPECT_EQ(frame->statusMessage(), colourTags ? QStringLiteral("Press F1 for help") : before);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// A check of a page's links lets the event loop run and holds every command back: the message line
// names the check meanwhile; once its work is over and its results window is up, it names the
// command that waits for that window; once the window has closed, the command runs.
TEST_F(WaitingCommands, TheStatusBarNamesTheLinkCheckACommandWaitsFor) {
    settings().ColorTagsOn = 0;
    const QByteArray linked = "<html><head><title>Here</title></head><body><a href=\"there.htm\">there</a></body></html>\n";
    const struct {
        const char *name;
        std::function<void()> ask;
        const char *label;
        QStringList windows;  // those that came, in turn
        bool saved;
    } cases[] = {
        {"Ctrl+S", [] { ASSERT_TRUE(typeKey(Qt::Key_S, Qt::ControlModifier)); }, "Save", {"SiteMngr"}, true},
        {"Page Properties by mouse", [this] { chooseWithMouse(frame, "InsertMenu", "mnuPageProps"); }, "Page Properties",
         {"SiteMngr", "BGCOLOR"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        freshFiles();
        writeFile(dir.filePath(QStringLiteral("there.htm")), "<title>There</title>");
        writeFile(smallPath, linked);
        open(smallPath, nullptr);
        settle();
        Form2 *page = pageOf(smallPath);
        ASSERT_NE(page, nullptr);
        frame->activateWindow();
        ASSERT_TRUE(waitUntilActive(frame));
        ASSERT_TRUE(typeText(QStringLiteral("x")));
        SiteMngr::setYieldEveryStepForTest(true);
        const QString before = QStringLiteral("Ready when you are");
        frame->setStatusMessage(before);
        QString during;
        bool busyPointer = false;
        // The user's turn comes at a step of the check, its window built and not yet shown.
        bool ran = false;
        QTimer turn;
        turn.setInterval(0);
        QObject::connect(&turn, &QTimer::timeout, frame, [&] {
            if (ran || !frame->findChild<SiteMngr *>())
                return;
            ran = true;
            turn.stop();
            ASSERT_TRUE(LongWork::busy(page->RichTextBox1)) << "the check is over";
            c.ask();
            during = frame->statusMessage();
            busyPointer = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        });
        turn.start();
        QString whileResultsUp;
        bool busyWhileResultsUp = true;
        const QStringList windows = whileModal([&] {
            itemOn(page, QStringLiteral("mnuVerifyLinks"))->trigger();
            settle();
        }, [&](QWidget *window) {
            if (window->objectName() != QLatin1String("SiteMngr"))
                return;
            whileResultsUp = frame->statusMessage();
            busyWhileResultsUp = QApplication::overrideCursor() != nullptr;
        });
        turn.stop();
        SiteMngr::setYieldEveryStepForTest(false);
        EXPECT_TRUE(ran) << "the user's turn never came during the check";
        EXPECT_EQ(windows, c.windows);
        EXPECT_EQ(during, QStringLiteral("Waiting for the link check to finish..."));
        EXPECT_EQ(whileResultsUp,
                  QStringLiteral("\"%1\" waits for the link check; it runs once its window has closed.").arg(QLatin1String(c.label)));
        EXPECT_TRUE(busyPointer);
        EXPECT_FALSE(busyWhileResultsUp) << "the results window is the user's to use";
        EXPECT_EQ(fileBytes(smallPath), c.saved ? "x" + linked : linked);
        EXPECT_EQ(frame->statusMessage(), before);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// A key as the window system hands it to the main window: the menu bar's Alt keys, an open menu's
// letters and the shortcuts all take part, as for a key the user presses.
void pressKey(QMainWindow *frame, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(frame->windowHandle(), key, modifiers);
}

// The user opens the main window's Window menu with a click on its title and clicks `to`'s entry.
void clickWindowMenuEntry(QMainWindow *frame, Form2 *to) {
    QMenu *menu = openWithMouse(frame, "Windowmenu");
    ASSERT_NE(menu, nullptr);
    QAction *entry = nullptr;
    for (QAction *a : menu->actions())
        if (a->text().endsWith(QLatin1Char(' ') + to->Caption()))
            entry = a;
    ASSERT_NE(entry, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    EXPECT_FALSE(menu->isVisible()) << "the Window menu stayed open";
}

// Tools > Check Links, chosen with Alt+T, C or by mouse.
void chooseCheckLinks(QMainWindow *frame, bool byKeys) {
    if (byKeys) {
        pressKey(frame, Qt::Key_T, Qt::AltModifier);
        pressKey(frame, Qt::Key_C);
    } else {
        chooseWithMouse(frame, "FunctionsMenu", "mnuVerifyLinks");
    }
}

// During a check of a page's links, what the user chooses from the main window's menus, by mouse or
// by keys as the menu bar takes them, and a page's own close box wait, and each runs once the
// check is over. Pages B (typed into, unsaved) and L (typed into, its links checked, in front) are
// open; keys typed during the check go into L, where the keyboard is, and once the check is over
// into the page in front.
TEST_F(WaitingCommands, WhatTheMenusAskForDuringALinkCheckRunsOnceAfterIt) {
    settings().ColorTagsOn = 0;
    const QString linkedPath = dir.filePath(QStringLiteral("linked.htm"));
    const QByteArray linked = "<html><head><title>Here</title></head><body><a href=\"there.htm\">there</a></body></html>\n";
    using During = std::function<void(Form2 *b)>;
    const auto withMouse = [this](const char *menu, const char *item) -> During {
        return [this, menu, item](Form2 *) { chooseWithMouse(frame, menu, item); };
    };
    // Alt with the menu's letter, then the item's key.
    const auto withKeys = [this](Qt::Key menu, std::function<Qt::Key(Form2 *b)> item) -> During {
        return [this, menu, item](Form2 *b) {
            pressKey(frame, menu, Qt::AltModifier);
            pressKey(frame, item(b));
        };
    };
    const auto letter = [](Qt::Key key) { return [key](Form2 *) { return key; }; };
    const auto bsNumber = [](Form2 *b) { return Qt::Key(Qt::Key_1 + openDocumentWindows().indexOf(b)); };
    const During bCloseBox = [](Form2 *b) { clickCloseBox(b); };
    const During bInWindowMenu = [this](Form2 *b) { clickWindowMenuEntry(frame, b); };
    enum Page { B, L, None };
    const struct {
        const char *name;
        bool keys;  // Check Links chosen with Alt+T, C; else by mouse
        During during;
        QList<Prompts::Answer> answers;
        bool lSaved;
        QList<Page> askedAbout;  // after the check, in turn
        Page activeAfter;        // None: the program ended
        bool bOpen;
        bool typesOn;  // the user types on after the command, during the check and after it
    } cases[] = {
        {"File > Save by mouse", false, withMouse("FileMenu", "FileSave"), {}, true, {}, L, true, true},
        {"File > Exit by mouse", false, withMouse("FileMenu", "FileExit"), {Prompts::No, Prompts::No}, false, {B, L}, None, false, true},
        {"B's close box", false, bCloseBox, {Prompts::No}, false, {B}, L, false, false},
        {"B from the Window menu by mouse", false, bInWindowMenu, {}, false, {}, B, true, true},
        {"Alt+F, S", true, withKeys(Qt::Key_F, letter(Qt::Key_S)), {}, true, {}, L, true, true},
        {"Alt+F, X", true, withKeys(Qt::Key_F, letter(Qt::Key_X)), {Prompts::No, Prompts::No}, false, {B, L}, None, false, true},
        {"Alt+W, B's number", true, withKeys(Qt::Key_W, bsNumber), {}, false, {}, B, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Form2 *b = nullptr;
        Form2 *l = smallAndLinkedPages(linkedPath, linked, b);
        ASSERT_TRUE(b && l);
        QuestionsAfterTheLoads questions;
        questions.answers = c.answers;
        SiteMngr::setYieldEveryStepForTest(true);
        // The user's turn comes at a step of the check, its window built and not yet shown.
        bool ran = false;
        Form2 *activeDuring = nullptr;
        QTimer turn;
        turn.setInterval(0);
        QObject::connect(&turn, &QTimer::timeout, frame, [&] {
            if (ran || !LongWork::busy(nullptr) || !frame->findChild<SiteMngr *>())
                return;
            ran = true;
            turn.stop();
            ASSERT_TRUE(typeText(QStringLiteral("y")));
            c.during(b);
            if (c.typesOn)
                ASSERT_TRUE(typeText(QStringLiteral("z")));
            activeDuring = activeForm2();
        });
        turn.start();
        const QStringList windows = whileModal([&] {
            chooseCheckLinks(frame, c.keys);
            settle();
        }, [](QWidget *) {});
        turn.stop();
        SiteMngr::setYieldEveryStepForTest(false);
        EXPECT_TRUE(ran) << "the user's turn never came during the check";
        EXPECT_EQ(windows, QStringList{QStringLiteral("SiteMngr")});
        EXPECT_EQ(activeDuring, l) << "the page changed during the check";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu stayed open";
        EXPECT_TRUE(questions.askedDuringWork.isEmpty()) << questions.askedDuringWork.join(QLatin1Char('\n')).toStdString();
        QStringList asked;
        for (const QString &text : questions.shown)
            asked << text.section(QLatin1Char('['), 1).section(QLatin1Char(']'), 0, 0);
        QStringList expectedAsked;
        for (Page p : c.askedAbout)
            expectedAsked << (p == B ? smallPath : linkedPath);
        EXPECT_EQ(asked, expectedAsked);
        const QByteArray typedInL = c.typesOn ? "xyz" : "xy";
        EXPECT_EQ(fileBytes(linkedPath), c.lSaved ? typedInL + linked : linked);
        EXPECT_EQ(fileBytes(smallPath), kSmall);
        EXPECT_EQ(frame->isVisible(), c.activeAfter != None) << "the program did not end, or ended";
        if (c.activeAfter == None)
            continue;
        Form2 *front = c.activeAfter == B ? b : l;
        EXPECT_EQ(activeForm2(), front);
        EXPECT_EQ(openDocumentWindows().contains(b), c.bOpen);
        ASSERT_TRUE(openDocumentWindows().contains(l));
        if (c.bOpen)
            expectSmallPageUntouched(b);
        if (!c.typesOn) {
            EXPECT_EQ(l->RichTextBox1->Text(), QString::fromLatin1(typedInL) + onScreen(linked));
            continue;
        }
        // The check's window has closed: the window manager gives the main window the keyboard back.
        frame->activateWindow();
        ASSERT_TRUE(waitUntilActive(frame));
        EXPECT_EQ(keyReceiver(), front->RichTextBox1);
        ASSERT_TRUE(typeText(QStringLiteral("w")));
        EXPECT_EQ(l->RichTextBox1->Text(), QString::fromLatin1(typedInL) + (front == l ? QStringLiteral("w") : QString()) + onScreen(linked));
        if (c.bOpen)
            EXPECT_EQ(b->RichTextBox1->Text(), (front == b ? QStringLiteral("typed w") : QStringLiteral("typed ")) + onScreen(kSmall));
        EXPECT_EQ(fileBytes(smallPath), kSmall);
    }
}

// A menu of the main window the user opened during a check of a page's links is still theirs when the
// check's work is over: its results window waits until they have chosen from it, and what they chose
// waits in turn until that window has closed. Pages B (typed into, unsaved) and L (typed into, its
// links checked, in front) are open.
TEST_F(WaitingCommands, AMenuOpenedDuringALinkCheckStaysOpenUntilTheUserChoosesFromIt) {
    settings().ColorTagsOn = 0;
    const QString linkedPath = dir.filePath(QStringLiteral("linked.htm"));
    const QByteArray linked = "<html><head><title>Here</title></head><body><a href=\"there.htm\">there</a></body></html>\n";
    // Opens the menu, returning it.
    using Open = std::function<QMenu *()>;
    using Choose = std::function<void(QMenu *menu, Form2 *b)>;
    const auto byKey = [this](Qt::Key key, const char *menu) -> Open {
        return [this, key, menu] {
            pressKey(frame, key, Qt::AltModifier);
            auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            return open && open->objectName() == QLatin1String(menu) ? open : nullptr;
        };
    };
    const auto key = [this](Qt::Key k) -> Choose { return [this, k](QMenu *, Form2 *) { pressKey(frame, k); }; };
    const Choose bsNumber = [this](QMenu *, Form2 *b) {
        pressKey(frame, Qt::Key(Qt::Key_1 + openDocumentWindows().indexOf(b)));
    };
    const Choose clickSave = [](QMenu *menu, Form2 *) { clickMenuItem(menu, "FileSave"); };
    enum Page { B, L, None };
    const struct {
        const char *name;
        bool keys;  // Check Links chosen with Alt+T, C; else by mouse
        Open open;
        Choose choose;
        QList<Prompts::Answer> answers;
        bool lSaved;
        Page activeAfter;  // None: the program ended
    } cases[] = {
        {"Alt+F, then S", true, byKey(Qt::Key_F, "FileMenu"), key(Qt::Key_S), {}, true, L},
        {"File by mouse, then a click on Save", false, [this] { return openWithMouse(frame, "FileMenu"); }, clickSave, {}, true, L},
        {"Alt+F, then X", true, byKey(Qt::Key_F, "FileMenu"), key(Qt::Key_X), {Prompts::No, Prompts::No}, false, None},
        {"Alt+W, then B's number", true, byKey(Qt::Key_W, "Windowmenu"), bsNumber, {}, false, B},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QuestionsAfterTheLoads questions;
        questions.answers = c.answers;
        Form2 *b = nullptr;
        Form2 *l = smallAndLinkedPages(linkedPath, linked, b);
        ASSERT_TRUE(b && l);
        SiteMngr::setYieldEveryStepForTest(true);
        // The user opens the menu at a step of the check, and chooses from it once the check has
        // taken its last step.
        QPointer<SiteMngr> site;
        QPointer<QMenu> menu;
        bool chose = false, openWhenChosen = false;
        QTimer turn;
        turn.setInterval(0);
        QObject::connect(&turn, &QTimer::timeout, frame, [&] {
            if (!site) {
                site = frame->findChild<SiteMngr *>();
                if (!site || !site->checkInProgress())
                    return;
                menu = c.open();
                ASSERT_TRUE(menu && menu->isVisible()) << "the menu did not open";
                return;
            }
            if (chose || site->checkInProgress())
                return;
            chose = true;
            turn.stop();
            openWhenChosen = menu && menu->isVisible();
            if (openWhenChosen)
                c.choose(menu, b);
        });
        turn.start();
        bool savedWhileResultsShown = false;
        const QStringList windows = whileModal([&] {
            chooseCheckLinks(frame, c.keys);
            settle();
        }, [&](QWidget *) { savedWhileResultsShown = fileBytes(linkedPath) != linked; });
        turn.stop();
        SiteMngr::setYieldEveryStepForTest(false);
        EXPECT_TRUE(chose) << "the check's window came and went before the user chose";
        EXPECT_TRUE(openWhenChosen) << "the user's menu closed at the end of the check";
        EXPECT_EQ(windows, QStringList{QStringLiteral("SiteMngr")});
        EXPECT_FALSE(savedWhileResultsShown) << "the save did not wait for the check's window";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu stayed open";
        EXPECT_TRUE(questions.askedDuringWork.isEmpty()) << questions.askedDuringWork.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(questions.shown.size(), c.answers.size());
        EXPECT_EQ(fileBytes(linkedPath), c.lSaved ? "x" + linked : linked);
        EXPECT_EQ(fileBytes(smallPath), kSmall);
        EXPECT_EQ(frame->isVisible(), c.activeAfter != None) << "the program did not end, or ended";
        if (c.activeAfter == None)
            continue;
        EXPECT_EQ(activeForm2(), c.activeAfter == B ? b : l);
        expectSmallPageUntouched(b);
        EXPECT_EQ(l->RichTextBox1->Text(), QStringLiteral("x") + onScreen(linked));
    }
}

// 12. Keys given while a waited command prepares its window, still queued as the window comes,
// act first, where the keyboard is, in order: a Ctrl+Tab among them takes the user to B, the
// letters after it go into B, and the dialog, which would come over B, never comes; A keeps only
// its own key, and the status bar says the command was not run. The wait is one the user saw.
TEST_F(WaitingCommands, APageSwitchQueuedBeforeAWaitedWindowCountsAndTheWindowNeverComes) {
    const struct {
        const char *name;
        bool colouring;  // asked during an F2 colouring of the whole page, not its load
    } cases[] = {{"Page Properties during the load", false}, {"Page Properties during an F2 colouring", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        settings().ColorTagsOn = 1;
        freshFiles();
        Form2 *b = typedIntoSmallPage();
        ASSERT_NE(b, nullptr);
        bool queued = false;
        std::unique_ptr<InputQueuedAsAWindowComes> input;
        const auto ask = [&](Form2 *a) {
            ASSERT_TRUE(typeText(QStringLiteral("x")));
            input = std::make_unique<InputQueuedAsAWindowComes>([] {
                queueKey(Qt::Key_Tab, Qt::ControlModifier);
                queueText(QStringLiteral("ab"));
            }, queued);
            menuItem("mnuPageProps")(this, a);
            noteWaitSeen();
        };
        duringRan = 0;
        const QStringList shown = whileModal([&] {
            whileLoadingOrColoured(c.colouring, b, ask);
            settle();
        }, [](QWidget *) {});
        EXPECT_EQ(duringRan, 1);
        EXPECT_TRUE(queued);
        EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(activeForm2(), b);
        EXPECT_EQ(keyReceiver(), b->RichTextBox1);
        EXPECT_EQ(b->RichTextBox1->Text(), QStringLiteral("typed ab") + onScreen(kSmall));
        Form2 *a = pageOf(path);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->RichTextBox1->Text() == QStringLiteral("x") + onScreen(bytes), true) << "A holds more than its key";
        EXPECT_EQ(fileBytes(path) == bytes, true);
        EXPECT_EQ(frame->statusMessage(),
                  QStringLiteral("\"Page Properties\" was not run: it waited for notes.htm, which is no longer the page in front."));
        b->RichTextBox1->setText(QStringLiteral("typed ") + onScreen(kSmall));
    }
}

// 13. Keys and commands given to the window while A loads act once each, in the order given: the
// letters before Ctrl+S are in the file it saves, those after it only in the page; Alt+F X exits
// once the page is whole, asking about it with its keys in. So also when the user could first have
// seen Exit's wait just as "ab" has gone in, before Exit's turn comes.
TEST_F(WaitingCommands, KeysAndCommandsGivenDuringALoadActInTheirOrder) {
    const auto altFX = [] {
        queueKey(Qt::Key_F, Qt::AltModifier, QStringLiteral("f"));
        queueKey(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    };
    const struct {
        const char *name;
        std::function<void()> command;
        QList<Prompts::Answer> answers;
        bool ends;  // the program ends
        QByteArray file;
        const char *text;  // A's text before its page, when open
        bool seenOnceTheKeysBeforeAreIn = false;
    } cases[] = {
        {"Ctrl+S", [] { queueKey(Qt::Key_S, Qt::ControlModifier); }, {}, false, "ab", "abcd"},
        {"Alt+F X", altFX, {Prompts::No, Prompts::Yes}, true, "ab", nullptr},  // B, then A
        {"Alt+F X, its wait seen once \"ab\" is in", altFX, {Prompts::No, Prompts::Yes}, true, "ab", nullptr, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Form2 *b = shownWithSmallPage();
        ASSERT_NE(b, nullptr);
        QuestionsAfterTheLoads questions;
        questions.answers = c.answers;
        duringRan = 0;
        const auto seen = std::make_shared<bool>(false);
        open(path, b, [&](Form2 *a) {
            queueText(QStringLiteral("ab"));
            c.command();
            queueText(QStringLiteral("cd"));
            if (!c.seenOnceTheKeysBeforeAreIn)
                return;
            // The reaction time runs out at the next turn of the event loop after "ab" went in,
            // as it may on a slow machine: then, not earlier.
            QTextDocument *text = a->RichTextBox1->document();
            QObject::connect(text, &QTextDocument::contentsChange, a, [text, seen](int, int, int) {
                if (!*seen && text->characterAt(0) == QLatin1Char('a') && text->characterAt(1) == QLatin1Char('b')) {
                    *seen = true;
                    QTimer::singleShot(0, [] { noteWaitSeen(); });
                }
            });
        });
        settle();
        EXPECT_EQ(duringRan, 1);
        EXPECT_EQ(*seen, c.seenOnceTheKeysBeforeAreIn);
        // Exit asks once the page is whole, "ab" in it and "cd", given after, not yet: Yes for A
        // writes "ab".
        EXPECT_EQ(fileBytes(path) == c.file + bytes, true) << fileBytes(path).left(12).toStdString();
        EXPECT_EQ(frame->isVisible(), !c.ends);
        if (c.ends) {
            EXPECT_EQ(questions.shown.size(), 2) << questions.shown.join(QLatin1Char('|')).toStdString();
            continue;
        }
        Form2 *a = pageOf(path);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->RichTextBox1->Text() == QLatin1String(c.text) + onScreen(bytes), true)
            << a->RichTextBox1->Text().left(12).toStdString();
        ASSERT_NE(documentStateOf(a), nullptr);
        EXPECT_NE(documentStateOf(a)->Modified, 0) << "what came after the save counts as saved";
        expectSmallPageUntouched(b);
    }
}

// 14. A request keeps what the user chose when they chose it. During A's load, each page entry
// double-clicked in the side panel's file list opens once, in order, and a click on another entry
// after it opens nothing; going to B meanwhile drops no open, which changes no page.
TEST_F(WaitingCommands, EachFileListEntryDoubleClickedDuringALoadOpensOnce) {
    for (const char *name : {"c.htm", "d.htm", "e.htm"})
        writeFile(dir.filePath(QLatin1String(name)), "<html><body>" + QByteArray(name) + "</body></html>\n");
    FileBrowser *browser = fileBrowser();
    ASSERT_NE(browser, nullptr);
    const auto entry = [browser](const char *name) -> QListWidgetItem * {
        const QList<QListWidgetItem *> found = browser->File1->findItems(QLatin1String(name), Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    };
    const auto press = [browser, entry](const char *name, bool twice) {
        QListWidgetItem *item = entry(name);
        ASSERT_NE(item, nullptr) << name;
        QWidget *view = browser->File1->viewport();
        const QPoint at = browser->File1->visualItemRect(item).center();
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(view, Qt::LeftButton, {}, at);
    };
    const struct {
        const char *name;
        std::function<void(WaitingCommands *, Form2 *b)> during;
        QStringList opened;
    } cases[] = {
        {"C, then D", [&](WaitingCommands *, Form2 *) { press("c.htm", true); press("d.htm", true); }, {"c.htm", "d.htm"}},
        {"C, then a click on E", [&](WaitingCommands *, Form2 *) { press("c.htm", true); press("e.htm", false); }, {"c.htm"}},
        {"C, then B from the Window menu", [&](WaitingCommands *t, Form2 *b) { press("c.htm", true); t->pickFromWindowMenu(b); }, {"c.htm"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        settings().ColorTagsOn = 0;
        freshFiles();
        Form2 *b = typedIntoSmallPage();
        ASSERT_NE(b, nullptr);
        browser->Dir1->setPath(dir.path());
        ASSERT_NE(entry("c.htm"), nullptr);
        duringRan = 0;
        open(path, b, [&](Form2 *) { c.during(this, b); });
        settle();
        EXPECT_EQ(duringRan, 1);
        QStringList opened;
        for (Form2 *page : openDocumentWindows()) {
            const QString name = QFileInfo(page->Caption()).fileName();
            if (name.size() == 5)
                opened << name;
        }
        EXPECT_EQ(opened, c.opened);
        EXPECT_FALSE(frame->statusMessage().contains(QLatin1String("not run"))) << frame->statusMessage().toStdString();
        expectSmallPageUntouched(b);
    }
}

// 15. A Perl script that finishes loading while another page is in front is coloured as Perl,
// itself: the page in front keeps its colours.
TEST_F(WaitingCommands, APerlScriptLoadedBehindAnotherPageIsColouredItself) {
    settings().ColorTagsOn = 1;
    freshFiles();
    Form2 *b = typedIntoSmallPage();
    ASSERT_NE(b, nullptr);
    const QString script = dir.filePath(QStringLiteral("count.pl"));
    QByteArray perl = "#!/usr/bin/perl\n# counts the visitors\n";
    while (perl.size() < (1 << 20))
        perl += "my $n = \"visit\"; # one more\nprint \"<p>$n</p>\\n\";\n";
    writeFile(script, perl);
    const auto colours = [](Form2 *page) {
        QList<qint32> seen;
        const int length = page->RichTextBox1->textLength();
        for (int at = 0; at < qMin(length, 400); ++at)
            seen << page->RichTextBox1->colorAt(at);
        return seen;
    };
    const QList<qint32> bBefore = colours(b);
    duringRan = 0;
    open(script, b, [&](Form2 *) { pickFromWindowMenu(b); });
    settle();
    EXPECT_EQ(duringRan, 1);
    EXPECT_EQ(activeForm2(), b);
    EXPECT_EQ(colours(b), bBefore) << "B was coloured as a script";
    Form2 *pl = pageOf(script);
    ASSERT_NE(pl, nullptr);
    const QList<qint32> plColours = colours(pl);
    EXPECT_GT(std::set<qint32>(plColours.begin(), plColours.end()).size(), 1u) << "the script was left uncoloured";
}

// 16. The status bar says what is true for the page in front: with B in front while a command waits
// for A, the pointer passing over B's text or the side panel's file list leaves the words saying
// so; and a colouring of A behind B, with nothing waiting, never offers B "Press Esc to cancel".
TEST_F(WaitingCommands, TheStatusBarStaysTrueForThePageInFront) {
    const QString waitsForA = QStringLiteral("\"Save\" waits for notes.htm; it runs if that page is in front when it is ready.");
    settings().ColorTagsOn = 1;
    frame->TabStrip1->setCurrentIndex(0);
    ASSERT_NE(fileBrowser(), nullptr);
    for (const bool overFiles : {false, true})
    for (const bool commandWaits : {true, false}) {
        SCOPED_TRACE(overFiles ? "over the file list" : "over B's text");
        SCOPED_TRACE(commandWaits ? "Ctrl+S waits for A" : "nothing waits");
        freshFiles();
        Form2 *b = typedIntoSmallPage();
        ASSERT_NE(b, nullptr);
        QWidget *under = overFiles ? fileBrowser()->File1->viewport() : b->RichTextBox1->viewport();
        QStringList seen;
        bool overColouring = false;
        int moves = 0;
        // The pointer passes to and fro over it while A goes in and is coloured.
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (activeForm2() != b || !LongWork::any())
                return;
            overColouring = overColouring || services().ColorizingInProgress;
            QTest::mouseMove(under, QPoint(20 + 10 * (++moves % 2), 12));
            if (!seen.contains(frame->statusMessage()))
                seen << frame->statusMessage();
        });
        open(path, b, [&](Form2 *a) {
            if (commandWaits)
                kCtrlS(this, a);
            pickFromWindowMenu(b);
            look.start(0);
        });
        settle();
        look.stop();
        EXPECT_TRUE(overColouring) << "the pointer never passed while A was coloured";
        if (commandWaits) {
            EXPECT_EQ(seen, QStringList{waitsForA});
        } else {
            for (const QString &said : std::as_const(seen))
                EXPECT_FALSE(said.contains(QLatin1String("Esc"))) << said.toStdString();
        }
        b->RichTextBox1->setText(QStringLiteral("typed ") + onScreen(kSmall));
    }
}

// 17. A page's close box clicked while it loads closes it once it is whole, and the page that was
// in front before it comes back to the front, not the first page of the Window list.
TEST_F(WaitingCommands, ClosingAPageThatLoadsBringsBackThePageInFrontBeforeIt) {
    settings().ColorTagsOn = 0;
    freshFiles();
    Form2 *b = typedIntoSmallPage();
    ASSERT_NE(b, nullptr);
    const QString thirdPath = dir.filePath(QStringLiteral("third.htm"));
    writeFile(thirdPath, kSmall);
    open(thirdPath, b);
    settle();
    Form2 *third = pageOf(thirdPath);
    ASSERT_TRUE(third && activeForm2() == third);
    duringRan = 0;
    open(path, third, [](Form2 *a) { clickCloseBox(a); });
    settle();
    EXPECT_EQ(duringRan, 1);
    EXPECT_EQ(pageOf(path), nullptr) << "the page stayed open";
    EXPECT_EQ(activeForm2(), third);
    expectSmallPageUntouched(b);
}

// 18. A menu key queued as a waited command's window comes runs no command inside that command:
// Alt+F C (File > Close) waits its turn, so the dialog comes over its own page, still open, and
// the page closes once the dialog is gone. The wait is one the user saw (it lasted a reaction's
// time): a wait too short to be seen leaves the dialog the user's own, and the keys its.
TEST_F(WaitingCommands, ACloseQueuedAsAWaitedWindowComesRunsAfterIt) {
    freshFiles();
    Form2 *b = typedIntoSmallPage();
    ASSERT_NE(b, nullptr);
    bool queued = false;
    std::unique_ptr<InputQueuedAsAWindowComes> input;
    bool pageOpenWhileUp = false;
    duringRan = 0;
    const QStringList shown = whileModal([&] {
        open(path, b, [&](Form2 *a) {
            input = std::make_unique<InputQueuedAsAWindowComes>([] {
                queueKey(Qt::Key_F, Qt::AltModifier, QStringLiteral("f"));
                queueKey(Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
            }, queued);
            menuItem("mnuPageProps")(this, a);
            noteWaitSeen();
        });
        settle();
    }, [&](QWidget *) { pageOpenWhileUp = pageOf(path) && activeForm2() == pageOf(path); });
    settle();
    EXPECT_EQ(duringRan, 1);
    EXPECT_TRUE(queued);
    EXPECT_EQ(shown, QStringList{QStringLiteral("BGCOLOR")});
    EXPECT_TRUE(pageOpenWhileUp) << "the dialog came over another page, or none";
    EXPECT_EQ(pageOf(path), nullptr) << "File > Close did not run after the dialog";
    EXPECT_EQ(activeForm2(), b);
    expectSmallPageUntouched(b);
}

// 19. Ctrl+Tab typed while A is coloured, with Page Properties waiting for A, moves to B at once,
// as typed: the letters after it go into B, and the dialog, which would come over B, never comes.
// The wait is one the user saw (the colouring on screen).
TEST_F(WaitingCommands, CtrlTabDuringAColouringActsAtOnceWhileACommandWaits) {
    settings().ColorTagsOn = 1;
    freshFiles();
    Form2 *b = typedIntoSmallPage();
    ASSERT_NE(b, nullptr);
    duringRan = 0;
    bool colouredWhenSwitched = false;
    const QStringList shown = whileModal([&] {
        whileColouredByF2(b, [&](Form2 *a) {
            menuItem("mnuPageProps")(this, a);
            noteWaitSeen();
            queueKey(Qt::Key_Tab, Qt::ControlModifier);
            colouredWhenSwitched = QTest::qWaitFor([&] { return activeForm2() == b; }, 5000) &&
                                   services().ColorizingInProgress;
            queueText(QStringLiteral("qq"));
        });
        settle();
    }, [](QWidget *) {});
    EXPECT_EQ(duringRan, 1);
    EXPECT_TRUE(colouredWhenSwitched) << "Ctrl+Tab waited for the colouring";
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(activeForm2(), b);
    EXPECT_EQ(b->RichTextBox1->Text(), QStringLiteral("typed qq") + onScreen(kSmall));
    Form2 *a = pageOf(path);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->RichTextBox1->Text() == onScreen(bytes), true) << "A changed";
    EXPECT_EQ(frame->statusMessage(),
              QStringLiteral("\"Page Properties\" was not run: it waited for notes.htm, which is no longer the page in front."));
    b->RichTextBox1->setText(QStringLiteral("typed ") + onScreen(kSmall));
}

// 20. Keys typed into A while it goes in, after a command asked for A, go in where A's caret stands
// as it shows (its start), as they were typed there: not where the command has put the caret for
// its window (the BODY tag's attributes).
TEST_F(WaitingCommands, KeysTypedIntoALoadingPageAfterAWaitedCommandGoInWhereItsCaretShows) {
    freshFiles();
    Form2 *b = typedIntoSmallPage();
    ASSERT_NE(b, nullptr);
    duringRan = 0;
    const QStringList shown = whileModal([&] {
        open(path, b, [&](Form2 *a) {
            menuItem("mnuPageProps")(this, a);
            ASSERT_TRUE(typeText(QStringLiteral("ab")));
        });
        settle();
    }, [](QWidget *) {});
    EXPECT_EQ(duringRan, 1);
    EXPECT_EQ(shown, QStringList{QStringLiteral("BGCOLOR")});
    Form2 *a = pageOf(path);
    ASSERT_NE(a, nullptr);
    const QString text = a->RichTextBox1->Text();
    EXPECT_EQ(text == QStringLiteral("ab") + onScreen(bytes), true) << "ab at " << text.indexOf(QLatin1String("ab"));
    expectSmallPageUntouched(b);
}

// 21. Keys typed after the user's own command, while it makes its window, go into that window once
// it is up, in order, however long it takes: the title typed after Insert > Page Properties on a
// whole page is in its title box, and Return, its OK, writes it.
TEST_F(WaitingCommands, KeysTypedAfterACommandGoIntoTheWindowItPutsUp) {
    freshFiles();
    Form2 *b = typedIntoSmallPage();
    ASSERT_NE(b, nullptr);
    b->RichTextBox1->setSelStart(0);
    bool queued = false;
    TypingQueuedUntilAWindowComes typing(QStringLiteral("New words\r"), queued);
    menuItem("mnuPageProps")(this, b);
    settle();
    EXPECT_TRUE(queued);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Return did not close the dialog";
    const QString text = b->RichTextBox1->Text();
    EXPECT_TRUE(text.contains(QLatin1String("<title>New words</title>"), Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_FALSE(text.startsWith(QLatin1String("New"))) << "keys went into the page";
    if (DocumentState *state = documentStateOf(b))
        state->Modified = 0;
}

// 22. A command that has waited a reaction's time is one whose wait the user could see, on the
// status bar: keys typed after that go where the keyboard is, into A where its caret stands as it
// shows, not into the window the command puts up once A is whole.
TEST_F(WaitingCommands, KeysTypedOnceAWaitCouldBeSeenGoIntoThePage) {
    freshFiles();
    Form2 *b = typedIntoSmallPage();
    ASSERT_NE(b, nullptr);
    QStringList boxes;
    duringRan = 0;
    const QStringList shown = whileModal([&] {
        open(path, b, [&](Form2 *a) {
            menuItem("mnuPageProps")(this, a);
            // The user reads the status bar a moment longer than a reaction takes, then types.
            bool looked = false;
            QTimer::singleShot(reactionMs() + 100, Qt::PreciseTimer, [&looked] { looked = true; });
            ASSERT_TRUE(QTest::qWaitFor([&looked] { return looked; }, 60000));
            queueText(QStringLiteral("ab"));
        });
        settle();
    }, [&](QWidget *dialog) {
        for (QLineEdit *box : dialog->findChildren<QLineEdit *>())
            boxes << box->text();
    });
    EXPECT_EQ(duringRan, 1);
    EXPECT_EQ(shown, QStringList{QStringLiteral("BGCOLOR")});
    EXPECT_FALSE(boxes.join(QLatin1Char('|')).contains(QLatin1String("ab"))) << boxes.join(QLatin1Char('|')).toStdString();
    Form2 *a = pageOf(path);
    ASSERT_NE(a, nullptr);
    const QString text = a->RichTextBox1->Text();
    EXPECT_EQ(text == QStringLiteral("ab") + onScreen(bytes), true) << "ab at " << text.indexOf(QLatin1String("ab"));
    expectSmallPageUntouched(b);
}

// The Open dialog answered with a file, and letters the user typed as it went: they reach the
// program as its own loop turns while it closes, with the command going on to read the file.
// `duringTheLoad`, if any, runs once at the next turn of the event loop, as the page goes in.
class ChosenThenTyped : public ScriptedDialogs {
public:
    QString typed;
    std::function<void()> duringTheLoad;
    QStringList openFiles(const QString &title, const QString &folder, const QString &filter, bool multiple,
                          int filterIndex) override {
        const QStringList files = ScriptedDialogs::openFiles(title, folder, filter, multiple, filterIndex);
        queueText(std::exchange(typed, QString()));
        QCoreApplication::processEvents();
        if (duringTheLoad)
            QTimer::singleShot(0, std::exchange(duringTheLoad, {}));
        return files;
    }
};

// 23. Letters typed right after the file was chosen in File > Open, while the command goes on to
// read it, go into the page at its start, and an Esc typed after them while the page goes in stops
// the load as it does with no letters before it: the page goes, letters and all.
TEST_F(WaitingCommands, EscTypedDuringALoadAfterKeysTypedAsTheOpenDialogWentStopsIt) {
    const struct {
        const char *name;
        bool esc;
    } cases[] = {{"letters, then Esc during the load", true}, {"letters only", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        freshFiles();
        Form2 *b = typedIntoSmallPage();
        ASSERT_NE(b, nullptr);
        ChosenThenTyped chosen;
        chosen.openAnswers << QStringList{path};
        chosen.typed = QStringLiteral("ab");
        bool escDuringTheLoad = false;
        if (c.esc)
            chosen.duringTheLoad = [this, &escDuringTheLoad] {
                escDuringTheLoad = pageOf(path) && pageOf(path)->RichTextBox1->isHidden();
                queueKey(Qt::Key_Escape);
            };
        const QStringList shown = whileModal([&] {
            QAction *item = itemOn(b, QStringLiteral("FileOpen"));
            ASSERT_NE(item, nullptr);
            item->trigger();
            settle();
        }, [](QWidget *) {});
        EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(escDuringTheLoad, c.esc) << "the page was whole before Esc";
        Form2 *a = pageOf(path);
        EXPECT_EQ(a == nullptr, c.esc) << "Esc did not stop the load";
        if (a && !c.esc) {
            const QString text = a->RichTextBox1->Text();
            EXPECT_EQ(text == QStringLiteral("ab") + onScreen(bytes), true) << "ab at " << text.indexOf(QLatin1String("ab"));
        }
        expectSmallPageUntouched(b);
    }
}

}  // namespace
