/*
 * Checks the page skeletons character for character: htmlSkeleton in both tag cases, aspSkeleton,
 * xslSkeleton and framesetSkeleton, each as a head, a tail and caretFromEnd, the caret's distance
 * back from the end of text(). It then checks that kind names match exactly, the default title,
 * and the new-page commands driven through the page-files fixture with the same locale and fixed
 * clock. The Skeletons fixture only sets the C locale, since the builders take their moment as an
 * argument; the NewDocument fixture also sets the test clock that the commands read.
 */
#include <QLocale>
#include <gtest/gtest.h>

#include "document/NewPages.h"
#include "document/RecentListsMenus.h"
#include "platform/DateFormat.h"
#include "services/ActiveDocument.h"
#include "support/PageFilesFixture.h"

namespace {
// 21:05 shows in the stamp as "09:05 PM".
const QDateTime kCreated(QDate(2005, 3, 7), QTime(21, 5));

// Sets the C locale so the month name and AM/PM in the stamp are English, and restores the system
// locale afterwards.
class Skeletons : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

// The upper-case stamp has two spaces before "at", and a blank line stands between HTML and HEAD.
const char *const kUpperHtml =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
    "\r\n"
    "<HTML>\r\n"
    "\r\n"
    "<HEAD>\r\n"
    "\t<TITLE>My Page</TITLE>\r\n"
    "\t<META Name=\"Generator\" content=\"Pelorin for Windows - http://www.pelorin.example.org\">\r\n"
    "\t<META http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\r\n"
    "</HEAD>\r\n"
    "\r\n"
    "\r\n"
    "<!-- Created on March 07, 2005  at 09:05 PM -->\r\n"
    "\r\n"
    "<BODY>";
// 24 characters; the caret's 22 leave out only its first CR LF.
const char *const kUpperTail = "\r\n\r\n\r\n\r\n</BODY>\r\n</HTML>";

// All lower case but the DOCTYPE, with one space before "at" in the stamp and no blank line before
// head.
const char *const kLowerHtml =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
    "\r\n"
    "<html>\r\n"
    "<head>\r\n"
    "\t<title>my page</title>\r\n"
    "\t<meta name=\"generator\" content=\"pelorin for windows - http://www.pelorin.example.org\">\r\n"
    "\t<meta http-equiv=\"content-type\" content=\"text/html; charset=iso-8859-1\">\r\n"
    "</head>\r\n"
    "\r\n"
    "\r\n"
    "<!-- created on march 07, 2005 at 09:05 pm -->\r\n"
    "\r\n"
    "<body>";
// The same tail in lower case, also 24 characters.
const char *const kLowerTail = "\r\n\r\n\r\n\r\n</body>\r\n</html>";

// Fixed: no DOCTYPE and no creation stamp, so neither the date nor the tag case changes it.
const char *const kAsp =
    "<%@ Language=VBScript %>\r\n"
    "<html>\r\n"
    "<head>\r\n"
    "\t\t<meta name=\"generator\" Content=\"Pelorin created by Dastrel Software\">\r\n"
    "\t<META http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\r\n"
    "</head>\r\n"
    "\r\n"
    "<body>";
const char *const kAspTail = "\r\n\r\n\r\n\r\n</body>\r\n</html>";

// All of the XSL skeleton is head; its tail is empty.
const char *const kXsl =
    "<?xml version=\"1.0\" ?>\r\n"
    "<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\r\n"
    "\r\n"
    "<xsl:template match=\"/\">\r\n"
    "\r\n"
    "\r\n"
    "</xsl:template>\r\n"
    "</xsl:stylesheet>";

// The title is left empty, as passed, under the Frameset DOCTYPE; four CR LFs follow the stamp
// line.
const char *const kFrameset =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Frameset//EN\">\r\n"
    "\r\n"
    "<HTML>\r\n"
    "<HEAD>\r\n"
    "<TITLE></TITLE>\r\n"
    "</HEAD>\r\n"
    "\r\n"
    "<!-- Created on March 07, 2005  at 09:05 PM -->\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "</HTML>";

// The text from the caret to the end, the caret placed `fromEnd` characters before the end.
QString afterCaret(const PageSkeleton &s) { return s.text().right(s.caretFromEnd); }
}

TEST_F(Skeletons, HtmlInUpperCase) {
    const PageSkeleton s = htmlSkeleton("My Page", kCreated, true);
    EXPECT_EQ(s.head, QString(kUpperHtml));
    EXPECT_EQ(s.tail, QString(kUpperTail));
    // caretFromEnd is 22: the caret stands after the first CR LF of the tail.
    EXPECT_EQ(afterCaret(s), QString("\r\n\r\n\r\n</BODY>\r\n</HTML>"));  // start of the line after BODY
}

TEST_F(Skeletons, HtmlInLowerCaseKeepsTheDoctype) {
    const PageSkeleton s = htmlSkeleton("My Page", kCreated, false);
    // The lower-case head starts with the same DOCTYPE as the upper-case one.
    EXPECT_EQ(s.head, QString(kLowerHtml));
    EXPECT_EQ(s.tail, QString(kLowerTail));
    EXPECT_EQ(afterCaret(s), QString("\r\n\r\n\r\n</body>\r\n</html>"));
}

