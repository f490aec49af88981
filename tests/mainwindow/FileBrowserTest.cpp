#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QDrag>
#include <QTimer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "document/DialogMenus.h"
#include "document/DocumentFiles.h"
#include "mainwindow/DirList.h"
#include "mainwindow/DriveList.h"
#include "mainwindow/FileBrowser.h"
#include "mainwindow/FileBrowserCommands.h"
#include "mainwindow/FileFunct.h"
#include "mainwindow/FileList.h"
#include "mainwindow/frmNewFolder.h"
#include "mainwindow/frmPicViewer.h"
#include "platform/FileWriteCalls.h"
#include "platform/ProgramFolder.h"
#include "platform/SafeWrite.h"
#include "services/DocumentFilesHooks.h"
#include "support/FileOwnership.h"
#include "support/FrameTestFixture.h"
#include "support/ReadOnlyMount.h"
#include "support/ScriptedPrompts.h"

namespace {
// A main window with the file browser over a small folder tree:
//   page.html a.HTM b.shtml c.phtml d.php e.css f.js g.xsd pic.jpg pic2.gif shot.bmp notes.txt
//   sub/ (empty)
class FileBrowserTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        for (const char *name : {"page.html", "a.HTM", "b.shtml", "c.phtml", "d.php", "e.css", "f.js", "g.xsd", "notes.txt"})
            pageFile(name, "<html><body>x</body></html>\r\n");
        QImage(16, 8, QImage::Format_RGB32).save(dir.filePath("pic.jpg"), "JPG");
        QImage(4, 2, QImage::Format_RGB32).save(dir.filePath("pic2.gif"), "PNG");  // content need not match its name
        pageFile("shot.bmp", "not a picture");
        QDir(dir.path()).mkdir("sub");
        quietStart();
        frame = new MDIForm1;
        installFileBrowser(frame);
        frame->Form_Load();
        browser = fileBrowser();
        ASSERT_TRUE(browser);
        mainWindowHooks().setFileListFolder(dir.path());
    }
    void TearDown() override {
        if (frmPicViewer *v = openPicViewer())
            delete v;
        FrameTest::TearDown();
    }
    void pick(const QStringList &names, const QString &current) {
        browser->File1->clearSelection();
        for (int i = 0; i < browser->File1->count(); ++i)
            browser->File1->item(i)->setSelected(names.contains(browser->File1->item(i)->text()));
        const auto found = browser->File1->findItems(current, Qt::MatchExactly);
        browser->File1->setCurrentItem(found.isEmpty() ? nullptr : found.first(), QItemSelectionModel::NoUpdate);
    }
    QStringList shown() const { return browser->File1->names(); }
    QStringList captions() const {
        QStringList out;
        for (Form2 *w : openDocumentWindows())
            out << w->Caption();
        return out;
    }
    FileBrowser *browser = nullptr;
};

TEST_F(FileBrowserTest, TheStoredFilterPicksThePatternAtEachFolderChange) {
    const QStringList both{"a.HTM", "b.shtml", "c.phtml", "d.php", "e.css", "f.js", "page.html", "pic.jpg", "pic2.gif"};
    struct Case { const char *stored; QStringList expected; } cases[] = {
        {"both", both},
        {"all", {"a.HTM", "b.shtml", "c.phtml", "d.php", "e.css", "f.js", "g.xsd", "notes.txt", "page.html", "pic.jpg", "pic2.gif", "shot.bmp"}},
        {"html", {"a.HTM", "b.shtml", "c.phtml", "d.php", "e.css", "f.js", "page.html"}},
        {"IMAGE", {"pic.jpg", "pic2.gif"}},  // the word is compared without regard to case
    };
    for (const Case &c : cases) {
        store(Section::Miscellaneous, Key::FileList, c.stored);
        browser->Dir1->setPath(dir.filePath("sub"));
        browser->Dir1->setPath(dir.path());
        EXPECT_EQ(shown(), c.expected) << c.stored;
    }
    // An unknown word keeps the last pattern.
    store(Section::Miscellaneous, Key::FileList, "pictures");
    browser->Dir1->setPath(dir.filePath("sub"));
    browser->Dir1->setPath(dir.path());
    EXPECT_EQ(shown(), QStringList({"pic.jpg", "pic2.gif"}));
}

