/*
 * Tests that the document window's menu items reach their dialogs and put into the page what those
 * dialogs leave behind. MenuWindowTest supplies untitled pages (newPage) and pages with a file
 * name (savedPage), finds items by object name, scripts the next modal dialog through
 * whenDialogShows and records dialog names in shown and messages in messages.shown. Dialogs are
 * replaced by recording lambdas set on dialogMenuHooks() members. Hand-over dialogs pass their
 * result back through services().PendingHeadHtml and PendingBodyHtml, which the item's handler
 * inserts at the caret. Tests that rely on no warning first write "off" to the SaveWarning
 * setting.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/text/Vowels.h"
#include "document/TagMenus.h"
#include "mainwindow/CommandTable.h"
#include "platform/DateFormat.h"
#include "support/MenuWindowFixture.h"

namespace {
using DialogMenusTest = MenuWindowTest;

// The four items that warn before they open their dialog on an untitled page, with the hook
// standing for their dialog.
struct WarnedItem {
    // Object name of the menu item, as item() looks it up.
    const char *item;
    // Pointer to the DialogMenuHooks member that opens this item's dialog, so one loop can replace
    // any of them with a recorder.
    std::function<void()> DialogMenuHooks::*dialog;
};
// mnuHypertext also warns, but it is checked on its own below, where both the warning and its
// frmHyperlink dialog are real dialogs.
const WarnedItem kWarnedItems[] = {
    {"Graphics", &DialogMenuHooks::imageDialog},
    {"mnuembed", &DialogMenuHooks::multimediaDialog},
    {"mnuImageMap", &DialogMenuHooks::imageMapWizard},
};

// textWithCaret shows the caret as '|': mnuPhysicalStyles(0) puts <b></b> around it, and mnuRepeat
// inserts the same pair again inside the first.
TEST_F(DialogMenusTest, EveryTagCommandIsAnItemOfTheDocumentWindowAndWorksFromIt) {
    Form2 *w = newPage("A |B");
    for (const TagMenuCommand &c : tagMenuCommands())
        EXPECT_TRUE(item(w, c.item)) << c.item;
    item(w, "mnuPhysicalStyles(0)")->trigger();
    EXPECT_EQ(textWithCaret(w), "A <b>|</b>B");
    item(w, "mnuRepeat")->trigger();
    EXPECT_EQ(textWithCaret(w), "A <b><b>|</b></b>B");
    // Binding the commands again adds nothing: one item, one insertion.
    loadCommandTable();
    // Had the second binding connected the item twice, two <li> tags would appear here instead of
    // one.
    item(w, "mnuListItem")->trigger();
    EXPECT_EQ(textWithCaret(w), "A <b><b><li>|</b></b>B");
}

// The warning shows only when the setting is missing, empty or exactly "on"; both "off" and
// upper-case "ON" skip it.
TEST_F(DialogMenusTest, UntitledPagesGetTheSaveWarningBeforeTheDialog) {
    struct Case {
        const char *setting;  // nullptr: missing
        bool warned;
    } cases[] = {{nullptr, true}, {"on", true}, {"", true}, {"off", false}, {"ON", false}};
    for (const WarnedItem &warned : kWarnedItems) {
        for (const Case &c : cases) {
            // Removed before each case so the previous case's value cannot decide this one.
            SettingsStore::remove(Section::Miscellaneous, Key::SaveWarning);
            if (c.setting)
                SettingsStore::save(Section::Miscellaneous, Key::SaveWarning, c.setting);
            shown.clear();
            // Assigns through the member pointer, so this item's dialog only records "dialog" in
            // shown.
            dialogMenuHooks().*warned.dialog = [this] { shown << "dialog"; };
            Form2 *w = newPage();
            // Command2 of the warning goes on to the dialog, which is why the expected order is
            // Save_warning, then dialog.
            if (c.warned)
                whenDialogShows([](QDialog &d) { d.findChild<QPushButton *>("Command2")->click(); });
            item(w, warned.item)->trigger();
            const QStringList expected = c.warned ? QStringList{"Save_warning", "dialog"} : QStringList{"dialog"};
            EXPECT_EQ(shown, expected) << warned.item << " setting " << (c.setting ? c.setting : "missing");
        }
    }
}

TEST_F(DialogMenusTest, HyperlinkItemWarnsOnUntitledPagesOnly) {
    Form2 *untitled = newPage("<HTML><BODY></BODY></HTML>");
    // The handler for the link dialog is queued before Command2 is clicked, because that click is
    // what opens the link dialog.
    whenDialogShows([this](QDialog &warning) {
        whenDialogShows([](QDialog &link) { link.findChild<QPushButton *>("Command2")->click(); });
        warning.findChild<QPushButton *>("Command2")->click();
    });
    item(untitled, "mnuHypertext")->trigger();
    EXPECT_EQ(shown, (QStringList{"Save_warning", "frmHyperlink"}));

    shown.clear();
    Form2 *saved = savedPage("page.html", "<HTML><BODY></BODY></HTML>");
    whenDialogShows([](QDialog &link) { link.findChild<QPushButton *>("Command2")->click(); });
    item(saved, "mnuHypertext")->trigger();
    EXPECT_EQ(shown, QStringList{"frmHyperlink"});
}

// A page with a file name is never warned, even one called Untitled.htm.
TEST_F(DialogMenusTest, SavedPagesNeverGetTheSaveWarning) {
    for (const WarnedItem &warned : kWarnedItems) {
        shown.clear();
        dialogMenuHooks().*warned.dialog = [this] { shown << "dialog"; };
        Form2 *w = savedPage("Untitled.htm");
        item(w, warned.item)->trigger();
        EXPECT_EQ(shown, QStringList{"dialog"}) << warned.item;
    }
}

// Ticking Check1 and going on writes "off" to the setting, so the second trigger opens the dialog
// with no warning.
TEST_F(DialogMenusTest, TickingTheBoxStopsTheWarningForGood) {
    dialogMenuHooks().imageDialog = [this] { shown << "dialog"; };
    Form2 *w = newPage();
    whenDialogShows([](QDialog &d) {
        d.findChild<QCheckBox *>("Check1")->setChecked(true);
        d.findChild<QPushButton *>("Command2")->click();
    });
    item(w, "Graphics")->trigger();
    EXPECT_EQ(SettingsStore::get(Section::Miscellaneous, Key::SaveWarning), "off");
    item(w, "Graphics")->trigger();
    EXPECT_EQ(shown, (QStringList{"Save_warning", "dialog", "dialog"}));
}

// Turning the warning off keeps its dialog out of the hand-over checks.
TEST_F(DialogMenusTest, HandOverDialogsInsertWhatTheyLeaveBehind) {
    SettingsStore::save(Section::Miscellaneous, Key::SaveWarning, "off");
    // The multimedia dialog empties the strings when it loads and leaves its EMBED tag.
    dialogMenuHooks().multimediaDialog = [] {
        services().PendingHeadHtml.clear();
        services().PendingBodyHtml = "<EMBED SRC=\"Song.mid\">";
    };
    Form2 *w = savedPage("page.html", "<HTML><HEAD></HEAD><BODY>A |B</BODY></HTML>");
    // The typed Z replaces the empty selection at the caret, and the EMBED tag then lands just
    // after it.
    w->RichTextBox1->setSelText("Z");
    item(w, "mnuembed")->trigger();
    EXPECT_EQ(w->RichTextBox1->Text(), "<HTML><HEAD></HEAD><BODY>A Z<EMBED SRC=\"Song.mid\">B</BODY></HTML>");
    // The undo buffer was emptied first: Undo cannot reach back to the typing before.
    w->RichTextBox1->undoLast();
    // Two undos still leave "A Z" in place.
    w->RichTextBox1->undoLast();
    EXPECT_TRUE(w->RichTextBox1->Text().contains("A Z")) << w->RichTextBox1->Text().toStdString();

    // The image-map wizard keeps the head text as it was: the handler empties both first.
    services().PendingHeadHtml = "<SCRIPT>stale</SCRIPT>";
    // This hook sets only the body string; because the handler empties both strings before it
    // runs, the stale head script is never inserted.
    dialogMenuHooks().imageMapWizard = [] { services().PendingBodyHtml = "<MAP NAME=\"m\"></MAP>"; };
    item(w, "mnuImageMap")->trigger();
    EXPECT_TRUE(w->RichTextBox1->Text().contains("<MAP NAME=\"m\"></MAP>"));
    EXPECT_FALSE(w->RichTextBox1->Text().contains("stale"));
}

// A body string left from earlier must not reach the page when a dialog is cancelled, since the
// handlers empty the strings before their dialog runs.
TEST_F(DialogMenusTest, CancelledHandOverDialogsLeaveThePageAlone) {
    SettingsStore::save(Section::Miscellaneous, Key::SaveWarning, "off");
    const QString text = "<HTML><HEAD></HEAD><BODY>A B</BODY></HTML>";
    dialogMenuHooks().multimediaDialog = [] {
        services().PendingHeadHtml.clear();
        services().PendingBodyHtml.clear();
    };
    dialogMenuHooks().imageMapWizard = [] {};  // Cancel touches neither string
    Form2 *w = savedPage("page.html", text);
    services().PendingBodyHtml = "<B>left over</B>";
    item(w, "mnuImageMap")->trigger();
    item(w, "mnuembed")->trigger();
    EXPECT_EQ(w->RichTextBox1->Text(), text);
}

// With HRPropsDialogOn at 0, the rule replaces the selected "x" (offset 2, length 1) and the caret
// ends after it.
TEST_F(DialogMenusTest, HorizontalLineWithoutItsDialogWritesTheRuleAtOnce) {
    settings().HRPropsDialogOn = 0;
    Form2 *w = newPage("A x B");
    w->RichTextBox1->select(2, 1);
    item(w, "mnuHR")->trigger();
    EXPECT_EQ(textWithCaret(w), "A <hr>| B");
}

// The anchor dialog's Source box is seeded with the selected "Chapter 1", and OK wraps that
// selection in the named anchor.
TEST_F(DialogMenusTest, AnchorItemSeedsFromTheSelectionAndOpensOnce) {
    Form2 *w = savedPage("page.html", "<HTML><HEAD></HEAD><BODY>Read Chapter 1 now</BODY></HTML>");
    w->RichTextBox1->select(w->RichTextBox1->Text().indexOf("Chapter 1"), 9);
    loadCommandTable();  // binding again must not open the dialog twice
    whenDialogShows([](QDialog &d) {
        EXPECT_EQ(d.findChild<QLineEdit *>("Source")->text(), "Chapter 1");
        d.findChild<QLineEdit *>("Target")->setText("ch1");
        d.findChild<QPushButton *>("cmdOK")->click();
    });
    item(w, "mnuAnchor")->trigger();
    EXPECT_EQ(shown, QStringList{"Anchor1"});
    EXPECT_TRUE(w->RichTextBox1->Text().contains("Read <a name=\"ch1\">Chapter 1</a> now"));
}

// An untitled page gets the message and the hook is never called; a saved page passes its full
// path and its folder, with a trailing slash.
TEST_F(DialogMenusTest, CheckLinksRefusesUntitledPagesAndChecksSavedOnes) {
    QStringList checked;
    dialogMenuHooks().linkCheck = [&](const QString &page, const QString &folder) { checked << page << folder; };
    Form2 *untitled = newPage("<HTML></HTML>");
    item(untitled, "mnuVerifyLinks")->trigger();
    EXPECT_EQ(messages.shown, QStringList{"File must be saved before verifying links."});
    EXPECT_TRUE(checked.isEmpty());

    Form2 *saved = savedPage("site/index.html", "<HTML></HTML>");
    item(saved, "mnuVerifyLinks")->trigger();
    EXPECT_EQ(checked, (QStringList{dir.filePath("site/index.html"), dir.filePath("site/")}));
    // Still one message: checking the saved page adds none.
    EXPECT_EQ(messages.shown.size(), 1);
}

// Traced from the lists: mnuCSSsub(0) opens the wizard in mode 1, (1) the manager in mode 3, (2)
// the wizard in mode 4, (4) the manager in mode 1, and mnuFormatChar the wizard in mode 4.
TEST_F(DialogMenusTest, StyleSheetItemsOpenTheirModesAndApplyStyleRefusesStyleSheets) {
    QList<int> wizard, manager;
    dialogMenuHooks().styleWizard = [&](int mode) { wizard << mode; };
    dialogMenuHooks().styleManager = [&](int mode) { manager << mode; };
    Form2 *page = savedPage("page.html", "<HTML></HTML>");
    for (const char *name : {"mnuCSSsub(0)", "mnuCSSsub(1)", "mnuCSSsub(2)", "mnuCSSsub(4)", "mnuFormatChar"})
        item(page, name)->trigger();
    EXPECT_EQ(wizard, (QList<int>{1, 4, 4}));
    EXPECT_EQ(manager, (QList<int>{3, 1}));

    manager.clear();
    // On a page named LOOK.CSS, applying a style is refused with a message while the Style Manager
    // item still opens.
    Form2 *sheet = savedPage("LOOK.CSS", "p { color: red; }");
    item(sheet, "mnuCSSsub(1)")->trigger();
    EXPECT_EQ(messages.shown, QStringList{"You cannot apply a style to a CSS document.  "
                                         "Use the Style Manager to add or edit a style."});
    EXPECT_TRUE(manager.isEmpty());
    item(sheet, "mnuCSSsub(4)")->trigger();
    EXPECT_EQ(manager, QList<int>{1});
}

// With no hooks installed for these items, each trigger leaves text and caret as they were and
// shows no message.
TEST_F(DialogMenusTest, ItemsWhoseDialogsAreNotInstalledDoNothing) {
    Form2 *w = newPage("A |B");
    for (const char *name : {"mnuPageProps", "Graphics", "mnuJavaApplet", "mnuembed", "mnuTableMaker", "mnuForm",
                             "mnuImageMap", "mnuSpecialEffectsMain", "mnuFormatChar", "mnuCSSsub(0)", "mnuCSSsub(1)",
                             "mnuCSSsub(2)", "mnuCSSsub(4)", "mnuGlobalReplace", "mnuPrefs", "mnuToolsValidate"})
        item(w, name)->trigger();
    EXPECT_EQ(textWithCaret(w), "A |B");
    EXPECT_TRUE(messages.shown.isEmpty());  // no save warning either
}

TEST_F(DialogMenusTest, InstalledDialogsOpenFromTheirItems) {
    struct Case {
        const char *item;
        std::function<void()> DialogMenuHooks::*dialog;
    } cases[] = {
        {"mnuPageProps", &DialogMenuHooks::pageProperties},   {"mnuJavaApplet", &DialogMenuHooks::appletDialog},
        {"mnuTableMaker", &DialogMenuHooks::tableWizard},     {"mnuForm", &DialogMenuHooks::formWizard},
        {"mnuSpecialEffectsMain", &DialogMenuHooks::specialEffects},
        {"mnuGlobalReplace", &DialogMenuHooks::globalReplace}, {"mnuPrefs", &DialogMenuHooks::preferences},
        {"mnuToolsValidate", &DialogMenuHooks::validateHtml},
    };
    Form2 *w = newPage();
    for (const Case &c : cases) {
        shown.clear();
        // The init-capture copies this case's item name, so the recorder does not refer to the
        // loop variable after the iteration.
        dialogMenuHooks().*c.dialog = [this, name = c.item] { shown << name; };
        item(w, c.item)->trigger();
        EXPECT_EQ(shown, QStringList{c.item});
    }
}

// The document window's items that open the text and tag dialogs: how a user fills each dialog,
// its OK and Cancel buttons, and what OK leaves in the page at the caret (lower-case tags).
struct TextDialogItem {
    // Item object name, then the dialog name that shown is expected to record.
    const char *item, *dialog;
    // Fills the dialog's boxes and options before OK or Cancel is pressed.
    std::function<void(QDialog &)> fill;
    // Object names of the buttons that accept and cancel the dialog.
    const char *ok, *cancel;
    // Exact text OK must leave at the caret.
    const char *inserted;
};
// Looks for the box first as a line edit, then as a combo box whose edit text is set, then as a
// plain text edit.
void setText(QDialog &d, const char *box, const char *text) {
    if (auto *line = d.findChild<QLineEdit *>(box))
        line->setText(text);
    else if (auto *combo = d.findChild<QComboBox *>(box))
        combo->setEditText(text);
    else
        d.findChild<QPlainTextEdit *>(box)->setPlainText(text);
}
// Uses QAbstractButton so radio buttons and check boxes, such as optAlignment(1) and Option4, can
// be clicked as well as push buttons.
void click(QDialog &d, const char *button) { d.findChild<QAbstractButton *>(button)->click(); }

const TextDialogItem kTextDialogItems[] = {
    {"mnuHypertext", "frmHyperlink", [](QDialog &d) { setText(d, "LText1", "Home"); setText(d, "httpsite", "a.htm"); },
     "LtextOK", "Command2", "<a href=\"a.htm\">Home</a>"},
    {"mnuAnchor", "Anchor1", [](QDialog &d) { setText(d, "Target", "top"); }, "cmdOK", "cmdCancel", "<a name=\"top\"></a>"},
    {"mnuEmailLink", "frmMailTo",
     [](QDialog &d) {
         setText(d, "Email", "me@x.org");
         setText(d, "MailToText", "Mail");
         d.findChild<QCheckBox *>("chkAntiSpam")->setChecked(false);
     },
     "cmdOK", "cmdCancel", "<a href=\"mailto:me@x.org\">Mail</a>"},
    {"mnuHR", "frmHorizLine", [](QDialog &) {}, "Command1", "Command2", "<hr size=\"1\" />"},
    {"mnuParagraphMain", "frmParagraph", [](QDialog &d) { click(d, "optAlignment(1)"); }, "cmdOK", "cmdCancel",
     "<p align=\"center\"></p>"},
    {"mnuScriptTags", "frmScriptTags", [](QDialog &) {}, "cmdOK", "cmdCancel",
     "\r\n\r\n<script type=\"text/JavaScript\" language=\"JavaScript\">\r\n<!--\r\n\r\n\r\n//-->\r\n</script>\r\n\r\n"},
    {"NumList", "Numbered", [](QDialog &d) { setText(d, "txtListItem", "one"); click(d, "SubmitOL"); }, "cmdDone", "cmdCancel",
     "\r\n<ol type=\"1\">\r\n\t<li>one\r\n</ol>\r\n"},
    {"BulletList", "Bulleted", [](QDialog &d) { setText(d, "txtListItem", "one"); click(d, "cmdAddListItem"); }, "cmdDone",
     "cmdCancel", "\r\n<ul>\r\n\t<li> one\r\n</ul>"},
    {"DescriptList", "Descriptive",
     [](QDialog &d) {
         setText(d, "txtListTopic", "T");
         setText(d, "txtListDescription", "D");
         click(d, "cmdAddListItem");
     },
     "cmdDone", "cmdCancel", "\r\n<dl>\r\n\t<dt>T\r\n\t\t<dd>D\r\n</dl>\r\n"},
    {"mnuOtherHTMLSub(5)", "FormatChar", [](QDialog &d) { d.findChild<QCheckBox *>("Check1")->setChecked(true); }, "Command3",
     "Command2", "<b></b>"},
    {"mnuDate", "DateTime", [](QDialog &d) { d.findChild<QComboBox *>("Combo1")->setCurrentIndex(5); }, "Command1", "Command2",
     "This page last updated May 2005"},
    {"mnuListCnvrt", "Convert", [](QDialog &d) { click(d, "Option4"); }, "Command1", "Command2", "<UL>\r\n</UL>"},
    {"TblCnvrt", "Convert", [](QDialog &d) { click(d, "Option3"); }, "Command1", "Command2", "<TABLE>\r\n</TABLE>"},
    {"HTMLCnvrt", "Convert", [](QDialog &d) { click(d, "Option1"); }, "Command1", "Command2", "<TABLE>\r\n</TABLE>"},
};

// The C locale and a clock fixed at 28 May 2005 make the date item's text predictable; both are
// restored at the end.
TEST_F(DialogMenusTest, TextDialogItemsInsertWhatTheirDialogLeavesOnOkAndNothingOnCancel) {
    QLocale::setDefault(QLocale::c());
    setClockForTest(QDateTime(QDate(2005, 5, 28), QTime(22, 30)));
    const QString before = "<HTML><HEAD></HEAD><BODY>A |B</BODY></HTML>";
    for (const TextDialogItem &c : kTextDialogItems) {
        // Set in each pass so mnuHR opens frmHorizLine instead of writing the rule at once.
        settings().HRPropsDialogOn = 1;
        shown.clear();
        Form2 *w = savedPage("page.html", before);
        // A result an earlier dialog left behind must not come back with a cancelled one.
        services().PendingBodyHtml = "<b>stale</b>";
        // Cancel comes first: the page must stay as it was and the stale body string must not
        // appear.
        whenDialogShows([&c](QDialog &d) {
            c.fill(d);
            click(d, c.cancel);
        });
        item(w, c.item)->trigger();
        EXPECT_EQ(shown, QStringList{c.dialog}) << c.item;
        // before marks the caret with '|', so dropping it gives the page text.
        const QString unchanged = QString(before).remove('|');
        EXPECT_EQ(w->RichTextBox1->Text(), unchanged) << c.item << " after Cancel";

        whenDialogShows([&c](QDialog &d) {
            c.fill(d);
            click(d, c.ok);
        });
        item(w, c.item)->trigger();
        // OK inserts at the caret, so the expected page is before with '|' replaced by the
        // inserted text.
        const QString after = QString(before).replace("|", c.inserted);
        EXPECT_EQ(w->RichTextBox1->Text(), after) << c.item << " after OK";
        // Each dialog must be closed once it finishes, or the next item's handler would meet a
        // modal left open.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.item << " left open";
        // Deleting the window gives each item a fresh page.
        delete w;
    }
    setClockForTest(QDateTime());
    QLocale::setDefault(QLocale::system());
}

// Special Characters opens as a visible, modeless window parented to the frame and is deleted so
// it does not carry over.
TEST_F(DialogMenusTest, SpecialCharactersIsModelessAndTheBeginnerWizardGetsANewPage) {
    Form2 *w = newPage("text");
    item(w, "mnuChars")->trigger();
    ASSERT_NE(Vowels::instance(), nullptr);
    EXPECT_TRUE(Vowels::instance()->isVisible());
    EXPECT_EQ(Vowels::instance()->parentWidget(), frame);
    delete Vowels::instance();
    // Rejecting the beginner wizard still leaves a second document window open and active, while
    // the first page keeps its text.
    whenDialogShows([](QDialog &d) { d.reject(); });
    item(w, "mnuHelp(5)")->trigger();
    EXPECT_EQ(shown, QStringList{"WebWiz"});
    EXPECT_EQ(openDocumentWindows().size(), 2);
    EXPECT_NE(activeForm2(), w);
    EXPECT_EQ(w->RichTextBox1->Text(), "text");
}
}  // namespace
