#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/text/frmFindReplace.h"
#include "document/DocumentFiles.h"
#include "platform/FileText.h"
#include "platform/RichTextBox.h"
#include "services/SearchState.h"
#include "support/BrowserCharsets.h"
#include "support/CharsetPages.h"
#include "support/PageFilesFixture.h"
#include "support/QStringPrinting.h"
#include "support/ReferencesNote.h"

namespace {
// Pages opened through File > Open, searched through Find/Replace, typed into key by key and
// saved through the window's File menu.
class CharsetPages : public PageFilesFixture {
protected:
    void SetUp() override {
        PageFilesFixture::SetUp();
        resetSearchStateForTest();
    }
    static frmFindReplace *finder() {
        trigger("mnuSFind");
        return frmFindReplace::current();
    }
};

// `where`: the line and byte offset of the first bytes that are no text (or, `isText`, that a
// save could not keep), when the charset is one the program reads.
QString unfitNote(const QString &path, const char *declared, const QString &where = {}, bool isText = false) {
    return path + "\r\nThis page declares the charset " + declared +
           (isText ? ", and its bytes are text in that charset, but a save in it could not keep them as they are"
                   : ", but its bytes are not text in that charset") +
           where + ". It was opened as Windows-1252, and a save writes it as Windows-1252.";
}
}  // namespace

// A page in the charset it declares shows its own characters, saves back byte for byte, is
// found in, and takes typed and replaced characters in its charset or, where the charset has
// none for them, as references the user is told of once.
TEST_F(CharsetPages, APageInTheCharsetItDeclaresIsEditedInIt) {
    for (const CharsetPage &page : charsetPages()) {
        SCOPED_TRACE(page.charset);
        prompts.shown.clear();
        const QByteArray bytes = charsetPageBytes(page);
        ASSERT_TRUE(QString::fromUtf8(bytes).toUtf8() != bytes) << "the page must not pass for UTF-8";
        const QString file = path(QString(page.charset) + ".htm");
        writeBytes(file, bytes);

        openThroughDialog(file);
        ASSERT_EQ(activeCaption(), file);
        const std::optional<QString> shown = charset_round_trip::textOf(page.systemName, bytes);
        ASSERT_TRUE(shown);
        EXPECT_EQ(activeText(), shown->chopped(2));
        EXPECT_TRUE(activeText().contains(page.wordText));
        EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();

        trigger("FileSave");
        EXPECT_EQ(readBytes(file), bytes) << "an unedited save";

        frmFindReplace *find = finder();
        ASSERT_TRUE(find);
        find->txtFind->setText(page.wordText);
        find->cmdFind->click();
        RichTextBox *editor = active()->RichTextBox1;
        EXPECT_EQ(editor->SelText(), page.wordText);

        // Typed just after the word found.
        editor->setSelStart(editor->SelStart() + editor->SelLength());
        type(page.typed);
        trigger("FileSave");
        QByteArray expected = bytes;
        expected.insert(expected.indexOf(page.word) + page.word.size(), page.typedBytes);
        EXPECT_EQ(readBytes(file), expected);

        // Replace All goes from the caret to the end.
        editor->setSelStart(0);
        find->txtReplace->setText(page.typed);
        find->cmdReplaceAll->click();
        trigger("FileSave");
        expected.replace(page.word, page.typedBytes);
        EXPECT_EQ(readBytes(file), expected);
        EXPECT_EQ(prompts.shown.count(referencesNote(page.charset, page.typedBytes)), page.references ? 1 : 0)
            << prompts.shown.join("|").toStdString();
        find->close();
    }
}