TEST_F(Skeletons, AspIsFixed) {
    const PageSkeleton s = aspSkeleton();
    EXPECT_EQ(s.head, QString(kAsp));
    EXPECT_EQ(s.tail, QString(kAspTail));
    // The ASP tail gives the same 22 characters after the caret as HTML.
    EXPECT_EQ(afterCaret(s), QString("\r\n\r\n\r\n</body>\r\n</html>"));
}

TEST_F(Skeletons, XslPutsTheCaretInsideTheTemplate) {
    const PageSkeleton s = xslSkeleton();
    // text() is compared whole, since all of it is head.
    EXPECT_EQ(s.text(), QString(kXsl));
    EXPECT_TRUE(s.tail.isEmpty());
    // 37 back lies between the CR and LF that end the first empty line of the template.
    EXPECT_EQ(afterCaret(s), QString("\n\r\n</xsl:template>\r\n</xsl:stylesheet>"));
}

TEST_F(Skeletons, FramesetTakesTheTitleAsItIs) {
    // An empty title is put in as it stands, giving "<TITLE></TITLE>".
    const PageSkeleton s = framesetSkeleton(QString(), kCreated);
    EXPECT_EQ(s.text(), QString(kFrameset));
    // caretFromEnd is 15: the four CR LFs and "</HTML>".
    EXPECT_EQ(afterCaret(s), QString("\r\n\r\n\r\n\r\n</HTML>"));
}

TEST_F(Skeletons, LongMonthNamesOnlyLengthenTheStamp) {
    // September, the longest month name, at midnight.
    const QDateTime september(QDate(2005, 9, 30), QTime(0, 0));
    const PageSkeleton s = htmlSkeleton("t", september, true);
    // Midnight shows as "12:00 AM".
    EXPECT_TRUE(s.head.contains("<!-- Created on September 30, 2005  at 12:00 AM -->"));
    // The stamp is in the head, before the caret, so a longer stamp moves nothing after it.
    EXPECT_EQ(afterCaret(s), QString("\r\n\r\n\r\n</BODY>\r\n</HTML>"));
}

TEST(NewPageKinds, AreMatchedExactly) {
    // "html" and "HTML " with a trailing space are both NewPageOther: names must match exactly.
    const struct { const char *name; int kind; } cases[] = {
        {"HTML", NewPageHtml}, {"HTMLTemplate", NewPageHtmlTemplate}, {"ASP", NewPageAsp}, {"XML", NewPageXml},
        {"XSL", NewPageXsl},   {"CSS", NewPageCss},   {"html", NewPageOther},  {"", NewPageOther},
        {"HTML ", NewPageOther},
    };
    for (const auto &c : cases)
        EXPECT_EQ(newPageKindFromName(c.name), c.kind) << c.name;
}

TEST(NewPageTexts, TitleAndMaker) {
    // The title new HTML pages get when none has been set.
    EXPECT_EQ(defaultPageTitle(), QString("Create exciting Web pages - http://www.pelorin.example.org"));
}

namespace {
// Sets the C locale and the test clock that the new-page commands read, then undoes both before
// the base fixture tears down.
class NewDocument : public PageFilesFixture {
protected:
    void SetUp() override {
        PageFilesFixture::SetUp();
        QLocale::setDefault(QLocale::c());
        setClockForTest(kCreated);
    }
    void TearDown() override {
        setClockForTest(QDateTime());
        QLocale::setDefault(QLocale::system());
        PageFilesFixture::TearDown();
    }
    static int caret() { return active()->RichTextBox1->SelStart(); }
    static int length() { return active()->RichTextBox1->textLength(); }
    const QDateTime kCreated{QDate(2005, 3, 7), QTime(21, 5)};
};
}

TEST_F(NewDocument, HtmlPagesInEitherCase) {
    for (int upper : {1, 0}) {
        // Both HTML kinds give the same page for the same tag case.
        for (int kind : {int(NewPageHtml), int(NewPageHtmlTemplate)}) {
            settings().TagCaseUpper = upper;
            NewDocumentOfKind(kind);
            const PageSkeleton expected = htmlSkeleton(defaultPageTitle(), kCreated, upper == 1);
            EXPECT_EQ(activeText(), expected.text()) << upper;
            // 24 characters of tail less its first CR LF: the caret is 22 back.
            EXPECT_EQ(caret(), length() - 22);
            // Counted from 0, the line after BODY is 14 in upper case and 13 in lower case, which
            // lacks the blank line before head.
            EXPECT_EQ(active()->RichTextBox1->caretLine(), upper ? 14 : 13);  // the line after BODY
            EXPECT_EQ(modifiedOf(active()), 0);
            // Save stays disabled on a page just built from a skeleton.
            EXPECT_FALSE(saveButton()->isEnabled());
            EXPECT_EQ(activeCaption(), QString("Untitled:%1").arg(active()->slot()));
        }
    }
    // The lower-case run came last, so its stamp, with one space before "at", is what the page
    // holds.
    EXPECT_TRUE(activeText().contains("<!-- created on march 07, 2005 at 09:05 pm -->"));
    EXPECT_EQ(newPageState().PageTitle, defaultPageTitle());
    EXPECT_EQ(newPageState().CreatingNewDocument, 0);
}

