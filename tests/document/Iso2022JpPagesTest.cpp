#include <QApplication>
#include <QtTest/QTest>

#include "document/DocumentFiles.h"
#include "platform/RichTextBox.h"
#include "platform/charsets/DeclaredCharset.h"
#include "platform/charsets/TextCoding.h"
#include "support/BrowserCharsets.h"
#include "support/PageFilesFixture.h"
#include "support/QStringPrinting.h"
#include "support/UserKeys.h"

namespace {
// A page's bytes, the text keys are typed in front of, and the bytes the page is saved as then.
struct TypedPage {
    const char *page;
    QByteArray bytes;
    const char *typedBefore;
    QByteArray edited;
};

// "次⑬" as a page writes it (the bytes "<!--" between escapes), and with one of the two as a
// reference, which is enough: the first, which leaves "--", six bytes longer; or the second,
// five bytes longer, after whose "<!" the first look passes on to the next ">".
const QByteArray kHidingBytes = "\x1B$B<!--\x1B(B";
const QByteArray kFirstReferenced = "&#27425;\x1B$B--\x1B(B";
const QByteArray kSecondReferenced = "\x1B$B<!\x1B(B&#9324;";
// The note after a save that wrote `named` ("\"次\" as &#27425;"), one character before the META,
// as a reference.
QString hidingNote(const char *named) {
    return QString::fromUtf8("This page is stored as ISO-2022-JP, and the bytes of some of its characters would change "
                             "the charset it declares, as they stand before that declaration. 1 character was saved "
                             "as a numeric character reference, which browsers show as the character: ") +
           QString::fromUtf8(named) + ".";
}
const QString kFirstNote = hidingNote("\"次\" as &#27425;"), kSecondNote = hidingNote("\"⑬\" as &#9324;");

// ISO-2022-JP pages opened through File > Open, typed into and saved through the window's File
// menu.
class Iso2022JpPages : public PageFilesFixture {
protected:
    // Keys for `text`, to whatever has the keyboard, as the user types them.
    static void typeKeys(const QString &text) {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, keyReceiver(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    void focusEditor() {
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        active()->RichTextBox1->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(keyReceiver(), active()->RichTextBox1);
    }

    // Keys typed in front of `typedBefore` (its first place) in a page opened through File > Open:
    // Latin text, "¥", Japanese, a line break, then "\", "~", "‾" and a digit. The page opens in
    // ISO-2022-JP without a notice and an unedited save keeps every byte; saved after the keys,
    // it is `edited` byte for byte, and it opens again with the text as typed.
    void typeIntoPage(const QByteArray &bytes, const QString &typedBefore, const QByteArray &edited) {
        prompts.shown.clear();
        const std::optional<QString> shown = browser_charsets::browserShows("ISO-2022-JP", bytes);
        ASSERT_TRUE(shown && shown->endsWith('\n')) << "browsers read the page, a line break last";
        const auto withCrLf = [](QString text) { return text.replace("\r\n", "\n").replace("\n", "\r\n"); };
        // As the editor holds it: CR LF line ends, the file's last one kept aside.
        const QString crLf = withCrLf(*shown).chopped(2);
        const QString file = path("page.htm");
        writeBytes(file, bytes);

        openThroughDialog(file);
        EXPECT_EQ(activeText(), crLf);
        EXPECT_EQ(documentFileFormat(active()).charset, "ISO-2022-JP");
        EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
        trigger("FileSave");
        EXPECT_EQ(readBytes(file), bytes) << "an unedited save";

        focusEditor();
        const qsizetype at = crLf.indexOf(withCrLf(typedBefore));
        ASSERT_GE(at, 0);
        active()->RichTextBox1->setSelStart(at);
        typeKeys(QString::fromUtf8(" Tax ¥20 込み"));
        ASSERT_TRUE(typeKey(Qt::Key_Return));
        typeKeys(QString::fromUtf8("a\\b~c ‾1"));
        const QString typed = crLf.left(at) + QString::fromUtf8(" Tax ¥20 込み\r\na\\b~c ‾1") + crLf.mid(at);
        ASSERT_EQ(activeText(), typed);
        trigger("FileSave");
        EXPECT_EQ(hex(readBytes(file)), hex(edited));
        EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
        trigger("FileClose");

        openThroughDialog(file);
        EXPECT_EQ(activeText(), typed);
        EXPECT_EQ(documentFileFormat(active()).charset, "ISO-2022-JP");
        EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
        trigger("FileClose");
    }
    void typeIntoPages(std::initializer_list<TypedPage> pages) {
        for (const TypedPage &page : pages) {
            SCOPED_TRACE(page.page);
            typeIntoPage(page.bytes, QString::fromUtf8(page.typedBefore), page.edited);
        }
    }
    static QString hex(const QByteArray &bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }

    // Opens `file`, a page in ISO-2022-JP with a TITLE, types "次⑬" at the start of the title with
    // the keyboard, saves through the File menu and gives the bytes saved.
    QByteArray typeIntoTheTitleAndSave(const QString &file) {
        openThroughDialog(file);
        EXPECT_EQ(documentFileFormat(active()).charset, "ISO-2022-JP");
        focusEditor();
        active()->RichTextBox1->setSelStart(activeText().indexOf("<title>") + 7);
        typeKeys(QString::fromUtf8("次⑬"));
        EXPECT_TRUE(activeText().contains(QString::fromUtf8("<title>次⑬")));
        trigger("FileSave");
        return readBytes(file);
    }
    // The page `file` as a save wrote it: `expected`, where the first look finds the META, and the
    // note after the save naming "次" as a reference. The page opens again in ISO-2022-JP untold,
    // and stays open.
    void expectSavedWithTheFirstReferenced(const QString &file, const QByteArray &expected) {
        const QByteArray saved = readBytes(file);
        EXPECT_EQ(hex(saved), hex(expected));
        EXPECT_EQ(textcoding_detail::charsetPrescannedIn(saved, nullptr).name(), "ISO-2022-JP")
            << "the first look finds the META";
        EXPECT_EQ(prompts.shown, QStringList{kFirstNote});
        trigger("FileClose");

        prompts.shown.clear();
        openThroughDialog(file);
        EXPECT_EQ(documentFileFormat(active()).charset, "ISO-2022-JP");
        EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
    }
    // The page `file` as a save wrote it with Japanese in its TITLE before the META: `expected`,
    // where the first look finds the META as `found` says, and the note after the save `note`, or
    // none where that is empty. The page opens again in ISO-2022-JP untold, with a TITLE of
    // `title` then "Title", and stays open.
    void expectSavedBeforeTheMeta(const QString &file, const QByteArray &expected, bool found, const QString &note,
                                  const QString &title) {
        const QByteArray saved = readBytes(file);
        EXPECT_EQ(hex(saved), hex(expected));
        EXPECT_EQ(textcoding_detail::charsetPrescannedIn(saved, nullptr).name(), found ? "ISO-2022-JP" : "");
        EXPECT_EQ(prompts.shown, note.isEmpty() ? QStringList{} : QStringList{note});
        trigger("FileClose");

        prompts.shown.clear();
        openThroughDialog(file);
        EXPECT_EQ(documentFileFormat(active()).charset, "ISO-2022-JP");
        EXPECT_TRUE(activeText().contains("<title>" + title + "Title</title>")) << activeText().toStdString();
        EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
    }
};

const QByteArray kMeta = "<meta charset=\"iso-2022-jp\">\r\n";

// A page whose TITLE, `title` then "Title", stands before a description and the META that
// declares ISO-2022-JP, the description's length putting the end of that META (its ">" and all)
// at byte `metaEnd`.
QByteArray pageWithTitleBeforeTheMeta(const QByteArray &title, qsizetype metaEnd) {
    const QByteArray head = "<html><head><title>" + title + "Title</title>\r\n<meta name=\"description\" content=\"";
    const QByteArray meta = "\">\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-2022-jp\">";
    const QByteArray words = QByteArray("Opening hours, prices and the way to the shop. ").repeated(30);
    const QByteArray bytes = head + words.left(metaEnd - head.size() - meta.size()) + meta;
    return bytes.size() == metaEnd ? bytes + "\r\n</head><body>\x1B$BF|K\\\x1B(B</body></html>\r\n" : QByteArray();
}
}  // namespace

// Pages as the programs people use write them: each opens in ISO-2022-JP without a notice, an
// unedited save keeps every byte, and a character typed into it adds that character's bytes
// only, in the page's own way.
TEST_F(Iso2022JpPages, PagesAsProgramsWriteThemKeepTheirBytes) {
    const struct {
        const char *writtenBy;
        QByteArray bytes;
        const char *typedBefore;  // the text the character is typed in front of
        QString typed;
        QByteArray typedBytes;  // where they go: in front of the same text's bytes
        const char *before;
    } pages[] = {
        {"Python: \"¥\" and back to ASCII at once",
         kMeta + "<p>\x1B$BCMCJ\x1B(B \x1B(J\\\x1B(B500</p>\r\n", "</p>", QString::fromUtf8("¥"), "\x1B(J\\\x1B(B", "</p>"},
        {"Python: \"‾\" and back to ASCII at once",
         kMeta + "<p>a\x1B(J~\x1B(Bb</p>\r\n", "</p>", QString::fromUtf8("‾x"), "\x1B(J~\x1B(Bx", "</p>"},
        {"the older JIS escape, ESC $ @", kMeta + "<p>\x1B$@F|K\\\x1B(B.</p>\r\n", "</p>", QString::fromUtf8("語"),
         "\x1B$@8l\x1B(B", "</p>"},
        {"a page that ends outside ASCII", kMeta + "<p>a</p>\r\n\x1B$BF|K\\", "", QString::fromUtf8("語"), "8l", ""},
        {"NEC's row 13: ∵ ∫ ≒ ≡ ⊥ ∠", kMeta + "<p>\x1B$B-z-r-p-q-v-w\x1B(B.</p>\r\n", "</p>", QString::fromUtf8("∵"),
         "\x1B$B-z\x1B(B", "</p>"},
        {"IBM's row 92: ￢", kMeta + "<p>\x1B$B|{\x1B(B.</p>\r\n", "</p>", QString::fromUtf8("￢"), "\x1B$B|{\x1B(B", "</p>"},
    };
    for (const auto &page : pages) {
        SCOPED_TRACE(page.writtenBy);
        prompts.shown.clear();
        const std::optional<QString> shown = browser_charsets::browserShows("ISO-2022-JP", page.bytes);
        ASSERT_TRUE(shown) << "browsers read the page without an error";
        const QString file = path("page.htm");
        writeBytes(file, page.bytes);

        openThroughDialog(file);
        const QString text = activeText();
        EXPECT_TRUE(shown->startsWith(text)) << text.toStdString();
        EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
        trigger("FileSave");
        EXPECT_EQ(readBytes(file), page.bytes) << "an unedited save";

        RichTextBox *editor = active()->RichTextBox1;
        editor->setSelStart(*page.typedBefore ? text.lastIndexOf(page.typedBefore) : text.size());
        type(page.typed);
        trigger("FileSave");
        QByteArray expected = page.bytes;
        expected.insert(*page.before ? expected.lastIndexOf(page.before) : expected.size(), page.typedBytes);
        EXPECT_EQ(readBytes(file), expected);
        EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
        if (DocumentState *state = documentStateOf(active()))
            state->Modified = 0;
        active()->close();
    }
}

// Pages glibc's iconv converted, with "¥" and "‾" among digits, punctuation, tabs and line
// breaks: printable ASCII after them stays in JIS-Roman, and the page goes back to ASCII at a
// blank or line break. Keys typed into each are saved as iconv writes the whole edited page.
TEST_F(Iso2022JpPages, PagesConvertedByGlibcKeepItsWayWithTheRomanSet) {
    typeIntoPages({
        {"a price in a sentence",
         "<meta charset=\"iso-2022-jp\">\n"
         "<p>\x1B$BCMCJ\x1B(B \x1B(J\\100\x1B(B \x1B$B$H\x1B(B</p>\n",
         "</p>",
         "<meta charset=\"iso-2022-jp\">\n"
         "<p>\x1B$BCMCJ\x1B(B \x1B(J\\100\x1B(B \x1B$B$H\x1B(B Tax \x1B(J\\20\x1B(B \x1B$B9~$_\x1B(B\n"
         "a\\b~c \x1B(J~1</p>\x1B(B\n"},
        {"prices, overlines and a path",
         "<meta charset=\"iso-2022-jp\">\n"
         "<title>\x1B$B2A3JI=\x1B(B</title>\n"
         "<p>\x1B$BCMCJ\x1B(B \x1B(J\\100\x1B(B \x1B$B$HAwNA\x1B(J\\500(\x1B$B@G9~\x1B(B)\x1B$B!#\x1B(B</p>\n"
         "<p>\x1B$B9g7W\x1B(B: \x1B(J\\1,980-\x1B$B$G$9\x1B(B! \x1B$B>e@~\x1B(J~~\x1B$B$O\x1B(B \"\x1B(J~\"\x1B(B \x1B$B$H=q$/!#\x1B(B</p>\n"
         "<p>C:\\temp \x1B$B$H\x1B(B ~/docs \x1B(J\\\x1B(B 200</p>\n",
         "</p>\n<p>合計",
         "<meta charset=\"iso-2022-jp\">\n"
         "<title>\x1B$B2A3JI=\x1B(B</title>\n"
         "<p>\x1B$BCMCJ\x1B(B \x1B(J\\100\x1B(B \x1B$B$HAwNA\x1B(J\\500(\x1B$B@G9~\x1B(B)\x1B$B!#\x1B(B Tax \x1B(J\\20\x1B(B \x1B$B9~$_\x1B(B\n"
         "a\\b~c \x1B(J~1</p>\x1B(B\n"
         "<p>\x1B$B9g7W\x1B(B: \x1B(J\\1,980-\x1B$B$G$9\x1B(B! \x1B$B>e@~\x1B(J~~\x1B$B$O\x1B(B \"\x1B(J~\"\x1B(B \x1B$B$H=q$/!#\x1B(B</p>\n"
         "<p>C:\\temp \x1B$B$H\x1B(B ~/docs \x1B(J\\\x1B(B 200</p>\n"},
        {"a price list with tabs",
         "<meta charset=\"iso-2022-jp\">\n"
         "<pre>\n"
         "\x1B$BIJL>\x1B(B\t\x1B$B2A3J\x1B(B\n"
         "\x1B$B$j$s$4\x1B(B\t\x1B(J\\120\x1B(B\n"
         "\x1B$B$_$+$s\x1B(B\t\x1B(J\\80\x1B(B\n"
         "\x1B$B9g7W\x1B(B\t\x1B(J\\200\x1B(B\n"
         "</pre>\n",
         "\n</pre>",
         "<meta charset=\"iso-2022-jp\">\n"
         "<pre>\n"
         "\x1B$BIJL>\x1B(B\t\x1B$B2A3J\x1B(B\n"
         "\x1B$B$j$s$4\x1B(B\t\x1B(J\\120\x1B(B\n"
         "\x1B$B$_$+$s\x1B(B\t\x1B(J\\80\x1B(B\n"
         "\x1B$B9g7W\x1B(B\t\x1B(J\\200\x1B(B Tax \x1B(J\\20\x1B(B \x1B$B9~$_\x1B(B\n"
         "a\\b~c \x1B(J~1\x1B(B\n"
         "</pre>\n"},
        {"a notice with punctuation",
         "<meta charset=\"iso-2022-jp\">\n"
         "<p>\x1B$B!Z$*CN$i$;![2A3J2~Dj\x1B(B: \x1B(J\\980\x1B$B\"*\x1B(J\\1,080\x1B(B (10%\x1B$BA}\x1B(B)\x1B$B!#>\\:Y$O\x1B(J~\x1B$B$r;2>H\x1B(B!</p>\n"
         "<p>\x1B(J~~~~~</p>\x1B(B\n",
         "!</p>",
         "<meta charset=\"iso-2022-jp\">\n"
         "<p>\x1B$B!Z$*CN$i$;![2A3J2~Dj\x1B(B: \x1B(J\\980\x1B$B\"*\x1B(J\\1,080\x1B(B (10%\x1B$BA}\x1B(B)\x1B$B!#>\\:Y$O\x1B(J~\x1B$B$r;2>H\x1B(B Tax \x1B(J\\20\x1B(B \x1B$B9~$_\x1B(B\n"
         "a\\b~c \x1B(J~1!</p>\x1B(B\n"
         "<p>\x1B(J~~~~~</p>\x1B(B\n"},
        {"a price at the end of a line",
         "<meta charset=\"iso-2022-jp\">\n"
         "<p>\x1B$BK\\F|$NFC2A\x1B(J\\300\x1B(B\n"
         "\x1B$BL@F|$O\x1B(J\\400</p>\x1B(B\n",
         "\n明日",
         "<meta charset=\"iso-2022-jp\">\n"
         "<p>\x1B$BK\\F|$NFC2A\x1B(J\\300\x1B(B Tax \x1B(J\\20\x1B(B \x1B$B9~$_\x1B(B\n"
         "a\\b~c \x1B(J~1\x1B(B\n"
         "\x1B$BL@F|$O\x1B(J\\400</p>\x1B(B\n"},
    });
}

// A page that goes from JIS X 0208 back to JIS-Roman (ESC ( J) for its Latin text and at its
// end, as older Japanese software writes: typed Latin text after Japanese goes to JIS-Roman too,
// but "\" and "~" to ASCII, where the text then stays.
TEST_F(Iso2022JpPages, APageThatReturnsToTheRomanSetKeepsReturningThere) {
    typeIntoPages({
        {"Latin text between Japanese",
         "<meta charset=\"iso-2022-jp\">\r\n"
         "<p>\x1B$B2A3J\x1B(J 1000 \x1B$B1_\x1B(J</p>\r\n"
         "<p>\x1B$B9g7W\x1B(J \\2,000 (\x1B$B@G9~\x1B(J)</p>\r\n",
         "</p>",
         "<meta charset=\"iso-2022-jp\">\r\n"
         "<p>\x1B$B2A3J\x1B(J 1000 \x1B$B1_\x1B(J Tax \\20 \x1B$B9~$_\x1B(J\r\n"
         "a\x1B(B\\b~c \x1B(J~1</p>\r\n"
         "<p>\x1B$B9g7W\x1B(J \\2,000 (\x1B$B@G9~\x1B(J)</p>\r\n"},
        {"lines that end in Japanese",
         "<meta charset=\"iso-2022-jp\">\r\n"
         "<pre>\x1B$B8+@Q=q\x1B(J\r\n"
         "\x1B$BIJL>\x1B(J: A-1\r\n"
         "</pre>\r\n",
         "\r\n</pre>",
         "<meta charset=\"iso-2022-jp\">\r\n"
         "<pre>\x1B$B8+@Q=q\x1B(J\r\n"
         "\x1B$BIJL>\x1B(J: A-1 Tax \\20 \x1B$B9~$_\x1B(J\r\n"
         "a\x1B(B\\b~c \x1B(J~1\r\n"
         "</pre>\r\n"},
    });
}

// A page with "¥" as Python writes it, "x" typed at its end with the keyboard: the page's bytes
// and "x" after them.
TEST_F(Iso2022JpPages, AKeyTypedAtTheEndOfAPythonPageAddsOnlyItsByte) {
    const QByteArray bytes = kMeta + "<p>\x1B$BCMCJ\x1B(B \x1B(J\\\x1B(B";
    const QString file = path("yen.htm");
    writeBytes(file, bytes);
    openThroughDialog(file);
    EXPECT_EQ(activeText(), QString::fromUtf8("<meta charset=\"iso-2022-jp\">\r\n<p>値段 ¥"));
    focusEditor();
    ASSERT_TRUE(typeKey(Qt::Key_End, Qt::ControlModifier));
    ASSERT_TRUE(typeText("x"));
    trigger("FileSave");
    EXPECT_EQ(readBytes(file), bytes + "x");
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
}

// "次⑬" typed at the start of a TITLE that stands before the page's META would be the bytes
// "<!--": a browser's first look at the page, which reads its first 1,024 bytes before anything
// else, would take them for a comment that never ends there and miss the META, though a reading
// on through the head, where a title's text is no markup, still finds it. "次" is saved as a
// reference, which leaves "--", no markup; the note names it and says why, and the page opens
// again in ISO-2022-JP with its title as saved.
TEST_F(Iso2022JpPages, ATitleTypedBeforeTheMetaDoesNotHideItFromTheFirstLook) {
    const QByteArray meta = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-2022-jp\">\r\n";
    const QByteArray bytes = "<html><head><title>Title</title>\r\n" + meta +
                             "</head><body>\x1B$BF|K\\\x1B(B</body></html>\r\n";
    const QString file = path("title.htm");
    writeBytes(file, bytes);
    typeIntoTheTitleAndSave(file);
    QByteArray expected = bytes;
    expected.insert(expected.indexOf("Title</title>"), kFirstReferenced);
    expectSavedWithTheFirstReferenced(file, expected);
    EXPECT_TRUE(activeText().contains(QString::fromUtf8("<title>&#27425;⑬Title</title>")))
        << activeText().toStdString();
    EXPECT_TRUE(activeText().contains(QString::fromUtf8("<body>日本</body>"))) << activeText().toStdString();
    trigger("FileClose");
}

// Japanese typed into the head before the META, where its bytes would spell "<!--" and hide the
// META from browsers, is saved with "次" as a reference, which is enough; the note names it and
// says why, apart from a character the charset has no place for. The page opens again in its
// charset.
TEST_F(Iso2022JpPages, CharactersSavedSoAsNotToChangeTheDeclarationAreNamed) {
    const QByteArray bytes = "<html><head>\r\n" + kMeta + "</head><body>\x1B$BF|K\\\x1B(B</body></html>\r\n";
    const QString prefix = "This page is stored as ISO-2022-JP, ";
    const QString declaring = " would change the charset it declares, as they stand before that declaration. ";
    const struct {
        QString typed;
        QByteArray typedBytes;
        QString note;
        QString reopened;  // the typed text as the page opens again
    } cases[] = {
        {QString::fromUtf8("次⑬"), kFirstReferenced, kFirstNote, QString::fromUtf8("&#27425;⑬")},
        {QString::fromUtf8("€次⑬"), "&#8364;" + kFirstReferenced,
         prefix + "which has no place for some of its characters, and the bytes of others" + declaring +
             QString::fromUtf8("2 characters were saved as numeric character references, which browsers show as the "
                               "characters: \"€\" as &#8364;; before the declaration, \"次\" as &#27425;."),
         QString::fromUtf8("&#8364;&#27425;⑬")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        prompts.shown.clear();
        const QString file = path("head.htm");
        writeBytes(file, bytes);
        openThroughDialog(file);
        focusEditor();
        active()->RichTextBox1->setSelStart(activeText().indexOf("<head>") + 6);
        typeKeys(c.typed);
        trigger("FileSave");
        QByteArray expected = bytes;
        expected.insert(expected.indexOf("<head>") + 6, c.typedBytes);
        const QByteArray saved = readBytes(file);
        EXPECT_EQ(hex(saved), hex(expected));
        EXPECT_EQ(prompts.shown, QStringList{c.note});
        EXPECT_EQ(TextCoding::declaredIn(saved).name(), "ISO-2022-JP") << saved.toStdString();
        const std::optional<QString> shown = browser_charsets::browserShows("ISO-2022-JP", saved);
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->startsWith("<html><head>" + c.typed + "\r\n")) << shown->toStdString();
        trigger("FileClose");

        prompts.shown.clear();
        openThroughDialog(file);
        EXPECT_TRUE(activeText().startsWith("<html><head>" + c.reopened + "\r\n"))
            << activeText().toStdString();
        EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
        trigger("FileClose");
    }
}

// A page whose first 4,096 characters do not tell what it declares: its META stands behind a
// style of over 8,192 characters, Japanese in its comments as Python's codec writes it. "次⑬"
// typed at the start of the head would be the bytes "<!--", a comment that hides the style and
// the META from browsers: "次" is saved as a reference (here "⑬" too, as the first look cannot
// reach the META anyway), the note says so, and the page opens again in ISO-2022-JP.
TEST_F(Iso2022JpPages, TextTypedBeforeAMetaBehindALongStyleDoesNotHideIt) {
    QByteArray style = "<style>\r\n";
    for (int i = 0; style.size() <= 11000; ++i)
        style += "p.note" + QByteArray::number(i) + " { color: red; } /* \x1B$BF|K\\\x1B(B */\r\n";
    style += "</style>\r\n";
    const QByteArray bytes = "<html><head>\r\n" + style + kMeta + "</head><body>\x1B$BF|K\\\x1B(B</body></html>\r\n";
    const QString file = path("styled.htm");
    writeBytes(file, bytes);
    openThroughDialog(file);
    ASSERT_EQ(documentFileFormat(active()).charset, "ISO-2022-JP");
    ASSERT_GT(activeText().indexOf("<meta charset"), 8192);
    focusEditor();
    active()->RichTextBox1->setSelStart(activeText().indexOf("<head>") + 6);
    typeKeys(QString::fromUtf8("次⑬"));
    trigger("FileSave");
    // Every byte but the typed characters' stays; they are written so that they spell no markup.
    const QByteArray saved = readBytes(file);
    const qsizetype typedAt = bytes.indexOf("<head>") + 6;
    EXPECT_EQ(hex(saved.left(typedAt)), hex(bytes.left(typedAt)));
    EXPECT_EQ(hex(saved.right(bytes.size() - typedAt)), hex(bytes.mid(typedAt)));
    EXPECT_FALSE(saved.contains(kHidingBytes));
    EXPECT_TRUE(saved.mid(typedAt).startsWith("&#27425;")) << saved.mid(typedAt, 30).toStdString();
    EXPECT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(TextCoding::declaredIn(saved).name(), "ISO-2022-JP");
    trigger("FileClose");

    prompts.shown.clear();
    openThroughDialog(file);
    EXPECT_EQ(documentFileFormat(active()).charset, "ISO-2022-JP");
    EXPECT_TRUE(activeText().startsWith(QString::fromUtf8("<html><head>&#27425;"))) << activeText().left(40).toStdString();
    EXPECT_TRUE(activeText().contains(QString::fromUtf8("<body>日本</body>")));
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
    trigger("FileClose");
}

// "題名" as a page writes it: "名" is "L>", markup that hides nothing.
const QByteArray kTitleBytes = "\x1B$BBjL>\x1B(B";

// A page opened with Japanese already in its TITLE before the META, bytes that hide the META
// from a browser's first look ("次⑬" is "<!--"). An unedited save writes references for the
// fewest characters that bring the META into the first look, and the note names just those, but
// only where the META then ends within the first 1,024 bytes: where even those references would
// push it past them, they would change bytes and gain nothing, and every byte stays, as it does
// where nothing is hidden. Either way the page opens again in ISO-2022-JP, as a browser reading
// on through the head finds the META.
TEST_F(Iso2022JpPages, AnUneditedSaveChangesBytesOnlyWhereTheFirstLookThenFindsTheMeta) {
    const struct {
        QByteArray title;  // the TITLE's bytes before "Title"
        qsizetype metaEnd;
        QByteArray saved;  // the same as saved
        QString note;
        const char *reopened;  // the TITLE before "Title" as the page opens again
    } cases[] = {
        {kHidingBytes, 700, kFirstReferenced, kFirstNote, "&#27425;⑬"},  // past the first look's first half
        // "次" as a reference would end it one byte past the first look; "⑬" at its last byte.
        {kHidingBytes, 1019, kSecondReferenced, kSecondNote, "次&#9324;"},
        {kHidingBytes, 1020, kHidingBytes, {}, "次⑬"},  // either would end it past
        {kHidingBytes, 1021, kHidingBytes, {}, "次⑬"},
        {"\x1B$B<!--L>\x1B(B", 700, "&#27425;\x1B$B--L>\x1B(B", kFirstNote, "&#27425;⑬名"},  // "名" hides nothing
        {kTitleBytes, 700, kTitleBytes, {}, "題名"},  // nothing hidden
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title.toStdString() + " " + std::to_string(c.metaEnd));
        prompts.shown.clear();
        const QByteArray bytes = pageWithTitleBeforeTheMeta(c.title, c.metaEnd);
        ASSERT_FALSE(bytes.isEmpty());
        const bool hidden = textcoding_detail::charsetPrescannedIn(bytes, nullptr).name().isEmpty();
        const QString file = path("hidden.htm");
        writeBytes(file, bytes);
        openThroughDialog(file);
        ASSERT_EQ(documentFileFormat(active()).charset, "ISO-2022-JP");
        trigger("FileSave");
        QByteArray expected = bytes;
        expected.replace("<title>" + c.title, "<title>" + c.saved);
        expectSavedBeforeTheMeta(file, expected, !hidden || !c.note.isEmpty(), c.note, QString::fromUtf8(c.reopened));
        trigger("FileClose");
    }
}

// "次⑬" typed at the start of a TITLE before the META follows the same rule: references for the
// fewest characters that bring the META into the first look, none for "名" of a "題名" after them,
// whose reference would push the META past it (from byte 1,005 on); the bytes as usual where even
// the fewest would push the META past it, and then no note, as no character was saved otherwise
// than as typed.
TEST_F(Iso2022JpPages, TypedTextBeforeTheMetaIsReferencedOnlyWhereTheFirstLookThenFindsTheMeta) {
    const struct {
        QByteArray title;  // the TITLE's bytes before "Title", before the keys
        qsizetype metaEnd;  // before the keys
        QByteArray saved;  // the TITLE's bytes before "Title" as saved
        QString note;
        const char *reopened;  // the TITLE before "Title" as the page opens again
    } cases[] = {
        {"", 690, kFirstReferenced, kFirstNote, "&#27425;⑬"},
        // "次" as a reference would end it one byte past the first look; "⑬" at its last byte.
        {"", 1009, kSecondReferenced, kSecondNote, "次&#9324;"},
        {"", 1010, kHidingBytes, {}, "次⑬"},  // either would end it past
        {kTitleBytes, 1005, "&#27425;\x1B$B--BjL>\x1B(B", kFirstNote, "&#27425;⑬題名"},
        {kTitleBytes, 1007, "&#27425;\x1B$B--BjL>\x1B(B", kFirstNote, "&#27425;⑬題名"},
        {kTitleBytes, 1009, "&#27425;\x1B$B--BjL>\x1B(B", kFirstNote, "&#27425;⑬題名"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title.toStdString() + " " + std::to_string(c.metaEnd));
        prompts.shown.clear();
        const QByteArray bytes = pageWithTitleBeforeTheMeta(c.title, c.metaEnd);
        ASSERT_FALSE(bytes.isEmpty());
        const QString file = path("typed.htm");
        writeBytes(file, bytes);
        typeIntoTheTitleAndSave(file);
        QByteArray expected = bytes;
        expected.replace("<title>" + c.title, "<title>" + c.saved);
        expectSavedBeforeTheMeta(file, expected, !c.note.isEmpty(), c.note, QString::fromUtf8(c.reopened));
        trigger("FileClose");
    }
}

namespace {
// A page whose TITLE, of the bytes `title`, stands before its META, and `lines` lines of Japanese
// after it; a page that returns to the Roman set (`roman`) does so after its Japanese.
QByteArray pageWithLinesAfterTheMeta(const QByteArray &title, int lines, bool roman) {
    const QByteArray back = roman ? "\x1B(J" : "\x1B(B";
    return "<html><head><title>" + title + "</title>\r\n" +
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-2022-jp\">\r\n</head><body>\r\n" +
           ("<p>\x1B$BF|K\\8l" + back + "</p>\r\n").repeated(lines) + "</body></html>\r\n";
}
}  // namespace

// Pages opened with many characters before the META whose bytes hold markup, "次⑬" ("<!--")
// first and "名" ("L>") or Latin text after it, short and long: an unedited save writes the same
// bytes whatever the page's length, the references only where the first look then finds the
// META, the rest of the page as it was.
TEST_F(Iso2022JpPages, PagesWithManyCharactersBeforeTheMetaAreSavedTheSameAtAnyLength) {
    const QByteArray hidden = "\x1B$B<!--", first = "&#27425;\x1B$B--";
    const QByteArray x906 = QByteArray("x").repeated(906), x907 = x906 + "x", x908 = x907 + "x";
    const struct {
        const char *what;
        QByteArray title, saved;  // the TITLE's bytes, opened and saved
        bool roman;
        QString note;
    } cases[] = {
        {"10 characters", hidden + QByteArray("L>").repeated(8) + "\x1B(B",
         first + QByteArray("L>").repeated(8) + "\x1B(B", false, kFirstNote},
        {"100 characters", hidden + QByteArray("L>").repeated(98) + "\x1B(B",
         first + QByteArray("L>").repeated(98) + "\x1B(B", false, kFirstNote},
        {"450 characters", hidden + QByteArray("L>").repeated(448) + "\x1B(B",
         first + QByteArray("L>").repeated(448) + "\x1B(B", false, kFirstNote},
        {"back to the Roman set", hidden + "BjL>\x1B(J", first + "BjL>\x1B(J", true, kFirstNote},
        {"nothing hidden", "\x1B$B" + QByteArray("BjL>").repeated(5) + "\x1B(B",
         "\x1B$B" + QByteArray("BjL>").repeated(5) + "\x1B(B", false, {}},
        {"the META ends at byte 1,024 with the first referenced", kHidingBytes + x906, kFirstReferenced + x906, false,
         kFirstNote},
        {"only the second keeps it in the first look", kHidingBytes + x907, kSecondReferenced + x907, false,
         kSecondNote},
        {"either would push it past", kHidingBytes + x908, kHidingBytes + x908, false, {}},
    };
    for (const auto &c : cases) {
        for (const int lines : {1, 600}) {
            SCOPED_TRACE(std::string(c.what) + ", lines: " + std::to_string(lines));
            prompts.shown.clear();
            const QString file = path("many.htm");
            writeBytes(file, pageWithLinesAfterTheMeta(c.title, lines, c.roman));
            openThroughDialog(file);
            ASSERT_EQ(documentFileFormat(active()).charset, "ISO-2022-JP");
            trigger("FileSave");
            const QByteArray saved = readBytes(file);
            const QByteArray expected = pageWithLinesAfterTheMeta(c.saved, lines, c.roman);
            EXPECT_EQ(saved.size(), expected.size());
            EXPECT_EQ(hex(saved.left(1100)), hex(expected.left(1100)));
            EXPECT_TRUE(saved == expected) << "the rest of the page";
            EXPECT_EQ(prompts.shown, c.note.isEmpty() ? QStringList{} : QStringList{c.note});
            trigger("FileClose");
        }
    }
}

// A page whose TITLE's bytes ("次⑬", "<!--") hide its META from a browser's first look, behind
// a keywords META whose Japanese holds a quote or a ">": where the quote ends the value before
// its end, the rest of its bytes are text in the head, through which browsers read on to the
// META and take it. The page opens in ISO-2022-JP, and an unedited save writes "次" as a
// reference, which brings the META into the first look, the note naming it; the page opens
// again as saved.
TEST_F(Iso2022JpPages, APageWhoseKeywordsHoldQuotesOpensInItsCharset) {
    const QByteArray head = "<html>\n<head>\n<title>\x1B$B<!--\x1B(B</title>\n";
    const QByteArray rest = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-2022-jp\">\n"
                            "</head>\n<body>\n<p>\x1B$BK\\J8$G$9!#\x1B(B</p>\n</body>\n</html>\n";
    const struct {
        const char *what;
        QByteArray keywords;  // the META before the one that declares the charset
        const char *shown;    // the same as the page shows it
    } cases[] = {
        {"a double quote and a \">\" in a double-quoted value",
         "<meta name=\"keywords\" content=\"\x1B$B<V<[I\"&!V<<l<%L/8<VxdOQ<<~DGQ&F|K\\O>\x1B(B\">\n",
         "<meta name=\"keywords\" content=\"車勺柊Α崋殊璽妙玄广簣兌周椎僞日本肋\">"},
        {"a single quote and a \">\" in a single-quoted value", "<meta name='keywords' content='\x1B$B%'O>\x1B(B'>\n",
         "<meta name='keywords' content='ェ肋'>"},
        {"a \">\" in a bare value", "<meta name=keywords content=\x1B$BO>\x1B(B>\n", "<meta name=keywords content=肋>"},
        {"a \">\" in a quoted value", "<meta name=\"keywords\" content=\"\x1B$BO>\x1B(B\">\n",
         "<meta name=\"keywords\" content=\"肋\">"},
        {"no keywords", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.shown.clear();
        const QByteArray bytes = head + c.keywords + rest;
        const QString file = path("keywords.htm");
        writeBytes(file, bytes);
        openThroughDialog(file);
        EXPECT_EQ(documentFileFormat(active()).charset, "ISO-2022-JP");
        const QString keywords = QString::fromUtf8(c.shown) + (c.keywords.isEmpty() ? "" : "\r\n");
        const QString body = QString::fromUtf8(rest).replace("\n", "\r\n").replace(
            QString::fromUtf8("\x1B$BK\\J8$G$9!#\x1B(B"), QString::fromUtf8("本文です。"));
        const QString text = QString::fromUtf8("<html>\r\n<head>\r\n<title>次⑬</title>\r\n") + keywords + body;
        EXPECT_EQ(activeText(), text.chopped(2));
        EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();

        trigger("FileSave");
        QByteArray expected = bytes;
        expected.replace("<title>" + kHidingBytes, "<title>" + kFirstReferenced);
        expectSavedWithTheFirstReferenced(file, expected);
        const QString reopened =
            QString(text).replace(QString::fromUtf8("<title>次⑬"), QString::fromUtf8("<title>&#27425;⑬"));
        EXPECT_EQ(activeText(), reopened.chopped(2));
        trigger("FileClose");
    }
}
