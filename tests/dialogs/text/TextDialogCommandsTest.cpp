/*
 * Drives the text commands that open a dialog and insert its result into a CleanTestDocument.
 * whenDialogShows queues a single-shot check that runs inside the dialog's modal loop. The check
 * confirms the dialog's object name, lets the case fill fields and click, and rejects the dialog
 * if it is still open so the test cannot hang. The settings flags and SettingsStore values each
 * case sets choose the path the command takes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <functional>
#include <tuple>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "dialogs/text/TextDialogCommands.h"
#include "platform/SettingKeys.h"
#include "services/SaveWarning.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {

// Runs `fill` on the modal dialog as soon as it shows, from inside its event loop.
void whenDialogShows(const char *name, std::function<void(QDialog &)> fill) {
    // name and fill are captured by value because the lambda runs after whenDialogShows has
    // returned.
    QTimer::singleShot(0, [name, fill] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        EXPECT_EQ(d->objectName(), name);
        fill(*d);
        if (d->isVisible()) {  // never leave the test waiting on a dialog the script did not close
            ADD_FAILURE() << name << " is still open";
            d->reject();
        }
    });
}

TEST(TextDialogCommands, AnchorSeedsFromTheSelectionAndInsertsTheHandOver) {
    CleanTestDocument doc(page("Read Chapter 1 now"));
    doc.select("Chapter 1");
    // Counting the runs shows the dialog opened exactly once during the command.
    int shown = 0;
    whenDialogShows("Anchor1", [&](QDialog &d) {
        ++shown;
        EXPECT_EQ(d.findChild<QLineEdit *>("Source")->text(), "Chapter 1");
        d.findChild<QLineEdit *>("Target")->setText("ch1");
        d.findChild<QPushButton *>("cmdOK")->click();
    });
    showAnchorDialog();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(doc.text(), page("Read <a name=\"ch1\">Chapter 1</a> now"));
}

TEST(TextDialogCommands, EmailLinkPutsTheSelectionIntoTheLinkText) {
    CleanTestDocument doc(page("Write to us today"));
    doc.select("us");
    whenDialogShows("frmMailTo", [](QDialog &d) {
        EXPECT_EQ(d.findChild<QLineEdit *>("MailToText")->text(), "us");
        d.findChild<QLineEdit *>("Email")->setText("me@x.org");
        d.findChild<QPushButton *>("cmdOK")->click();
    });
    showMailToDialog();
    const QString t = doc.text();
    // Only the address is filled in, and the body uses the SendEmail call. So the dialog starts on
    // the protected form, and its script is added elsewhere on the page.
    EXPECT_TRUE(t.contains("Write to <a href=\"javascript:SendEmail('me', 'x', 'org', '')\">us</a> today"));
    EXPECT_TRUE(t.contains("function SendEmail"));
}

// Without the dialog, the menu writes a plain HR and the toolbar a self-closed one, both in the
// configured case. With the dialog, the result is the lower-case, size-1 tag whichever route is
// taken.
TEST(TextDialogCommands, HorizontalLineWithAndWithoutItsDialog) {
    struct Case {
        bool dialog, toolbar, upper;
        const char *tag;
    } cases[] = {
        {false, false, false, "<hr>"},
        {false, false, true, "<HR>"},
        {false, true, false, "<hr />"},
        {false, true, true, "<HR />"},
        {true, false, true, "<hr size=\"1\" />"},
        {true, true, false, "<hr size=\"1\" />"},
    };
    for (const auto &c : cases) {
        CleanTestDocument doc(page("A | B"));
        doc.caretAt("|");
        settings().HRPropsDialogOn = c.dialog ? 1 : 0;
        settings().TagCaseUpper = c.upper ? 1 : 0;
        if (c.dialog)
            whenDialogShows("frmHorizLine", [](QDialog &d) { d.findChild<QPushButton *>("Command1")->click(); });
        showHorizontalLine(c.toolbar);
        EXPECT_EQ(doc.text(), page(QStringLiteral("A %1 B").arg(c.tag))) << c.tag;
    }
}

TEST(TextDialogCommands, CancelledHandOverDialogsInsertNothing) {
    CleanTestDocument doc(page("A | B"));
    doc.caretAt("|");
    settings().HRPropsDialogOn = 1;
    // A result left over from an earlier dialog is emptied when the next one opens.
    services().PendingBodyHtml = "<b>stale</b>";
    const std::tuple<std::function<void()>, const char *, const char *> cases[] = {
        {showAnchorDialog, "Anchor1", "cmdCancel"},
        {showMailToDialog, "frmMailTo", "cmdCancel"},
        {[] { showHorizontalLine(false); }, "frmHorizLine", "Command2"},
    };
    for (const auto &[command, name, cancel] : cases) {
        // cancel is copied by an init-capture because, before C++20, a structured binding cannot
        // be captured directly.
        whenDialogShows(name, [cancel = cancel](QDialog &d) { d.findChild<QPushButton *>(cancel)->click(); });
        command();
        // The caret marker is removed and nothing is inserted, which leaves the two spaces around
        // it.
        EXPECT_EQ(doc.text(), page("A  B")) << name;
    }
}

TEST(TextDialogCommands, HyperlinkShowsTheSaveWarningOnUntitledPages) {
    // The cases show when the warning appears. Untitled pages warn when the setting is missing,
    // empty or "on". From the menu "ON" counts as off, but the toolbar still warns for it, and
    // also for a lower-case "untitled" caption. A saved file named Untitled.htm does not warn with
    // the setting on.
    struct Case {
        const char *caption, *setting;
        bool toolbar, warned;
    } cases[] = {
        {"Untitled:1", nullptr, false, true},
        {"Untitled:1", "on", false, true},
        {"Untitled:1", "", false, true},
        {"Untitled:1", "off", false, false},
        {"Untitled:1", "ON", false, false},  // the menu compares exactly
        {"Untitled:1", "ON", true, true},    // the toolbar does not
        {"untitled:1", "on", true, true},
        {"/site/Untitled.htm", "on", false, false},
    };
    for (const auto &c : cases) {
        CleanTestDocument doc(page("x"), c.caption);
        if (c.setting)
            SettingsStore::save(Section::Miscellaneous, Key::SaveWarning, c.setting);
        bool warned = false;
        // The warning is replaced by a flag setter for the test, and set back to nullptr after the
        // loop.
        setSaveWarningDialog([&] { warned = true; });
        whenDialogShows("frmHyperlink", [](QDialog &d) { d.reject(); });
        showHyperlinkDialog(c.toolbar);
        EXPECT_EQ(warned, c.warned) << c.caption << " " << (c.setting ? c.setting : "(missing)");
    }
    setSaveWarningDialog(nullptr);
}

TEST(TextDialogCommands, WithoutADocumentNothingOpens) {
    // With no active document provider, none of these commands may open a modal dialog. No timer
    // is set to close one, so a dialog that opened would block the test.
    setActiveDocumentProvider(nullptr, nullptr);
    showAnchorDialog();
    showParagraphDialog();
    showHyperlinkDialog(false);
    showHorizontalLine(false);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