TEST_F(NewDocument, ABlankPageWhenAsked) {
    settings().BlankNewDocumentOn = 1;
    NewDocumentOfKind("HTML");
    EXPECT_EQ(activeText(), QString());
    EXPECT_EQ(caret(), 0);
    EXPECT_EQ(modifiedOf(active()), 0);
    EXPECT_FALSE(saveButton()->isEnabled());
}

TEST_F(NewDocument, AspIgnoresCaseAndBlankSettings) {
    for (int setting : {0, 1}) {
        settings().TagCaseUpper = setting;
        // Both settings are set to the same value, 0 then 1; the ASP page is the same in both
        // runs.
        settings().BlankNewDocumentOn = setting;
        NewDocumentOfKind("ASP");
        EXPECT_EQ(activeText(), aspSkeleton().text());
        EXPECT_EQ(caret(), length() - 22);
    }
}

TEST_F(NewDocument, XslLeavesTheCaretInsideTheTemplate) {
    NewDocumentOfKind("XSL");
    EXPECT_EQ(activeText(), xslSkeleton().text());
    EXPECT_EQ(active()->RichTextBox1->caretLine(), 4);  // the first empty line of the template
    // One before the skeleton's 37, so the caret sits before the CR of the empty line, not between
    // CR and LF.
    EXPECT_EQ(caret(), length() - 38);                  // the end of that line
}

TEST_F(NewDocument, XmlAndCssHandOverToTheirDialogs) {
    qint16 creatingDuringDialog = 0;
    documentFilesHooks().xmlDocumentDialog = [&] {
        // Reads the flag while the dialog stands in, then writes a 21-character XML declaration.
        creatingDuringDialog = newPageState().CreatingNewDocument;
        activeEditor()->setText("<?xml version=\"1.0\"?>");
    };
    NewDocumentOfKind("XML");
    EXPECT_EQ(creatingDuringDialog, 1);
    // Caret at 20, just before the closing ">" of that declaration.
    EXPECT_EQ(caret(), length() - 1);
    EXPECT_EQ(modifiedOf(active()), 0);

    // An empty hook acts as a cancelled dialog.
    documentFilesHooks().xmlDocumentDialog = [] {};  // cancelled
    NewDocumentOfKind("XML");
    EXPECT_EQ(activeText(), QString());
    EXPECT_EQ(caret(), 0);

    int styleManagers = 0;
    documentFilesHooks().newStyleSheetManager = [&] { ++styleManagers; };
    NewDocumentOfKind("CSS");
    // The CSS kind calls the style sheet manager hook exactly once.
    EXPECT_EQ(styleManagers, 1);
}

TEST_F(NewDocument, UnknownKindsGiveAnEmptyPage) {
    newPageState().PageBodyTag = "<BODY BGCOLOR=red>";
    NewDocumentOfKind("html");
    EXPECT_EQ(activeText(), QString());
    // A kind name in the wrong case still clears the stored body tag and gives one empty page.
    EXPECT_EQ(newPageState().PageBodyTag, QString());
    EXPECT_EQ(openCount(), 1);
}

TEST_F(NewDocument, ANewPageShowsTheRecentFiles) {
    // The recent file and project are stored before the page exists so its menus list them.
    SettingsStore::save("Startup", "RecentFile1", "/site/a.htm");
    SettingsStore::save("Projects", "1_ProjectName", "Shop");
    NewDocumentOfKind("HTML");
    EXPECT_TRUE(windowMenuItem(active(), "mnuRecentFile", 1)->isVisible());
    EXPECT_EQ(recentItemPath(windowMenuItem(active(), "mnuRecentFile", 1)), "/site/a.htm");
    EXPECT_EQ(windowMenuItem(active(), "mnuProjectRecent", 1)->text(), "Shop");
}

TEST_F(NewDocument, TheFramesetPageKeepsSaveEnabled) {
    newPageState().PageTitle.clear();  // as the page-properties dialog leaves it
    qint16 creatingDuringDialog = 1;
    // The flag starts at 1 here, so the 0 checked below can only come from the hook having run.
    documentFilesHooks().framesDialog = [&] { creatingDuringDialog = newPageState().CreatingNewDocument; };
    NewFramesetDocument();
    EXPECT_EQ(activeText(), framesetSkeleton(QString(), kCreated).text());
    EXPECT_TRUE(activeText().contains("<TITLE></TITLE>"));
    // 15 back: the end of the stamp line, before "\r\n\r\n\r\n\r\n</HTML>".
    EXPECT_EQ(caret(), length() - 15);
    EXPECT_EQ(modifiedOf(active()), 0);
    // Save stays enabled for the frameset page, unlike the other new pages.
    EXPECT_TRUE(saveButton()->isEnabled());
    EXPECT_TRUE(active()->isMaximized());
    EXPECT_EQ(creatingDuringDialog, 0);
}
