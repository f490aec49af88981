#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <functional>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "document/DocumentFiles.h"
#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "document/RecentListsMenus.h"
#include "mainwindow/MDIForm1.h"
#include "platform/FileText.h"
#include "platform/FileWriteCalls.h"
#include "platform/RichTextBox.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/RecentLists.h"
#include "services/Settings.h"
#include "support/MenuWalkFixture.h"
#include "support/NonRegularFiles.h"
#include "support/PageDrops.h"
#include "support/StartAgainFixture.h"
#include "support/UserKeys.h"

// Paths that are there but are no regular file: a named pipe no program writes to, a socket, a
// device and a folder. Every way a user opens a page refuses them at once, naming the path; nothing
// waits on the pipe, and the page open beside keeps its unsaved edit.
namespace {

class NonRegularPaths : public MenuWalkTest {
protected:
    void SetUp() override {
        MenuWalkTest::SetUp();
        SettingsStore::save(Section::Miscellaneous, Key::SaveWarning, QStringLiteral("off"));
        ASSERT_TRUE(waitUntilActive(frame));
        ASSERT_TRUE(pipe.ok());
        ASSERT_TRUE(socket.ok);
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.htm")));
        ASSERT_TRUE(QFile::link(pipePath, linkToPipe));
        // The page beside, with an edit typed into it and not saved.
        other = dir.filePath(QStringLiteral("other.htm"));
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html><body>other</body></html>\n");
        file.close();
        ASSERT_TRUE(OpenDocumentFile(other));
        otherPage = activeForm2();
        otherPage->RichTextBox1->setFocus();
        ASSERT_TRUE(typeText(QStringLiteral("kept ")));
    }
    void TearDown() override {
        closePages();
        MenuWalkTest::TearDown();
    }
    // The ways a user opens a page, each given the path the user picks or chose before.
    struct Way {
        const char *name;
        std::function<void(const QString &)> open;
    };
    std::vector<Way> openWays() {
        return {
            {"File > Open",
             [this](const QString &path) {
                 dialogs.openAnswers << QStringList{path};
                 itemOf(QStringLiteral("FileOpen"))->trigger();
             }},
            {"Open UNIX file",
             [this](const QString &path) {
                 dialogs.openAnswers << QStringList{path};
                 itemOf(QStringLiteral("mnuOpenUNIX"))->trigger();
             }},
            {"Insert File",
             [this](const QString &path) {
                 dialogs.openAnswers << QStringList{path};
                 itemOf(QStringLiteral("FileInsert"))->trigger();
             }},
            {"Recent Files",
             [this](const QString &path) {
                 // Left in the list of four by an earlier session, when it was still a page.
                 settings().RecentFileCount = 4;
                 PushRecentFile(path);
                 LoadRecentFileMenus();
                 QAction *entry = nullptr;
                 for (int n = 1; n <= kRecentFileItems && !entry; ++n)
                     if (QAction *a = windowMenuItem(activeForm2(), QStringLiteral("mnuRecentFile"), n);
                         a && a->isVisible() && recentItemPath(a) == path)
                         entry = a;
                 ASSERT_NE(entry, nullptr) << "not in the File menu's recent files";
                 entry->trigger();
             }},
        };
    }
    // The paths that are no page, each with what it is.
    QList<QPair<const char *, QString>> noPages() const {
        return {{"a named pipe", pipePath},
                {"a link to a named pipe", linkToPipe},
                {"a socket", socketPath},
                {"a device", QStringLiteral("/dev/zero")},
                {"a folder", dir.filePath(QStringLiteral("folder.htm"))}};
    }
    // The action `name` as the user reaches it: the active page's own item, else the main window's.
    QAction *itemOf(const QString &name) const {
        QAction *action = activeForm2() ? item(activeForm2(), name) : nullptr;
        return action ? action : frame->findChild<QAction *>(name);
    }
    // What each way left: only the page beside, with its edit, unsaved; the one message; the pipe
    // never opened.
    void expectRefused(const QString &path, const QString &message) {
        EXPECT_EQ(messages.shown, QStringList{message});
        const QList<Form2 *> pages = openDocumentWindows();
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(pages.first(), otherPage.data());
        EXPECT_EQ(otherPage->Caption(), other);
        EXPECT_TRUE(otherPage->RichTextBox1->Text().startsWith(QLatin1String("kept <html>")));
        const DocumentState *state = documentStateOf(otherPage);
        EXPECT_TRUE(state && state->Modified == -1);
        EXPECT_EQ(pipe.opened(), 0) << "the pipe was opened to be read";
        struct stat st {};
        EXPECT_TRUE(::lstat(QFile::encodeName(pipePath).constData(), &st) == 0 && S_ISFIFO(st.st_mode))
            << "the pipe was replaced: " << path.toStdString();
    }

