/*
 * Tests what closing the main window does: asking about each modified page, saving or discarding
 * it, and writing the window layout and the shortcut bar group to the settings store. A second
 * fixture checks the auto-save timer's backups. Tests build the frame with quietStart and start,
 * then answer the save questions and file dialogs in order through ScriptedPrompts and
 * ScriptedDialogs, and check the result of close() and the store. Positions and sizes are stored
 * in twips, so expected values go through a twips-to-pixels-to-twips round trip. AutoSave calls
 * TimerAutoSave_Timer once per simulated minute; TimerAutoSaveTag holds the number of minutes
 * counted since the last backup.
 */
#include <QComboBox>
#include <QDockWidget>
#include <QTabWidget>

#include "document/DocumentFiles.h"
#include "support/FrameTestFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"

namespace {
// A modified untitled page.
Form2 *modifiedPage(const QString &text) {
    // Text put in with setSelText marks the new untitled page as changed, so closing asks about
    // it.
    NewUntitledDocument();
    Form2 *w = activeForm2();
    w->RichTextBox1->setSelText(text);
    return w;
}
}

using Shutdown = FrameTest;

TEST_F(Shutdown, CancelOnOneQuestionKeepsTheProgramRunning) {
    quietStart();
    start();
    Form2 *first = modifiedPage("one");
    Form2 *second = modifiedPage("two");
    Form2 *third = modifiedPage("three");
    ScriptedPrompts prompts;
    // The first page gets No and the second gets Cancel, which stops the close; the third is never
    // asked about.
    prompts.answers = {Prompts::No, Prompts::Cancel};
    EXPECT_FALSE(frame->close());
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(s(prompts.shown[0]), "The text in [Untitled:1] has changed.\r\nDo you want to save the changes?");
    EXPECT_EQ(s(prompts.titles[0]), "Pelorin 2005");
    // The window closed before the cancelled one stays closed; the rest stay open.
    const QList<Form2 *> open = openDocumentWindows();
    // The page answered No is discarded; the page where Cancel fell and the one after it stay
    // open.
    EXPECT_EQ(open, (QList<Form2 *>{second, third}));
    (void)first;
    EXPECT_TRUE(frame->isVisible());
    // A cancelled close writes neither the layout nor the group.
    EXPECT_FALSE(SettingsStore::contains(Section::Window, Key::LeftXCoord));
    EXPECT_FALSE(SettingsStore::contains(Section::Miscellaneous, Key::DefaultShortcutBarGroup));
}

