/*
 * Runs the validator wizard over a TestDocument whose editor text differs from the file saved on
 * disk. Validation checks the editor's text and passes the error list to the showErrorList hook.
 * Cleaning reads the saved file and writes the cleaned page to the name typed on picPage(3). SetUp
 * writes the saved page into a temporary folder, creates the document for that path and installs a
 * hook that collects each error list. TearDown puts back default hooks so that no capture outlives
 * the fixture. The document's window title is changed in one test to make cleaning refuse or fail.
 */
#include "site/frmValidate.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/FileText.h"
#include "site/SiteToolHooks.h"
#include "support/FileOwnership.h"
#include "support/ReadOnlyMount.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {

// An unclosed b element gives a tidy warning. The saved file leaves an i open instead, so output
// from each source can be told apart.
const QString kBroken = QStringLiteral("<html><head><title>t</title></head><body><p>one <b>two</p></body></html>");

class ValidatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        pagePath = dir.filePath("page.htm");
        QFile f(pagePath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><head><title>saved</title></head><body><p>saved <i>text</p></body></html>\n");
        f.close();
        document = std::make_unique<TestDocument>(kBroken, pagePath);
        // Assigning a default-built SiteToolHooks drops anything an earlier test installed before
        // this test sets its own hook.
        siteToolHooks() = SiteToolHooks();
        siteToolHooks().showErrorList = [this](const QString &text) { listed << text; };
    }
    void TearDown() override { siteToolHooks() = SiteToolHooks(); }

    QString front() const { return wizard->pages->currentWidget()->objectName(); }
    void next() { wizard->cmdNext->click(); }
    void previous() { wizard->cmdPrevious->click(); }
    static QByteArray bytesOf(const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString pagePath;
    std::unique_ptr<TestDocument> document;
    ScriptedPrompts prompts;
    ScriptedDialogs dialogs;
    QStringList listed;
    // The wizard is built when the fixture is constructed, before SetUp writes the page and
    // creates the document.
    std::unique_ptr<frmValidate> wizard = std::make_unique<frmValidate>();
};

TEST_F(ValidatorTest, ValidationListsTheEditorsUnsavedText) {
    EXPECT_EQ(wizard->lblHeading->text(), "Step 1: Validate and Clean your HTML");
    EXPECT_TRUE(wizard->Option1[0]->isChecked());
    next();
    EXPECT_EQ(wizard->lblHeading->text(), "Validation complete!");
    EXPECT_EQ(front(), "picPage(1)");
    EXPECT_EQ(wizard->cmdNext->text(), "&Done");
    ASSERT_EQ(listed.size(), 1);
    // Column 49 is where the b tag starts in kBroken, since 48 characters come before it.
    EXPECT_TRUE(listed[0].contains("line 1 column 49 - Warning: missing </b> before </p>")) << listed[0].toStdString();
    EXPECT_FALSE(listed[0].contains("</i>")) << "the file on disk is not what is validated";
    // The hook receives the error file's text with line ends turned into CR LF, so the two match
    // only after toCrLf.
    EXPECT_EQ(toCrLf(QString::fromUtf8(bytesOf(tidyErrorFilePath()))), listed[0]);
    EXPECT_EQ(document->text(), kBroken) << "the page is not changed";
    previous();
    EXPECT_EQ(front(), "picPage(0)");
    next();
    // Going back and validating again calls the hook a second time.
    EXPECT_EQ(listed.size(), 2);
    next();
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
}

