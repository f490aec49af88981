/*
 * Tests the main window's toolbar buttons, found as QActions named toolbar and key joined by "_",
 * and triggered directly over the MenuWindowTest fixture. Each test sets the settings that steer a
 * command, makes a page with newPage or savedPage, clicks a button and checks the page's text,
 * often through textWithCaret, which marks the caret with "|". Dialogs are either replaced through
 * dialogMenuHooks, whose lambdas record what was asked for, or answered with whenDialogShows, so
 * `shown` gives the dialogs in the order they came. The last test calls the ButtonClick functions
 * with no page open.
 */
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>

#include "document/ToolsHelpMenus.h"
#include "mainwindow/ToolbarCommands.h"
#include "platform/DateFormat.h"
#include "services/ColorizePerlScript.h"
#include "support/MenuWindowFixture.h"

namespace {
// Set as the tag colour in settings, then looked for in the colours of the page's text.
constexpr qint32 kTagColour = 0x0000C0;

// The main window's toolbars, whose buttons run their commands from the start.
class ToolbarCommandsTest : public MenuWindowTest {
protected:
    // A toolbar button, told by the objectName the main window gives it.
    QAction *button(const QString &toolbar, const QString &key) const {
        // "tbrFormat" and "Bold" give "tbrFormat_Bold"; a missing action is recorded as a failure
        // and comes back null.
        QAction *a = frame->findChild<QAction *>(toolbar + "_" + key);
        EXPECT_TRUE(a) << toolbar.toStdString() << " " << key.toStdString();
        return a;
    }
    void click(const QString &toolbar, const QString &key) const {
        // A missing button is skipped, its failure already recorded, so the test goes on instead
        // of crashing.
        if (QAction *a = button(toolbar, key))
            a->trigger();
    }
};

TEST_F(ToolbarCommandsTest, FormatButtonsWrapTheSelectionInBothCases) {
    struct Case {
        const char *key;
        const char *upper, *lower;  // the result around the selection "[x]"
    } cases[] = {
        {"Bold", "<B>[x]</B>", "<b>[x]</b>"},
        {"Italic", "<I>[x]</I>", "<i>[x]</i>"},
        {"Underline", "<U>[x]</U>", "<u>[x]</u>"},
        {"Indent", "<BLOCKQUOTE>[x]</BLOCKQUOTE>", "<blockquote>[x]</blockquote>"},
        {"Comment", "<!--[x]-->", "<!--[x]-->"},
        {"Align Left", "<DIV ALIGN=\"Left\">[x]</DIV>", "<div align=\"left\">[x]</div>"},
        {"Align Center", "<DIV ALIGN=\"Center\">[x]</DIV>", "<div align=\"center\">[x]</div>"},
        {"Align Right", "<DIV ALIGN=\"Right\">[x]</DIV>", "<div align=\"right\">[x]</div>"},
        {"Justify", "<DIV ALIGN=\"Justify\">[x]</DIV>", "<div align=\"justify\">[x]</div>"},
    };
    for (const Case &c : cases) {
        // Every case runs with upper-case tags and again with lower-case ones; the selection is
        // the "x" of "A x B", from 2 for 1.
        for (bool upper : {true, false}) {
            settings().TagCaseUpper = upper ? 1 : 0;
            // With DivAlignOn the alignment buttons wrap in DIV; the paragraph form is checked
            // further down.
            settings().DivAlignOn = 1;
            Form2 *w = newPage("A x B");
            w->RichTextBox1->select(2, 1);
            click("tbrFormat", c.key);
            RichTextBox *e = w->RichTextBox1;
            // Marks the selection left after the command: "]" goes in first, at its end, so that
            // SelStart still points at its start. Text "A <b>x</b> B" with "x" selected gives "A
            // <b>[x]</b> B", which shows the command kept the same text selected inside its tags.
            const QString marked = e->Text().insert(e->SelStart() + e->SelLength(), ']').insert(e->SelStart(), '[');
            EXPECT_EQ(marked, QStringLiteral("A %1 B").arg(upper ? c.upper : c.lower)) << c.key;
        }
    }
}

TEST_F(ToolbarCommandsTest, BoldWithoutSelectionLeavesTheCaretBetweenTheTags) {
    Form2 *w = newPage("A |B");
    click("tbrFormat", "Bold");
    // With nothing selected the tags go in empty and the caret stands between them.
    EXPECT_EQ(textWithCaret(w), "A <b>|</b>B");
}

TEST_F(ToolbarCommandsTest, AlignCenterWithParagraphsInLowerCase) {
    settings().DivAlignOn = 0;
    Form2 *w = newPage("A |B");
    click("tbrFormat", "Align Center");
    // With DivAlignOn off, alignment makes a p tag with an align attribute.
    EXPECT_EQ(textWithCaret(w), "A <p align=\"center\">|</p>B");
}

TEST_F(ToolbarCommandsTest, LineBreaksWithAndWithoutALineEnd) {
    struct Case {
        const char *item;  // a button, or an item of BR's drop-down
        const char *tag;
    } cases[] = {
        {"tbrFormat_BR", "<br />"},
        {"tbrFormat_BR_BRClearLeft", "<br clear=\"left\">"},
        {"tbrFormat_BR_BRClearRight", "<br clear=\"right\">"},
        {"tbrFormat_BR_BRClearAll", "<br clear=\"all\">"},
    };
    for (const Case &c : cases) {
        for (int newLine : {0, 1}) {
            settings().BRNewLineOn = newLine;
            Form2 *w = newPage("A |B");
            // The drop-down items are looked up by their own objectNames, outside the toolbar_key
            // form that click builds.
            QAction *a = frame->findChild<QAction *>(c.item);
            ASSERT_TRUE(a) << c.item;
            a->trigger();
            // BRNewLineOn adds "\r\n" after the tag, ahead of the caret.
            EXPECT_EQ(textWithCaret(w), QStringLiteral("A %1%2|B").arg(c.tag, newLine ? "\r\n" : "")) << c.item;
        }
    }
}

TEST_F(ToolbarCommandsTest, HorizontalLineWithoutItsDialogOrCancelled) {
    settings().HRPropsDialogOn = 0;
    Form2 *w = newPage("A |B");
    click("tbrFormat", "HR");
    EXPECT_EQ(textWithCaret(w), "A <hr />|B");

    // With the properties dialog on, Cancel (Command2) leaves the page as it was and inserts
    // nothing.
    settings().HRPropsDialogOn = 1;
    Form2 *other = savedPage("page.html", "<HTML><BODY>A |B</BODY></HTML>");
    whenDialogShows([](QDialog &d) { d.findChild<QPushButton *>("Command2")->click(); });
    click("tbrFormat", "HR");
    EXPECT_EQ(shown, QStringList{"frmHorizLine"});
    EXPECT_EQ(textWithCaret(other), "<HTML><BODY>A |B</BODY></HTML>");
}

TEST_F(ToolbarCommandsTest, FormatOpensTheStyleWizardForAnInlineStyle) {
    QList<int> modes;
    // The style wizard is replaced by a hook that records the mode it is asked for.
    dialogMenuHooks().styleWizard = [&](int mode) { modes << mode; };
    newPage();
    click("tbrFormat", "Format");
    EXPECT_EQ(modes, QList<int>{4});
}

TEST_F(ToolbarCommandsTest, HyperlinkAndImageWarnOnUntitledPagesWhateverTheCase) {
    struct Case {
        const char *setting;  // nullptr: missing
        bool warned;
    } cases[] = {{nullptr, true}, {"on", true}, {"ON", true}, {"", true}, {"off", false}, {"OFF", false}};
    // The image dialog is replaced by a recording hook, but the hyperlink dialog is real and must
    // be answered.
    dialogMenuHooks().imageDialog = [this] { shown << "frmImage"; };
    for (const Case &c : cases) {
        SettingsStore::remove(Section::Miscellaneous, Key::SaveWarning);
        if (c.setting)
            SettingsStore::save(Section::Miscellaneous, Key::SaveWarning, c.setting);
        newPage("<HTML><BODY></BODY></HTML>");
        for (const char *key : {"Hyperlink", "Image"}) {
            shown.clear();
            const auto closeLink = [this] {
                whenDialogShows([](QDialog &link) { link.findChild<QPushButton *>("Command2")->click(); });
            };
            if (c.warned)
                whenDialogShows([&, key](QDialog &warning) {
                    if (QString(key) == "Hyperlink")
                        closeLink();
                    warning.findChild<QPushButton *>("Command2")->click();
                });
            else if (QString(key) == "Hyperlink")
                closeLink();
            click("tbrInsert", key);
            const QString dialog = QString(key) == "Hyperlink" ? "frmHyperlink" : "frmImage";
            // When warned, the warning comes before the button's own dialog.
            const QStringList expected = c.warned ? QStringList{"Save_warning", dialog} : QStringList{dialog};
            EXPECT_EQ(shown, expected)
                << key << " setting " << (c.setting ? c.setting : "missing");
        }
    }
}

TEST_F(ToolbarCommandsTest, OtherInsertButtonsNeverWarnAndOpenTheirDialogs) {
    struct Case {
        const char *key;
        // A pointer to member picks which hook each case replaces.
        std::function<void()> DialogMenuHooks::*dialog;
    } cases[] = {
        {"Page Properties", &DialogMenuHooks::pageProperties},
        {"Table Wizard", &DialogMenuHooks::tableWizard},
        {"Form Wizard", &DialogMenuHooks::formWizard},
    };
    newPage();
    for (const Case &c : cases) {
        shown.clear();
        dialogMenuHooks().*c.dialog = [this, key = c.key] { shown << key; };
        click("tbrInsert", c.key);
        EXPECT_EQ(shown, QStringList{c.key});
    }
    shown.clear();
    dialogMenuHooks().specialEffects = [this] { shown << "effects"; };
    // Special effects runs from its toolbar's first action, which has no key of its own here.
    frame->tbrSpecialEffects->actions().constFirst()->trigger();
    EXPECT_EQ(shown, QStringList{"effects"});
}

TEST_F(ToolbarCommandsTest, ListButtonsOpenTheirListDialogs) {
    const QString before = "<HTML><HEAD></HEAD><BODY>A |B</BODY></HTML>";
    Form2 *w = savedPage("page.html", before);
    whenDialogShows([](QDialog &d) {
        d.findChild<QPlainTextEdit *>("txtListItem")->setPlainText("one");
        d.findChild<QPushButton *>("SubmitOL")->click();
        d.findChild<QPushButton *>("cmdDone")->click();
    });
    click("tbrInsert", "Numbered List");
    // The "|" in `before` marks the caret, which the list replaces: one item "one" in an ol of
    // type 1, each part on its own line with a tab before the li.
    EXPECT_EQ(w->RichTextBox1->Text(), QString(before).replace("|", "\r\n<ol type=\"1\">\r\n\t<li>one\r\n</ol>\r\n"));
    whenDialogShows([](QDialog &d) { d.findChild<QPushButton *>("cmdCancel")->click(); });
    click("tbrInsert", "Bulleted List");
    // The list dialogs' names record both, the cancelled Bulleted one included.
    EXPECT_EQ(shown, QStringList({"Numbered", "Bulleted"}));
}

TEST_F(ToolbarCommandsTest, AnchorButtonSeedsFromTheSelection) {
    Form2 *w = savedPage("page.html", "<HTML><BODY>See Chapter 1</BODY></HTML>");
    w->RichTextBox1->select(w->RichTextBox1->Text().indexOf("Chapter 1"), 9);
    whenDialogShows([](QDialog &d) {
        // The dialog's Source field starts as the selected text, and the anchor then wraps it.
        EXPECT_EQ(d.findChild<QLineEdit *>("Source")->text(), "Chapter 1");
        d.findChild<QLineEdit *>("Target")->setText("c1");
        d.findChild<QPushButton *>("cmdOK")->click();
    });
    click("tbrInsert", "Anchor");
    EXPECT_EQ(shown, QStringList{"Anchor1"});  // once, with no save warning
    EXPECT_TRUE(w->RichTextBox1->Text().contains("See <a name=\"c1\">Chapter 1</a>"));
}

TEST_F(ToolbarCommandsTest, FramesMakesANewFramesetPageThenTheFrameChooser) {
    const QDateTime when(QDate(2005, 3, 7), QTime(14, 5));
    // A fixed clock makes the Created-on comment known; it is reset after the click so later code
    // gets the real time.
    setClockForTest(when);
    newPageState().PageTitle = "My frames";
    Form2 *before = newPage("keep me");
    QString textWhenChooserShowed;
    documentFilesHooks().framesDialog = [&] { textWhenChooserShowed = activeForm2()->RichTextBox1->Text(); };
    settings().ColorTagsOn = 1;
    settings().HTMLTagColor = kTagColour;
    click("tbrInsert", "Frames");
    setClockForTest(QDateTime());

    Form2 *page = activeForm2();
    ASSERT_NE(page, before);
    EXPECT_TRUE(page->isMaximized());
    EXPECT_TRUE(page->Caption().startsWith("Untitled:"));
    // 14:05 on 7 March 2005 is written as "March 07, 2005  at 02:05 PM", with two spaces before
    // "at".
    const QString expected =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Frameset//EN\">\r\n\r\n<HTML>\r\n\r\n<HEAD>\r\n"
        "\t<TITLE>My frames</TITLE>\r\n</HEAD>\r\n\r\n<!-- Created on March 07, 2005  at 02:05 PM -->\r\n"
        "\r\n\r\n\r\n\r\n</HTML>";
    EXPECT_EQ(page->RichTextBox1->Text(), expected);
    EXPECT_EQ(framesetPageText("My frames", when), expected);
    // The frame chooser ran only once the new page held its whole text.
    EXPECT_EQ(textWhenChooserShowed, expected);
    // The caret stands on the first empty line below the comment; the page counts as unchanged.
    EXPECT_EQ(page->RichTextBox1->SelStart(), expected.indexOf("-->") + 5);
    EXPECT_EQ(documentStateOf(page)->Modified, 0);
    // The new page's tags are coloured, as ColorTagsOn asks.
    EXPECT_EQ(page->RichTextBox1->colorAt(expected.indexOf("<HTML>")), kTagColour);
    EXPECT_EQ(newPageState().CreatingNewDocument, 0);
    // The page in front before the click is left as it was.
    EXPECT_EQ(before->RichTextBox1->Text(), "keep me");
}

TEST_F(ToolbarCommandsTest, FramesPageStaysUncolouredWithColouringOff) {
    settings().ColorTagsOn = 0;
    settings().HTMLTagColor = kTagColour;
    newPage();
    click("tbrInsert", "Frames");
    // With colouring off, even the first character keeps the default colour.
    EXPECT_EQ(activeForm2()->RichTextBox1->colorAt(0), kDefaultTextColor);
}

TEST_F(ToolbarCommandsTest, ColorTagsChoosesPerlByTheEndingInAnyCase) {
    struct Case {
        const char *name;  // nullptr: an untitled page
        bool perl;
    } cases[] = {{"a.pl", true}, {"a.PL", true}, {"acgi", true}, {"a.CGI", true}, {"a.html", false}, {nullptr, false}};
    settings().HTMLTagColor = kTagColour;
    // Colouring is off so the page starts plain and only the button colours it.
    settings().ColorTagsOn = 0;
    const QString text = "<b>x</b> # note";
    for (const Case &c : cases) {
        Form2 *w = c.name ? savedPage(c.name, text) : newPage(text);
        click("tbrTools", "Color Tags");
        // A Perl page leaves the tags plain and gives "#" to end of line the Perl comment colour;
        // an HTML page does the reverse.
        EXPECT_EQ(w->RichTextBox1->colorAt(0), c.perl ? kDefaultTextColor : kTagColour) << (c.name ? c.name : "untitled");
        EXPECT_EQ(w->RichTextBox1->colorAt(text.indexOf('#')), c.perl ? kPerlCommentColor : kDefaultTextColor);
        EXPECT_TRUE(w->RichTextBox1->isVisible());
    }
}

TEST_F(ToolbarCommandsTest, ColorPickerReplacesTheSelectionUnlessCancelled) {
    Form2 *w = newPage("color=\"red\"");
    // "red", between the quotes.
    w->RichTextBox1->select(7, 3);
    click("tbrTools", "Color Picker");  // no answer: the dialog is cancelled
    EXPECT_EQ(w->RichTextBox1->Text(), "color=\"red\"");
    dialogs.colorAnswers = {QColor(0x12, 0xAB, 0xEF)};
    click("tbrTools", "Color Picker");
    // The colour goes in as upper-case hex with "#", replacing the selection, and the caret ends
    // after it.
    EXPECT_EQ(textWithCaret(w), "color=\"#12ABEF|\"");
}

TEST_F(ToolbarCommandsTest, ToolsButtonsReachPreviewsChecksAndPublishing) {
    QStringList opened;
    dialogMenuHooks().spellCheck = [&] { opened << "spell"; };
    dialogMenuHooks().validateHtml = [&] { opened << "validate"; };
    dialogMenuHooks().linkCheck = [&](const QString &page, const QString &) { opened << "links " + page; };
    dialogMenuHooks().publishSetup = [&] { opened << "publish"; };
    SettingsStore::save(Section::Apps, Key::Browser2, "/opt/browser2");
    launched.registeredBrowser = "/usr/bin/web-browser";
    Form2 *w = savedPage("page.html", "<HTML></HTML>");
    documentStateOf(w)->Modified = 0;
    // Browser1 opens the page through the desktop's registered browser; Browser2 starts the
    // program stored in the Apps settings.
    for (const char *key : {"Browser1", "Browser2", "Spellcheck", "Check Links", "Validate", "FTP"})
        click("tbrTools", key);
    // Check Links hands its hook the saved page's full path.
    EXPECT_EQ(opened, (QStringList{"spell", "links " + dir.filePath("page.html"), "validate", "publish"}));
    EXPECT_EQ(launched.opened, QStringList{dir.filePath("page.html")});
    ASSERT_EQ(launched.started.size(), 1);
    EXPECT_EQ(launched.started[0].program, "/opt/browser2");

    // Check Links refuses an untitled page by itself.
    newPage("<HTML></HTML>");
    click("tbrTools", "Check Links");
    // An untitled page gets a message instead of the link check.
    EXPECT_EQ(messages.shown.last(), "File must be saved before verifying links.");
}

TEST_F(ToolbarCommandsTest, WithNoPageOpenOnlyFtpWorks) {
    QStringList opened;
    dialogMenuHooks().publishSetup = [&] { opened << "publish"; };
    dialogMenuHooks().validateHtml = [&] { opened << "validate"; };
    tbrTools_ButtonClick("Validate");
    tbrTools_ButtonClick("Color Picker");
    tbrFormat_ButtonClick("Bold");
    // With no FTPClient set, FTP reaches the publishing setup; once one is stored, it starts that
    // program instead.
    tbrTools_ButtonClick("ftp");  // keys are compared without regard to case
    EXPECT_EQ(opened, QStringList{"publish"});
    SettingsStore::save(Section::Apps, Key::FTPClient, "/opt/ftp");
    tbrTools_ButtonClick("FTP");
    ASSERT_EQ(launched.started.size(), 1);
    EXPECT_EQ(launched.started[0].program, "/opt/ftp");
}
}  // namespace
