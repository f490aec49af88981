#include "site/GlobalReplace.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <memory>
#include <qpa/qwindowsysteminterface.h>

#include "document/DocumentTable.h"
#include "platform/FileWriteCalls.h"
#include "mainwindow/ProgramWiring.h"
#include "services/SearchState.h"
#include "support/FileOwnership.h"
#include "support/MenuWindowFixture.h"
#include "support/NonRegularFiles.h"
#include "support/ReadOnlyMount.h"
#include "support/UserKeys.h"

namespace {

// The window as the program shows it from the Edit menu, over a folder of pages.
class GlobalReplaceTest : public MenuWindowTest {
protected:
    void SetUp() override {
        MenuWindowTest::SetUp();
        resetSearchStateForTest();
        connectProgramFeatures(frame);
        settings().WorkingDirectory = dir.path();
        folder = dir.path() + "/";
    }
    void TearDown() override {
        if (GlobalReplace *d = window())
            delete d;
        MenuWindowTest::TearDown();
    }
    static GlobalReplace *window() {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<GlobalReplace *>(w); d && d->isVisible())
                return d;
        return nullptr;
    }
    void writeFile(const QString &name, const QByteArray &bytes) { writeBytes(folder + name, bytes); }
    static void writeBytes(const QString &path, const QByteArray &bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray bytesOf(const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Opens the window from the main window's Edit menu and selects `names` in its file list.
    GlobalReplace *openOver(const QStringList &names) {
        item(frame, "mnuEdit(0)")->trigger();
        GlobalReplace *d = window();
        EXPECT_TRUE(d);
        if (!d)
            return nullptr;
        d->setFolder(dir.path());
        for (const QString &n : names) {
            const auto found = d->File1->findItems(n, Qt::MatchExactly);
            EXPECT_EQ(found.size(), 1) << n.toStdString();
            for (QListWidgetItem *i : found)
                i->setSelected(true);
        }
        return d;
    }
    static QStringList rows(GlobalReplace *d) {
        QStringList r;
        for (int i = 0; i < d->ListView1->topLevelItemCount(); ++i)
            r << QFileInfo(d->ListView1->topLevelItem(i)->text(0)).fileName() + "|" + d->ListView1->topLevelItem(i)->text(1);
        return r;
    }

    QString folder;
};

TEST_F(GlobalReplaceTest, OneWindowFromEitherEditMenu) {
    item(frame, "mnuEdit(0)")->trigger();
    GlobalReplace *first = window();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isModal());
    Form2 *page = newPage("x");
    item(page, "mnuGlobalReplace")->trigger();
    EXPECT_EQ(window(), first);
    int shownWindows = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        shownWindows += qobject_cast<GlobalReplace *>(w) && w->isVisible();
    EXPECT_EQ(shownWindows, 1);
}

TEST_F(GlobalReplaceTest, FindBoxStartsWithTheSelectionOrTheLastSearch) {
    Form2 *page = newPage("<TABLE>");
    page->RichTextBox1->select(1, 5);
    item(page, "mnuGlobalReplace")->trigger();
    ASSERT_TRUE(window());
    EXPECT_EQ(window()->Text1->toPlainText(), "TABLE");
    delete window();
    searchState().LastSearchText = "last";
    page->RichTextBox1->setSelStart(0);
    item(page, "mnuGlobalReplace")->trigger();
    EXPECT_EQ(window()->Text1->toPlainText(), "last");
    EXPECT_EQ(window()->Text1->textCursor().selectedText(), "last");
}

TEST_F(GlobalReplaceTest, ReplaceAsksThenListsCountsAndRefusesOpenPages) {
    writeFile("a.htm", "<b>old</b> old\r\n");
    writeFile("b.html", "nothing here\n");
    writeFile("open.htm", "old");
    writeFile("skip.txt", "old");
    savedPage("open.htm", "old");
    GlobalReplace *d = openOver({"a.htm", "b.html", "open.htm"});
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->File1->findItems("skip.txt", Qt::MatchExactly).isEmpty()) << "only Web files are listed";
    d->Text1->setPlainText("old");
    d->Text2->setPlainText("new");
    messages.answers << Prompts::No;
    d->cmdReplace->click();
    EXPECT_EQ(bytesOf(folder + "a.htm"), "<b>old</b> old\r\n");
    messages.shown.clear();
    d->cmdReplace->click();
    EXPECT_EQ(messages.shown.value(0), "Are you sure you want to replace the specified text in all selected files?");
    EXPECT_EQ(messages.shown.value(1),
              folder + "open.htm  is already open in Pelorin.  Replace operation cannot be performed on this file.");
    EXPECT_TRUE(messages.shown.value(2).startsWith("Text has been replaced in the selected files, but 1 file could not be changed."));
    EXPECT_EQ(bytesOf(folder + "a.htm"), "<b>new</b> new\r\n");
    EXPECT_EQ(bytesOf(folder + "open.htm"), "old");
    EXPECT_EQ(rows(d), (QStringList{"a.htm| 2", "open.htm|File could not be opened"}));
    EXPECT_EQ(d->ListView1->headerItem()->text(1), "# of Instances Replaced");
    EXPECT_TRUE(d->Label4->text().startsWith("Listed below are the results for your global replace."));
    EXPECT_TRUE(QFile::exists(folder + "Global Replace Report.txt"));
}