TEST_F(FileBrowserTest, TheShowMenuSetsItsOwnShorterHtmlPatternUntilTheNextFolderChange) {
    NewUntitledDocument();
    Form2 *w = activeForm2();
    item(w, "mnuHTMLview")->trigger();
    EXPECT_EQ(shown(), QStringList({"a.HTM", "b.shtml", "page.html"}));
    EXPECT_EQ(SettingsStore::get(Section::Miscellaneous, Key::FileList), "html");
    EXPECT_TRUE(item(w, "mnuHTMLview")->isChecked());
    EXPECT_FALSE(item(w, "mnuBothview")->isChecked());
    browser->Dir1->setPath(dir.filePath("sub"));
    browser->Dir1->setPath(dir.path());
    EXPECT_TRUE(shown().contains("d.php") && shown().contains("e.css"));
    item(w, "mnuAllFileview")->trigger();
    EXPECT_TRUE(shown().contains("g.xsd"));
    EXPECT_EQ(mainWindowHooks().fileListFolder(), dir.path());
}

TEST_F(FileBrowserTest, DoubleClickOpensPagesAndReplacesOnlyAPristineFirstPage) {
    store(Section::Miscellaneous, Key::FileList, "all");
    browser->Dir1->setPath(dir.filePath("sub"));
    browser->Dir1->setPath(dir.path());
    NewUntitledDocument();
    pick({"a.HTM"}, "a.HTM");
    browser->File1_DblClick();
    EXPECT_EQ(captions(), QStringList({dir.filePath("a.HTM")}));
    pick({"g.xsd"}, "g.xsd");  // not an editable kind: nothing opens
    browser->File1_DblClick();
    EXPECT_EQ(captions().size(), 1);

    resetDocumentTableForTest();
    NewUntitledDocument();
    activeForm2()->RichTextBox1->setSelText("typed");
    pick({"b.shtml"}, "b.shtml");
    browser->File1_DblClick();
    EXPECT_EQ(captions(), QStringList({"Untitled:1", dir.filePath("b.shtml")}));
}

TEST_F(FileBrowserTest, OpenFilesOpensTheSelectedPagesOfMenuKinds) {
    store(Section::Miscellaneous, Key::FileList, "all");
    browser->Dir1->setPath(dir.filePath("sub"));
    browser->Dir1->setPath(dir.path());
    NewUntitledDocument();
    Form2 *first = activeForm2();
    pick({"notes.txt", "pic.jpg", "e.css", "f.js"}, "pic.jpg");
    item(first, "mnuRightFileOpen")->trigger();
    EXPECT_EQ(captions(), QStringList({dir.filePath("f.js"), dir.filePath("notes.txt")}));
}

// Pages opened from the file list get the configured menu level, as new pages do; a page opened
// another way keeps its whole menu bar.
TEST_F(FileBrowserTest, PagesOpenedFromTheListGetTheMenuLevel) {
    store(Section::Miscellaneous, Key::FileList, "all");
    browser->Dir1->setPath(dir.filePath("sub"));
    browser->Dir1->setPath(dir.path());
    settings().MenuLevel = "beginner";
    NewUntitledDocument();
    Form2 *first = activeForm2();
    first->RichTextBox1->setSelText("typed");  // stays open
    const auto reduced = [](Form2 *w) { return !item(w, "mnuJavaApplet")->isVisible(); };
    pick({"a.HTM"}, "a.HTM");
    browser->File1_DblClick();
    ASSERT_EQ(captions().size(), 2);
    EXPECT_TRUE(reduced(activeForm2())) << "double-click";
    pick({"notes.txt"}, "notes.txt");
    item(first, "mnuRightFileOpen")->trigger();
    ASSERT_EQ(captions().size(), 3);
    EXPECT_TRUE(reduced(activeForm2())) << "Open file(s)";
    ASSERT_TRUE(OpenDocumentFile(dir.filePath("e.css")));
    EXPECT_FALSE(reduced(activeForm2())) << "opened otherwise";
}

