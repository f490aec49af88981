/*
 * Runs the new-page commands NewDocumentOfKind and NewFramesetDocument and checks the page each
 * leaves: its text against the skeleton builders, the caret, the modified flag, the Save button
 * and the caption. The fixture sets the C locale and a fixed test clock so the skeletons' creation
 * stamp is predictable, and undoes both in TearDown. Hooks in documentFilesHooks stand in for the
 * XML, style sheet and frames dialogs, letting a test read newPageState while a dialog would be
 * open.
 */
#include <QLocale>

#include "document/RecentListsMenus.h"
#include "platform/DateFormat.h"
#include "services/ActiveDocument.h"
#include "support/PageFilesFixture.h"

namespace {
class NewDocument : public PageFilesFixture {
protected:
    void SetUp() override {
        PageFilesFixture::SetUp();
        // The C locale gives English month names and AM/PM in the creation stamp.
        QLocale::setDefault(QLocale::c());
        // The stamp is built from this clock, so the expected skeletons below use the same
        // kCreated.
        setClockForTest(kCreated);
    }
    void TearDown() override {
        // Reverses SetUp before the base fixture tears down.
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
    // Both tag cases and both HTML kinds: the plain and the template kind give the same skeleton.
    for (int upper : {1, 0}) {
        for (int kind : {int(NewPageHtml), int(NewPageHtmlTemplate)}) {
            settings().TagCaseUpper = upper;
            NewDocumentOfKind(kind);
            const PageSkeleton expected = htmlSkeleton(defaultPageTitle(), kCreated, upper == 1);
            EXPECT_EQ(activeText(), expected.text()) << upper;
            // The tail "\r\n\r\n\r\n\r\n</BODY>\r\n</HTML>" is 24 characters; 22 back puts the
            // caret just after its first CR LF, at the start of the line after BODY.
            EXPECT_EQ(caret(), length() - 22);
            EXPECT_EQ(active()->RichTextBox1->caretLine(), upper ? 14 : 13);  // the line after BODY
            EXPECT_EQ(modifiedOf(active()), 0);
            // A page just built from a skeleton counts as unchanged, so Save stays disabled.
            EXPECT_FALSE(saveButton()->isEnabled());
            EXPECT_EQ(activeCaption(), QString("Untitled:%1").arg(active()->slot()));
        }
    }
    // The last page made was lower case, whose stamp is all lower case with one space before "at".
    EXPECT_TRUE(activeText().contains("<!-- created on march 07, 2005 at 09:05 pm -->"));
    EXPECT_EQ(newPageState().PageTitle, defaultPageTitle());
    // The flag is back to 0 once the page is made.
    EXPECT_EQ(newPageState().CreatingNewDocument, 0);
}

TEST_F(NewDocument, ABlankPageWhenAsked) {
    settings().BlankNewDocumentOn = 1;
    // With the blank setting on, the HTML kind gives an empty page with the caret at 0.
    NewDocumentOfKind("HTML");
    EXPECT_EQ(activeText(), QString());
    EXPECT_EQ(caret(), 0);
    EXPECT_EQ(modifiedOf(active()), 0);
    EXPECT_FALSE(saveButton()->isEnabled());
}

TEST_F(NewDocument, AspIgnoresCaseAndBlankSettings) {
    for (int setting : {0, 1}) {
        settings().TagCaseUpper = setting;
        settings().BlankNewDocumentOn = setting;
        NewDocumentOfKind("ASP");
        EXPECT_EQ(activeText(), aspSkeleton().text());
        // ASP ignores both settings; its tail is the same 24 characters as HTML's, so the caret is
        // again 22 back.
        EXPECT_EQ(caret(), length() - 22);
    }
}

TEST_F(NewDocument, XslLeavesTheCaretInsideTheTemplate) {
    NewDocumentOfKind("XSL");
    EXPECT_EQ(activeText(), xslSkeleton().text());
    EXPECT_EQ(active()->RichTextBox1->caretLine(), 4);  // the first empty line of the template
    // The skeleton's caretFromEnd is 37, between the CR and LF ending that line; the editor's
    // caret sits one further back, before the CR.
    EXPECT_EQ(caret(), length() - 38);                  // the end of that line
}

TEST_F(NewDocument, XmlAndCssHandOverToTheirDialogs) {
    qint16 creatingDuringDialog = 0;
    documentFilesHooks().xmlDocumentDialog = [&] {
        // Records the flag while the dialog would be open, then fills the page as the dialog
        // would.
        creatingDuringDialog = newPageState().CreatingNewDocument;
        activeEditor()->setText("<?xml version=\"1.0\"?>");
    };
    NewDocumentOfKind("XML");
    EXPECT_EQ(creatingDuringDialog, 1);
    // The 21-character text puts the caret at 20, just before its closing ">".
    EXPECT_EQ(caret(), length() - 1);
    // Text set by the dialog still leaves the page unchanged.
    EXPECT_EQ(modifiedOf(active()), 0);

    // A dialog that writes nothing leaves an empty page with the caret at 0.
    documentFilesHooks().xmlDocumentDialog = [] {};  // cancelled
    NewDocumentOfKind("XML");
    EXPECT_EQ(activeText(), QString());
    EXPECT_EQ(caret(), 0);

    int styleManagers = 0;
    documentFilesHooks().newStyleSheetManager = [&] { ++styleManagers; };
    NewDocumentOfKind("CSS");
    EXPECT_EQ(styleManagers, 1);
}

TEST_F(NewDocument, UnknownKindsGiveAnEmptyPage) {
    newPageState().PageBodyTag = "<BODY BGCOLOR=red>";
    // Kind names are case-sensitive, so "html" is an unknown kind.
    NewDocumentOfKind("html");
    EXPECT_EQ(activeText(), QString());
    // The stored body tag is cleared even for an unknown kind.
    EXPECT_EQ(newPageState().PageBodyTag, QString());
    EXPECT_EQ(openCount(), 1);
}

TEST_F(NewDocument, ANewPageShowsTheRecentFiles) {
    // Stored before the page is made so that its menus are filled from them.
    SettingsStore::save("Startup", "RecentFile1", "/site/a.htm");
    SettingsStore::save("Projects", "1_ProjectName", "Shop");
    NewDocumentOfKind("HTML");
    EXPECT_TRUE(windowMenuItem(active(), "mnuRecentFile", 1)->isVisible());
    EXPECT_EQ(recentItemPath(windowMenuItem(active(), "mnuRecentFile", 1)), "/site/a.htm");
    EXPECT_EQ(windowMenuItem(active(), "mnuProjectRecent", 1)->text(), "Shop");
}

TEST_F(NewDocument, TheFramesetPageKeepsSaveEnabled) {
    newPageState().PageTitle.clear();  // as the page-properties dialog leaves it
    // Starts at 1 so the final check proves the hook ran and saw the flag at 0.
    qint16 creatingDuringDialog = 1;
    documentFilesHooks().framesDialog = [&] { creatingDuringDialog = newPageState().CreatingNewDocument; };
    NewFramesetDocument();
    EXPECT_EQ(activeText(), framesetSkeleton(QString(), kCreated).text());
    EXPECT_TRUE(activeText().contains("<TITLE></TITLE>"));
    // 15 back is the end of the stamp line, before the four CR LFs and "</HTML>".
    EXPECT_EQ(caret(), length() - 15);
    EXPECT_EQ(modifiedOf(active()), 0);
    // The frameset page leaves Save enabled, unlike the other new pages.
    EXPECT_TRUE(saveButton()->isEnabled());
    EXPECT_TRUE(active()->isMaximized());
    EXPECT_EQ(creatingDuringDialog, 0);
}