// The run holds the program for a while: the user goes back to the main window and types into an
// open page meanwhile, and the keys are still queued as the run's first box comes. They act before
// it, in the page where they were typed; none is lost to a box, nor presses its OK.
TEST_F(GlobalReplaceTest, KeysTypedIntoAPageDuringTheRunGoIntoThatPage) {
    writeFile("a.htm", "<b>old</b> old\r\n");
    writeFile("open.htm", "old");
    Form2 *page = savedPage("open.htm", "old");
    ASSERT_TRUE(page);
    page->RichTextBox1->setFocus();
    page->RichTextBox1->setSelStart(0);
    GlobalReplace *d = openOver({"a.htm", "open.htm"});
    ASSERT_TRUE(d);
    d->Text1->setPlainText("old");
    d->Text2->setPlainText("new");
    // The real boxes, each answered once it has the keyboard, and the keys queued as the user
    // types them, once the question is answered and the run begins.
    Prompts *scripted = &prompts();
    setPrompts(nullptr);
    QStringList boxes;
    QString pageWhileBoxUp;
    bool queued = false;
    std::unique_ptr<InputQueuedAsAWindowComes> typing;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, frame, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        boxes << box->text().section(QLatin1Char('.'), 0, 0);
        if (boxes.size() == 1) {
            box->button(QMessageBox::Yes)->click();
            // Typed during the run, and still queued as its first box comes.
            typing = std::make_unique<InputQueuedAsAWindowComes>([this] {
                QWindowSystemInterface::handleWindowActivated(frame->windowHandle());
                queueText(QStringLiteral("zz"), frame->windowHandle());
            }, queued);
            return;
        }
        pageWhileBoxUp = page->RichTextBox1->Text();
        box->button(QMessageBox::Ok)->click();
    });
    answer.start(5);
    d->cmdReplace->click();
    answer.stop();
    setPrompts(scripted);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.value(0), QStringLiteral("Are you sure you want to replace the specified text in all selected files?").section(QLatin1Char('.'), 0, 0));
    EXPECT_GE(boxes.size(), 2);
    EXPECT_TRUE(queued);
    EXPECT_EQ(pageWhileBoxUp, QStringLiteral("zzold")) << "the keys were not in the page as the boxes came";
    EXPECT_EQ(page->RichTextBox1->Text(), QStringLiteral("zzold"));
    EXPECT_EQ(bytesOf(folder + "a.htm"), "<b>new</b> new\r\n");
}