TEST_F(FileBrowserTest, DoubleClickOnAnImageInsertsItsTagWithItsOwnSize) {
    OpenDocumentFile(dir.filePath("page.html"));
    Form2 *page = activeForm2();
    page->RichTextBox1->setSelStart(0);
    pick({"pic.jpg"}, "pic.jpg");
    browser->File1_DblClick();
    EXPECT_TRUE(page->RichTextBox1->Text().startsWith("<img src=\"pic.jpg\" width=\"16\" height=\"8\" /><html>"))
        << s(page->RichTextBox1->Text());

    // From a subfolder the tag carries the relative prefix, in upper case when so configured.
    QImage(3, 5, QImage::Format_RGB32).save(dir.filePath("sub/small.gif"), "PNG");
    settings().TagCaseUpper = 1;
    browser->Dir1->setPath(dir.filePath("sub"));
    page->RichTextBox1->setSelStart(0);
    pick({"small.gif"}, "small.gif");
    browser->File1_DblClick();
    EXPECT_TRUE(page->RichTextBox1->Text().startsWith("<IMG SRC=\"sub/small.gif\" WIDTH=\"3\" HEIGHT=\"5\" />"))
        << s(page->RichTextBox1->Text());

    // A .bmp inserts nothing.
    store(Section::Miscellaneous, Key::FileList, "all");
    browser->Dir1->setPath(dir.path());
    const QString before = page->RichTextBox1->Text();
    pick({"shot.bmp"}, "shot.bmp");
    browser->File1_DblClick();
    EXPECT_EQ(page->RichTextBox1->Text(), before);
}

TEST_F(FileBrowserTest, AnUntitledPageGetsTheSaveWarningRouteAndNoPrefix) {
    store(Section::Miscellaneous, Key::SaveWarning, "off");
    NewUntitledDocument();
    pick({"pic.jpg"}, "pic.jpg");
    browser->File1_DblClick();
    EXPECT_EQ(activeForm2()->RichTextBox1->Text(), "<img src=\"pic.jpg\" width=\"16\" height=\"8\" />");
}

TEST_F(FileBrowserTest, CopyMoveAndRenameRefuseWithoutACurrentEntry) {
    ScriptedPrompts p;
    pick({}, "");
    runFileOperation("Copy");
    runFileOperation("Rename");
    mnuFileDelete_Click();
    EXPECT_EQ(p.shown, QStringList({"No file is selected.", "No file is selected.", "Nothing is selected"}));
}

TEST_F(FileBrowserTest, CopyAndMoveTheSelectedFilesIntoTheDialogsFolder) {
    pick({"page.html", "f.js"}, "f.js");
    shellState().FileOperationMode = "Copy";
    {
        FileFunct d;
        EXPECT_EQ(d.windowTitle(), "Copy File");
        EXPECT_EQ(d.Label1->text(), "Copy File to the specified directory below:");
        EXPECT_TRUE(d.Text1->isHidden());
        d.Dir1->setPath(dir.filePath("sub"));
        d.Command1->click();
    }
    EXPECT_EQ(QDir(dir.filePath("sub")).entryList(QDir::Files), QStringList({"f.js", "page.html"}));
    EXPECT_TRUE(QFile::exists(dir.filePath("page.html")));

    // Moving into the source folder itself leaves every file where it is.
    shellState().FileOperationMode = "Move";
    {
        FileFunct d;
        d.Dir1->setPath(dir.path());
        d.Command1->click();
    }
    EXPECT_TRUE(QFile::exists(dir.filePath("page.html")) && QFile::exists(dir.filePath("f.js")));

    // Moving onto a read-only file of the same name keeps the source and says why; the other one
    // moves.
    QFile::setPermissions(dir.filePath("sub/page.html"), QFileDevice::ReadOwner);
    pick({"page.html", "f.js"}, "f.js");  // a refresh clears the selection
    ScriptedPrompts p;
    {
        FileFunct d;
        d.Dir1->setPath(dir.filePath("sub"));
        d.Command1->click();
    }
    EXPECT_TRUE(QFile::exists(dir.filePath("page.html")));
    EXPECT_FALSE(QFile::exists(dir.filePath("f.js")));
    EXPECT_FALSE(shown().contains("f.js"));  // the list was refreshed
    EXPECT_EQ(p.shown, QStringList{"Permission denied\r\nFile not moved: " + dir.filePath("sub/page.html")});
    EXPECT_EQ(p.titles, QStringList{"Move File"});
}

