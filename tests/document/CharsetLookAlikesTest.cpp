#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/RichTextBox.h"
#include "support/BrowserCharsets.h"
#include "support/BrowserReading.h"
#include "support/PageFilesFixture.h"
#include "support/QStringPrinting.h"
#include "support/ReferencesNote.h"
#include "support/UserKeys.h"

namespace {
// Pages in each charset the program reads, opened through File > Open, typed into key by key,
// saved through the File menu and opened again.
class CharsetLookAlikes : public PageFilesFixture {
protected:
    // Types at the caret, a key for each character (a surrogate pair is one key), to whatever
    // has the keyboard, as the user types them.
    static void typeCharacters(const QString &text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, keyReceiver(), Qt::Key_unknown, text.mid(i, units), Qt::NoModifier);
            i += units - 1;
        }
    }
    // Types `typed` before the page's "</p>", saves, and gives the bytes saved.
    QByteArray typeAndSave(const QString &file, const QString &typed) {
        openThroughDialog(file);
        RichTextBox *editor = active()->RichTextBox1;
        frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
        editor->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(keyReceiver(), editor) << "the editor has the keyboard";
        editor->setSelStart(activeText().indexOf("</p>"));
        typeCharacters(typed);
        trigger("FileSave");
        return readBytes(file);
    }
    // Closes the page and opens it again: true when it came back in its charset untold.
    bool reopensUntold(const QString &file, const QString &expectedText) {
        prompts.shown.clear();
        trigger("FileClose");
        openThroughDialog(file);
        EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
        EXPECT_EQ(activeText().toStdString(), expectedText.toStdString());
        const QByteArray before = readBytes(file);
        trigger("FileSave");
        return prompts.shown.isEmpty() && activeText() == expectedText && readBytes(file) == before;
    }
};

// Every charset a page's bytes can be read in, by the name browsers give it. (An ISO-2022-JP
// page has ASCII bytes only and is not among them.)
const char *const kCharsets[] = {
    "IBM866",       "ISO-8859-2",   "ISO-8859-3",   "ISO-8859-4",   "ISO-8859-5",   "ISO-8859-6",   "ISO-8859-7",
    "ISO-8859-8",   "ISO-8859-8-I", "ISO-8859-10",  "ISO-8859-13",  "ISO-8859-14",  "ISO-8859-15",  "ISO-8859-16",
    "KOI8-R",       "KOI8-U",       "macintosh",    "windows-874",  "windows-1250", "windows-1251", "windows-1253",
    "windows-1254", "windows-1255", "windows-1256", "windows-1257", "windows-1258", "x-mac-cyrillic",
    "GBK",          "gb18030",      "Big5",         "EUC-JP",       "Shift_JIS",    "EUC-KR",
};

// Characters some charset's table writes as bytes that read back as another character: "¥" and
// "‾" as the ASCII backslash and tilde, dashes, the wave dash, the double bar and signs as their
// full-width look-alikes, and Vietnamese tone marks as their other code points.
const char16_t kLookAlikes[] = {0x00A5, 0x203E, 0x2212, 0x2014, 0x301C, 0x2016, 0x00AC, 0x00A6,
                                0x00A2, 0x00A3, 0x0340, 0x0341, 0x1FEE, 0xFFE5, 0x00AF, 0xFF5E};

// Bytes browsers read as one letter in the charset, to make its page's bytes its own.
QByteArray letterOf(const char *charset) {
    for (int lead = 0xC0; lead <= 0xFE; ++lead)
        for (int trail = -1; trail <= 0xFE; ++trail) {
            const QByteArray bytes = trail < 0 ? QByteArray(1, char(lead)) : QByteArray(1, char(lead)) + char(trail);
            const std::optional<std::u32string> read = browser_charsets::browserRead(charset, bytes);
            if (read && read->size() == 1 && QChar::isLetter(uint(read->front())))
                return bytes;
        }
    return {};
}
}  // namespace

// A typed character is saved in the page's charset only when its bytes read back as that very
// character; any other is saved as a reference the user is told of, and the page opens again in
// its charset showing what was typed.
TEST_F(CharsetLookAlikes, ACharacterIsSavedAsItselfOrAsAReference) {
    for (const char *charset : kCharsets) {
        SCOPED_TRACE(charset);
        prompts.shown.clear();
        const QByteArray head = QByteArray("<meta charset=\"") + charset + "\">\r\n<p>";
        const QByteArray bytes = head + letterOf(charset) + "</p>\r\n";
        ASSERT_NE(bytes, head + "</p>\r\n");
        const QString file = path(QString(charset) + ".htm");
        writeBytes(file, bytes);

        QString typed;
        for (const char16_t c : kLookAlikes)
            typed += QString(" ") + QChar(c);
        const QByteArray saved = typeAndSave(file, typed);
        EXPECT_EQ(activeCaption(), file);
        QString expected = *browser_charsets::browserShows(charset, bytes);
        expected.insert(expected.indexOf("</p>"), typed);
        EXPECT_EQ(browser_charsets::browserShows(charset, saved), expected);
        const bool referenced = saved.contains("&#");
        EXPECT_EQ(prompts.shown, referenced ? QStringList{referencesNote(charset, saved)} : QStringList{});
        const std::optional<std::u32string> written = browser_charsets::browserRead(charset, saved);
        ASSERT_TRUE(written);
        EXPECT_TRUE(reopensUntold(file, browser_charsets::qstring(*written).chopped(2)));
    }
}