// The user's own hidden files beside the pages stay, even those whose names look like the
// program's temporary copies.
TEST_F(GlobalReplaceTest, AReplaceLeavesTheUsersHiddenFilesAlone) {
    writeFile("a.htm", "old");
    writeFile(".todo.txt.pelorin-backup", "my list");
    writeFile(".notes.txt", "my notes");
    GlobalReplace *d = openOver({"a.htm"});
    ASSERT_TRUE(d);
    d->Text1->setPlainText("old");
    d->Text2->setPlainText("new");
    for (int run = 0; run < 2; ++run)
        d->cmdReplace->click();  // the second run changes nothing
    EXPECT_EQ(bytesOf(folder + "a.htm"), "new");
    EXPECT_EQ(bytesOf(folder + ".todo.txt.pelorin-backup"), "my list");
    EXPECT_EQ(bytesOf(folder + ".notes.txt"), "my notes");
}

// A replace in which no file could be changed says so and leaves no report behind.
TEST_F(GlobalReplaceTest, AReplaceWhereEveryFileFailedSaysNothingWasReplaced) {
    writeFile("open.htm", "old");
    writeFile("locked.htm", "old");
    QFile::setPermissions(folder + "locked.htm", QFileDevice::ReadOwner | QFileDevice::ReadUser);
    savedPage("open.htm", "old");
    GlobalReplace *d = openOver({"open.htm", "locked.htm"});
    ASSERT_TRUE(d);
    d->Text1->setPlainText("old");
    d->Text2->setPlainText("new");
    messages.shown.clear();
    d->cmdReplace->click();
    ASSERT_EQ(messages.shown.size(), 4) << messages.shown.join("|").toStdString();
    EXPECT_EQ(messages.shown.value(1), "Read only file.  Use Save As to save the file.");
    EXPECT_EQ(messages.shown.value(3), "No text has been replaced: none of the 2 files selected could be changed.\r\n\r\n"
                                       "You can view the reasons by clicking on the 'Results' tab.");
    EXPECT_EQ(rows(d), (QStringList{"locked.htm| 1 (not saved: Read-only file)", "open.htm|File could not be opened"}));
    EXPECT_FALSE(QFile::exists(folder + "Global Replace Report.txt"));
    EXPECT_EQ(bytesOf(folder + "locked.htm"), "old");
}

// A file larger than Pelorin reads is refused by a find and by a replace, and both say why, in
// the words every other reader uses; the page beside is searched and replaced.
TEST_F(GlobalReplaceTest, AFileTooLargeToReadIsToldWithItsCause) {
    writeFile("a.htm", "old");
    ASSERT_TRUE(makeSparseFile(folder + "large.htm", kLargestFileRead + 1));
    GlobalReplace *d = openOver({"a.htm", "large.htm"});
    ASSERT_TRUE(d);
    d->Text1->setPlainText("old");
    d->Text2->setPlainText("new");
    const QString told = "Can't open file: " + folder + "large.htm\r\nIt is larger than 256 MB.";
    for (QPushButton *button : {d->cmdFind, d->cmdReplace}) {
        SCOPED_TRACE(button->objectName().toStdString());
        messages.shown.clear();
        button->click();
        EXPECT_TRUE(messages.shown.contains(told)) << messages.shown.join("|").toStdString();
        EXPECT_TRUE(rows(d).contains("large.htm|File could not be opened: it is larger than 256 MB"))
            << rows(d).join("|").toStdString();
    }
    EXPECT_EQ(bytesOf(folder + "a.htm"), "new");
}

