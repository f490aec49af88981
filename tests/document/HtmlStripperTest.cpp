#include <QFile>

#include "document/DocumentTable.h"
#include "document/HtmlStripper.h"
#include "platform/FileWriteCalls.h"
#include "support/MenuWindowFixture.h"

namespace {
using HtmlStripperTest = MenuWindowTest;

const QString kIntro = QStringLiteral(
    "This tool will strip the HTML code from your Web page and save your Web page text in a separate file.");
const QString kQuestion = QStringLiteral(
    "Current Active Document has been stripped of its HTML code.  Would you like to view the stripped file?");

QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST_F(HtmlStripperTest, WritesThePageTextAndOpensItOnYes) {
    Form2 *w = newPage("<HTML><BODY>\r\n<H1>Caf&eacute;</H1>\r\nOpen <B>daily</B><BR>Tel &amp; fax\r\n</BODY></HTML>");
    const QString out = dir.filePath("page.txt");
    dialogs.saveAnswers << out;
    messages.answers << Prompts::Ok << Prompts::Yes;
    item(w, "HTMLStrip")->trigger();
    EXPECT_EQ(messages.shown, (QStringList{kIntro, kQuestion}));
    EXPECT_EQ(messages.titles.value(1), "HTML Stripper");
    EXPECT_EQ(dialogs.askedTitles, QStringList{"Save Stripped File As..."});
    EXPECT_EQ(dialogs.askedFilterIndexes, QList<int>{1});  // Text Files, counted from 0
    EXPECT_EQ(fileBytes(out), QByteArray(" Cafe\r\n Open daily\r\nTel & fax \r\n\r\n"));
    ASSERT_EQ(openDocumentWindows().size(), 2);
    EXPECT_EQ(activeForm2()->Caption(), out);
    EXPECT_EQ(w->RichTextBox1->Text().left(6), "<HTML>");  // the page itself is untouched
}

// A ">" inside a quoted value is still inside the tag, as a browser reads it.
TEST_F(HtmlStripperTest, ATagWithAGreaterThanInAQuotedValueIsDroppedWhole) {
    Form2 *w = newPage("<P><A HREF=\"#\" onclick=\"if (a>b) go()\">Go</A> on<!-- <B>old</B> --></P>");
    const QString out = dir.filePath("go.txt");
    dialogs.saveAnswers << out;
    messages.answers << Prompts::Ok << Prompts::No;
    item(w, "HTMLStrip")->trigger();
    EXPECT_EQ(fileBytes(out), "Go on\r\n");
}

TEST_F(HtmlStripperTest, NoLeavesTheFileClosedAndCancelWritesNothing) {
    Form2 *w = newPage("<P>Hello</P>");
    const QString out = dir.filePath("hello.txt");
    dialogs.saveAnswers << out;
    messages.answers << Prompts::Ok << Prompts::No;
    item(w, "HTMLStrip")->trigger();
    EXPECT_EQ(fileBytes(out), "Hello\r\n");
    EXPECT_EQ(openDocumentWindows().size(), 1);

    messages.shown.clear();
    item(w, "HTMLStrip")->trigger();  // no save answer: the dialog is cancelled
    EXPECT_EQ(messages.shown, QStringList{kIntro});
    EXPECT_EQ(openDocumentWindows().size(), 1);
}

TEST_F(HtmlStripperTest, ReplacingAnExistingFileIsAskedAndNoKeepsIt) {
    // The page being edited is the file the user picks by mistake.
    const QString pagePath = dir.filePath("page.html");
    {
        QFile f(pagePath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<B>keep me</B>\r\n");
    }
    Form2 *w = savedPage("page.html", "<B>keep me</B>");
    dialogs.saveAnswers << pagePath;  // asked again after No: then cancelled
    messages.answers << Prompts::Ok << Prompts::No;
    item(w, "HTMLStrip")->trigger();
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[1], pagePath + " already exists.\r\nDo you want to replace it?");
    EXPECT_EQ(fileBytes(pagePath), "<B>keep me</B>\r\n");
    EXPECT_EQ(dialogs.askedTitles.size(), 2);

    // Yes replaces it.
    messages.shown.clear();
    dialogs.saveAnswers << pagePath;
    messages.answers << Prompts::Ok << Prompts::Yes << Prompts::No;
    item(w, "HTMLStrip")->trigger();
    EXPECT_EQ(fileBytes(pagePath), "keep me\r\n");
}

TEST_F(HtmlStripperTest, AFailedWriteIsReported) {
    // A path under a regular file fails for root too.
    const QString blocker = dir.filePath("plain");
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    Form2 *w = newPage("text");
    dialogs.saveAnswers << blocker + "/out.txt";
    item(w, "HTMLStrip")->trigger();
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[1], "Error encountered while trying to open file.");
    EXPECT_EQ(messages.titles[1], "Open Error");
    EXPECT_EQ(openDocumentWindows().size(), 1);
}
// Stripped text that would be more than Pelorin reads of a file is not written, and the message
// says so, in the words every writer uses, not that a file could not be opened.
TEST_F(HtmlStripperTest, TextLargerThanPelorinReadsIsNotWrittenAndTheMessageSaysWhy) {
    Form2 *w = newPage("text ");
    w->RichTextBox1->setSelStart(w->RichTextBox1->textLength());
    w->RichTextBox1->setSelText(QString(kLargestFileRead / 8, QChar(0xFFFD)));  // each written "&#65533;"
    const QString out = dir.filePath("big.txt");
    dialogs.saveAnswers << out;
    item(w, "HTMLStrip")->trigger();
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[1],
              out + " would be larger than 256 MB, the most Pelorin reads of a file.  It was not saved.");
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_EQ(openDocumentWindows().size(), 1);
}
}  // namespace
