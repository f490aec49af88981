/*
 * Tests the eight-screen web page wizard. runThrough presses the insertion buttons in the required
 * order: Command4 for the HTML frame, then the head with its title, the body, the text, the link
 * and the image. The document must then equal kWholePage byte for byte, with CRLF line ends. Other
 * tests cover refusals when a step is skipped, movement through WizardStep with NextButton and
 * Previous, the literal label texts, the favourite URL list, the image browse button and quote
 * escaping. Each test makes its TestDocument before the wizard, so the wizard writes into that
 * document.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include "dialogs/text/WebWiz.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {
// A document name with no folder, so a browsed image stays a bare file name, as the browse test
// checks.
const char *const kUntitled = "Untitled:1";

// The page a straight run through the wizard writes, line by line.
const QString kWholePage = QStringList{
    "<HTML>",
    "",
    "<HEAD>",
    "<TITLE> My birds </TITLE>",
    "</HEAD>",
    "",
    "<BODY>",
    "Birds are great.",
    "<BR><BR><A HREF=\"http://www.example.org/birds.html\">Birds</A>",
    "<BR><BR><IMG SRC=\"bird.gif\" /><BR><BR>",
    "",
    "",
    "</BODY>",
    "",
    "",
    "</HTML>",
}.join("\r\n");

// Visibility relative to the wizard works even though the wizard itself is never shown on screen.
bool shows(WebWiz &w, QWidget *control) { return control->isVisibleTo(&w); }

// The order is required: each button is refused with a message until the steps before it have run,
// and Command4 replaces the whole document.
void runThrough(WebWiz &w, const QString &title, const QString &text, const QString &word, const QString &url,
                const QString &image) {
    w.Command4->click();
    w.TitleText->setText(title);
    w.HeadCommand->click();
    w.BodyCommand->click();
    w.TextBox->setText(text);
    w.TextCommand->click();
    w.Link->setText(word);
    w.LinkSite->setEditText(url);
    w.LinkCommand->click();
    w.ImageText->setText(image);
    w.ImageCommand->click();
}
}

// Both TagCaseUpper values must give identical bytes, so the wizard's tags do not follow the tag
// case setting.
TEST(WebWiz, WritesTheWholePageByteForByteInBothTagCases) {
    for (qint16 upper : {0, 1}) {
        TestDocument doc(" ", kUntitled);  // the single blank the beginner's start puts there
        settings().TagCaseUpper = upper;
        WebWiz w;
        runThrough(w, "My birds", "Birds are great.", "Birds", "http://www.example.org/birds.html", "bird.gif");
        EXPECT_EQ(doc.text(), kWholePage);
    }
}

TEST(WebWiz, WritesEmptyInputUnchanged) {
    TestDocument doc("", kUntitled);
    WebWiz w;
    runThrough(w, "", "", "", "http://", "");
    EXPECT_EQ(doc.text(), QStringList({"<HTML>", "", "<HEAD>", "<TITLE>  </TITLE>", "</HEAD>", "", "<BODY>", "",
                                       "<BR><BR><A HREF=\"http://\"></A>", "<BR><BR><IMG SRC=\"\" /><BR><BR>", "", "",
                                       "</BODY>", "", "", "</HTML>"})
                              .join("\r\n"));
}

// Before Command4, every later button shows its own message, stays enabled and leaves the old
// text. Command4 then writes the HTML pair with seven CRLFs between the tags and disables itself.
// A body before the head is still refused, and a used button stays disabled after going back.
TEST(WebWiz, EachButtonWritesOnceAndOnlyAfterTheStepsBeforeIt) {
    TestDocument doc("old page", kUntitled);
    ScriptedPrompts prompts;
    WebWiz w;
    const struct {
        QPushButton *button;
        const char *message;
    } refusals[] = {
        {w.HeadCommand, "Go to Previous Web Wizard screen and insert <HTML></HTML> tags before inserting the Title."},
        {w.BodyCommand,
         "Go to Previous Web Wizard screen and insert <HTML></HTML> and <HEAD> tags before inserting the BODY tags."},
        {w.TextCommand, "Go to Previous Web Wizard screens and insert required HTML tags before inserting the text."},
        {w.LinkCommand,
         "Go to Previous Web Wizard screens and insert required HTML tags before inserting the hypertext."},
        {w.ImageCommand, "Go to Previous Web Wizard screens and insert required HTML tags before inserting the image."},
    };
    for (const auto &r : refusals) {
        prompts.shown.clear();
        r.button->click();
        EXPECT_EQ(prompts.shown, QStringList{r.message});
        EXPECT_TRUE(r.button->isEnabled());
        EXPECT_EQ(doc.text(), "old page");
    }
    w.Command4->click();
    EXPECT_FALSE(w.Command4->isEnabled());
    EXPECT_EQ(doc.text(), "<HTML>" + QString("\r\n").repeated(7) + "</HTML>");  // the old page is gone
    prompts.shown.clear();
    w.BodyCommand->click();  // the HEAD is still missing
    // A single new message means BodyCommand was refused again.
    EXPECT_EQ(prompts.shown.size(), 1);
    w.HeadCommand->click();
    EXPECT_FALSE(w.HeadCommand->isEnabled());
    // Going back does not enable a used button again.
    w.NextButton->click();
    w.Previous->click();
    EXPECT_FALSE(w.Command4->isEnabled());
    EXPECT_FALSE(w.HeadCommand->isEnabled());
    EXPECT_TRUE(w.BodyCommand->isEnabled());
}

// Step 1 shows only the intro label, with Previous disabled. In the loop, shown[step-1] is the
// control of the new screen and shown[step-2] the one just left. For example, step 5 shows TextBox
// and hides BodyCommand. At step 8 Next is disabled, one Previous returns to 7, and six more reach
// 1.
TEST(WebWiz, StepsThroughItsEightScreens) {
    TestDocument doc("", kUntitled);
    WebWiz w;
    EXPECT_EQ(w.windowTitle(), "Web Wizard");
    EXPECT_EQ(w.Label1->text(), "Web Wizard!");
    EXPECT_EQ(w.WizardStep, 1);
    EXPECT_TRUE(shows(w, w.Label2));
    EXPECT_FALSE(shows(w, w.TitleText));
    EXPECT_FALSE(w.Previous->isEnabled());
    EXPECT_TRUE(w.NextButton->isEnabled());
    QWidget *const shown[] = {w.Label2, w.Command4, w.HeadCommand, w.BodyCommand, w.TextBox, w.LinkSite, w.ImageText,
                              w.Finish};
    for (int step = 2; step <= 8; ++step) {
        w.NextButton->click();
        EXPECT_EQ(w.WizardStep, step);
        EXPECT_TRUE(shows(w, shown[step - 1])) << step;
        EXPECT_FALSE(shows(w, shown[step - 2])) << step;
        EXPECT_TRUE(w.Previous->isEnabled());
    }
    EXPECT_FALSE(w.NextButton->isEnabled());
    w.Previous->click();
    EXPECT_EQ(w.WizardStep, 7);
    EXPECT_TRUE(w.NextButton->isEnabled());
    for (int step = 6; step >= 1; --step)
        w.Previous->click();
    EXPECT_EQ(w.WizardStep, 1);
    EXPECT_FALSE(w.Previous->isEnabled());
    EXPECT_TRUE(shows(w, w.Label2));
    EXPECT_EQ(doc.text(), "");  // navigation writes nothing
}

// The labels hold plain text, so their angle brackets show literally. The runs of 38 and 14 blanks
// are part of the expected text.
TEST(WebWiz, ShowsItsTextsAsWritten) {
    TestDocument doc("", kUntitled);
    WebWiz w;
    EXPECT_TRUE(w.Label3->text().contains("discussing the <HTML> tag.  This tag (code)"));
    EXPECT_EQ(w.Label3->textFormat(), Qt::PlainText);
    EXPECT_TRUE(w.LinkLabel->text().contains("look like this:" + QString(38, ' ') +
                                             "<A HREF=\"http://www.example.com/index.html\"> bird</A>.  The A HREF"));
    EXPECT_TRUE(w.ImageLabel->text().contains("<IMG SRC=\"bird.gif\">" + QString(14, ' ') + "The IMG tag"));
    EXPECT_TRUE(w.Finish->text().endsWith("Have FUN!!"));
}

TEST(WebWiz, OffersTheTwentyFavouriteUrls) {
    TestDocument doc("", kUntitled);
    settings().FavoriteURLs[1] = "http://one.example/";
    settings().FavoriteURLs[20] = "http://twenty.example/";
    WebWiz w;
    ASSERT_EQ(w.LinkSite->count(), 20);  // empty entries included
    EXPECT_EQ(w.LinkSite->itemText(0), "http://one.example/");
    EXPECT_EQ(w.LinkSite->itemText(1), "");
    EXPECT_EQ(w.LinkSite->itemText(19), "http://twenty.example/");
    EXPECT_EQ(w.LinkSite->currentText(), "http://");
}

// The first browse takes the scripted answer and opens in ImageDirectory. The second has no
// scripted answer, so it counts as cancelled and the box is emptied.
TEST(WebWiz, BrowseNamesThePictureAndCancelEmptiesTheBox) {
    TestDocument doc("", kUntitled);
    settings().ImageDirectory = "/pictures";
    ScriptedDialogs dialogs;
    dialogs.openAnswers << QStringList{"/pictures/birds/robin.gif"};
    WebWiz w;
    w.WebWizBrowse->click();
    EXPECT_EQ(w.ImageText->text(), "robin.gif");  // an untitled page has no folder to be relative to
    EXPECT_EQ(dialogs.askedFolders, QStringList{"/pictures"});
    w.WebWizBrowse->click();
    EXPECT_EQ(w.ImageText->text(), "");
}

// A typed double quote becomes &quot; in both the HREF and the SRC values, so it cannot end the
// attribute.
TEST(WebWiz, EscapesQuotesInTheAddressAndFileName) {
    TestDocument doc("", kUntitled);
    WebWiz w;
    runThrough(w, "t", "x", "w", "a\"b", "c\"d.gif");
    EXPECT_TRUE(doc.text().contains("<A HREF=\"a&quot;b\">w</A>"));
    EXPECT_TRUE(doc.text().contains("<IMG SRC=\"c&quot;d.gif\" />"));
}