// Esc typed while a run reads a large file stops it there: the window says what the run was
// doing, the file is left as it was, and the window stays with its closing message.
TEST_F(GlobalReplaceTest, EscStopsARunAtTheFileItIsReading) {
    QByteArray large;
    while (large.size() < (4 << 20))
        large += "<td>old</td>\r\n";
    writeFile("a-large.htm", large);
    writeFile("b.htm", "old");
    GlobalReplace *d = openOver({"a-large.htm", "b.htm"});
    ASSERT_TRUE(d);
    d->Text1->setPlainText("old");
    d->Text2->setPlainText("new");
    d->Text1->setFocus();
    // Typed as the run begins: it waits in the queue until the run lets the event loop turn.
    QCoreApplication::postEvent(d->Text1, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::postEvent(d->Text1, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
    messages.shown.clear();
    d->cmdReplace->click();
    EXPECT_EQ(d->lblWorking->text(), "Reading a-large.htm...  Press Esc to stop");
    EXPECT_EQ(bytesOf(folder + "a-large.htm"), large);
    EXPECT_EQ(bytesOf(folder + "b.htm"), "old");
    EXPECT_EQ(messages.shown.value(1), "The replace was stopped at " + folder +
                                           "a-large.htm: it and the files after it were left as they were.\r\n\r\n"
                                           "You can view the Replace results by clicking on the 'Results' tab.");
    EXPECT_EQ(window(), d) << "Esc stops the run, not the window";
}

// A replaced page keeps its owner, group and permissions: a page of mode 0640 in a web server's
// group stays readable to the server.
TEST_F(GlobalReplaceTest, AReplacedPageKeepsItsGroupAndPermissions) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can put a file in a group it is not in";
    writeFile("g.htm", "old");
    ASSERT_TRUE(putInGroup(folder + "g.htm", kServerGroup, 0640));
    const FileOwnership before = ownershipOf(folder + "g.htm");
    GlobalReplace *d = openOver({"g.htm"});
    ASSERT_TRUE(d);
    d->Text1->setPlainText("old");
    d->Text2->setPlainText("new");
    d->cmdReplace->click();
    EXPECT_EQ(bytesOf(folder + "g.htm"), "new");
    EXPECT_EQ(ownershipOf(folder + "g.htm"), before);
    EXPECT_EQ(rows(d), QStringList{"g.htm| 1"});
}

// Pages on a file system mounted read-only are refused with the file system named, in the row
// and in the message, not taken for read-only files.
TEST_F(GlobalReplaceTest, AReadOnlyFileSystemIsToldByItsName) {
    ReadOnlyMount mount("page.htm", "old");
    if (!mount.ok)
        GTEST_SKIP() << "no file system can be mounted here";
    item(frame, "mnuEdit(0)")->trigger();
    GlobalReplace *d = window();
    ASSERT_TRUE(d);
    d->setFolder(mount.dir.path());
    const auto found = d->File1->findItems("page.htm", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    found[0]->setSelected(true);
    d->Text1->setPlainText("old");
    d->Text2->setPlainText("new");
    messages.shown.clear();
    d->cmdReplace->click();
    EXPECT_EQ(rows(d), QStringList{"page.htm| 1 (not saved: Read-only file system)"});
    EXPECT_TRUE(messages.shown.contains("Read-only file system")) << messages.shown.join("|").toStdString();
    EXPECT_EQ(bytesOf(mount.path("page.htm")), "old");
}

TEST_F(GlobalReplaceTest, NothingSelectedStopsButTheCaptionChanges) {
    GlobalReplace *d = openOver({});
    ASSERT_TRUE(d);
    d->cmdFind->click();
    EXPECT_EQ(messages.shown, QStringList{"Please select one or more files."});
    EXPECT_TRUE(d->Label4->text().startsWith("Listed below are the results for your global search."));
}

TEST_F(GlobalReplaceTest, DoubleClickAfterAFindHighlightsEveryOccurrenceWithoutMarkingThePage) {
    settings().ColorTagsOn = 1;
    writeFile("a.htm", "<p>Old and old</p>");
    GlobalReplace *d = openOver({"a.htm"});
    ASSERT_TRUE(d);
    d->Text1->setPlainText("old");
    d->cmdFind->click();
    ASSERT_EQ(rows(d), QStringList{"a.htm| 2"});
    EXPECT_EQ(d->ListView1->headerItem()->text(1), "# of Instances Found");
    EXPECT_EQ(bytesOf(folder + "a.htm"), "<p>Old and old</p>") << "a find writes nothing";
    QTreeWidgetItem *row = d->ListView1->topLevelItem(0);
    emit d->ListView1->itemDoubleClicked(row, 0);
    Form2 *page = activeForm2();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Caption(), folder + "a.htm");
    RichTextBox *editor = page->RichTextBox1;
    EXPECT_EQ(editor->colorAt(3), 255);
    EXPECT_EQ(editor->colorAt(11), 255);
    EXPECT_EQ(editor->colorAt(0), 0) << "the page is not coloured";
    EXPECT_EQ(documentStateOf(page)->Modified, 0);
    EXPECT_EQ(settings().ColorTagsOn, 1);
    // Double-clicking it again while it is open only says so.
    emit d->ListView1->itemDoubleClicked(row, 0);
    EXPECT_EQ(messages.shown.last(), "Document is already open in Pelorin.");
}

TEST_F(GlobalReplaceTest, DoubleClickAfterAReplaceOpensThePagePlainlyAndAGoneFileIsTold) {
    writeFile("a.htm", "<p>old</p>");
    writeFile("b.htm", "old");
    GlobalReplace *d = openOver({"a.htm", "b.htm"});
    ASSERT_TRUE(d);
    d->Text1->setPlainText("old");
    d->Text2->setPlainText("new");
    d->cmdReplace->click();
    ASSERT_EQ(rows(d), (QStringList{"a.htm| 1", "b.htm| 1"}));
    QFile::remove(folder + "b.htm");
    emit d->ListView1->itemDoubleClicked(d->ListView1->topLevelItem(1), 0);
    EXPECT_EQ(messages.shown.last(), "File does not exist.");
    EXPECT_FALSE(activeForm2());
    emit d->ListView1->itemDoubleClicked(d->ListView1->topLevelItem(0), 0);
    Form2 *page = activeForm2();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->RichTextBox1->Text(), "<p>new</p>");
    EXPECT_NE(page->RichTextBox1->colorAt(4), 255) << "no highlighting after a replace";
}