// A file copied over one of the same name takes its bytes and keeps its owner, group and mode, as
// `cp` onto an existing file does, and nothing is left beside it.
TEST_F(FileBrowserTest, ACopyOverAFileKeepsThatFilesGroupAndPermissions) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can put a file in a group it is not in";
    pageFile("page.html", "<p>new</p>\r\n");
    const QString target = dir.filePath("sub/page.html");
    pageFile("sub/page.html", "<p>old</p>\r\n");
    ASSERT_TRUE(putInGroup(target, kServerGroup, 0640));
    const FileOwnership before = ownershipOf(target);
    pick({"page.html"}, "page.html");
    shellState().FileOperationMode = "Copy";
    {
        FileFunct d;
        d.Dir1->setPath(dir.filePath("sub"));
        d.Command1->click();
    }
    QFile copied(target);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("<p>new</p>\r\n"));
    EXPECT_EQ(ownershipOf(target), before);
    EXPECT_EQ(QDir(dir.filePath("sub")).entryList(QDir::Files | QDir::Hidden), QStringList({"page.html"}));
}

// A copy or move into a folder on a read-only file system changes nothing there, keeps every
// source, and says why once for all the files it could not handle, whether each would have
// replaced a file or made a new one.
TEST_F(FileBrowserTest, ACopyOrMoveOntoAReadOnlyFileSystemSaysSoAndChangesNothing) {
    ReadOnlyMount mount("page.html", "<p>old</p>\r\n");
    if (!mount.ok)
        GTEST_SKIP() << "no file system can be mounted here";
    for (const char *mode : {"Copy", "Move"}) {
        SCOPED_TRACE(mode);
        ScriptedPrompts p;
        pick({"page.html", "f.js"}, "page.html");
        shellState().FileOperationMode = mode;
        {
            FileFunct d;
            d.Dir1->setPath(mount.dir.path());
            d.Command1->click();
            EXPECT_EQ(d.result(), QDialog::Accepted);
        }
        QFile old(mount.path("page.html"));
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("<p>old</p>\r\n"));
        EXPECT_EQ(QDir(mount.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"page.html"});
        EXPECT_TRUE(QFile::exists(dir.filePath("page.html")) && QFile::exists(dir.filePath("f.js")));
        const QString lost = qstrcmp(mode, "Copy") == 0 ? "File not copied: " : "File not moved: ";
        EXPECT_EQ(p.shown, QStringList{"Read-only file system\r\n" + lost + mount.path("f.js") + "\r\n" +
                                       lost + mount.path("page.html")});
        EXPECT_EQ(p.titles, QStringList{mode + QString(" File")});
    }
}

