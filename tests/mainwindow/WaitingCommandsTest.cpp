#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDropEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

#include "document/DocumentTable.h"
#include "platform/LongWork.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "services/ToolbarStates.h"
#include "site/SiteMngr.h"
#include "support/LoadingPageFixture.h"
#include "support/UserKeys.h"

// Commands that wait for a page to load, with two and three pages open: each runs on the page it
// was asked for, whichever page the user went to meanwhile, or on none when that page went.
namespace {

const QString kDropped = QStringLiteral("A command that waited for its page was not run: the page was closed.");
const QString kWaitingForLoad = QStringLiteral("Waiting for the page to load...  Press Esc to cancel");
const QByteArray kSmall = "<html><head><title>Small</title></head><body>\n<p>Short.</p>\n</body></html>\n";

// A page's bytes as its editor shows them: CR LF line ends, no last line break.
QString onScreen(const QByteArray &bytes) { return QString::fromLatin1(bytes).replace("\n", "\r\n").chopped(2); }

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
        if (during)
            QTimer::singleShot(0, frame, [this, file, during] {
                Form2 *page = pageOf(file);
                ASSERT_TRUE(page && page->RichTextBox1->isHidden()) << "not loading: " << file.toStdString();
                ++duringRan;
                during(page);
            });
        QAction *item = from ? itemOn(from, QStringLiteral("FileOpen")) : frame->findChild<QAction *>(QStringLiteral("FileOpen"));
        ASSERT_NE(item, nullptr);
        item->trigger();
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
        QMenuBar *bar = frame->menuBar();
        QAction *title = nullptr;
        for (QAction *a : bar->actions())
            if (a->menu() && a->menu()->objectName() == QLatin1String("Windowmenu") && a->isVisible())
                title = a;
        ASSERT_NE(title, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        QMenu *menu = title->menu();
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000));
        const int n = int(openDocumentWindows().indexOf(to)) + 1;
        ASSERT_TRUE(n >= 1 && n <= 9);
        QTest::keyClick(menu, Qt::Key(Qt::Key_0 + n));
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(activeForm2(), to);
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
    // The user clicks the close box in the title bar of `page`.
    static void clickCloseBox(Form2 *page) {
        QStyleOptionTitleBar option;
        option.initFrom(page);
        option.subControls = QStyle::SC_All;
        option.titleBarFlags = page->windowFlags();
        option.titleBarState = page->windowState();
        option.rect = QRect(0, 0, page->width(), page->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, page));
        const QRect box = page->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, page);
        ASSERT_TRUE(box.isValid());
        // The pointer comes over the box before it is pressed: the title bar lights the box it is over.
        QTest::mouseMove(page, box.center());
        QTest::mouseClick(page, Qt::LeftButton, {}, box.center());
    }
    // Files dropped on `page`'s text, as the window system hands them over.
    static void dropOn(Form2 *page, const QString &file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QWidget *target = page->RichTextBox1->viewport();
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        EXPECT_TRUE(drop.isAccepted());
    }

protected:
    QString smallPath, otherPath;
    QByteArray otherBytes;
    int duringRan = 0;
};

using Step = std::function<void(WaitingCommands *, Form2 *)>;

const Step kCtrlS = [](WaitingCommands *, Form2 *) { ASSERT_TRUE(typeKey(Qt::Key_S, Qt::ControlModifier)); };
Step menuItem(const char *name) {
    return [name](WaitingCommands *t, Form2 *page) {
        QAction *item = t->itemOn(page, QLatin1String(name));
        ASSERT_NE(item, nullptr) << name;
        item->trigger();
    };
}