    QString pipePath = dir.filePath(QStringLiteral("pipe.htm"));
    QString linkToPipe = dir.filePath(QStringLiteral("link.htm"));
    QString socketPath = dir.filePath(QStringLiteral("socket.htm"));
    PipeTrap pipe{pipePath};
    BoundSocket socket{socketPath};
    QString other;
    QPointer<Form2> otherPage;
};

// File > Open, the Open UNIX file item, Insert File and a Recent Files entry of the File menu: each
// refuses the path with the same message.
TEST_F(NonRegularPaths, EveryWayOfOpeningRefusesThemAtOnce) {
    for (const auto &way : openWays()) {
        for (const auto &[what, path] : noPages()) {
            SCOPED_TRACE(std::string(way.name) + ", " + what);
            messages.shown.clear();
            way.open(path);
            QCoreApplication::processEvents();
            expectRefused(path, path + QStringLiteral(" is not a regular file.  It cannot be opened as a page."));
        }
    }
}

// A regular file whose reading would never end (it says it is empty but reads on, as files of
// /proc do), one larger than the most Pelorin reads, and a link that leads round in a loop: each
// way of opening refuses it, saying why, without reading on.
TEST_F(NonRegularPaths, EveryWayOfOpeningRefusesFilesThatCannotBeReadToTheirEnd) {
    const QString large = dir.filePath(QStringLiteral("large.htm"));
    ASSERT_TRUE(makeSparseFile(large, kLargestFileRead + 1));
    const QString loop = dir.filePath(QStringLiteral("loop.htm"));
    ASSERT_TRUE(makeLinkLoop(loop));
    const struct {
        QString path;
        const char *cause;
    } files[] = {
        {endlessFile(), "holds more than its size says"},
        {sizelessFile(), "holds more than its size says"},
        {large, "is larger than 256 MB"},
        {loop, "is a symbolic link that leads round in a loop"},
    };
    for (const auto &way : openWays()) {
        for (const auto &file : files) {
            SCOPED_TRACE(std::string(way.name) + ", " + file.path.toStdString());
            messages.shown.clear();
            way.open(file.path);
            QCoreApplication::processEvents();
            expectRefused(file.path, file.path + QLatin1Char(' ') + QLatin1String(file.cause) +
                                         QStringLiteral(".  It cannot be opened as a page."));
        }
    }
}

// What File > Open refused is no file to open again: the Recent Files of the File menu, and the
// list kept for the next session, stay as they were.
TEST_F(NonRegularPaths, WhatFileOpenRefusedIsNotARecentFile) {
    settings().RecentFileCount = 4;
    for (const auto &[what, path] : noPages()) {
        SCOPED_TRACE(what);
        messages.shown.clear();
        dialogs.openAnswers << QStringList{path};
        itemOf(QStringLiteral("FileOpen"))->trigger();
        QCoreApplication::processEvents();
        expectRefused(path, path + QStringLiteral(" is not a regular file.  It cannot be opened as a page."));
        for (int n = 1; n <= kRecentFileItems; ++n) {
            QAction *entry = windowMenuItem(activeForm2(), QStringLiteral("mnuRecentFile"), n);
            EXPECT_FALSE(entry && entry->isVisible() && recentItemPath(entry) == path) << "File menu item " << n;
            EXPECT_NE(recentFileEntry(n), path) << "stored entry " << n;
        }
    }
}

// A file no way of opening reads to its end, refused by File > Open or the Open UNIX file item, is
// no recent file either; one the list holds from an earlier session, refused by its own Recent
// Files entry, leaves the list, so the next start does not meet it.
TEST_F(NonRegularPaths, AFileTooLongToReadIsNoRecentFile) {
    settings().RecentFileCount = 4;
    const QString large = dir.filePath(QStringLiteral("large.htm"));
    ASSERT_TRUE(makeSparseFile(large, kLargestFileRead + 1));
    const QString loop = dir.filePath(QStringLiteral("loop.htm"));
    ASSERT_TRUE(makeLinkLoop(loop));
    const auto listed = [](const QString &path) {
        for (int n = 1; n <= kRecentFileItems; ++n) {
            QAction *entry = windowMenuItem(activeForm2(), QStringLiteral("mnuRecentFile"), n);
            if ((entry && entry->isVisible() && recentItemPath(entry) == path) || recentFileEntry(n) == path)
                return true;
        }
        return false;
    };
    for (const auto &way : openWays()) {
        for (const QString &path : {large, loop, endlessFile()}) {
            SCOPED_TRACE(std::string(way.name) + ", " + path.toStdString());
            if (QLatin1String(way.name) == QLatin1String("Insert File"))
                continue;  // inserts into the page: no file is opened
            way.open(path);
            QCoreApplication::processEvents();
            EXPECT_EQ(messages.shown.size(), 1);
            messages.shown.clear();
            EXPECT_FALSE(listed(path));
        }
    }
}

// A file an earlier session listed second, grown since past what Pelorin reads, chosen from the
// File menu's recent files: it is told once and only its own entry goes. The entries after it move
// up, in the menu and in the list kept for the next session, the one before it keeps its place, and
// the item now in its place opens the file that was listed after it.
TEST_F(NonRegularPaths, ARefusedRecentFileBelowTheFirstLeavesOnlyItsOwnPlace) {
    settings().RecentFileCount = 4;
    const QString large = dir.filePath(QStringLiteral("large.htm"));
    ASSERT_TRUE(makeSparseFile(large, kLargestFileRead + 1));
    const QString first = dir.filePath(QStringLiteral("first.htm"));
    const QString third = dir.filePath(QStringLiteral("third.htm"));
    const QString fourth = dir.filePath(QStringLiteral("fourth.htm"));
    for (const QString &page : {first, third, fourth}) {
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html><body>page</body></html>\n");
    }
    for (const QString &path : {fourth, third, large, first})
        PushRecentFile(path);
    LoadRecentFileMenus();
    const auto inTheMenu = [] {
        QStringList paths;
        for (int n = 1; n <= kRecentFileItems; ++n)
            if (QAction *entry = windowMenuItem(activeForm2(), QStringLiteral("mnuRecentFile"), n); entry && entry->isVisible())
                paths << recentItemPath(entry);
        return paths;
    };
    ASSERT_EQ(inTheMenu(), QStringList({first, large, third, fourth}));

    windowMenuItem(activeForm2(), QStringLiteral("mnuRecentFile"), 2)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.shown, QStringList{large + QStringLiteral(" is larger than 256 MB.  It cannot be opened as a page.")});
    EXPECT_EQ(activeForm2(), otherPage.data());
    EXPECT_EQ(inTheMenu(), QStringList({first, third, fourth}));
    EXPECT_EQ(QStringList({recentFileEntry(1), recentFileEntry(2), recentFileEntry(3), recentFileEntry(4)}),
              QStringList({first, third, fourth, kRecentFileNotUsed}));

