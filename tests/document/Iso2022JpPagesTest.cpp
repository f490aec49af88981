#include <QApplication>
#include <QtTest/QTest>

#include "platform/RichTextBox.h"
#include "platform/TextCoding.h"
#include "support/BrowserCharsets.h"
#include "support/PageFilesFixture.h"
#include "support/QStringPrinting.h"
#include "support/UserKeys.h"

namespace {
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
};

const QByteArray kMeta = "<meta charset=\"iso-2022-jp\">\r\n";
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
        {"Python and glibc: \"¥\" and back to ASCII at once",
         kMeta + "<p>\x1B$BCMCJ\x1B(B \x1B(J\\\x1B(B500</p>\r\n", "</p>", QString::fromUtf8("¥"), "\x1B(J\\\x1B(B", "</p>"},
        {"Python and glibc: \"‾\" and back to ASCII at once",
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

// "次⑬" typed into a TITLE that stands before the page's META would be the bytes "<!--", which
// would hide the META from a browser: saved, the page opens again in ISO-2022-JP and its title
// reads as typed.
TEST_F(Iso2022JpPages, ATitleTypedBeforeTheMetaDoesNotHideIt) {
    const QByteArray bytes = "<html><head><title>\x1B$BF|K\\\x1B(B</title>\r\n" + kMeta + "</head><body>\x1B$B$\"\x1B(B</body></html>\r\n";
    const QString file = path("title.htm");
    writeBytes(file, bytes);
    openThroughDialog(file);
    ASSERT_TRUE(activeText().contains(QString::fromUtf8("<title>日本</title>")));
    focusEditor();
    active()->RichTextBox1->setSelStart(activeText().indexOf("</title>"));
    typeKeys(QString::fromUtf8("次⑬"));
    EXPECT_TRUE(activeText().contains(QString::fromUtf8("<title>日本次⑬</title>")));
    trigger("FileSave");
    const QByteArray saved = readBytes(file);
    EXPECT_EQ(TextCoding::declaredIn(saved).name(), "ISO-2022-JP") << saved.toStdString();
    const std::optional<QString> shown = browser_charsets::browserShows("ISO-2022-JP", saved);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->contains(QString::fromUtf8("<title>日本次⑬</title>"))) << shown->toStdString();
    // A browser that finds no declaration in the first bytes reads on through the head, where a
    // title's text is no markup: the title's bytes hide nothing from it, so none became a reference.
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
    if (DocumentState *state = documentStateOf(active()))
        state->Modified = 0;
    active()->close();

    prompts.shown.clear();
    openThroughDialog(file);
    EXPECT_TRUE(activeText().contains(QString::fromUtf8("<body>あ</body>"))) << activeText().toStdString();
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
}
