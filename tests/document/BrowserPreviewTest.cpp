/*
 * Tests PreviewInBrowser, which shows the active page in a browser named by a settings key such as
 * "Browser" or "Browser2". SetUp starts each test with cleared settings, an empty document table
 * and a page file on disk, and openPage then makes an editor window whose caption, text and
 * changed flag the test chooses. Scripted prompts and dialogs give their queued answers in order,
 * and the recording launcher notes what was handed to the desktop (opened) or run as a program
 * with arguments (started). The scratch file plrntemp.htm beside the page shows whether a changed
 * page was written out for the browser.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "document/BrowserPreview.h"
#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "platform/RichTextBox.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/MainWindowHooks.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"

namespace {
struct BrowserPreview : ::testing::Test {
    // Settings and the document table are cleared first, so no browser path or open window carries
    // over from an earlier test.
    void SetUp() override {
        SettingsStore::clearAll();
        resetDocumentTableForTest();
        installDocumentWindowProvider();
        // The blank in the file name lets tests check that the path reaches the browser as one
        // argument.
        page = dir.path() + "/my page.html";
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html></html>\r\n");
    }
    // Resetting again here keeps windows opened by this test out of the next one.
    void TearDown() override { resetDocumentTableForTest(); }

    Form2 *openPage(const QString &caption, const QString &text, bool modified) {
        NewUntitledDocument();
        Form2 *w = activeForm2();
        w->setCaption(caption);
        w->RichTextBox1->setText(text);
        // The changed flag is stored as -1 for changed and 0 for unchanged.
        documentStateOf(w)->Modified = modified ? -1 : 0;
        return w;
    }
    // Gives an empty array when the scratch file does not exist, so isEmpty() means no scratch
    // copy was written.
    QByteArray scratch() {
        QFile f(dir.path() + "/plrntemp.htm");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The temporary folder and everything the tests write in it are removed when the fixture is
    // destroyed.
    QTemporaryDir dir;
    QString page;
    RecordingLauncher launched;
    ScriptedPrompts boxes;
    ScriptedDialogs dialogs;
};
}

TEST_F(BrowserPreview, WithoutADocumentItSaysSo) {
    PreviewInBrowser("Browser");
    EXPECT_EQ(boxes.shown, QStringList{"Open a document in order to link to browser."});
    EXPECT_TRUE(launched.opened.isEmpty());
}

// An unchanged page needs no copy, so its own file goes to the desktop's handler.
TEST_F(BrowserPreview, AnUnchangedPageIsShownFromItsOwnFile) {
    openPage(page, "<html></html>", false);
    PreviewInBrowser("Browser");
    EXPECT_EQ(launched.opened, QStringList{page});
    EXPECT_TRUE(scratch().isEmpty());
}

// The changed text is written to the scratch copy with "\r\n" added, and the Browser2 program is
// started on that copy.
TEST_F(BrowserPreview, AChangedPageIsShownFromTheScratchCopy) {
    openPage(page, "<p>new</p>", true);
    SettingsStore::save(Section::Apps, Key::Browser2, "/usr/bin/otherbrowser");
    PreviewInBrowser("Browser2");
    ASSERT_EQ(launched.started.size(), 1);
    EXPECT_EQ(launched.started[0].program, "/usr/bin/otherbrowser");
    EXPECT_EQ(launched.started[0].arguments, QStringList{dir.path() + "/plrntemp.htm"});
    EXPECT_EQ(scratch(), "<p>new</p>\r\n");
}

// With Override set to "1", the Browser setting is run as a program instead of opening the page
// through the desktop.
TEST_F(BrowserPreview, AnOverriddenBrowserOneIsTheConfiguredProgram) {
    openPage(page, "x", false);
    SettingsStore::save(Section::Apps, Key::Browser, "/opt/b1");
    SettingsStore::save(Section::Apps, Key::Override, "1");
    PreviewInBrowser("Browser");
    ASSERT_EQ(launched.started.size(), 1);
    EXPECT_EQ(launched.started[0].program, "/opt/b1");
    EXPECT_EQ(launched.started[0].arguments, QStringList{page});  // one argument, blanks and all
    EXPECT_TRUE(launched.opened.isEmpty());
}

// An empty Browser2 setting is filled from the desktop's registered browser and saved for later
// previews.
TEST_F(BrowserPreview, AnUnsetBrowserComesFromTheDesktopAndIsKept) {
    openPage(page, "x", false);
    launched.registeredBrowser = "/usr/bin/firefox";
    PreviewInBrowser("Browser2");
    EXPECT_EQ(SettingsStore::get(Section::Apps, Key::Browser2), "/usr/bin/firefox");
    ASSERT_EQ(launched.started.size(), 1);
    EXPECT_EQ(launched.started[0].program, "/usr/bin/firefox");
}

// With neither a setting nor a registered browser, a prompt comes first, then the file picker, and
// the picked path is saved.
TEST_F(BrowserPreview, WithNoBrowserRegisteredTheUserPicksOne) {
    openPage(page, "x", false);
    dialogs.openAnswers << QStringList{"/opt/picked"};
    PreviewInBrowser("Browser2");
    // There is no registry here: the text names the settings instead.
    EXPECT_EQ(boxes.shown, QStringList{"Browser statement not found in the settings.\r\n"
                                       "Select the file/path of the browser you wish to use."});
    EXPECT_EQ(SettingsStore::get(Section::Apps, Key::Browser2), "/opt/picked");
    ASSERT_EQ(launched.started.size(), 1);
}

// A browser that does not start is reported, whether just picked or stored before.
const QString kBrowserDidNotStart = QStringLiteral(
    "Could not locate browser using the specified path/filename found in the settings.  Check your Preference settings.  Would you like to view your settings now?");

// Index 1 is checked because index 0 holds the not-found prompt shown before the picker; the
// second preview uses the stored path, so both attempts are started and both are reported.
TEST_F(BrowserPreview, ABrowserThatDoesNotStartIsReported) {
    openPage(page, "x", false);
    launched.unstartable << "/opt/picked";
    dialogs.openAnswers << QStringList{"/opt/picked"};
    PreviewInBrowser("Browser2");
    EXPECT_EQ(boxes.shown.value(1), kBrowserDidNotStart);
    boxes.shown.clear();
    PreviewInBrowser("Browser2");
    EXPECT_EQ(boxes.shown, QStringList{kBrowserDidNotStart});
    EXPECT_EQ(launched.started.size(), 2);
}

// No picker answer is queued, which acts as cancelling; the Browser2 key still exists afterwards.
TEST_F(BrowserPreview, CancellingThePickerStartsNothing) {
    openPage(page, "x", false);
    PreviewInBrowser("Browser2");
    EXPECT_TRUE(launched.started.isEmpty());
    EXPECT_TRUE(SettingsStore::contains(Section::Apps, Key::Browser2));
}

// No save answer is queued, so the save is cancelled and nothing opens.
TEST_F(BrowserPreview, AnUntitledPageIsSavedFirstAndCancelStopsThePreview) {
    openPage("Untitled:1", "x", true);
    PreviewInBrowser("Browser");
    EXPECT_EQ(boxes.shown.value(0), "Save the document in order to view it using a browser.");
    EXPECT_TRUE(launched.opened.isEmpty());
}

// After the save the page is unchanged under its new caption, so the saved file itself is shown.
TEST_F(BrowserPreview, AnUntitledPageIsSavedWhereTheUserSaysAndThatFileIsShown) {
    Form2 *w = openPage("Untitled:1", "<p>new page</p>", true);
    const QString saved = dir.path() + "/saved page.html";
    dialogs.saveAnswers << saved;
    SettingsStore::save(Section::Apps, Key::Browser2, "/usr/bin/otherbrowser");
    PreviewInBrowser("Browser2");
    EXPECT_EQ(boxes.shown.value(0), "Save the document in order to view it using a browser.");
    EXPECT_EQ(w->Caption(), saved);
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "<p>new page</p>\r\n");
    ASSERT_EQ(launched.started.size(), 1);
    EXPECT_EQ(launched.started[0].arguments, QStringList{saved});  // the page itself, no scratch copy
    EXPECT_TRUE(scratch().isEmpty());
}

// The chosen folder is a regular file, so the save fails and the caption stays "Untitled:1".
TEST_F(BrowserPreview, AnUntitledPageThatCannotBeSavedIsNotShown) {
    // An older file at the chosen path would show something other than this page.
    const QString blocker = dir.path() + "/notafolder";
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    Form2 *w = openPage("Untitled:1", "<p>new page</p>", true);
    dialogs.saveAnswers << blocker + "/page.html";
    PreviewInBrowser("Browser");
    EXPECT_EQ(w->Caption(), "Untitled:1");
    EXPECT_TRUE(launched.opened.isEmpty());
    EXPECT_TRUE(launched.started.isEmpty());
    EXPECT_GE(boxes.shown.size(), 2);  // the request to save, then the save's own error
}

// Exactly one prompt reports the failed write, and no browser is launched.
TEST_F(BrowserPreview, AScratchCopyThatCannotBeWrittenIsReportedNotShown) {
    // The page's folder is a regular file, so nothing can be written beside the page.
    const QString blocker = dir.path() + "/notafolder";
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    openPage(blocker + "/page.html", "changed", true);
    PreviewInBrowser("Browser");
    EXPECT_TRUE(launched.opened.isEmpty());
    EXPECT_EQ(boxes.shown.size(), 1);
}

// The answers No and then Yes mean only the second preview opens the preferences, so the hook
// counts 1.
TEST_F(BrowserPreview, ABrowserThatWillNotStartOffersTheSettings) {
    openPage(page, "<html></html>", false);
    SettingsStore::save(Section::Apps, Key::Browser2, "/no/such/browser");
    launched.startFails = true;
    int preferences = 0;
    mainWindowHooks().showPreferences = [&] { ++preferences; };
    boxes.answers << Prompts::No << Prompts::Yes;
    PreviewInBrowser("Browser2");
    PreviewInBrowser("Browser2");
    // The hook is cleared because it holds a reference to a local that ends with this test.
    mainWindowHooks().showPreferences = nullptr;
    EXPECT_EQ(preferences, 1);
    EXPECT_EQ(boxes.titles, (QStringList{"Incorrect Browser path/filename", "Incorrect Browser path/filename"}));
    EXPECT_EQ(boxes.shown.first(), "Could not locate browser using the specified path/filename found in the settings.  "
                                   "Check your Preference settings.  Would you like to view your settings now?");
}