    messages.shown.clear();
    windowMenuItem(activeForm2(), QStringLiteral("mnuRecentFile"), 2)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.shown, QStringList());
    ASSERT_NE(activeForm2(), nullptr);
    EXPECT_EQ(activeForm2()->Caption(), third);
}

// File > Save of a page whose file another program has replaced by a named pipe, a socket or a
// folder says what Save As says of such a path, naming it; the page keeps its text and stays
// unsaved, and what stands at the name is left as it is, the pipe never opened.
TEST_F(NonRegularPaths, SaveOfAPageWhoseFileWasReplacedNamesThePath) {
    const struct {
        const char *what;
        std::function<std::shared_ptr<void>(const QString &)> put;
    } replacements[] = {
        {"a named pipe", [](const QString &at) { return std::make_shared<PipeTrap>(at); }},
        {"a socket", [](const QString &at) { return std::make_shared<BoundSocket>(at); }},
        {"a folder",
         [](const QString &at) {
             QDir().mkdir(at);
             return std::shared_ptr<void>(nullptr, [at](void *) { QDir().rmdir(at); });
         }},
    };
    int n = 0;
    for (const auto &r : replacements) {
        SCOPED_TRACE(r.what);
        const QString page = dir.filePath(QStringLiteral("page%1.htm").arg(++n));
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html><body>page</body></html>\n");
        file.close();
        ASSERT_TRUE(OpenDocumentFile(page));
        QPointer<Form2> window = activeForm2();
        window->RichTextBox1->setFocus();
        ASSERT_TRUE(typeText(QStringLiteral("edit ")));
        ASSERT_TRUE(QFile::remove(page));
        const std::shared_ptr<void> standing = r.put(page);
        struct stat before {};
        ASSERT_EQ(::lstat(QFile::encodeName(page).constData(), &before), 0);
        messages.shown.clear();

        itemOf(QStringLiteral("FileSave"))->trigger();
        QCoreApplication::processEvents();

        EXPECT_EQ(messages.shown, QStringList{page + QStringLiteral(" is not a regular file.  A page cannot be saved to it.")});
        ASSERT_TRUE(window);
        EXPECT_EQ(window->Caption(), page);
        EXPECT_EQ(window->RichTextBox1->Text(), QStringLiteral("edit <html><body>page</body></html>"));
        const DocumentState *state = documentStateOf(window);
        EXPECT_TRUE(state && state->Modified == -1);
        struct stat after {};
        EXPECT_TRUE(::lstat(QFile::encodeName(page).constData(), &after) == 0 && after.st_mode == before.st_mode &&
                    after.st_ino == before.st_ino)
            << "what stands at the name was replaced";
        if (auto *pipe = QString(r.what) == QLatin1String("a named pipe") ? static_cast<PipeTrap *>(standing.get()) : nullptr)
            EXPECT_EQ(pipe->opened(), 0) << "the pipe was opened";
    }
}