TEST_F(Shutdown, YesSavesAnUntitledPageThroughSaveAs) {
    quietStart();
    start();
    modifiedPage("kept text");
    ScriptedPrompts prompts;
    ScriptedDialogs dialogs;
    prompts.answers = {Prompts::Yes};
    // The Save As dialog for the untitled page gets this path.
    dialogs.saveAnswers << dir.filePath("kept.html");
    EXPECT_TRUE(frame->close());
    QFile saved(dir.filePath("kept.html"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The saved text ends with CRLF.
    EXPECT_EQ(saved.readAll().toStdString(), "kept text\r\n");
    EXPECT_TRUE(SettingsStore::contains(Section::Window, Key::WindowXSize));
}

TEST_F(Shutdown, NoDiscardsEveryPageAndTheLayoutIsSaved) {
    quietStart();
    start();
    modifiedPage("one");
    modifiedPage("two");
    frame->showNormal();
    frame->move(twipsToPixelsX(1440), twipsToPixelsY(720));
    frame->resize(twipsToPixelsX(9000), twipsToPixelsY(6000));
    // Tab index 2 is stored as "3", and quick list index 2 as "XML".
    frame->TabStrip1->setCurrentIndex(2);
    frame->cboQuickList->setCurrentIndex(2);
    // The folder is stored with its surrounding spaces trimmed.
    mainWindowHooks().fileListFolder = [] { return QStringLiteral(" /srv/site "); };
    ScriptedPrompts prompts;
    prompts.answers = {Prompts::No, Prompts::No};
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(AnyDocumentsOpen());
    const struct { const QString &section; const QString &key; QString expected; } saved[] = {
        {Section::Window, Key::LeftXCoord, QString::number(pixelsToTwipsX(twipsToPixelsX(1440)))},
        {Section::Window, Key::LeftYCoord, QString::number(pixelsToTwipsY(twipsToPixelsY(720)))},
        {Section::Window, Key::WindowXSize, QString::number(pixelsToTwipsX(twipsToPixelsX(9000)))},
        {Section::Window, Key::WindowYSize, QString::number(pixelsToTwipsY(twipsToPixelsY(6000)))},
        {Section::Window, Key::FileListWidth, QString::number(pixelsToTwipsX(frame->Picture3->width()))},
        {Section::Window, Key::SideBarTab, "3"},
        {Section::Window, Key::QuickListType, "XML"},
        {Section::Directory, Key::FileListFolder, "/srv/site"},
        {Section::Miscellaneous, Key::DefaultShortcutBarGroup, "1"},
    };
    for (const auto &v : saved)
        EXPECT_EQ(s(SettingsStore::get(v.section, v.key)), s(v.expected)) << s(v.key);
}

TEST_F(Shutdown, SavedGeometryComesBackAtTheNextStart) {
    quietStart();
    start();
    frame->move(twipsToPixelsX(720), twipsToPixelsY(360));
    frame->resize(twipsToPixelsX(8000), twipsToPixelsY(5500));
    ASSERT_TRUE(frame->close());
    delete frame;
    frame = nullptr;
    start();
    // The next start places the frame at the stored twips again.
    EXPECT_EQ(frame->pos(), QPoint(twipsToPixelsX(720), twipsToPixelsY(360)));
    EXPECT_EQ(frame->size(), QSize(twipsToPixelsX(8000), twipsToPixelsY(5500)));
}

TEST_F(Shutdown, NegativePositionIsSavedAsZero) {
    quietStart();
    start();
    // A negative position is stored as 0 on both axes.
    frame->move(-8, -8);
    ASSERT_TRUE(frame->close());
    EXPECT_EQ(s(SettingsStore::get(Section::Window, Key::LeftXCoord)), "0");
    EXPECT_EQ(s(SettingsStore::get(Section::Window, Key::LeftYCoord)), "0");
}

TEST_F(Shutdown, WindowsStillOpenGoWithTheMainWindow) {
    quietStart();
    start();
    modifiedPage("text");
    // A separate top-level window stays up through a cancelled close and is hidden once the close
    // goes through.
    QWidget tool(nullptr, Qt::Window);  // a tool or help window that stands alone
    tool.show();
    ScriptedPrompts prompts;
    prompts.answers = {Prompts::Cancel};
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(tool.isVisible());  // the program goes on running, and so does the tool window
    prompts.answers = {Prompts::No};
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(tool.isVisible());
}

TEST_F(Shutdown, AHiddenPanelKeepsItsWidthForTheNextStart) {
    for (const char *width : {"4000", "2000"}) {
        // SetUp and TearDown are run by hand so each width starts from a fresh store and frame.
        SetUp();
        quietStart();
        store(Section::Miscellaneous, Key::ShowFileList, "no");
        store(Section::Window, Key::FileListWidth, width);
        start();
        ASSERT_FALSE(frame->Picture3->isVisible());
        ASSERT_TRUE(frame->close());
        const int twips = QString(width).toInt();
        // The hidden panel's stored width is written back after the round trip, so 4000 and 2000
        // both survive the close.
        EXPECT_EQ(s(SettingsStore::get(Section::Window, Key::FileListWidth)),
                  s(QString::number(pixelsToTwipsX(twipsToPixelsX(twips)))))
            << width;
        TearDown();
    }
}

TEST_F(Shutdown, MinimisedWindowSavesOnlyTheShortcutBarGroup) {
    quietStart();
    store(Section::Miscellaneous, Key::DefaultShortcutBarGroup, "3");
    start();
    // The hook reports group 5, which replaces the stored 3.
    mainWindowHooks().shortcutBarGroup = [] { return 5; };
    frame->showMinimized();
    ASSERT_TRUE(frame->isMinimized());
    ASSERT_TRUE(frame->close());
    // While minimised, none of these window keys is written.
    for (const QString &key : {Key::LeftXCoord, Key::WindowXSize, Key::FileListWidth, Key::SideBarTab, Key::QuickListType})
        EXPECT_FALSE(SettingsStore::contains(Section::Window, key)) << s(key);
    EXPECT_EQ(s(SettingsStore::get(Section::Miscellaneous, Key::DefaultShortcutBarGroup)), "5");
}

// ---- Auto-save ----

class AutoSave : public FrameTest {
protected:
    // A page opened from a file and then changed, so a backup has somewhere to go.
    void SetUp() override {
        FrameTest::SetUp();
        quietStart();
        start();
        page = pageFile("page.html");
        ASSERT_TRUE(OpenDocumentFile(page));
        activeForm2()->RichTextBox1->setSelText("changed ");
        backup = dir.filePath("Backup of page.html");
    }
    // Ticks once; true when that tick wrote a backup.
    bool tick() {
        // The old backup is removed first, so its presence shows this tick wrote it.
        QFile::remove(backup);
        frame->TimerAutoSave_Timer();
        return QFile::exists(backup);
    }
    QString page, backup;
};

TEST_F(AutoSave, BacksUpEveryIntervalOfMinutes) {
    // For each case: minutes per backup, minutes ticked, and the minutes at which a backup is
    // expected; 0 minutes makes none.
    const struct { qint16 minutes; int ticks; QList<int> backupsAt; } cases[] = {
        {5, 16, {5, 10, 15}},
        {1, 3, {1, 2, 3}},
        {0, 12, {}},
    };
    for (const auto &c : cases) {
        settings().AutoSaveMinutes = c.minutes;
        QList<int> at;
        for (int minute = 1; minute <= c.ticks; ++minute)
            if (tick())
                at << minute;
        EXPECT_EQ(at, c.backupsAt) << c.minutes;
        if (c.minutes == 0)
            EXPECT_EQ(s(frame->TimerAutoSaveTag()), "12");
        // Ticks on until the count returns to 0, so the next case starts a fresh count; after 16
        // five-minute ticks the count is 1, so four more ticks are needed.
        while (frame->TimerAutoSaveTag() != "0" && c.minutes > 0)
            tick();
    }
}

TEST_F(AutoSave, ASmallerIntervalDoesNotStopTheBackups) {
    settings().AutoSaveMinutes = 10;
    for (int minute = 1; minute <= 7; ++minute)
        EXPECT_FALSE(tick());
    settings().AutoSaveMinutes = 5;
    // The count (8) is already past the new interval: the next minute backs up and restarts it.
    EXPECT_TRUE(tick());
    // The backup restarts the count at 0, so the next backups fall at minutes 5 and 10.
    EXPECT_EQ(s(frame->TimerAutoSaveTag()), "0");
    QList<int> at;
    for (int minute = 1; minute <= 10; ++minute)
        if (tick())
            at << minute;
    EXPECT_EQ(at, (QList<int>{5, 10}));
}

TEST_F(AutoSave, PagesStayMarkedModified) {
    settings().AutoSaveMinutes = 1;
    EXPECT_TRUE(tick());
    // A backup leaves the page's modified flag at -1.
    EXPECT_EQ(documentStateOf(activeForm2())->Modified, -1);
}
