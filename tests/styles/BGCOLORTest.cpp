/*
 * Tests the Web Page Properties dialog (BGCOLOR) against a page loaded into a CleanTestDocument.
 * Each test resets the shared new-page and meta-tag state, sets the tag-case setting and builds
 * the dialog. It then fills boxes with fillBox or through scripted modal handlers, clicks OK or
 * Cancel, and compares the page text, the prompts collected by ScriptedPrompts and the EditTagMode
 * flag. The table rows (OkCase, NoBodyCase) pair a page, an action and the expected page, where an
 * empty expectation means the page must not change. The PageFilesTest fixture writes pages and
 * images into a temporary folder for the colour import, background browse and file-properties tab.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>

#include "platform/DateFormat.h"
#include "platform/DialogHelp.h"
#include "platform/SettingKeys.h"
#include "services/NewPageState.h"
#include "services/ColorSwatchLabel.h"
#include "styles/BGCOLOR.h"
#include "styles/Metatags.h"
#include "styles/PageMetaTags.h"
#include "support/BrowserReading.h"
#include "support/DialogBoxes.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {

// Types a new description (and keywords, when given) into the meta tags dialog that the button
// opens, and confirms it.
void typeDescription(BGCOLOR &d, const QString &description, const QString &keywords = QString()) {
    // The handler is queued before the click because the click runs the meta tags dialog modally
    // and does not return until it closes. A zero-delay timer fires inside that dialog's event
    // loop, when it is the active modal widget.
    QTimer::singleShot(0, [description, keywords] {
        auto *m = qobject_cast<Metatags *>(QApplication::activeModalWidget());
        // ASSERT_TRUE in a lambda only returns from the lambda, so if no Metatags dialog is up
        // nothing is typed and the failure is recorded for the enclosing test.
        ASSERT_TRUE(m);
        m->Text1->setPlainText(description);
        // An empty keywords argument leaves the keywords box with whatever the dialog loaded into
        // it; only the description is always overwritten.
        if (!keywords.isEmpty())
            m->Text2->setPlainText(keywords);
        m->Command1->click();
    });
    d.cmdMetaTags->click();
}

// One row of the OK test: a label printed on failure, the starting page, the tag case, the action
// taken on the dialog before OK, and the page expected afterwards.
struct OkCase {
    const char *what;
    const char *page;
    // Mapped to settings().TagCaseUpper (1 or 0) before the dialog is built, so it decides the
    // case of every tag and attribute name the dialog writes.
    bool upper;
    std::function<void(BGCOLOR &)> fill;
    const char *expected;  // empty: the page stays as it was
};

// A page in upper case with tab-indented META tags, an extra onload attribute and a BODY tag
// ending in " >". The row that uses it changes nothing, so each of these details must survive OK
// byte for byte.
const char *const kOwnFormatPage =
    "<HTML>\r\n<HEAD>\r\n\t<META Name=\"keywords\" Content=\"a, b\">\r\n\t<META Name=\"description\" Content=\"About us\">\r\n"
    "<TITLE>Us</TITLE>\r\n</HEAD>\r\n<BODY BACKGROUND=\"bg.gif\" BGCOLOR=\"white\" TEXT=\"#000000\" LINK=\"blue\" LEFTMARGIN=\"5\" "
    "MARGINWIDTH=\"5\" BGPROPERTIES=\"FIXED\" onload=\"go()\" >\r\nx\r\n</BODY>\r\n</HTML>";

// Most rows with an empty fill check that OK leaves hand-written or odd markup exactly as it was.
// The others show the exact form of each written attribute and META tag.
const OkCase kOkCases[] = {
    {"a colour changed where a later BODY tag left open gives it is written there, the tag's \"<p\" kept",
     "<html><head><title>t</title></head><body>\r\n<body text=\"blue\"\r\n<p>x</p></body></html>", false,
     [](BGCOLOR &d) { fillBox(d, "cmbColor(0)", "Red"); },
     "<html><head><title>t</title></head><body>\r\n<body text=\"red\"\r\n<p>x</p></body></html>"},
    {"nothing changed: the page stays byte for byte", kOwnFormatPage, true, [](BGCOLOR &) {}, ""},
    {"a colour with a # before other than hexadecimal digits stays as written",
     "<html><head><title>t</title></head>\r\n<body bgcolor=\"#navy\" text=\"#\" link=\"#00ff00\">\r\n</body></html>", false,
     [](BGCOLOR &) {}, ""},
    {"text inside another attribute's value is not taken for a colour",
     "<html><head><title>t</title></head>\r\n<body onload=\"x=1; text=2\" text=\"navy\">\r\n</body></html>", false,
     [](BGCOLOR &) {}, ""},
    {"the second margin pair is not added again",
     "<html><head><title>t</title></head>\r\n<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">\r\n</body></html>",
     false, [](BGCOLOR &) {}, ""},
    {"colours typed and named",
     "<HTML><HEAD><TITLE>t</TITLE></HEAD>\r\n<BODY>\r\n</BODY></HTML>", true,
     [](BGCOLOR &d) {
         // Named colours are written in lower case even with upper-case tags ("White" becomes
         // white), and a bare hex value gains a "#". Per the expectation, cmbColor(0) writes TEXT
         // and cmbColor(2) writes VLINK.
         fillBox(d, "cmbBGColor", "White");
         fillBox(d, "cmbColor(0)", "ff0000");
         fillBox(d, "cmbColor(2)", "Purple");
     },
     "<HTML><HEAD><TITLE>t</TITLE></HEAD>\r\n<BODY BGCOLOR=\"white\" TEXT=\"#ff0000\" VLINK=\"purple\">\r\n</BODY></HTML>"},
    {"a colour typed with its # or as a function is written as typed",
     "<HTML><HEAD><TITLE>t</TITLE></HEAD>\r\n<BODY>\r\n</BODY></HTML>", true,
     [](BGCOLOR &d) {
         // LINK is filled before TEXT here, yet the expected tag has TEXT first: attributes are
         // written in a fixed order, not the order they were typed.
         fillBox(d, "cmbColor(1)", "#00ff00");
         fillBox(d, "cmbColor(0)", "rgb(0,0,255)");
     },
     "<HTML><HEAD><TITLE>t</TITLE></HEAD>\r\n<BODY TEXT=\"rgb(0,0,255)\" LINK=\"#00ff00\">\r\n</BODY></HTML>"},
    {"a refresh with a second address is left as written",
     "<html><head><title>t</title>\r\n<meta http-equiv=\"refresh\" content=\"5;URL=a.htm;URL=b.htm\">\r\n</head><body></body></html>",
     false, [](BGCOLOR &) {}, ""},
    {"a META tag inside a HEAD tag left open is the one rewritten",
     "<html><head\r\n\t<meta name=\"description\" content=\"Old\">\r\n<title>t</title></head><body></body></html>", false,
     [](BGCOLOR &d) { typeDescription(d, "New"); },
     "<html><head\r\n\t<meta name=\"description\" Content=\"New\">\r\n<title>t</title></head><body></body></html>"},
    {"a META tag whose \">\" ends an open HEAD tag is removed but for its \">\"; the new one goes before the HEAD tag a browser "
     "reads on over the place after it, not into the title",
     "<html><head\r\n\t<meta name=\"description\" content=\"Old\"><title>Old</title></head><body></body></html>", false,
     [](BGCOLOR &d) {
         // The title becomes "New", the description is emptied and keywords "a, b" are added. In
         // the expected page the old description META is gone except for its ">", which still ends
         // the open HEAD tag, and the keywords META sits before "<head".
         fillBox(d, "Text5", "New");
         typeDescription(d, "", "a, b");
     },
     "<html><meta name=\"keywords\" Content=\"a, b\">\r\n<head\r\n\t><title>New</title></head><body></body></html>"},
    {"a META tag that ends an open HEAD tag leaves its \">\" when removed, so the HEAD still ends there",
     "<html><head <meta name=\"description\" content=\"Old\">Hi <title>t</title></head><body></body></html>", false,
     [](BGCOLOR &d) { typeDescription(d, ""); }, "<html><head >Hi <title>t</title></head><body></body></html>"},
    {"a HEAD tag left open before the title, which a browser reads as the HEAD tag's attribute, gets a new META tag before it",
     "<html><head <title>Old</title></head><body></body></html>", false,
     [](BGCOLOR &d) { typeDescription(d, "About"); },
     "<html><meta name=\"description\" Content=\"About\">\r\n<head <title>Old</title></head><body></body></html>"},
    {"a HEAD tag written as the title's text is text: a HEAD is made, and no META tag goes into the title",
     "<html><title>x <head> y</title><body></body></html>", false, [](BGCOLOR &d) { typeDescription(d, "About"); },
     "<html>\r\n<head>\r\n\t<meta name=\"description\" Content=\"About\">\r\n</head><title>x <head> y</title><body></body></html>"},
    {"a META tag before the HEAD is the one shown, so the one rewritten",
     "<meta name=\"description\" content=\"Old\">\r\n<html><head><title>t</title></head><body></body></html>", false,
     [](BGCOLOR &d) { typeDescription(d, "New"); },
     "<meta name=\"description\" Content=\"New\">\r\n<html><head><title>t</title></head><body></body></html>"},
    // A browser reads a tag on to its first ">" outside quotes, and a tag the page never closes
    // to the page's end: a HEAD tag there stands inside the BODY tag, and a META tag written
    // after it would be read as BODY attributes. It goes on its own line before the BODY tag.
    {"a HEAD tag inside a BODY tag that never ends gets no META tag: it goes before the BODY tag",
     "<body\rE=\">\"<head\n<M", false,
     [](BGCOLOR &d) {
         // The title is emptied so no TITLE is added to a page that has none. Both META tags go
         // before the BODY tag, keywords first. The lone "\r" and "\n" in the page come out as
         // "\r\n" in the expected text.
         fillBox(d, "Text5", "");
         typeDescription(d, "About", "a, b");
     },
     "<meta name=\"keywords\" Content=\"a, b\">\r\n<meta name=\"description\" Content=\"About\">\r\n<body\r\nE=\">\"<head\r\n<M"},
    {"title typed into a page without one", "<HTML><HEAD></HEAD><BODY></BODY></HTML>", false,
     [](BGCOLOR &d) { fillBox(d, "Text5", "Home"); }, "<HTML><HEAD><title>Home</title>\r\n</HEAD><BODY></BODY></HTML>"},
    {"an emptied title box leaves the title", "<HTML><HEAD><TITLE>Old</TITLE></HEAD><BODY></BODY></HTML>", true,
     [](BGCOLOR &d) { fillBox(d, "Text5", ""); }, ""},
    {"a TITLE without end is left whole", "<HTML><HEAD><TITLE>a\r\n</HEAD><BODY></BODY></HTML>", true,
     [](BGCOLOR &) {}, ""},
    {"a page that reloads itself keeps its refresh",
     "<html><head><title>t</title>\r\n<meta http-equiv=\"refresh\" content=\"300\">\r\n</head><body></body></html>", false,
     [](BGCOLOR &) {}, ""},
    {"a data attribute is not the text colour", "<html><head><title>t</title></head><body data-text=\"x\" text=\"navy\"></body></html>",
     false, [](BGCOLOR &) {}, ""},
    {"a page without TITLE gets the design text as its title", "<html><head></head><body></body></html>", false,
     [](BGCOLOR &) {}, "<html><head><title>Document Title should be typed here</title>\r\n</head><body></body></html>"},
    {"watermark and margins", "<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY></BODY></HTML>", true,
     [](BGCOLOR &d) {
         // Check1 is the fixed-background switch, written as BGPROPERTIES="FIXED". Text12 gives
         // LEFTMARGIN and MARGINWIDTH, and Text13 gives TOPMARGIN and MARGINHEIGHT, each pair with
         // the same value.
         fillBox(d, "Text9", "bg.gif");
         d.Check1->setChecked(true);
         fillBox(d, "Text12", "10");
         fillBox(d, "Text13", "20");
     },
     "<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY BACKGROUND=\"bg.gif\" LEFTMARGIN=\"10\" MARGINWIDTH=\"10\" TOPMARGIN=\"20\" MARGINHEIGHT=\"20\" "
     "BGPROPERTIES=\"FIXED\"></BODY></HTML>"},
};

// Runs every OkCase on a fresh document and dialog: the page must match, no prompt may appear, and
// the tag-edit flag must go from 1 while the dialog is open to 0 after OK.
TEST(BGCOLOR, OkRewritesTitleBodyAndMetaTags) {
    for (const auto &c : kOkCases) {
        CleanTestDocument doc(c.page);
        // Both resets run per row, so the new-page state and meta tag strings left by one row
        // cannot change what the next row writes.
        resetNewPageStateForTest();
        resetMetaTagStringsForTest();
        settings().TagCaseUpper = c.upper ? 1 : 0;
        // Message boxes are collected into prompts.shown instead of blocking, so an unexpected one
        // fails the check below rather than hanging the test.
        ScriptedPrompts prompts;
        BGCOLOR d;
        EXPECT_EQ(services().EditTagMode, 1) << c.what;
        c.fill(d);
        EXPECT_TRUE(clickAccepts(d, "cmdOK")) << c.what;
        // The first character of expected is tested: an empty expectation makes the starting page
        // the expected text.
        EXPECT_EQ(doc.text(), QString(*c.expected ? c.expected : c.page)) << c.what;
        EXPECT_TRUE(prompts.shown.isEmpty()) << c.what;
        EXPECT_EQ(services().EditTagMode, 0) << c.what;
    }
}

// OK with nothing changed on a page the dialog read writes nothing, not even the same text again,
// and Cancel neither; each leaves the caret after the BODY tag the dialog read.
TEST(BGCOLOR, OkWithoutAChangeWritesNothing) {
    // Pages the dialog can read but OK should not touch: a full head and coloured BODY tag, a late
    // TITLE with a second, open BODY tag, and a TITLE swallowed by an open HEAD tag.
    const struct {
        const char *what;
        QString page;
    } cases[] = {
        {"a head and a BODY tag of colours",
         "<html><head><title>t</title><meta name=description content=d></head>\r\n<body bgcolor=red text=blue>\r\n<p>x</p></body></html>"},
        {"a late TITLE and a later BODY tag left open",
         "<html><head></head><body>\r\n<p>x</p>\r\n<title>Late &amp; last</title><body text=navy\r\n<p>y</p>"},
        {"a TITLE a tag left open took", "<html><head <title>Hidden</title></head><body>\r\nx</body></html>"},
    };
    for (const auto &c : cases) {
        // Each page is tried with both buttons, each on its own fresh document and dialog.
        for (const char *button : {"cmdOK", "cmdCancel"}) {
            CleanTestDocument doc(c.page);
            resetNewPageStateForTest();
            resetMetaTagStringsForTest();
            ScriptedPrompts prompts;
            // QTextDocument's revision rises with each edit, so an unchanged revision shows that
            // nothing was written, not even identical text.
            const int revision = doc.editor->document()->revision();
            {
                BGCOLOR d;
                d.findChild<QPushButton *>(button)->click();
            }
            EXPECT_EQ(doc.editor->document()->revision(), revision) << c.what << ", " << button;
            EXPECT_EQ(doc.text(), c.page) << c.what << ", " << button;
            // bodyEnd is the first ">" after the first "<body". For the second page that is the
            // closed BODY tag before the open one.
            const qsizetype bodyEnd = c.page.indexOf(QLatin1Char('>'), c.page.indexOf(QLatin1String("<body")));
            // The +3 steps over ">" and the "\r\n" that follows the first BODY tag in all three
            // pages. The caret must land at the start of the next line.
            EXPECT_EQ(doc.editor->SelStart(), int(bodyEnd) + 3) << c.what << ", " << button;
            EXPECT_TRUE(prompts.shown.isEmpty()) << c.what << ", " << button;
        }
    }
}

// A page without a BODY start tag still has a body in a browser: what the user sets for it in
// Web Page Properties goes into a BODY start tag written where that body begins, or OK says why
// it cannot be.
const std::function<void(BGCOLOR &)> kRed = [](BGCOLOR &d) { fillBox(d, "cmbBGColor", "red"); };
// The title box emptied, so that a page without a TITLE gets none and only the body shows.
const std::function<void(BGCOLOR &)> kRedNoTitle = [](BGCOLOR &d) {
    fillBox(d, "Text5", "");
    fillBox(d, "cmbBGColor", "red");
};

// The exact text OK shows when the page is a frameset. It is compared against prompts.shown, so
// any wording change must be made here too.
const char *const kFramesetWord = "The colors, background and margins were not written because the page is a frameset, "
                                  "which has no body.";
// Shown when the page has no BODY tag and its end lies inside an unclosed comment or tag, as the
// last two rows set up.
const char *const kOpenEndWord = "The colors, background and margins were not written because the page has no BODY tag and "
                                 "ends inside a comment or tag that is not closed.  Please close it in the page, then set "
                                 "them again.";

// A row for pages without a BODY start tag. The defaults give no prompt and lower-case tags; only
// the frameset and unclosed rows set word, and only the HTML end tag row sets upper.
struct NoBodyCase {
    const char *what;
    const char *page;
    std::function<void(BGCOLOR &)> fill;
    const char *expected;  // empty: the page stays as it was
    const char *word = "";  // what OK says
    bool upper = false;
};

const NoBodyCase kNoBodyCases[] = {
    {"content after the HEAD end tag: the BODY tag on its own line before it",
     "<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n<p>Hello</p>\r\n</html>\r\n", kRed,
     "<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n<body bgcolor=\"red\">\r\n<p>Hello</p>\r\n</html>\r\n"},
    {"no HEAD end tag: the body begins at the first tag that is no head content",
     "<html><head><title>t</title><meta name=x content=y><p>Hi", kRed,
     "<html><head><title>t</title><meta name=x content=y><body bgcolor=\"red\"><p>Hi"},
    {"neither HTML nor HEAD tag: the body begins at the first text",
     "<title>t</title>\r\nHello world\r\n", kRed, "<title>t</title>\r\n<body bgcolor=\"red\">\r\nHello world\r\n"},
    {"text at the very start", "Hello <b>world</b>", kRedNoTitle, "<body bgcolor=\"red\">\r\nHello <b>world</b>"},
    {"text at the very start, with the design title put into a new HEAD first", "Hello", kRed,
     "\r\n<HEAD>\r\n<title>Document Title should be typed here</title>\r\n\r\n</HEAD><body bgcolor=\"red\">Hello"},
    {"a DOCTYPE and comments before and after the head are not the body",
     "<!DOCTYPE html>\r\n<!-- top -->\r\n<html>\r\n<!-- <p>not yet</p> -->\r\n<head><title>t</title></head>\r\n"
     "<!-- after the head -->\r\n<div>x</div>\r\n",
     kRed,
     "<!DOCTYPE html>\r\n<!-- top -->\r\n<html>\r\n<!-- <p>not yet</p> -->\r\n<head><title>t</title></head>\r\n"
     "<!-- after the head -->\r\n<body bgcolor=\"red\">\r\n<div>x</div>\r\n"},
    {"head content after the HEAD end tag still goes into the head",
     "<html><head><title>t</title></head>\r\n<script>var a = '<p>';</script>\r\n<link rel=stylesheet href=a.css>\r\n"
     "<style>p { }</style>\r\n<h1>x</h1>",
     kRed,
     "<html><head><title>t</title></head>\r\n<script>var a = '<p>';</script>\r\n<link rel=stylesheet href=a.css>\r\n"
     "<style>p { }</style>\r\n<body bgcolor=\"red\">\r\n<h1>x</h1>"},
    {"a NOSCRIPT in the head is head content, one after the HEAD end tag begins the body",
     "<html><head><title>t</title><noscript><p>no</p></noscript></head>\r\n<noscript>Turn scripts on</noscript>", kRed,
     "<html><head><title>t</title><noscript><p>no</p></noscript></head>\r\n<body bgcolor=\"red\">\r\n"
     "<noscript>Turn scripts on</noscript>"},
    {"what a TEMPLATE holds begins no body",
     "<html><head><title>t</title><template><p>x</p> text <template>y</template></template></head>\r\nText", kRed,
     "<html><head><title>t</title><template><p>x</p> text <template>y</template></template></head>\r\n"
     "<body bgcolor=\"red\">\r\nText"},
    {"text before a TEMPLATE", "<title>t</title>Hi<template>x</template>", kRed,
     "<title>t</title><body bgcolor=\"red\">Hi<template>x</template>"},
    {"a TEMPLATE end tag without a TEMPLATE", "<html><head></template><title>t</title></head>\r\n<p>x", kRed,
     "<html><head></template><title>t</title></head>\r\n<body bgcolor=\"red\">\r\n<p>x"},
    {"end tags a browser passes over before the body", "<html><head><title>t</title></p></head></div>\r\n<table>", kRed,
     "<html><head><title>t</title></p></head></div>\r\n<body bgcolor=\"red\">\r\n<table>"},
    {"a BODY tag written in a comment or a script is not the page's",
     "<html><head><title>t</title><!-- <body> --><script>document.write('<body>')</script></head><p>x", kRed,
     "<html><head><title>t</title><!-- <body> --><script>document.write('<body>')</script></head><body bgcolor=\"red\"><p>x"},
    {"blanks before the first content on its line", "<html><head><title>t</title></head>\r\n  <p>x", kRed,
     "<html><head><title>t</title></head>\r\n<body bgcolor=\"red\">\r\n  <p>x"},
    {"a \"<\" that begins no tag is text", "<title>t</title>\r\n< 3 apples", kRed,
     "<title>t</title>\r\n<body bgcolor=\"red\">\r\n< 3 apples"},
    {"the page's BODY end tag where the body holds nothing", "<html><head><title>t</title></head></body></html>", kRed,
     "<html><head><title>t</title></head><body bgcolor=\"red\"></body></html>"},
    {"a BR end tag, which a browser reads as a BR", "<html><head><title>t</title></br><p>x", kRed,
     "<html><head><title>t</title><body bgcolor=\"red\"></br><p>x"},
    {"the HTML end tag", "<HTML><HEAD><TITLE>a</TITLE></HEAD></HTML>",
     [](BGCOLOR &d) {
         // With upper-case tags the made BODY tag is "<BODY BGCOLOR=...>", placed right before
         // "</HTML>" with no line break added, and the TITLE text is replaced in place.
         fillBox(d, "Text5", "b");
         fillBox(d, "cmbBGColor", "red");
     },
     "<HTML><HEAD><TITLE>b</TITLE></HEAD><BODY BGCOLOR=\"red\"></HTML>", "", true},
    {"a page of head alone, ending in a line break", "<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n", kRed,
     "<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n<body bgcolor=\"red\">\r\n"},
    {"a page of head alone, without a last line break", "<title>t</title>", kRed,
     "<title>t</title>\r\n<body bgcolor=\"red\">"},
    {"the other colours, the background and the margins",
     "<html><head><title>t</title></head>\r\n<p>x</p>",
     [](BGCOLOR &d) {
         // Only a left margin is typed, so leftmargin and marginwidth are written but no top
         // margin pair. The expected order is background, text, link, then margins.
         fillBox(d, "cmbColor(0)", "navy");
         fillBox(d, "cmbColor(1)", "00ff00");
         fillBox(d, "Text9", "bg.gif");
         fillBox(d, "Text12", "4");
     },
     "<html><head><title>t</title></head>\r\n<body background=\"bg.gif\" text=\"navy\" link=\"#00ff00\" leftmargin=\"4\" "
     "marginwidth=\"4\">\r\n<p>x</p>"},
    {"a new description on a page without HEAD: the BODY tag after the HEAD made for it", "Hello",
     [](BGCOLOR &d) {
         // The HEAD made for the description comes first, and the BODY tag follows on its own line
         // before the text.
         kRedNoTitle(d);
         typeDescription(d, "About");
     },
     "<head>\r\n\t<meta name=\"description\" Content=\"About\">\r\n</head>\r\n<body bgcolor=\"red\">\r\nHello"},
    {"only the title changed: no BODY tag is made", "<html><head><title>t</title></head>\r\n<p>x</p>",
     [](BGCOLOR &d) { fillBox(d, "Text5", "New"); }, "<html><head><title>New</title></head>\r\n<p>x</p>"},
    {"a colour typed and taken out again: nothing is written", "<html><head><title>t</title></head>\r\n<p>x</p>",
     [](BGCOLOR &d) {
         // The box is emptied after "red" is typed. OK looks at the final values, so with nothing
         // left to set no BODY tag is made and the page stays as it was.
         fillBox(d, "cmbBGColor", "red");
         fillBox(d, "cmbBGColor", "");
     },
     ""},
    {"a FRAMESET has no body: refused with a word",
     "<html><head><title>t</title></head>\r\n<frameset cols=\"50%,50%\"><frame src=a.htm><frame src=b.htm></frameset>\r\n</html>",
     kRed, "", kFramesetWord},
    {"a FRAMESET after a NOFRAMES in the head", "<html><head><noframes><p>old</p></noframes></head><frameset rows=\"*\">", kRed,
     "<html><head><noframes><p>old</p></noframes><title>Document Title should be typed here</title>\r\n</head><frameset rows=\"*\">",
     kFramesetWord},
    {"a comment never closed: refused with a word", "<html><head><title>t</title></head>\r\n<!-- draft <p>x", kRed, "",
     kOpenEndWord},
    {"a TEMPLATE never closed: refused with a word", "<html><head><title>t</title><template><p>x", kRed, "", kOpenEndWord},
};

// The tag written for a page without a BODY tag must be where the body begins, or OK must refuse
// with the exact word. A second dialog must then read that new tag back.
TEST(BGCOLORWithoutBodyTag, WhatTheUserSetsForTheBodyIsWrittenWhereABrowsersBodyBeginsOrRefusedWithAWord) {
    for (const NoBodyCase &c : kNoBodyCases) {
        // Labels every failure in this iteration with the row's description.
        SCOPED_TRACE(c.what);
        CleanTestDocument doc(c.page);
        resetNewPageStateForTest();
        resetMetaTagStringsForTest();
        settings().TagCaseUpper = c.upper ? 1 : 0;
        ScriptedPrompts prompts;
        {
            BGCOLOR d;
            c.fill(d);
            // OK still accepts in the refused rows: the refusal is a message, not a dialog left
            // open.
            EXPECT_TRUE(clickAccepts(d, "cmdOK"));
        }
        EXPECT_EQ(doc.text(), QString(*c.expected ? c.expected : c.page));
        // An empty word means no prompt at all may have been shown.
        EXPECT_EQ(prompts.shown, *c.word ? QStringList{c.word} : QStringList{});
        // The tag written is the page's BODY tag to the dialog too.
        if (*c.expected && !*c.word && QString(c.expected).contains("=\"red\"")) {
            BGCOLOR again;
            EXPECT_EQ(again.cmbBGColor->currentText(), "red");
        }
    }
}

// Loading reads the title and BODY attributes in any order and with quoted or bare values, and
// selects the BODY tag's attribute text in the editor.
TEST(BGCOLOR, LoadShowsTheBodyAttributesAndSelectsThem) {
    CleanTestDocument doc("<HTML><HEAD><TITLE>Us</TITLE></HEAD>\r\n<BODY vlink=\"#800080\" link=\"blue\" bgcolor=\"#FFFFFF\" "
                          "leftmargin=7>\r\nx</BODY></HTML>");
    BGCOLOR d;
    EXPECT_EQ(d.Text5->text(), "Us");
    EXPECT_EQ(d.windowTitle(), "Web Page Properties");
    EXPECT_EQ(helpTopic(&d), 8);
    // The box shows a hex colour without its "#": "#FFFFFF" in the tag reads as "FFFFFF".
    EXPECT_EQ(d.cmbBGColor->currentText(), "FFFFFF");
    // cmbColor[1] holds the link colour and cmbColor[2] the visited-link colour, although vlink
    // comes first in the tag.
    EXPECT_EQ(d.cmbColor[1]->currentText(), "blue");
    EXPECT_EQ(d.cmbColor[2]->currentText(), "800080");
    EXPECT_EQ(d.Text12->text(), "7");
    // The selection runs from just after "<BODY" through the closing ">", leading space included.
    EXPECT_EQ(doc.editor->SelText(), " vlink=\"#800080\" link=\"blue\" bgcolor=\"#FFFFFF\" leftmargin=7>");
    // The preview shows the colours; the link colour is the text of its sample.
    EXPECT_EQ(d.lblPreviewBkg->palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_EQ(d.lblPreviewColor[1]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

// The preview shows a typed colour as a browser shows it, and a swatch's "Select" caption stays
// readable on a dark colour.
TEST(BGCOLOR, ThePreviewShowsTypedColoursAsABrowserDoes) {
    // typed is the box text, shown the colour the preview must display, caption the colour of the
    // swatch's "Select" text on it.
    struct PreviewCase { const char *typed; QColor shown; QColor caption; };
    // Named, functional, short and bare hex forms are all covered. An empty box shows
    // (192,192,192) with a black caption.
    const PreviewCase cases[] = {
        {"rgb(1,2,3)", QColor(0x00, 0x10, 0x30), Qt::white},  {"rgb(100%, 50%, 0%)", QColor(0xb0, 0x00, 0x00), Qt::white},
        {"chucknorris", QColor(0xc0, 0x00, 0x00), Qt::white}, {"RebeccaPurple", QColor(0x66, 0x33, 0x99), Qt::white},
        {"fuchsia", QColor(255, 0, 255), Qt::black},    {"#f0f", QColor(255, 0, 255), Qt::black},
        {"#000080", QColor(0, 0, 128), Qt::white},      {"Navy", QColor(0, 0, 128), Qt::white},
        {"ffff00", QColor(255, 255, 0), Qt::black},     {"", QColor(192, 192, 192), Qt::black},
    };
    CleanTestDocument doc("<HTML><HEAD><TITLE>t</TITLE></HEAD>\r\n<BODY>\r\n</BODY></HTML>");
    BGCOLOR d;
    // One dialog serves every row, and each fill overwrites the value left by the row before.
    for (const PreviewCase &c : cases) {
        fillBox(d, "cmbBGColor", QLatin1String(c.typed));
        EXPECT_EQ(d.lblPreviewBkg->palette().color(QPalette::Window), c.shown) << c.typed;
        // Label9 is checked as the caption over the background swatch. Dark colours get a white
        // caption, light ones black.
        EXPECT_EQ(d.Label9->palette().color(QPalette::WindowText), c.caption) << c.typed;
        // The same typed value goes into the first colour box, whose preview and caption must
        // match the background's.
        fillBox(d, "cmbColor(0)", QLatin1String(c.typed));
        EXPECT_EQ(d.lblPreviewColor[0]->palette().color(QPalette::WindowText), c.shown) << c.typed;
        EXPECT_EQ(d.lblSelectColor[0]->palette().color(QPalette::WindowText), c.caption) << c.typed;
    }
}

// An empty editor is filled with a page skeleton while the dialog is built, in the case the
// setting gives. The title box holds the placeholder, fully selected.
TEST(BGCOLOR, AnEmptyEditorGetsTheSkeletonAndTheTitleIsReadyToTypeOver) {
    for (const bool upper : {true, false}) {
        CleanTestDocument doc("");
        resetNewPageStateForTest();
        settings().TagCaseUpper = upper ? 1 : 0;
        // The clock is fixed so the skeleton's creation comment has a known date. It is cleared
        // with a null QDateTime right after construction, because the skeleton is already written
        // by then.
        setClockForTest(QDateTime(QDate(2005, 3, 7), QTime(9, 30)));
        BGCOLOR d;
        setClockForTest(QDateTime());
        EXPECT_TRUE(doc.text().startsWith(upper ? "<!DOCTYPE HTML" : "<!doctype html")) << upper;
        // Lower case applies to the whole comment, month name and "am" included. Note the two
        // spaces before "at".
        EXPECT_TRUE(doc.text().contains(upper ? "<!-- Created on March 07, 2005  at 09:30 AM -->" : "<!-- created on march 07, 2005  at 09:30 am -->"));
        EXPECT_EQ(d.Text5->text(), upper ? "Document Title should be typed here" : "document title should be typed here");
        // The whole title is selected so the first keystroke replaces it.
        EXPECT_EQ(d.Text5->selectedText(), d.Text5->text()) << "selected whatever its case";
    }
}

// After OK on one page, a later empty editor gets that page's BODY tag in its skeleton, with the
// background file name and colour as typed.
TEST(BGCOLOR, AnEmptyEditorGetsTheLastBodyTagWithItsFileNamesAsTyped) {
    // The new-page state is reset once, before both blocks, because the second block depends on
    // what the first one's OK left in it.
    resetNewPageStateForTest();
    settings().TagCaseUpper = 0;
    {
        CleanTestDocument doc("<html><head><title>t</title></head><body onload=\"Start()\"></body></html>");
        ScriptedPrompts prompts;
        BGCOLOR d;
        fillBox(d, "Text9", "Pics/Back.GIF");
        fillBox(d, "cmbBGColor", "#FFCC00");
        EXPECT_TRUE(clickAccepts(d, "cmdOK"));
    }
    CleanTestDocument doc("");
    BGCOLOR d;
    EXPECT_TRUE(doc.text().contains("\r\n<body onload=\"Start()\" background=\"Pics/Back.GIF\" bgcolor=\"#FFCC00\">\r\n"))
        << doc.text().toStdString();
    // The file name keeps its case, and the box shows the colour without its "#".
    EXPECT_EQ(d.Text9->text(), "Pics/Back.GIF");
    EXPECT_EQ(d.cmbBGColor->currentText(), "FFCC00");
}

// A fixed background with no image name is refused by OK, which keeps the dialog open and the page
// untouched.
TEST(BGCOLOR, WatermarkWithoutImageIsRefused) {
    CleanTestDocument doc("<HTML><HEAD></HEAD><BODY></BODY></HTML>");
    ScriptedPrompts prompts;
    BGCOLOR d;
    d.Check1->setChecked(true);
    // A name made only of blanks counts as no name.
    fillBox(d, "Text9", "  ");
    EXPECT_FALSE(clickAccepts(d, "cmdOK"));
    EXPECT_EQ(prompts.shown, QStringList{"You have specified that the background image is fixed.  Please enter a filename "
                                         "for the background image."});
    EXPECT_EQ(doc.text(), "<HTML><HEAD></HEAD><BODY></BODY></HTML>");
}

// Cancel discards a changed colour, puts a bare caret after the BODY tag's line, and clears the
// tag-edit flag.
TEST(BGCOLOR, CancelLeavesThePageAndPutsTheCaretAfterTheBody) {
    const QString page = "<HTML><HEAD></HEAD><BODY bgcolor=red>\r\nx</BODY></HTML>";
    CleanTestDocument doc(page);
    BGCOLOR d;
    fillBox(d, "cmbBGColor", "blue");
    d.cmdCancel->click();
    EXPECT_EQ(doc.text(), page);
    // "x" is the first character after the "\r\n" that ends the BODY tag's line.
    EXPECT_EQ(doc.editor->SelStart(), page.indexOf("x"));
    EXPECT_EQ(doc.editor->SelLength(), 0);
    EXPECT_EQ(services().EditTagMode, 0);
}

// Check2 is saved on OK only while it is visible. The stored value is the inverse of the tick.
TEST(BGCOLOR, TheNewPageSwitchIsSavedOnlyWhereItIsShown) {
    for (const bool hidden : {false, true}) {
        for (const bool ticked : {false, true}) {
            CleanTestDocument doc("<HTML><HEAD></HEAD><BODY></BODY></HTML>");
            // 7 is a value neither saved state gives, so an unchanged 7 shows that nothing was
            // saved.
            settings().PagePropsOnNewDocument = 7;
            BGCOLOR d;
            if (hidden)
                d.Check2->hide();
            d.Check2->setChecked(ticked);
            EXPECT_TRUE(clickAccepts(d, "cmdOK"));
            // "missing" is the default returned when the key was never written, which is the
            // hidden case.
            const QString stored = SettingsStore::get(Section::Miscellaneous, Key::ShowPageProps, "missing");
            EXPECT_EQ(stored, hidden ? "missing" : (ticked ? "0" : "1"));
            EXPECT_EQ(settings().PagePropsOnNewDocument, hidden ? 7 : (ticked ? 0 : 1));
        }
    }
}

// Every field of the meta tags dialog ends up in the page on OK: refresh, keywords and
// description, each on its own tab-indented line after "<HEAD>\r\n".
TEST(BGCOLOR, MetaTagsDialogFeedsTheTagsOk) {
    CleanTestDocument doc("<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE></HEAD><BODY></BODY></HTML>");
    resetMetaTagStringsForTest();
    settings().TagCaseUpper = 1;
    BGCOLOR d;
    QTimer::singleShot(0, [] {
        auto *m = qobject_cast<Metatags *>(QApplication::activeModalWidget());
        ASSERT_TRUE(m);
        // The quotes in the description must come out as &quot; inside the quoted Content value.
        m->Text1->setPlainText("Our \"best\" page");
        m->Text2->setPlainText("a, b");
        // Check1 turns the refresh on. Text3 (seconds) and Text4 (address) combine into
        // "5;URL=next.htm".
        m->Check1->click();
        m->Text3->setText("5");
        m->Text4->setText("next.htm");
        m->Command1->click();
    });
    d.cmdMetaTags->click();
    // The flag is already 0 once the meta dialog closes, while BGCOLOR itself is still open.
    EXPECT_EQ(services().EditTagMode, 0) << "closing the meta dialog clears the flag";
    EXPECT_TRUE(clickAccepts(d, "cmdOK"));
    // The order is refresh, keywords, then description, all before the TITLE.
    EXPECT_EQ(doc.text(), "<HTML>\r\n<HEAD>\r\n\t<META HTTP-EQUIV=\"Refresh\" Content=\"5;URL=next.htm\">\r\n\t<META Name=\"keywords\" "
                          "Content=\"a, b\">\r\n\t<META Name=\"description\" Content=\"Our &quot;best&quot; page\">\r\n<TITLE>t</TITLE></HEAD>"
                          "<BODY></BODY></HTML>");
}

// A no-break space typed into the description or the keywords is one in the page: a browser
// keeps such a space where it breaks or collapses a plain one.
TEST(BGCOLOR, ANoBreakSpaceTypedIntoTheMetaTagsStaysOne) {
    // box names the Metatags field to type into; expected is the META tag that must appear in the
    // page.
    const struct {
        const char *box;
        const char *expected;
    } cases[] = {
        {"Text1", "<META Name=\"description\" Content=\"10\u00a0km\">"},
        {"Text2", "<META Name=\"keywords\" Content=\"10\u00a0km\">"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        CleanTestDocument doc("<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE></HEAD><BODY></BODY></HTML>");
        resetMetaTagStringsForTest();
        settings().TagCaseUpper = 1;
        BGCOLOR d;
        const QString box = QLatin1String(c.box);
        QTimer::singleShot(0, [box] {
            auto *m = qobject_cast<Metatags *>(QApplication::activeModalWidget());
            ASSERT_TRUE(m);
            // The field is looked up by object name so one handler serves either box.
            auto *text = m->findChild<QPlainTextEdit *>(box);
            ASSERT_TRUE(text);
            // keyClicks sends the text as key events, so the no-break space passes through the
            // editor's typing path rather than being set directly.
            QTest::keyClicks(text, QString::fromUtf8("10\u00a0km"));
            m->Command1->click();
        });
        d.cmdMetaTags->click();
        EXPECT_TRUE(clickAccepts(d, "cmdOK"));
        EXPECT_TRUE(doc.text().contains(QString::fromUtf8(c.expected))) << doc.text().toStdString();
        // A plain space in place of the no-break one would fail here.
        EXPECT_FALSE(doc.text().contains(QLatin1String("10 km"))) << doc.text().toStdString();
    }
}

// Each test gets its own temporary folder, removed when the fixture ends. write puts bytes into a
// file under it.
class PageFilesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.path() + "/" + name; }
    void write(const QString &name, const QByteArray &bytes) {
        QFile f(path(name));
        // An ASSERT here only returns from write, so the test goes on and fails later on the
        // missing file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

// Importing colours from another page fills all five colour boxes and reports pages it cannot use.
// OK then merges them into the page's BODY tag.
TEST_F(PageFilesTest, AnotherWebPageGivesItsFiveColours) {
    write("colours.htm", "<html><body vlink=\"#800080\" text=black link=\"#0000FF\" alink=red bgcolor=\"#FFFFCC\" onload=x>");
    write("plain.htm", "<html>no body here</html>");
    CleanTestDocument doc("<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY bgcolor=white onload=\"mine()\"></BODY></HTML>");
    ScriptedPrompts prompts;
    ScriptedDialogs dialogs;
    BGCOLOR d;
    // Each browse click takes the next answer in order: a page without colours, a path never
    // written, then the colour page. A fourth click finds none left and acts as a cancel.
    dialogs.openAnswers << QStringList{path("plain.htm")} << QStringList{path("gone.htm")} << QStringList{path("colours.htm")};
    d.cmdGetColors->click();
    d.cmdGetColors->click();
    // After the two failed imports the background box still holds the page's own "white".
    EXPECT_EQ(d.cmbBGColor->currentText(), "white");
    d.cmdGetColors->click();
    d.cmdGetColors->click();  // cancelled
    EXPECT_EQ(prompts.shown, QStringList({"No colors were found in this Web page.", "Can't open file: " + path("gone.htm")}));
    EXPECT_EQ(d.cmbBGColor->currentText(), "FFFFCC");
    EXPECT_EQ(d.cmbColor[0]->currentText(), "black");
    EXPECT_EQ(d.cmbColor[1]->currentText(), "0000FF");
    EXPECT_EQ(d.cmbColor[2]->currentText(), "800080");
    EXPECT_EQ(d.cmbColor[3]->currentText(), "red");
    EXPECT_TRUE(clickAccepts(d, "cmdOK"));
    // The page's own attributes keep their place; the colours it lacked follow them.
    EXPECT_EQ(doc.text(), "<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY bgcolor=#FFFFCC onload=\"mine()\" text=\"black\" link=\"#0000FF\" "
                          "vlink=\"#800080\" alink=\"red\"></BODY></HTML>");
}

TEST_F(PageFilesTest, BackgroundBrowseWritesARelativeNameAndRemembersTheFolder) {
    QDir(dir.path()).mkdir("img");
    write("img/bg.gif", "GIF89a");
    // The page's own path is the base from which the chosen image's relative name is made.
    CleanTestDocument doc("<HTML><BODY></BODY></HTML>", path("page.htm"));
    ScriptedDialogs dialogs;
    BGCOLOR d;
    dialogs.openAnswers << QStringList{path("img/bg.gif")};
    d.cmdBrowse->click();
    EXPECT_EQ(d.Text9->text(), "img/bg.gif");
    // The remembered folder ends with "/".
    EXPECT_EQ(settings().ImageDirectory, path("img") + "/");
    d.cmdBrowse->click();  // cancelled: nothing changes
    EXPECT_EQ(d.Text9->text(), "img/bg.gif");
    // The second browse opened in the folder remembered from the first.
    EXPECT_EQ(dialogs.askedFolders.last(), path("img") + "/");
}

// The file-properties tab reads the saved file on disk, not the editor text. It is filled when
// first shown and kept while the dialog lives.
TEST_F(PageFilesTest, FilePropertiesTabScansTheSavedPageOnce) {
    write("bg.gif", QByteArray(1800, 'x'));
    QByteArray html = "<HTML><TITLE>Site</TITLE><BODY BACKGROUND=\"bg.gif\"><!-- <IMG SRC=\"bg.gif\"> --><IMG SRC=\"gone.gif\">";
    // The page is padded with spaces to exactly 3600 bytes so its size is known.
    html.append(QByteArray(3600 - html.size(), ' '));
    write("site.htm", html);
    CleanTestDocument doc("<HTML><BODY></BODY></HTML>", path("site.htm"));
    BGCOLOR d;
    // Before tab 5 is shown the label holds only its caption.
    EXPECT_EQ(d.lblPropSize->text(), "File Size:");
    d.TabStrip1->setCurrentIndex(5);
    EXPECT_EQ(d.lblPropType->text(), "File Type:     HTML Document");
    EXPECT_EQ(d.lblPropTitle->text(), "Web Page Title:     Site");
    EXPECT_EQ(d.lblPropSize->text(), "File Size:     3600 bytes");
    // 5400 = 3600 page bytes + 1800 for bg.gif, counted once. The IMG inside the comment adds
    // nothing, and gone.gif, which does not exist, adds nothing either.
    EXPECT_EQ(d.lblPropTotal->text(), "File size including all images contained within it:     5400 bytes");
    EXPECT_EQ(d.lblProp288->text(), "Time to download using a 28.8 modem:    0m 2s");
    // Filled once per showing: a changed file shows only in a new dialog.
    write("bg.gif", QByteArray(18000, 'x'));
    d.TabStrip1->setCurrentIndex(0);
    d.TabStrip1->setCurrentIndex(5);
    // Switching away and back again does not rescan, so the 18000-byte image does not show.
    EXPECT_EQ(d.lblPropTotal->text(), "File size including all images contained within it:     5400 bytes");
}

// A browser ends a comment at "--!>" as at "-->": the picture after it is the page's.
TEST_F(PageFilesTest, FilePropertiesTabCountsAPictureAfterACommentEndedByBangGreaterThan) {
    // 1800 = the 1000-byte page + the 800-byte a.gif. It would be 1000 if the comment were taken
    // to run past "--!>" and hide the picture.
    write("a.gif", QByteArray(800, 'x'));
    QByteArray html = "<HTML><TITLE>T</TITLE><!-- a --!><IMG SRC=\"a.gif\"></HTML>";
    html.append(QByteArray(1000 - html.size(), ' '));
    write("page.htm", html);
    CleanTestDocument doc("<HTML><BODY></BODY></HTML>", path("page.htm"));
    BGCOLOR d;
    d.TabStrip1->setCurrentIndex(5);
    EXPECT_EQ(d.lblPropSize->text(), "File Size:     1000 bytes");
    EXPECT_EQ(d.lblPropTotal->text(), "File size including all images contained within it:     1800 bytes");
}

}  // namespace

namespace {
// The page's title as a browser shows it; "\x01" when the TITLE element ends anywhere but at the
// end tag the page had.
QString titleAsABrowserShowsIt(const QString &page) {
    // 7 is the length of "<TITLE>", so the text is searched from just after the start tag.
    const qsizetype open = page.indexOf("<TITLE>", 0, Qt::CaseInsensitive);
    const qsizetype end = browser::rawTextEnd(page, open + 7, "title");
    // The element must end at the page's last "</TITLE>". A typed "</title>" that ended it early
    // makes the end come sooner and gives "\x01".
    if (open < 0 || end != page.lastIndexOf("</TITLE>", -1, Qt::CaseInsensitive))
        return "\x01";
    // decodeReferences sets sure. Whenever it stays false the result is "\x01" instead of the
    // decoded text.
    bool sure = false;
    const QString shown = browser::decodeReferences(page.mid(open + 7, end - open - 7), &sure);
    return sure ? shown : "\x01";
}
}  // namespace

// Each typed title, with markup, bare "<", "&" and ">" or text that looks like references, is
// written so the page shows exactly that text. A new dialog must then read it back into the box
// unchanged.
TEST(BGCOLOR, ATypedTitleIsShownAsTypedAndReadBackIntoTheBox) {
    for (const char *title : {"</title><script>alert(1)</script>", "Tom &amp; Jerry", "a < b & c > d", "Caf&eacute; &#39;"}) {
        // Once over an existing TITLE and once on a page that has none.
        for (const char *before : {"<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY></BODY></HTML>", "<HTML><HEAD></HEAD><BODY></BODY></HTML>"}) {
            CleanTestDocument doc(before);
            resetNewPageStateForTest();
            resetMetaTagStringsForTest();
            {
                BGCOLOR d;
                fillBox(d, "Text5", title);
                EXPECT_TRUE(clickAccepts(d, "cmdOK")) << title;
            }
            EXPECT_EQ(titleAsABrowserShowsIt(doc.text()), title) << doc.text().toStdString();
            BGCOLOR again;
            EXPECT_EQ(again.Text5->text(), title);
        }
    }
}

// A title the user does not edit is shown decoded in the box, but OK writes its references back
// exactly as they were.
TEST(BGCOLOR, AnUntouchedTitleKeepsItsReferencesAsWritten) {
    const char *const page = "<HTML><HEAD><TITLE>Caf&eacute; &amp; Bar &copy;</TITLE></HEAD><BODY></BODY></HTML>";
    CleanTestDocument doc(page);
    settings().TagCaseUpper = 1;
    BGCOLOR d;
    // The box shows what a browser shows: the references decoded to their characters.
    EXPECT_EQ(d.Text5->text(), QString::fromUtf8("Caf\u00e9 & Bar \u00a9"));  // as a browser shows it
    EXPECT_TRUE(clickAccepts(d, "cmdOK"));
    EXPECT_EQ(doc.text(), page);
}