// A link to a page still opens as the page.
TEST_F(NonRegularPaths, ALinkToAPageStillOpens) {
    const QString link = dir.filePath(QStringLiteral("link-to-other.htm"));
    const QString page = dir.filePath(QStringLiteral("page.htm"));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body>page</body></html>\n");
    file.close();
    ASSERT_TRUE(QFile::link(page, link));
    dialogs.openAnswers << QStringList{link};
    itemOf(QStringLiteral("FileOpen"))->trigger();
    EXPECT_EQ(messages.shown, QStringList());
    ASSERT_TRUE(activeForm2());
    EXPECT_EQ(activeForm2()->Caption(), link);
    EXPECT_EQ(activeForm2()->RichTextBox1->Text(), QStringLiteral("<html><body>page</body></html>"));
}

// Save As onto a named pipe is refused as an open is, and the dialog asks again; the page stays
// unsaved under its own name, and the pipe stays a pipe that nothing waited on.
TEST_F(NonRegularPaths, SaveAsOntoAPipeIsRefused) {
    dialogs.saveAnswers << pipePath;
    itemOf(QStringLiteral("FileSaveAs"))->trigger();
    expectRefused(pipePath, pipePath + QStringLiteral(" is not a regular file.  A page cannot be saved to it."));
    EXPECT_EQ(dialogs.askedTitles, (QStringList{QStringLiteral("Save As"), QStringLiteral("Save As")}));
}

// A pipe named as a picture, dropped on a page, goes in as a reference to it; the picture's size is
// not read from it (that would wait for ever).
TEST_F(NonRegularPaths, APipeDroppedOnAPageIsNotRead) {
    const QString picture = dir.filePath(QStringLiteral("pipe.gif"));
    PipeTrap picturePipe(picture);
    ASSERT_TRUE(picturePipe.ok());
    dropFilesOn(otherPage, {picture});
    QCoreApplication::processEvents();
    EXPECT_EQ(picturePipe.opened(), 0) << "the pipe was opened to be read";
    EXPECT_TRUE(otherPage->RichTextBox1->Text().contains(QLatin1String("src=\"pipe.gif\""), Qt::CaseInsensitive));
}

// The command line at start-up refuses such a path as File > Open does, and the program starts.
class NonRegularPathAtStart : public StartAgainFixture {};

TEST_F(NonRegularPathAtStart, IsRefusedWithTheMessage) {
    const QString pipePath = path("pipe.htm");
    PipeTrap pipe(pipePath);
    ASSERT_TRUE(pipe.ok());
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("folder.htm")));
    for (const QString &given : {pipePath, QStringLiteral("/dev/zero"), path("folder.htm")}) {
        SCOPED_TRACE(given.toStdString());
        prompts.shown.clear();
        delete frame;
        frame = new MDIForm1;
        frame->Form_Load(given);
        EXPECT_EQ(prompts.shown, QStringList{given + QStringLiteral(" is not a regular file.  It cannot be opened as a page.")});
        EXPECT_TRUE(openDocumentWindows().isEmpty());
        EXPECT_EQ(pipe.opened(), 0) << "the pipe was opened to be read";
    }
}

// A refused file the recent files still head, opened at the start as the user asked, is told
// once: the program starts without it, and it has left the list for the next start.
TEST_F(NonRegularPathAtStart, ARecentFileLargerThanPelorinReadsLeavesTheList) {
    const QString large = path("large.htm");
    ASSERT_TRUE(makeSparseFile(large, kLargestFileRead + 1));
    writeBytes(path("page.htm"), "<p>page</p>\r\n");
    SettingsStore::save(Section::Miscellaneous, Key::OpenMRUDoc, QStringLiteral("1"));
    PushRecentFile(path("page.htm"));
    PushRecentFile(large);
    startAgain();
    EXPECT_EQ(prompts.shown, QStringList{large + QStringLiteral(" is larger than 256 MB.  It cannot be opened as a page.")});
    EXPECT_TRUE(openDocumentWindows().isEmpty());
    EXPECT_EQ(recentFileEntry(1), path("page.htm"));
    EXPECT_FALSE(IsInRecentFileMenu(large));

    prompts.shown.clear();
    startAgain();
    EXPECT_EQ(prompts.shown, QStringList());
    ASSERT_EQ(openDocumentWindows().size(), 1);
    EXPECT_EQ(activeCaption(), path("page.htm"));
}

}  // namespace