// Big5 is one table, which holds the euro and the Hong Kong rows' "Ā" alike: a page saved with
// both opens again as Big5 with both, and a page of either keeps its own.
TEST_F(CharsetLookAlikes, ABig5PageSavedWithBothTablesCharactersOpensAgainAsBig5) {
    const struct { QByteArray page; QString typed; QByteArray savedTyped; QString shownAgain; } cases[] = {
        {"<meta charset=\"big5\">\r\n<p>\xA4\xA4</p>\r\n", QString::fromUtf8(" € Ā"), " \xA3\xE1 \x88\x56",
         QString::fromUtf8(" € Ā")},
        {"<meta charset=\"big5\">\r\n<p>\xA3\xE1</p>\r\n", QString::fromUtf8(" €"), " \xA3\xE1", QString::fromUtf8(" €")},
        {"<meta charset=\"big5\">\r\n<p>\x88\x56</p>\r\n", QString::fromUtf8(" Ā"), " \x88\x56", QString::fromUtf8(" Ā")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        prompts.shown.clear();
        const QString file = path("big5.htm");
        writeBytes(file, c.page);
        QByteArray expected = c.page;
        expected.insert(expected.indexOf("</p>"), c.savedTyped);
        EXPECT_EQ(typeAndSave(file, c.typed), expected);
        const bool referenced = c.savedTyped.contains("&#");
        EXPECT_EQ(prompts.shown, referenced ? QStringList{referencesNote("Big5", c.savedTyped)} : QStringList{});
        EXPECT_TRUE(reopensUntold(file, QString(activeText()).replace(c.typed, c.shownAgain)));
        trigger("FileClose");
    }
}

// The note after a save names the characters the save wrote as references, and only those: Big5
// writes "Ê" and the macron after it as one pair, so neither is one; Windows-1252 has a byte for
// "Ê" but none for the macron, which is one. A character written twice is named once, so three
// characters, the last of them twice, are named without "and others".
TEST_F(CharsetLookAlikes, TheNoteNamesTheCharactersTheSaveWroteAsReferences) {
    const QString combined = QString::fromUtf8("\u00CA\u0304 😀");
    const struct {
        const char *name;
        QByteArray page;
        QString typed;
        QByteArray savedTyped;
        QString note;
    } cases[] = {
        {"big5.htm", "<meta charset=\"big5\">\r\n<p>\xA4\xA4</p>\r\n", combined, "\x88\x62 &#128512;",
         QString::fromUtf8("This page is stored as Big5, which has no place for some of its characters. 1 character "
                           "was saved as a numeric character reference, which browsers show as the character: \"😀\" as "
                           "&#128512;.")},
        {"latin.htm", "<p>caf\xE9</p>\r\n", combined, "\xCA&#772; &#128512;",
         QString::fromUtf8("This page is stored as Windows-1252, which has no place for some of its characters. 2 "
                           "characters were saved as numeric character references, which browsers show as the "
                           "characters: \"\u0304\" as &#772;, \"😀\" as &#128512;.")},
        {"marks.htm", "<p></p>\r\n", QString::fromUtf8("→ ✓ ★ ★"), "&#8594; &#10003; &#9733; &#9733;",
         QString::fromUtf8("This page is stored as Windows-1252, which has no place for some of its characters. 4 "
                           "characters were saved as numeric character references, which browsers show as the "
                           "characters: \"→\" as &#8594;, \"✓\" as &#10003;, \"★\" as &#9733;.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.shown.clear();
        const QString file = path(c.name);
        writeBytes(file, c.page);
        QByteArray expected = c.page;
        expected.insert(expected.indexOf("</p>"), c.savedTyped);
        EXPECT_EQ(typeAndSave(file, c.typed), expected);
        EXPECT_EQ(prompts.shown, QStringList{c.note});
        trigger("FileClose");
    }
}

// A status text typed into the hyperlink dialog on a Shift_JIS page runs in the browser as typed:
// its "¥" is not saved as the byte a browser reads as a backslash, which would end the string.
TEST_F(CharsetLookAlikes, AHyperlinkStatusTextOnAShiftJisPageRunsAsTyped) {
    settings().TagCaseUpper = 0;
    const QString status = QString::fromUtf8("¥'; alert(1); //");
    const QString file = path("sjis.htm");
    writeBytes(file, "<meta charset=\"shift_jis\">\r\n<p>\x93\xFA</p>\r\n");
    openThroughDialog(file);
    active()->RichTextBox1->setSelStart(activeText().indexOf("</p>"));
    whenDialogShows([&status](QDialog &d) {
        d.findChild<QLineEdit *>("LText1")->setText("L");
        d.findChild<QComboBox *>("httpsite")->setEditText("a.htm");
        d.findChild<QLineEdit *>("txtStatusOver")->setText(status);
        d.findChild<QPushButton *>("LtextOK")->click();
    });
    trigger("mnuHypertext");
    trigger("FileSave");

    const std::optional<std::u32string> written = browser_charsets::browserRead("Shift_JIS", readBytes(file));
    ASSERT_TRUE(written);
    const std::optional<QString> read = browser_charsets::qstring(*written);
    const browser::StartTag tag = browser::readStartTag(*read, read->indexOf("<a "));
    ASSERT_NE(tag.find("onmouseover"), nullptr) << read->toStdString();
    bool sure = false;
    const QString code = browser::decodeReferences(tag.find("onmouseover")->value, &sure);
    EXPECT_TRUE(sure);
    ASSERT_TRUE(code.startsWith("window.status='")) << code.toStdString();
    const browser::ScriptString s = browser::readScriptString(code, 14);
    EXPECT_EQ(s.value, status) << code.toStdString();
    EXPECT_EQ(code.mid(s.end), "; return true") << code.toStdString();
    EXPECT_EQ(prompts.shown, QStringList{referencesNote("Shift_JIS", "&#165;")});
}