// A page whose bytes are no text in the charset it declares opens as Windows-1252, as before,
// and the user is told once, and where, for a charset the program reads; its bytes stay as they
// were.
TEST_F(CharsetPages, ADeclaredCharsetTheBytesDoNotFitFallsBackToWindows1252) {
    const struct {
        const char *name;
        QByteArray bytes;
        const char *declared;
        QString shown;
        QString where;
        bool isText = false;
    } cases[] = {
        {"sjis.htm", "<meta charset=\"x-sjis\">\r\n<p>caf\xE9 \x80 ok</p>\r\n", "x-sjis",
         QString::fromUtf8("<meta charset=\"x-sjis\">\r\n<p>café € ok</p>"), " (line 2, byte offset 31)"},
        {"utf8.htm", "<meta charset=utf-8>\r\n<p>caf\xE9</p>\r\n", "utf-8",
         QString::fromUtf8("<meta charset=utf-8>\r\n<p>café</p>"), ""},
        {"eucjp.htm", "<META HTTP-EQUIV=Content-Type CONTENT=\"text/html; charset=EUC-JP\">\r\n<p>\xC6</p>\r\n",
         "euc-jp", QString::fromUtf8("<META HTTP-EQUIV=Content-Type CONTENT=\"text/html; charset=EUC-JP\">\r\n<p>Æ</p>"),
         " (line 2, byte offset 71)"},
        {"bogus.htm", "<meta charset=\"klingon\">\r\n<p>\xE9</p>\r\n", "klingon",
         QString::fromUtf8("<meta charset=\"klingon\">\r\n<p>é</p>"), ""},
        // ISO-2022-JP with an escape that changes nothing: text, but no one way of writing it.
        {"jis-escape.htm", "<meta charset=\"iso-2022-jp\">\r\n<p>a\x1B(Bb</p>\r\n", "iso-2022-jp",
         "<meta charset=\"iso-2022-jp\">\r\n<p>a\x1B(Bb</p>", " (line 2, byte offset 34)", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.shown.clear();
        writeBytes(path(c.name), c.bytes);
        openThroughDialog(path(c.name));
        EXPECT_EQ(activeText(), c.shown);
        EXPECT_EQ(prompts.shown, QStringList({unfitNote(path(c.name), c.declared, c.where, c.isText)}));
        trigger("FileSave");
        EXPECT_EQ(readBytes(path(c.name)), c.bytes);
        active()->RichTextBox1->setSelStart(active()->RichTextBox1->textLength());
        type(QString::fromUtf8("é"));
        trigger("FileSave");
        EXPECT_EQ(readBytes(path(c.name)), c.bytes.chopped(2) + "\xE9\r\n");
        EXPECT_EQ(prompts.shown.size(), 1) << "told once";
    }
}

// A page whose META stands behind a long script in its head, past the first 1,024 bytes, opens
// in the charset it names, as browsers switch to it when they meet it there; it saves byte for
// byte, and a typed character adds only its own bytes.
TEST_F(CharsetPages, AMetaBehindALongScriptInTheHeadIsTaken) {
    const QByteArray bytes = "<html><head>\r\n<script>\r\nvar notes = '" + QByteArray(1100, 'x') +
                             "';\r\n</script>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                             "charset=Shift_JIS\">\r\n<title>\x93\xFA\x96\x7B\x8C\xEA</title>\r\n</head>\r\n"
                             "<body><p>\x93\xFA\x96\x7B</p></body></html>\r\n";
    ASSERT_GT(bytes.indexOf("<meta"), 1024);
    const std::optional<QString> shown = browser_charsets::browserShows("Shift_JIS", bytes);
    ASSERT_TRUE(shown);
    const QString file = path("late-meta.htm");
    writeBytes(file, bytes);

    openThroughDialog(file);
    ASSERT_EQ(activeCaption(), file);
    EXPECT_EQ(activeText(), shown->chopped(2));
    EXPECT_TRUE(activeText().contains(QString::fromUtf8("<title>日本語</title>")));
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
    trigger("FileSave");
    EXPECT_EQ(readBytes(file), bytes) << "an unedited save";

    active()->RichTextBox1->setSelStart(activeText().indexOf("</p>"));
    type(QString::fromUtf8("語"));
    trigger("FileSave");
    QByteArray expected = bytes;
    expected.insert(bytes.indexOf("</p>"), "\x8C\xEA");
    EXPECT_EQ(readBytes(file), expected);
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
}

// An ISO-2022-JP page is all ASCII bytes, its Japanese between escape sequences: it is read in
// the charset it declares, shown in Japanese and saved back byte for byte, and Japanese typed
// into it is saved in that charset.
TEST_F(CharsetPages, AnIso2022JpPageShowsItsJapanese) {
    const QByteArray bytes = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-2022-JP\">\r\n"
                             "<title>\x1B$BF|K\\8l\x1B(B</title>\r\n<p>\x1B$BF|K\\8l\x1B(B - 2024</p>\r\n";
    const std::optional<QString> shown = charset_round_trip::textOf("ISO-2022-JP", bytes);
    ASSERT_TRUE(shown);
    const QString file = path("jis.htm");
    writeBytes(file, bytes);

    openThroughDialog(file);
    ASSERT_EQ(activeCaption(), file);
    EXPECT_EQ(activeText(), shown->chopped(2));
    EXPECT_TRUE(activeText().contains(QString::fromUtf8("<title>日本語</title>")));
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
    trigger("FileSave");
    EXPECT_EQ(readBytes(file), bytes) << "an unedited save";

    RichTextBox *editor = active()->RichTextBox1;
    editor->setSelStart(editor->textLength());
    type(QString::fromUtf8("東"));
    trigger("FileSave");
    const QByteArray saved = readBytes(file);
    EXPECT_FALSE(saved.contains("&#")) << saved.toStdString();
    EXPECT_EQ(charset_round_trip::textOf("ISO-2022-JP", saved), shown->chopped(2) + QString::fromUtf8("東\r\n"));
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
}

// An ISO-2022-JP page is read as browsers read it: its half-width katakana after ESC ( I and its
// "～" (21 41) open in the charset without a notice and save byte for byte; a typed "～" and "ｱ"
// are written as browsers read them back.
TEST_F(CharsetPages, AnIso2022JpPageWithHalfWidthKatakanaIsReadAsBrowsersReadIt) {
    const QByteArray bytes = "<meta charset=\"iso-2022-jp\">\r\n<p>\x1B(I6E6E\x1B$B!A\x1B(B 10</p>\r\n";
    ASSERT_EQ(browser_charsets::browserShows("ISO-2022-JP", bytes),
              QString::fromUtf8("<meta charset=\"iso-2022-jp\">\r\n<p>ｶﾅｶﾅ～ 10</p>\r\n"));
    const QString file = path("kana.htm");
    writeBytes(file, bytes);

    openThroughDialog(file);
    EXPECT_EQ(activeText(), QString::fromUtf8("<meta charset=\"iso-2022-jp\">\r\n<p>ｶﾅｶﾅ～ 10</p>"));
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
    trigger("FileSave");
    EXPECT_EQ(readBytes(file), bytes) << "an unedited save";

    RichTextBox *editor = active()->RichTextBox1;
    editor->setSelStart(editor->textLength() - 4);
    type(QString::fromUtf8("～ｱ"));
    trigger("FileSave");
    EXPECT_EQ(readBytes(file),
              QByteArray("<meta charset=\"iso-2022-jp\">\r\n<p>\x1B(I6E6E\x1B$B!A\x1B(B 10\x1B$B!A\x1B(I1\x1B(B</p>\r\n"));
    EXPECT_EQ(browser_charsets::browserShows("ISO-2022-JP", readBytes(file)),
              QString::fromUtf8("<meta charset=\"iso-2022-jp\">\r\n<p>ｶﾅｶﾅ～ 10～ｱ</p>\r\n"));
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
}

// Pages are read and written as browsers read and write them. An EUC-JP page with NEC's
// circled numbers and Roman numerals and an IBM kanji opens in EUC-JP, shows them and saves
// byte for byte; a typed wave dash is written as browsers write it.
TEST_F(CharsetPages, AnEucJpPageWithNecAndIbmCharactersIsReadAsBrowsersReadIt) {
    const QByteArray bytes = "<meta charset=\"euc-jp\">\r\n<p>\xAD\xA1 \xAD\xB7 \xAD\xEA \xFC\xE2</p>\r\n";
    ASSERT_EQ(browser_charsets::browserShows("EUC-JP", bytes),
              QString::fromUtf8("<meta charset=\"euc-jp\">\r\n<p>① Ⅲ ㈱ 髙</p>\r\n"));
    const QString file = path("names.htm");
    writeBytes(file, bytes);

    openThroughDialog(file);
    EXPECT_EQ(activeText(), QString::fromUtf8("<meta charset=\"euc-jp\">\r\n<p>① Ⅲ ㈱ 髙</p>"));
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
    trigger("FileSave");
    EXPECT_EQ(readBytes(file), bytes) << "an unedited save";

    RichTextBox *editor = active()->RichTextBox1;
    editor->setSelStart(editor->textLength() - 4);
    type(QString::fromUtf8("～"));
    trigger("FileSave");
    EXPECT_EQ(readBytes(file), "<meta charset=\"euc-jp\">\r\n<p>\xAD\xA1 \xAD\xB7 \xAD\xEA \xFC\xE2\xA1\xC1</p>\r\n");
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
}

// Big5 is one table: typing a character of the Hong Kong rows leaves the euro sign's own bytes
// alone.
TEST_F(CharsetPages, ABig5PageKeepsItsEuroSignWhenAnotherCharacterIsTyped) {
    const QByteArray bytes = "<meta charset=\"big5\">\r\n<p>\xA4\xA4\xA4\xE5 \xA3\xE1 5</p>\r\n";
    const QString file = path("euro.htm");
    writeBytes(file, bytes);
    openThroughDialog(file);
    EXPECT_EQ(activeText(), QString::fromUtf8("<meta charset=\"big5\">\r\n<p>中文 € 5</p>"));
    RichTextBox *editor = active()->RichTextBox1;
    editor->setSelStart(editor->textLength() - 4);
    type(QString::fromUtf8("é"));
    trigger("FileSave");
    EXPECT_EQ(readBytes(file), QByteArray("<meta charset=\"big5\">\r\n<p>\xA4\xA4\xA4\xE5 \xA3\xE1 5\x88\x6D</p>\r\n"));
}

// Look-alike characters typed into Big5 and EUC-JP pages come back, as browsers read the saved
// bytes, exactly as they were typed: as their own bytes or as references.
TEST_F(CharsetPages, TypedLookAlikesReadBackInBrowsersAsTyped) {
    const QString typed = QString::fromUtf8("￥ ¯ ¥ ‾ £ ～ 〜 ∥ ‖ － − ￠ ¢ ￡ ￢ ¬");
    const struct { const char *charset; QByteArray bytes; } pages[] = {
        {"Big5", "<meta charset=\"big5\">\r\n<p>\xA4\xA4</p>\r\n"},
        {"EUC-JP", "<meta charset=\"euc-jp\">\r\n<p>\xC6\xFC</p>\r\n"},
    };
    for (const auto &page : pages) {
        SCOPED_TRACE(page.charset);
        const QString file = path(QString(page.charset) + ".htm");
        writeBytes(file, page.bytes);
        openThroughDialog(file);
        const QString shown = activeText();
        RichTextBox *editor = active()->RichTextBox1;
        editor->setSelStart(shown.indexOf("</p>"));
        type(typed);
        trigger("FileSave");
        QString expected = shown + "\r\n";
        expected.insert(shown.indexOf("</p>"), typed);
        EXPECT_EQ(browser_charsets::browserShows(page.charset, readBytes(file)), expected);
    }
}
