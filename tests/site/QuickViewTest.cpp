#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "SiteFixture.h"
#include "platform/FileText.h"
#include "platform/FileWriteCalls.h"
#include "platform/RichTextBox.h"
#include "services/ServiceState.h"
#include "site/QuickView.h"
#include "site/SiteManagerHooks.h"
#include "site/SiteManagerState.h"
#include "support/CharsetPages.h"
#include "support/QStringPrinting.h"
#include "support/ReadOnlyMount.h"
#include "support/ReferencesNote.h"
#include "support/ScriptedPrompts.h"

namespace {

class QuickViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetServiceStateForTest();
        resetSiteManagerStateForTest();
        siteManagerHooks() = SiteManagerHooks();
    }
    void TearDown() override { siteManagerHooks() = SiteManagerHooks(); }
    // Writes `bytes` to a file and reads it as Quick View's command does.
    QString viewed(const char *name, const QByteArray &bytes) {
        const QString path = site.page(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        services().SelectedFilePath = path;
        SiteManagerState &state = siteManagerState();
        FileStamp stamp;
        EXPECT_TRUE(readTextFile(path, state.QuickViewText, state.QuickViewFormat, nullptr, &stamp));
        state.QuickViewSave = pageSaveStateOf(stamp, state.QuickViewText);
        return path;
    }
    SiteFixture site;
    ScriptedPrompts messages;
};

TEST_F(QuickViewTest, SavingWritesTheTextBackInTheFilesOwnFormAndAddsNoLineBreak) {
    struct Case { const char *name; QByteArray bytes; };
    const Case cases[] = {
        {"crlf.html", "<P>one</P>\r\n<P>two</P>\r\n"},
        {"lf.html", "<P>one</P>\n<P>two</P>\n"},
        {"latin.html", "<P>caf\xe9</P>\n"},                // Windows-1252 stays Windows-1252
        {"utf8.html", "\xef\xbb\xbf<P>caf\xc3\xa9</P>"},  // UTF-8 with its mark, no final line end
    };
    for (const auto &c : cases) {
        const QString path = viewed(c.name, c.bytes);
        QuickView view;
        EXPECT_EQ(view.windowTitle(), QStringLiteral("Quick View  - ") + path);
        EXPECT_TRUE(view.Command2->isEnabled());
        view.Command2->click();
        EXPECT_EQ(fileBytes(path), c.bytes) << c.name;
        view.Text1->setText(view.Text1->Text().replace(QStringLiteral("P>"), QStringLiteral("p>")));
        view.Command2->click();
        QByteArray expected = c.bytes;
        expected.replace("P>", "p>");
        EXPECT_EQ(fileBytes(path), expected) << c.name;
    }
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
}

// A page in the charset it declares shows its own characters and is saved in that charset.
TEST_F(QuickViewTest, APageInADeclaredCharsetIsShownAndSavedInIt) {
    for (const CharsetPage &page : charsetPages()) {
        SCOPED_TRACE(page.charset);
        const QByteArray bytes = charsetPageBytes(page);
        const QString path = viewed("page.html", bytes);
        QuickView view;
        EXPECT_TRUE(view.Text1->Text().contains(page.wordText)) << view.Text1->Text().toStdString();
        view.Command2->click();
        EXPECT_EQ(fileBytes(path), bytes);
        view.Text1->setText(view.Text1->Text().replace(page.wordText, page.typed));
        view.Command2->click();
        EXPECT_EQ(fileBytes(path), QByteArray(bytes).replace(page.word, page.typedBytes));
    }
}