// A move out of a folder on a read-only file system copies the file but cannot take it away:
// the user hears that it is in both places now, and why.
TEST_F(FileBrowserTest, AMoveThatCannotRemoveItsSourceSaysTheFileWasOnlyCopied) {
    ReadOnlyMount mount("page.html", "<p>here</p>\r\n");
    if (!mount.ok)
        GTEST_SKIP() << "no file system can be mounted here";
    mainWindowHooks().setFileListFolder(mount.dir.path());
    pick({"page.html"}, "page.html");
    shellState().FileOperationMode = "Move";
    ScriptedPrompts p;
    {
        FileFunct d;
        d.Dir1->setPath(dir.filePath("sub"));
        d.Command1->click();
    }
    EXPECT_TRUE(QFile::exists(mount.path("page.html")));
    QFile copied(dir.filePath("sub/page.html"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("<p>here</p>\r\n"));
    EXPECT_EQ(p.shown, QStringList{"Read-only file system\r\nCopied to " + dir.filePath("sub/page.html") +
                                   ", but not removed: " + mount.path("page.html")});
}

// A disk that fills up during a copy leaves the file it would have replaced whole.
TEST_F(FileBrowserTest, ACopyOntoAFullDiskSaysSoAndLeavesTheOldFileWhole) {
    pageFile("sub/page.html", "<p>old</p>\r\n");
    pick({"page.html"}, "page.html");
    shellState().FileOperationMode = "Copy";
    ScriptedPrompts p;
    {
        FileFunct d;
        d.Dir1->setPath(dir.filePath("sub"));
        failWritesForTest(ENOSPC);
        d.Command1->click();
        failWritesForTest(0);
    }
    QFile old(dir.filePath("sub/page.html"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("<p>old</p>\r\n"));
    EXPECT_EQ(p.shown, QStringList{"Disk full\r\nFile not copied: " + dir.filePath("sub/page.html")});
}

TEST_F(FileBrowserTest, RenameGivesOnlyTheCurrentEntryItsNewName) {
    pick({"page.html", "f.js", "a.HTM"}, "f.js");
    shellState().FileOperationMode = "Rename";
    {
        FileFunct d;
        EXPECT_EQ(d.windowTitle(), "Rename File");
        EXPECT_EQ(d.Label1->text(), "Rename:   f.js");
        EXPECT_EQ(d.Text1->text(), "f.js");
        d.Text1->setText("script.js");
        QTest::keyClick(d.Text1, Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(QFile::exists(dir.filePath("script.js")));
    EXPECT_TRUE(QFile::exists(dir.filePath("page.html")));
    // A name that exists changes nothing, and the dialog still closes.
    pick({"script.js"}, "script.js");
    FileFunct d;
    d.Text1->setText("page.html");
    d.Command1->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(QFile::exists(dir.filePath("script.js")));
}

TEST_F(FileBrowserTest, DeleteAsksForEachSelectedFile) {
    ScriptedPrompts p;
    p.answers = {Prompts::Yes, Prompts::No, Prompts::Yes};
    pick({"a.HTM", "b.shtml", "c.phtml"}, "a.HTM");
    mnuFileDelete_Click();
    ASSERT_EQ(p.shown.size(), 3);
    EXPECT_EQ(p.shown[0], "Are you sure you want to delete " + dir.filePath("a.HTM"));
    EXPECT_EQ(p.titles[0], "Delete File");
    EXPECT_FALSE(QFile::exists(dir.filePath("a.HTM")));
    EXPECT_TRUE(QFile::exists(dir.filePath("b.shtml")));
    EXPECT_FALSE(QFile::exists(dir.filePath("c.phtml")));
    EXPECT_FALSE(shown().contains("a.HTM"));
    // A current entry with nothing selected asks nothing.
    pick({}, "page.html");
    mnuFileDelete_Click();
    EXPECT_EQ(p.shown.size(), 3);
}

TEST_F(FileBrowserTest, NewFolderDialogMakesTheFolderAndMovesTheBrowserIntoIt) {
    ScriptedPrompts p;
    {
        frmNewFolder d;
        EXPECT_EQ(d.windowTitle(), "Create Folder");
        EXPECT_EQ(d.Dir1->path(), dir.path());
        d.txtNewFolderName->setText("   ");
        d.cmdOK->click();
        EXPECT_EQ(p.shown, QStringList({"Please enter the name of the folder you wish to create."}));
        EXPECT_EQ(d.result(), 0);
        d.txtNewFolderName->setText(" images ");
        d.cmdOK->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(browser->Dir1->path(), dir.filePath("images"));
    {
        // After navigating the dialog, the folder is made there.
        frmNewFolder d;
        d.Dir1->setPath(dir.filePath("sub"));
        d.txtNewFolderName->setText("deep");
        d.cmdOK->click();
    }
    EXPECT_EQ(browser->Dir1->path(), dir.filePath("sub/deep"));
    {
        // An existing folder is entered; a name taken by a file leaves the browser where it is.
        frmNewFolder d;
        d.Dir1->setPath(dir.path());
        d.txtNewFolderName->setText("sub");
        d.cmdOK->click();
    }
    EXPECT_EQ(browser->Dir1->path(), dir.filePath("sub"));
    {
        frmNewFolder d;
        d.Dir1->setPath(dir.path());
        d.txtNewFolderName->setText("page.html");
        d.cmdOK->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(browser->Dir1->path(), dir.filePath("sub"));
}

TEST_F(FileBrowserTest, ImageViewerShowsThePictureWithItsSize) {
    QImage(20, 10, QImage::Format_RGB32).save(dir.filePath("small.png"), "PNG");
    frmPicViewer *v = showPicViewer();
    EXPECT_EQ(v->windowTitle(), "Image Viewer");
    ASSERT_TRUE(v->loadPicture(dir.filePath("small.png")));
    EXPECT_EQ(v->statusText(), "Width:  20 pixels         Height: 10 pixels");
    EXPECT_EQ(v->picImage->toolTip(), "Width=20 pixels    Height=10 pixels");
    EXPECT_EQ(v->picImage->size(), QSize(20, 10));
    EXPECT_EQ(v->picImage->x(), v->width() / 2 - 10);
    EXPECT_FALSE(v->loadPicture(dir.filePath("shot.bmp")));  // unreadable: the last picture stays
    EXPECT_EQ(v->picImage->size(), QSize(20, 10));
    v->resize(2, 2);  // larger than the window: the picture starts at the corner
    EXPECT_EQ(v->picImage->pos(), QPoint(0, 0));
    v->resize(300, 200);
    v->close();
    EXPECT_EQ(SettingsStore::get(Section::Window, Key::PicViewerWindowXSize), QString::number(pixelsToTwipsX(300)));
    EXPECT_FALSE(openPicViewer());
    frmPicViewer *again = showPicViewer();
    EXPECT_EQ(again->size(), QSize(300, 200));
}

TEST_F(FileBrowserTest, AStoredViewerSizeBeyond32BitsIsNotUsed) {
    SettingsStore::save(Section::Window, Key::PicViewerWindowXSize, "99999999999");
    SettingsStore::save(Section::Window, Key::PicViewerWindowYSize, "-99999999999");
    frmPicViewer *v = showPicViewer();
    EXPECT_EQ(v->size(), QSize(twipsToPixelsX(2500), twipsToPixelsY(2500)));
    v->close();
}

TEST_F(FileBrowserTest, TheFirstImageClickExplainsTheViewerAndLaterClicksNeedItOpen) {
    ScriptedPrompts p;
    pick({"pic.jpg"}, "pic.jpg");
    browser->File1_Click();
    ASSERT_EQ(p.shown.size(), 1);
    EXPECT_TRUE(p.shown[0].startsWith("Pelorin lets you preview your images with the Image viewer.\r\n\r\n"));
    EXPECT_EQ(SettingsStore::get(Section::Miscellaneous, Key::PicViewerFirstTime), "0");
    ASSERT_TRUE(openPicViewer());
    EXPECT_EQ(openPicViewer()->picImage->size(), QSize(16, 8));
    openPicViewer()->close();
    browser->File1_Click();
    EXPECT_FALSE(openPicViewer());
    EXPECT_EQ(p.shown.size(), 1);
}

// Until the first image click has explained the viewer, pressing on a GIF or JPEG entry starts no
// drag out of the file list; other files drag as ever, and images do once the hint was shown.
TEST_F(FileBrowserTest, NoImageDragBeforeTheViewerHintWasShown) {
    browser->resize(300, 600);
    browser->show();
    auto dragFrom = [&](const QString &name) {
        const auto found = browser->File1->findItems(name, Qt::MatchExactly);
        EXPECT_FALSE(found.isEmpty()) << name.toStdString();
        if (found.isEmpty())
            return false;
        QWidget *view = browser->File1->viewport();
        const QPoint at = browser->File1->visualItemRect(found.first()).center();
        // Each drag leaves a QDrag behind it, at least until the event loop deletes it.
        const auto drags = [&] { return browser->File1->findChildren<QDrag *>().size(); };
        const qsizetype before = drags();
        bool started = false;
        // On a platform whose drag runs its own event loop until it ends: note it and end it.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (drags() > before) {
                started = true;
                QDrag::cancel();
            }
        });
        watch.start(5);
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at);
        for (int step = 1; step <= 4; ++step) {
            QTest::mouseMove(view, at + QPoint(step * 10, step * 10));
            started = started || drags() > before;
        }
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at + QPoint(40, 40));
        QApplication::processEvents();
        return started;
    };
    EXPECT_TRUE(dragFrom("page.html"));
    EXPECT_FALSE(dragFrom("pic.jpg"));
    EXPECT_FALSE(dragFrom("pic2.gif"));
    store(Section::Miscellaneous, Key::PicViewerFirstTime, "0");
    EXPECT_TRUE(dragFrom("pic.jpg"));
}

TEST_F(FileBrowserTest, CheckLinksTakesOnlyPagesEndingExactlyInHtmOrHtml) {
    ScriptedPrompts p;
    QStringList checked;
    dialogMenuHooks().linkCheck = [&](const QString &page, const QString &folder) { checked << page << folder; };
    pageFile("CAPS.HTML");
    store(Section::Miscellaneous, Key::FileList, "all");
    browser->Dir1->setPath(dir.filePath("sub"));
    browser->Dir1->setPath(dir.path());
    pick({}, "CAPS.HTML");
    mnuVerify_Click();
    pick({}, "page.html");
    mnuVerify_Click();
    dialogMenuHooks().linkCheck = nullptr;
    EXPECT_EQ(p.shown, QStringList({"Pelorin can't verify this type of file."}));
    EXPECT_EQ(checked, QStringList({dir.filePath("page.html"), dir.path() + "/"}));
}

TEST_F(FileBrowserTest, AVolumeMountedAtALongPathLeavesThePanelAsNarrowAsTheUserDropsIt) {
    // A start with a volume deep in the tree, as a container's layers or a disk's label put it.
    const QString root = "/var/lib/docker/overlay2/" + QString(64, 'a') + "/merged";
    delete frame;
    frame = new MDIForm1;
    installFileBrowser(frame);
    browser = fileBrowser();
    browser->Drive1->addItem(root, root);
    frame->Form_Load();
    frame->ResizeFileList(500);  // the splitter dropped 500 twips inside the panel docked right
    QApplication::processEvents();  // the main window applies dock sizes on its next layout pass
    EXPECT_NEAR(frame->Picture3->width(), twipsToPixelsX(3000 - 500), 2);
    // The drop-down still shows the whole path.
    browser->Drive1->showPopup();
    EXPECT_GE(browser->Drive1->view()->width(), browser->Drive1->fontMetrics().horizontalAdvance(root));
    browser->Drive1->hidePopup();
}

TEST_F(FileBrowserTest, ADriveThatCannotBeEnteredIsReportedAndTheFolderStays) {
    ScriptedPrompts p;
    // A "drive" whose root is a regular file cannot be entered, for root too.
    EXPECT_FALSE(enterDrive(browser->Dir1, dir.filePath("page.html")));
    EXPECT_EQ(p.shown, QStringList({"Drive not ready."}));
    EXPECT_EQ(browser->Dir1->path(), dir.path());
    EXPECT_TRUE(enterDrive(browser->Dir1, "/"));
    EXPECT_EQ(browser->Dir1->path(), "/");
}
}