// 1. Asked for in A while it loads, then the user goes to B: when A is whole the command runs on
// A. A is saved whole, its dialog writes into A; B keeps its typing unsaved and its file as it was.
TEST_F(WaitingCommands, ACommandThatWaitedRunsOnItsOwnPageAfterTheUserWentToAnother) {
    const QString copy = dir.filePath(QStringLiteral("copy.htm"));
    const Step byWindowMenu = [](WaitingCommands *t, Form2 *b) { t->pickFromWindowMenu(b); };
    const Step byClick = [](WaitingCommands *t, Form2 *b) { t->clickInto(b); };
    const auto title = [](QWidget *d) {
        auto *box = d->findChild<QLineEdit *>(QStringLiteral("Text5"));
        ASSERT_NE(box, nullptr);
        box->setText(QStringLiteral("Ridge notes"));
        auto *ok = d->findChild<QPushButton *>(QStringLiteral("cmdOK"));
        ASSERT_NE(ok, nullptr);
        ok->click();
    };
    const struct {
        const char *name;
        Step command, goToB;
        const char *savedTo;  // the file A goes to; nullptr: no save
        std::function<void(QWidget *)> inside = [](QWidget *) {};
    } cases[] = {
        {"Ctrl+S, then B from the Window menu", kCtrlS, byWindowMenu, "notes.htm"},
        {"Ctrl+S, then a click into B", kCtrlS, byClick, "notes.htm"},
        {"File > Save As, then B from the Window menu", menuItem("FileSaveAs"), byWindowMenu, "copy.htm"},
        {"File > Save As, then a click into B", menuItem("FileSaveAs"), byClick, "copy.htm"},
        {"Insert > Page Properties, then B from the Window menu", menuItem("mnuPageProps"), byWindowMenu, nullptr, title},
        {"Insert > Page Properties, then a click into B", menuItem("mnuPageProps"), byClick, nullptr, title},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // What the command makes of A when asked on the whole page, with nothing else open.
        dialogs.saveAnswers = QStringList{copy};
        savedAs = copy;
        frame->activateWindow();
        ASSERT_TRUE(waitUntilActive(frame));
        const Outcome whole = runOnPage([&](Form2 *a) {
            ASSERT_TRUE(typeText(QStringLiteral("x")));
            c.command(this, a);
        }, false, c.inside);
        EXPECT_EQ(whole.text.contains(QStringLiteral("<title>Ridge notes</title>")), !c.savedTo) << "the dialog wrote nothing";
        freshFiles();
        QFile::remove(copy);
        dialogs.saveAnswers = QStringList{copy};
        Form2 *b = typedIntoSmallPage();
        ASSERT_NE(b, nullptr);
        duringRan = 0;
        whileModal([&] {
            open(path, b, [&](Form2 *a) {
                ASSERT_TRUE(typeText(QStringLiteral("x")));
                c.command(this, a);
                c.goToB(this, b);
            });
            settle();
        }, c.inside);
        EXPECT_EQ(duringRan, 1);
        const Outcome a = outcome();
        ASSERT_TRUE(a.open);
        EXPECT_EQ(a.text == whole.text, true) << difference(a, whole);
        const QByteArray typedWhole = "x" + bytes;
        if (c.savedTo)
            EXPECT_EQ(fileBytes(dir.filePath(QLatin1String(c.savedTo))) == typedWhole, true) << "A not saved whole";
        if (!c.savedTo || QLatin1String(c.savedTo) != QLatin1String("notes.htm"))
            EXPECT_EQ(fileBytes(path) == bytes, true) << "A's own file changed";
        EXPECT_EQ(activeForm2(), pageOf(a.caption)) << "the command's page is the active one";
        expectSmallPageUntouched(b);
        dialogs.saveAnswers.clear();
        savedAs.clear();
    }
}

// 2. The same command asked for A while it loads and, from B, for C while that loads (each twice):
// it runs on each page, once.
TEST_F(WaitingCommands, TheSameCommandForTwoLoadingPagesRunsOnEachOnce) {
    const QString copyA = dir.filePath(QStringLiteral("copy-a.htm"));
    const QString copyC = dir.filePath(QStringLiteral("copy-c.htm"));
    const struct {
        const char *name;
        Step command;
        bool saveAs;
    } cases[] = {
        {"Ctrl+S", kCtrlS, false},
        {"the Save button", menuItem("tbrFile_Save"), false},  // the main window's: one owner for both
        {"File > Save As", menuItem("FileSaveAs"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        freshFiles();
        QFile::remove(copyA);
        QFile::remove(copyC);
        // Nothing that waited runs inside the open of A, which C's goes on in: A's is asked first.
        dialogs.saveAnswers = QStringList{copyA, copyC};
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
        EXPECT_EQ(fileBytes(c.saveAs ? copyA : path) == "x" + bytes, true) << "A not saved";
        EXPECT_EQ(fileBytes(c.saveAs ? copyC : otherPath) == "x" + otherBytes, true) << "C not saved";
        if (c.saveAs) {
            EXPECT_EQ(dialogs.askedTitles.size() - dialogs.askedTitles.count(QStringLiteral("Open")), 2)
                << dialogs.askedTitles.join(QLatin1Char(' ')).toStdString();
            EXPECT_EQ(fileBytes(path) == bytes, true);
            EXPECT_EQ(fileBytes(otherPath) == otherBytes, true);
        }
        expectSmallPageUntouched(b);
        dialogs.saveAnswers.clear();
    }
}

// 3. A command that waited for A is dropped when A goes before it is whole, however the user
// closes it: it runs on no other page, and the status bar says so.
TEST_F(WaitingCommands, ACommandWhosePageClosedMeanwhileIsDroppedAndTheStatusBarSaysSo) {
    const struct {
        const char *name;
        Step before;  // asked before the save
        Step close;   // after it
        int questions;  // asked before a page went
        bool bCloses;   // B closes too
    } cases[] = {
        {"Esc stops A's load", {}, [](WaitingCommands *, Form2 *) { ASSERT_TRUE(typeKey(Qt::Key_Escape)); }, 0, false},
        // A page closed while it still goes in goes unasked, as with Esc.
        {"A's close box", {}, [](WaitingCommands *, Form2 *a) { WaitingCommands::clickCloseBox(a); }, 0, false},
        {"Window > Close All asked first", menuItem("mnuCloseAll"), {}, 2, true},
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
        EXPECT_EQ(frame->statusMessage(), kDropped);
        messages.answers.clear();
    }
}

// 3b. The message that a command was dropped passes as the program's other passing messages do: it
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
    EXPECT_TRUE(dropped.startsWith(QStringLiteral("A command that waited"))) << dropped.toStdString();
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
        if (!frame->isVisible()) {
            frame->show();
            ASSERT_TRUE(waitUntilActive(frame));
        }
        freshFiles();
        Form2 *b = typedIntoSmallPage();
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
// whole page, also when the user goes to B meanwhile; B is left as it was.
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
    const Step dropSheet = [sheet](WaitingCommands *, Form2 *a) { WaitingCommands::dropOn(a, sheet); };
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
    } cases[] = {
        {"a dropped style sheet", dropSheet, false},
        {"a dropped style sheet, then B from the Window menu", dropSheet, true},
        {"a Quick List double-click", doubleClickRandom, false},
        {"a Quick List double-click, then B from the Window menu", doubleClickRandom, true},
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
        EXPECT_EQ(a->RichTextBox1->Text() == whole, true) << a->RichTextBox1->Text().left(60).toStdString();
        ASSERT_NE(documentStateOf(a), nullptr);
        EXPECT_NE(documentStateOf(a)->Modified, 0) << "what went in is no edit";
        EXPECT_EQ(fileBytes(path) == bytes, true);
        expectSmallPageUntouched(b);
    }
}

