/*
 * Tests the Tools and Help menu commands of a page window by triggering each menu item through the
 * MenuWindowTest fixture and checking what the fixture records. The checks cover colours in the
 * editor, programs started or documents opened by the launcher, dialog hooks called, prompts shown
 * and answered, and the topic held by the help window. Settings, SettingsStore values and
 * dialogMenuHooks are set before the item fires, so each test controls what the command finds.
 */
#include <QTextBrowser>

#include "document/ToolsHelpMenus.h"
#include "platform/HelpWindow.h"
#include "services/ColorizePerlScript.h"
#include "support/MenuWindowFixture.h"

namespace {
using ToolsHelpMenusTest = MenuWindowTest;

// A tag colour unlike the default text colour, so the checks can tell tag colouring apart from
// plain text.
constexpr qint32 kToolsTagColour = 0x0000C0;

// Perl colouring is expected only when the caption ends exactly in lower-case "cgi" or ".pl";
// "scriptcgi" counts because only the ending is compared, upper-case endings do not, and an
// untitled page never does.
TEST_F(ToolsHelpMenusTest, RefreshTagColorsChoosesPerlByTheCaptionsExactEnding) {
    struct Case {
        const char *name;  // nullptr: an untitled page
        bool perl;
    } cases[] = {
        {"script.cgi", true}, {"scriptcgi", true}, {"script.pl", true},
        {"script.CGI", false}, {"script.PL", false}, {"page.html", false}, {nullptr, false},
    };
    settings().HTMLTagColor = kToolsTagColour;
    settings().ColorTagsOn = 0;  // the command colours whatever the switch says
    const QString text = "<b>x</b> # note";
    for (const Case &c : cases) {
        Form2 *w = c.name ? savedPage(c.name, text) : newPage(text);
        item(w, "mnuColorize")->trigger();
        RichTextBox *editor = w->RichTextBox1;
        // In "<b>x</b> # note" the comment sign stands at index 9, just after the end tag and a
        // space.
        const int hash = text.indexOf('#');
        // Perl colouring leaves the tag at index 0 in the default colour, while HTML colouring
        // gives it the tag colour.
        EXPECT_EQ(editor->colorAt(0), c.perl ? kDefaultTextColor : kToolsTagColour) << (c.name ? c.name : "untitled");
        EXPECT_EQ(editor->colorAt(hash), c.perl ? kPerlCommentColor : kDefaultTextColor) << (c.name ? c.name : "untitled");
        EXPECT_TRUE(editor->isVisible());
        // The command only recolours: the text itself must come through unchanged.
        EXPECT_EQ(editor->Text(), text);
    }
}

TEST_F(ToolsHelpMenusTest, BrowserPreviewsAndTheGraphicsProgram) {
    SettingsStore::save(Section::Apps, Key::Browser2, "/opt/browser2");
    SettingsStore::save(Section::Apps, Key::ImageMapper, "/opt/paint");
    launched.registeredBrowser = "/usr/bin/web-browser";
    Form2 *w = savedPage("page.html", "<HTML></HTML>");
    // The page is marked unmodified before the previews fire.
    if (DocumentState *state = documentStateOf(w))
        state->Modified = 0;
    item(w, "mnuBrowser1")->trigger();
    // Browser 1 goes through the registered desktop browser as an opened document, not as a
    // started program.
    EXPECT_EQ(launched.opened, QStringList{dir.filePath("page.html")});  // the desktop's browser
    item(w, "mnuBrowser2")->trigger();
    item(w, "mnuImageMapper")->trigger();
    // Only Browser 2 and the graphics program start processes, in the order triggered.
    ASSERT_EQ(launched.started.size(), 2);
    EXPECT_EQ(launched.started[0].program, "/opt/browser2");
    EXPECT_EQ(launched.started[0].arguments, QStringList{dir.filePath("page.html")});
    EXPECT_EQ(launched.started[1].program, "/opt/paint");
}

// The set-up hook stores an FTP program, so a second trigger must skip the set-up and start that
// program.
TEST_F(ToolsHelpMenusTest, PublishOpensTheSetUpUntilAnFtpProgramIsStored) {
    int setUps = 0;
    dialogMenuHooks().publishSetup = [&] {
        ++setUps;
        SettingsStore::save(Section::Apps, Key::FTPClient, "/opt/ftp");
    };
    Form2 *w = newPage();
    item(w, "mnuFTP")->trigger();
    EXPECT_EQ(setUps, 1);
    EXPECT_TRUE(launched.started.isEmpty());
    item(w, "mnuFTP")->trigger();
    EXPECT_EQ(setUps, 1);
    ASSERT_EQ(launched.started.size(), 1);
    EXPECT_EQ(launched.started[0].program, "/opt/ftp");
}

// Each window command calls its own hook once, in order, and leaves the text and caret untouched.
TEST_F(ToolsHelpMenusTest, SiteManagerStatisticsAndAboutOpenTheirWindows) {
    QStringList opened;
    dialogMenuHooks().siteManager = [&] { opened << "site"; };
    dialogMenuHooks().webPageStatistics = [&] { opened << "stats"; };
    dialogMenuHooks().aboutBox = [&] { opened << "about"; };
    Form2 *w = newPage("A |B");
    item(w, "mnuSiteTarvish")->trigger();
    item(w, "mnuWebPageStats")->trigger();
    item(w, "mnuHelp(10)")->trigger();
    EXPECT_EQ(opened, (QStringList{"site", "stats", "about"}));
    EXPECT_EQ(textWithCaret(w), "A |B");
}

// Menu indexes do not map to topic numbers in order, so each case pairs an item with its topic and
// a title fragment.
TEST_F(ToolsHelpMenusTest, HelpItemsOpenTheirTopicPages) {
    struct Case {
        const char *item;
        int topic;
        const char *title;
    } cases[] = {
        {"mnuHelp(0)", 0, "Contents"},
        {"mnuHelp(1)", 40, "How to use Pelorin"},
        {"mnuHelp(2)", 42, "How to upload"},
        {"mnuHelp(6)", 10, "HTML Tutorial"},
        {"mnuHelp(7)", 33, "HTML Glossary"},
    };
    Form2 *w = newPage();
    for (const Case &c : cases) {
        item(w, c.item)->trigger();
        HelpWindow *help = HelpWindow::instance();
        ASSERT_TRUE(help) << c.item;
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->topic(), c.topic) << c.item;
        EXPECT_TRUE(help->txtHelp->documentTitle().contains(c.title)) << help->txtHelp->documentTitle().toStdString();
        // The window keeps the topic: F1 in its editor now opens the same page.
        EXPECT_EQ(helpTopicFor(w->RichTextBox1), c.topic);
    }
    // The help window is shared, so it is closed at the end.
    HelpWindow::instance()->close();
}

TEST_F(ToolsHelpMenusTest, InternetItemsAskBeforeOpeningTheMakersPages) {
    struct Case {
        const char *item;
        const char *sentence;
        QString url;
    } cases[] = {
        {"mnuHelp(3)", "You must be connected to the Internet to use this function.", searchEngineSubmitUrl()},
        {"mnuHelp(9)", "You must be connected to the Internet to check for updates.", updateCheckUrl()},
    };
    // The update URL carries the program and version in its query.
    EXPECT_TRUE(updateCheckUrl().endsWith("prog=PL&ver=2005.01"));
    Form2 *w = newPage();
    for (const Case &c : cases) {
        // No is tried before Yes, and both lists are cleared each round, so only Yes may open the
        // page.
        for (Prompts::Answer answer : {Prompts::No, Prompts::Yes}) {
            messages.shown.clear();
            launched.opened.clear();
            messages.answers = {answer};
            item(w, c.item)->trigger();
            EXPECT_EQ(messages.shown, QStringList{QString(c.sentence) + "\r\n\r\nWould you like to continue?"});
            EXPECT_EQ(launched.opened, answer == Prompts::Yes ? QStringList{c.url} : QStringList{}) << c.item;
        }
    }
}
}  // namespace
