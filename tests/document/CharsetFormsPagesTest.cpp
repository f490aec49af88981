#include "platform/RichTextBox.h"
#include "support/BrowserCharsets.h"
#include "support/PageFilesFixture.h"
#include "support/QStringPrinting.h"

namespace {
// Pages as the programs people use write them, with characters the charset has more than one
// byte form for, opened through File > Open, typed into key by key, saved through the File menu
// and opened again.
class CharsetFormsPages : public PageFilesFixture {};

struct FormsPage {
    const char *name;
    const char *charset;
    QByteArray body;  // the bytes between <p> and </p>
    QString typed;  // a character the page holds in a form of its own, and a new one
    QByteArray typedBytes;
};

// The bytes of each character checked against the standard's index files.
const FormsPage kPages[] = {
    // Big5 as Windows' code page 950 and glibc write it.
    {"big5-corners", "Big5", "\xA2\x7E\xA2\xA1\xA2\xA2\xA2\xA3", QString::fromUtf8("╮中"), "\xA2\xA1\xA4\xA4"},
    {"big5-double-lines", "Big5", "\xA2\xA4\xA2\xA5\xA2\xA6\xA2\xA7", QString::fromUtf8("═中"), "\xA2\xA4\xA4\xA4"},
    {"big5-ditto", "Big5", "\xC9\x69", QString::fromUtf8("仝中"), "\xC9\x69\xA4\xA4"},
    // ... and as Hong Kong converters write these four.
    {"big5-hong-kong", "Big5", "\x90\xC4 \xFB\xFD \xFC\xD3 \xFE\xC1", QString::fromUtf8("无中"), "\xFC\xD3\xA4\xA4"},
    {"big5-euro", "Big5", "\xA3\xE1 5 \xA2\x7E\xA2\xA4", QString::fromUtf8("€═"), "\xA3\xE1\xA2\xA4"},
    // EUC-JP: "～" after 0x8F as glibc writes Windows text's, NEC's row 13, IBM's rows F9..FC.
    {"euc-jp-tilde", "EUC-JP", "10\x8F\xA2\xB7" "20", QString::fromUtf8("～日"), "\x8F\xA2\xB7\xC6\xFC"},
    {"euc-jp-numero", "EUC-JP", "\xAD\xE2 5", QString::fromUtf8("№日"), "\xAD\xE2\xC6\xFC"},
    {"euc-jp-ibm", "EUC-JP", "\xF9\xA1 \xF9\xA8", QString::fromUtf8("昱日"), "\xF9\xA8\xC6\xFC"},
    // GBK: "€" as the single byte 0x80.
    {"gbk-euro", "GBK", "\xC4\xE3 \x80 5", QString::fromUtf8("€你"), "\x80\xC4\xE3"},
    // Shift_JIS: NEC's selection of IBM's rows (ED, EE) and row 13's copies of row 2's symbols.
    {"sjis-nec-ibm", "Shift_JIS", "\xED\x40 \xED\x47 \xEE\xEC", QString::fromUtf8("纊日"), "\xED\x40\x93\xFA"},
    {"sjis-row-13", "Shift_JIS", "\x87\x9A \x87\x92 \x87\x90 \x87\x91 \x87\x96 \x87\x97", QString::fromUtf8("∵日"),
     "\x87\x9A\x93\xFA"},
    // gb18030: "€" as 0x80, and characters in four bytes that also have two.
    {"gb18030-euro", "gb18030", "\xC4\xE3 \x80 5", QString::fromUtf8("€你"), "\x80\xC4\xE3"},
    {"gb18030-four", "gb18030", "\x84\x31\x82\x36 \x82\x35\x90\x37", QString::fromUtf8("︐你"),
     "\x84\x31\x82\x36\xC4\xE3"},
};

QString unfitNote(const QString &path, const char *declared, const QString &why) {
    return path + "\r\nThis page declares the charset " + declared + why +
           ". It was opened as Windows-1252, and a save writes it as Windows-1252.";
}
}  // namespace