// A character the file's encoding has no place for goes in as a reference, and the user hears of
// it as File > Save tells it: once while the file is viewed, with how many there were and which.
TEST_F(QuickViewTest, CharactersSavedAsReferencesAreToldOnce) {
    const CharsetPage &koi8 = charsetPages().front();
    // `storedAs`: the encoding the note names, empty for plain ASCII.
    const struct { const char *name; QByteArray bytes; QString typed; QByteArray typedBytes; QString storedAs; } cases[] = {
        {"plain.html", "<P>caf\xe9</P>\r\n", QString::fromUtf8("\xe2\x86\x92"), "&#8594;", "Windows-1252"},
        {"many.html", "<P>caf\xe9</P>\r\n", QString::fromUtf8("→ é ✓ 😀 → ★"),
         "&#8594; \xe9 &#10003; &#128512; &#8594; &#9733;", "Windows-1252"},
        {"koi8.html", charsetPageBytes(koi8), koi8.typed, koi8.typedBytes, koi8.charset},
        {"ascii.html", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=koi8-r\">\r\n<P>\r\n",
         QString::fromUtf8("caf\xc3\xa9"), "caf&#233;", ""},
        // "Ê" and a macron are one Big5 pair: neither is a reference.
        {"big5.html", "<meta charset=\"big5\">\r\n<P>\xA4\xA4</P>\r\n", QString::fromUtf8("\u00CA\u0304 😀"),
         "\x88\x62 &#128512;", "Big5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        const QString path = viewed(c.name, c.bytes);
        QuickView view;
        view.Text1->setText(view.Text1->Text() + c.typed);
        view.Command2->click();
        EXPECT_EQ(fileBytes(path), c.bytes + c.typedBytes);
        EXPECT_EQ(messages.shown, QStringList{referencesNote(c.storedAs, c.typedBytes)});
        view.Text1->setText(view.Text1->Text() + c.typed);
        view.Command2->click();
        EXPECT_EQ(fileBytes(path), c.bytes + c.typedBytes + c.typedBytes);
        EXPECT_EQ(messages.shown.size(), 1) << messages.shown.join('|').toStdString();
    }
}

TEST_F(QuickViewTest, AReadOnlyFileIsRefusedAndLeftWhole) {
    const QString path = viewed("locked.html", "<P>keep</P>\r\n");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    QuickView view;
    view.Text1->setText(QStringLiteral("changed"));
    view.Command2->click();
    EXPECT_EQ(fileBytes(path), QByteArray("<P>keep</P>\r\n"));
    EXPECT_EQ(messages.shown, QStringList{"Error#  70: Permission denied\r\nRead-only file.  File not saved."});
}

// A page on a file system mounted read-only is refused with the file system named.
TEST_F(QuickViewTest, AFileOnAReadOnlyFileSystemIsToldAsSuch) {
    ReadOnlyMount mount("page.html", "<P>keep</P>\r\n");
    if (!mount.ok)
        GTEST_SKIP() << "no file system can be mounted here";
    const QString path = mount.path("page.html");
    services().SelectedFilePath = path;
    ASSERT_TRUE(readTextFile(path, siteManagerState().QuickViewText, siteManagerState().QuickViewFormat));
    QuickView view;
    view.Text1->setText(QStringLiteral("changed"));
    view.Command2->click();
    EXPECT_EQ(fileBytes(path), QByteArray("<P>keep</P>\r\n"));
    EXPECT_EQ(messages.shown,
              QStringList{"Error#  70: Read-only file system\r\nRead-only file system.  File not saved."});
}

TEST_F(QuickViewTest, AFailedWriteLeavesTheOldFileWhole) {
    const QString path = viewed("full.html", "<P>keep</P>\r\n");
    QuickView view;
    view.Text1->setText(QStringLiteral("a longer text that would not fit"));
    failWritesForTest(ENOSPC);
    view.Command2->click();
    failWritesForTest(0);
    EXPECT_EQ(fileBytes(path), QByteArray("<P>keep</P>\r\n"));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().startsWith("Error# ")) << messages.shown.first().toStdString();
}

// Asked once per page, as File > Save asks: a Yes holds for the saves after it.
TEST_F(QuickViewTest, AFileHoldingNulBytesIsSavedOnlyAfterAQuestion) {
    const QByteArray bytes("GIF\0\x01\r\nrest", 12);
    const QString path = viewed("blob.html", bytes);
    QuickView view;
    view.Text1->setText(view.Text1->Text() + QStringLiteral("x"));
    messages.answers = {Prompts::No};
    view.Command2->click();
    EXPECT_EQ(fileBytes(path), bytes);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().startsWith("This page holds NUL bytes")) << messages.shown.first().toStdString();
    messages.answers = {Prompts::Yes};
    view.Command2->click();
    EXPECT_EQ(fileBytes(path), bytes + "x");
    view.Text1->setText(view.Text1->Text() + QStringLiteral("y"));
    view.Command2->click();
    EXPECT_EQ(fileBytes(path), bytes + "xy");
    EXPECT_EQ(messages.shown.size(), 2) << messages.shown.join(" | ").toStdString();
}

// A text larger than Pelorin reads is asked of before it is saved, as File > Save asks: No writes
// nothing; after Yes, a further save writes at once and asks nothing, not even of another
// program's change, as the file is the one Quick View wrote. Its characters go into the file as
// eight-byte references.
TEST_F(QuickViewTest, ATextLargerThanPelorinReadsIsAskedOfOnceThenSaved) {
    const QString path = viewed("large.html", "old");
    QuickView view;
    view.Text1->setText(QString(kLargestFileRead / 8, QChar(0xFFFD)) + QStringLiteral("a"));
    messages.answers = {Prompts::No};
    view.Command2->click();
    EXPECT_EQ(fileBytes(path), QByteArray("old"));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().endsWith("Save it all the same?")) << messages.shown.first().toStdString();

    messages.answers = {Prompts::Yes};
    view.Command2->click();
    EXPECT_EQ(QFileInfo(path).size(), kLargestFileRead + 1);
    messages.shown.clear();  // the question, then the note of the references written
    view.Text1->setSelStart(view.Text1->textLength());
    view.Text1->setSelText(QStringLiteral("x"));
    view.Command2->click();
    EXPECT_EQ(QFileInfo(path).size(), kLargestFileRead + 2);
    EXPECT_EQ(messages.shown, QStringList());
}

TEST_F(QuickViewTest, AFileOpenInTheEditorIsShownButNotSaved) {
    const QString path = viewed("open.html", "<P>open</P>");
    siteManagerHooks().isDocumentOpen = [&](const QString &p, bool bring) { return p == path && !bring; };
    QuickView view;
    EXPECT_FALSE(view.Command2->isEnabled());
    EXPECT_EQ(view.Text1->Text(), QStringLiteral("<P>open</P>"));
    EXPECT_EQ(services().TargetFilePath, path);
}

TEST_F(QuickViewTest, APictureIsShownAtItsOwnSizeWithSaveDisabled) {
    services().SelectedFilePath = site.page("images/logo.gif");
    QuickView view;
    EXPECT_TRUE(view.Text1->isHidden());
    EXPECT_FALSE(view.Picture1->isHidden());
    EXPECT_EQ(view.Picture1->size(), QSize(1, 1));
    EXPECT_FALSE(view.Command2->isEnabled());
    view.resize(10, 10);  // smaller than the layout's margins: nothing goes negative
    EXPECT_GE(view.Text1->width(), 0);
}

}  // namespace