// 6. While a command waits, the status bar's message line says what for and the pointer shows the
// program busy; once none waits, the line says what it said before (or what the work that ended
// wrote there) and the pointer is back.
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
    const auto busyPointer = [] { return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor; };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        settings().ColorTagsOn = c.colourTags;
        freshFiles();
        Form2 *b = typedIntoSmallPage();
        ASSERT_NE(b, nullptr);
        QStringList seen;
        duringRan = 0;
        open(path, b, [&](Form2 *a) {
            frame->setStatusMessage(before);
            ASSERT_TRUE(typeText(QStringLiteral("x")));
            EXPECT_EQ(frame->statusMessage(), before) << "a key kept for the page is no command";
            EXPECT_FALSE(busyPointer());
            kCtrlS(this, a);
            seen << frame->statusMessage();
            EXPECT_TRUE(busyPointer());
            // Still so once the user has gone to another page.
            pickFromWindowMenu(b);
            seen << frame->statusMessage();
            EXPECT_TRUE(busyPointer());
        });
        settle();
        EXPECT_EQ(duringRan, 1);
        EXPECT_EQ(seen, (QStringList{kWaitingForLoad, kWaitingForLoad}));
        EXPECT_EQ(fileBytes(path) == "x" + bytes, true) << "A not saved";
        EXPECT_EQ(frame->statusMessage(), c.after);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// A check of a page's links lets the event loop run and holds every command back: the message line
// names the check meanwhile, and once the check is over the save asked for runs.
TEST_F(WaitingCommands, TheStatusBarNamesTheLinkCheckACommandWaitsFor) {
    settings().ColorTagsOn = 0;
    freshFiles();
    writeFile(dir.filePath(QStringLiteral("there.htm")), "<title>There</title>");
    const QByteArray linked = "<html><head><title>Here</title></head><body><a href=\"there.htm\">there</a></body></html>\n";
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
    QTimer::singleShot(0, frame, [&] {
        ASSERT_TRUE(LongWork::busy(page->RichTextBox1)) << "the check is over";
        ASSERT_TRUE(typeKey(Qt::Key_S, Qt::ControlModifier));
        during = frame->statusMessage();
        busyPointer = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
    });
    const QStringList windows = whileModal([&] {
        itemOn(page, QStringLiteral("mnuVerifyLinks"))->trigger();
        settle();
    }, [](QWidget *) {});
    SiteMngr::setYieldEveryStepForTest(false);
    EXPECT_EQ(windows, QStringList{QStringLiteral("SiteMngr")});
    EXPECT_EQ(during, QStringLiteral("Waiting for the link check to finish..."));
    EXPECT_TRUE(busyPointer);
    EXPECT_EQ(fileBytes(smallPath), "x" + linked);
    EXPECT_EQ(frame->statusMessage(), before);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