// A found file that another program has since replaced by a named pipe, or that is a link in a
// loop, is refused by a double-click with the message File > Open gives, and nothing is opened:
// the pipe is never opened, not even to see whether it is there.
TEST_F(GlobalReplaceTest, DoubleClickOnAFileNoLongerAPageSaysWhyAndOpensNothing) {
    writeFile("a.htm", "<p>old</p>");
    writeFile("b.htm", "<p>old</p>");
    GlobalReplace *d = openOver({"a.htm", "b.htm"});
    ASSERT_TRUE(d);
    d->Text1->setPlainText("old");
    d->cmdFind->click();
    ASSERT_EQ(rows(d), (QStringList{"a.htm| 1", "b.htm| 1"}));
    ASSERT_TRUE(QFile::remove(folder + "a.htm"));
    PipeTrap pipe(folder + "a.htm");
    ASSERT_TRUE(pipe.ok());
    ASSERT_TRUE(QFile::remove(folder + "b.htm"));
    ASSERT_TRUE(makeLinkLoop(folder + "b.htm"));
    const struct {
        int row;
        QString message;
    } cases[] = {
        {0, folder + "a.htm is not a regular file.  It cannot be opened as a page."},
        {1, folder + "b.htm is a symbolic link that leads round in a loop.  It cannot be opened as a page."},
    };
    for (const auto &c : cases) {
        messages.shown.clear();
        emit d->ListView1->itemDoubleClicked(d->ListView1->topLevelItem(c.row), 0);
        EXPECT_EQ(messages.shown, QStringList{c.message});
    }
    EXPECT_FALSE(activeForm2());
    EXPECT_EQ(pipe.opened(), 0) << "the pipe was opened";
}

}  // namespace