TEST_F(ValidatorTest, CleaningWritesTheSavedFileCleanedToTheChosenName) {
    wizard->Option1[1]->setChecked(true);
    next();
    EXPECT_EQ(front(), "picPage(2)");
    wizard->chkConvertCase->click();
    wizard->chkWrap->click();
    EXPECT_EQ(wizard->txtWrapChars->text(), "80");
    next();
    EXPECT_EQ(front(), "picPage(3)");
    next();  // no file name
    EXPECT_EQ(prompts.shown, QStringList{"Please specify a filename to save the cleaned Web page."});
    EXPECT_EQ(wizard->CurrentPage, 3);
    const QString out = dir.filePath("clean.htm");
    wizard->txtFileName->setText(out);
    next();
    EXPECT_EQ(front(), "picPage(4)");
    EXPECT_EQ(wizard->lblHeading->text(), "HTML cleaning/reformatting is complete!");
    EXPECT_EQ(wizard->cmdNext->text(), "&Done");
    const QByteArray cleaned = bytesOf(out);
    EXPECT_TRUE(cleaned.contains("<P>saved <I>text</I></P>")) << cleaned.constData();
    next();
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
}

// Cleaning a page into its own file keeps the file's owner, group and permissions: a page of
// mode 0640 in a web server's group stays readable to the server.
TEST_F(ValidatorTest, APageCleanedInPlaceKeepsItsGroupAndPermissions) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can put a file in a group it is not in";
    ASSERT_TRUE(putInGroup(pagePath, kServerGroup, 0640));
    const FileOwnership before = ownershipOf(pagePath);
    wizard->Option1[1]->setChecked(true);
    next();
    wizard->chkConvertCase->click();
    next();
    wizard->txtFileName->setText(pagePath);
    next();
    EXPECT_EQ(front(), "picPage(4)") << prompts.shown.join("|").toStdString();
    EXPECT_TRUE(bytesOf(pagePath).contains("<P>saved <I>text</I></P>")) << bytesOf(pagePath).constData();
    // Comparing the whole ownership record catches a changed owner, group or mode alike.
    EXPECT_EQ(ownershipOf(pagePath), before);
}

// A cleaned page that would go to a file on a read-only file system is told so by name.
TEST_F(ValidatorTest, CleaningIntoAReadOnlyFileSystemIsToldByItsName) {
    ReadOnlyMount mount("clean.htm", "kept");
    // The mount needs rights the test may not have, so this case is skipped instead of failed.
    if (!mount.ok)
        GTEST_SKIP() << "no file system can be mounted here";
    wizard->Option1[1]->setChecked(true);
    next();
    next();
    wizard->txtFileName->setText(mount.path("clean.htm"));
    next();
    ASSERT_FALSE(prompts.shown.isEmpty());
    // The message is the fixed sentence, then CR LF, then the system's text for the failed write.
    EXPECT_EQ(prompts.shown.last(), "The page could not be cleaned.\r\nRead-only file system");
    EXPECT_EQ(front(), "picPage(3)");
    // The file already on the read-only mount keeps its bytes, and the wizard stays on the
    // file-name page.
    EXPECT_EQ(bytesOf(mount.path("clean.htm")), "kept");
}

TEST_F(ValidatorTest, AnUntitledPageOrAFailedCleanIsToldAndNothingIsWritten) {
    // This title marks the page as never saved, so cleaning is refused and the output name is
    // never created.
    document->window->setWindowTitle("Untitled:2");
    wizard->Option1[1]->setChecked(true);
    next();
    next();
    const QString out = dir.filePath("clean.htm");
    wizard->txtFileName->setText(out);
    next();
    EXPECT_EQ(prompts.shown.last(), "The page must be saved before it can be cleaned.");
    EXPECT_EQ(front(), "picPage(3)");
    EXPECT_FALSE(QFile::exists(out));

    // A title naming a file that does not exist gets past the saved check but fails the clean. The
    // wizard stays on page 3 with Next unchanged and no output file.
    document->window->setWindowTitle(dir.filePath("missing.htm"));
    next();
    EXPECT_TRUE(prompts.shown.last().startsWith("The page could not be cleaned.")) << prompts.shown.last().toStdString();
    EXPECT_EQ(front(), "picPage(3)");
    EXPECT_EQ(wizard->cmdNext->text(), "&Next >>");
    EXPECT_EQ(wizard->CurrentPage, 3);
    EXPECT_FALSE(QFile::exists(out));
}

}  // namespace