// Each opens in its charset without a notice, showing what browsers show; an unedited save keeps
// every byte; characters typed into it add only their own bytes, in the page's form for a
// character it holds; and the page opens again in its charset.
TEST_F(CharsetFormsPages, APageKeepsTheFormsItWritesItsCharactersIn) {
    for (const FormsPage &page : kPages) {
        SCOPED_TRACE(page.name);
        prompts.shown.clear();
        const QByteArray head = QByteArray("<meta charset=\"") + page.charset + "\">\r\n<p>";
        const QByteArray bytes = head + page.body + "</p>\r\n";
        const std::optional<QString> shown = browser_charsets::browserShows(page.charset, bytes);
        ASSERT_TRUE(shown) << "browsers read the page";
        const QString file = path(QString(page.name) + ".htm");
        writeBytes(file, bytes);

        openThroughDialog(file);
        ASSERT_EQ(activeCaption(), file);
        EXPECT_EQ(activeText(), shown->chopped(2));
        EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
        trigger("FileSave");
        EXPECT_EQ(readBytes(file), bytes) << "an unedited save";

        RichTextBox *editor = active()->RichTextBox1;
        editor->setSelStart(activeText().indexOf("</p>"));
        type(page.typed);
        trigger("FileSave");
        const QByteArray typed = head + page.body + page.typedBytes + "</p>\r\n";
        EXPECT_EQ(readBytes(file), typed);
        EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();

        trigger("FileClose");
        openThroughDialog(file);
        EXPECT_EQ(activeText(), browser_charsets::browserShows(page.charset, typed)->chopped(2));
        EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
        trigger("FileClose");
    }
}

// A refused page is told what is so, and where: bytes that are text in the charset but write
// one character in two forms, which a save could not keep; bytes that are no text in it, also
// when a spot a save could not keep comes before the first byte that is no text.
TEST_F(CharsetFormsPages, TheNoticeForARefusedPageTellsWhatIsSoAndWhere) {
    const QString noText = ", but its bytes are not text in that charset";
    const struct { const char *name; QByteArray bytes; const char *charset, *declared; QString why; } cases[] = {
        {"two-forms.htm", "<meta charset=\"big5\">\r\n<p>\xA2\xA4</p>\r\n<p>\xF9\xF9</p>\r\n", "Big5", "big5",
         ", and its bytes are text in that charset, but a save in it could not keep them as they are (line 3, byte "
         "offset 37)"},
        {"no-text.htm", "<meta charset=\"euc-jp\">\n<p>\xC6\xFC</p>\n<p>\x80</p>\n", "EUC-JP", "euc-jp",
         noText + " (line 3, byte offset 37)"},
        // "╭" in two forms, then a byte that leads nothing.
        {"two-forms-then-no-text.htm", "<meta charset=\"big5\">\r\n<p>\xA2\x7E</p>\r\n<p>\xF9\xFA</p>\r\n<p>\x80</p>\r\n",
         "Big5", "big5", noText + " (line 4, byte offset 48)"},
        // An escape that changes nothing, then another right after it, which browsers read as an
        // error, and a shift byte later.
        {"needless-escapes.htm", "<meta charset=\"iso-2022-jp\">\r\n<p>c\x1B(B\x1B(Bd</p>\r\n<p>\x0E</p>\r\n",
         "ISO-2022-JP", "iso-2022-jp", noText + " (line 2, byte offset 37)"},
        // One needless escape, then the shift byte.
        {"needless-escape.htm", "<meta charset=\"iso-2022-jp\">\r\n<p>c\x1B(Bd</p>\r\n<p>\x0E</p>\r\n",
         "ISO-2022-JP", "iso-2022-jp", noText + " (line 3, byte offset 47)"},
        // A META that only Japanese closes: its "\">" is the bytes of "⊂", which a save writes as a
        // reference, as bytes of a character must not make what a page declares.
        {"closed-in-japanese.htm", "<meta charset=\"iso-2022-jp\" a=\"\x1B$B\">\x1B(B\r\n", "ISO-2022-JP",
         "iso-2022-jp",
         ", and its bytes are text in that charset, but a save in it could not keep them as they are (line 1, byte "
         "offset 31)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.shown.clear();
        ASSERT_EQ(browser_charsets::browserRead(c.charset, c.bytes).has_value(), c.why.contains("are text"));
        writeBytes(path(c.name), c.bytes);
        openThroughDialog(path(c.name));
        EXPECT_EQ(prompts.shown, QStringList({unfitNote(path(c.name), c.declared, c.why)}));
        trigger("FileSave");
        EXPECT_EQ(readBytes(path(c.name)), c.bytes);
        trigger("FileClose");
    }
}
