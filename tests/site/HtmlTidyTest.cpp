/*
 * Tests the HTML tidying code in two layers. The first is applyCleanChoices, which maps the clean
 * dialog's boxes onto a TidySettings value and reports whether their numbers fit. The second is
 * HtmlTidy, whose validateText and cleanFile run over pages written into a temporary folder. The
 * file tests read back what was written and check it for tidy's messages, repaired markup, the
 * source's line endings and the character set the source declares. Settings persist between calls
 * to applyCleanChoices, so one TidySettings carries earlier choices into later runs unless a box
 * resets them.
 */
#include "site/HtmlTidy.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/CharsetPages.h"
#include "support/QStringPrinting.h"

namespace {

// A page with CR LF line endings, no doctype, a <b> left open inside a <p>, and an <img> without
// alt; validation reports each of these and cleaning repairs them.
const QString kBrokenPage = QStringLiteral("<html>\r\n<head><title>Opening</title></head>\r\n<body>\r\n"
                                           "<p>Hours <b>today</p>\r\n<img src=\"a.gif\">\r\n</body>\r\n</html>\r\n");

// Gives an empty array when the file cannot be opened, so a missing output compares unequal
// instead of stopping the test.
QByteArray tidiedBytesOf(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper returns only from the helper on failure; the calling test carries
// on and fails later on what it reads back.
void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// One row of the mapping table: the choices given, the three settings expected afterwards (nullopt
// meaning left unset), and whether applyCleanChoices should report that the numbers fit.
struct ChoicesCase {
    const char *name;
    CleanChoices choices;
    std::optional<int> indentMode, indentSpaces, wrapMargin;
    bool fits;
};

// With indent ticked and its box empty, indentSpaces comes out 2; the box is rounded half to even,
// so 2.5 gives 2 and 3.5 gives 4, and letters give 0. Wrap reads only the leading number, so "72
// chars" gives 72; a value out of range makes the call return false and leaves wrapMargin at 0.
const ChoicesCase kChoices[] = {
    {"nothing ticked", {}, 0, std::nullopt, 0, true},
    {"indent with an empty box", [] { CleanChoices c; c.indent = true; return c; }(), 2, 2, 0, true},
    {"indent rounds half to even", [] { CleanChoices c; c.indent = true; c.indentSpaces = "2.5"; return c; }(), 2, 2, 0, true},
    {"3.5 gives 4", [] { CleanChoices c; c.indent = true; c.indentSpaces = "3.5"; return c; }(), 2, 4, 0, true},
    {"letters give 0", [] { CleanChoices c; c.indent = true; c.indentSpaces = "abc"; return c; }(), 2, 0, 0, true},
    {"wrap with an empty box", [] { CleanChoices c; c.wrap = true; return c; }(), 0, std::nullopt, 0, true},
    {"wrap reads the leading number", [] { CleanChoices c; c.wrap = true; c.wrapChars = "72 chars"; return c; }(), 0,
     std::nullopt, 72, true},
    {"a number too large", [] { CleanChoices c; c.wrap = true; c.wrapChars = "99999999999"; return c; }(), 0,
     std::nullopt, 0, false},
};

TEST(HtmlTidyChoices, MapTheBoxesOntoTidysSettings) {
    for (const auto &c : kChoices) {
        // Each case starts from fresh settings, so no row sees values an earlier row set.
        TidySettings s;
        EXPECT_EQ(applyCleanChoices(s, c.choices), c.fits) << c.name;
        EXPECT_EQ(s.indentMode, c.indentMode) << c.name;
        EXPECT_EQ(s.indentSpaces, c.indentSpaces) << c.name;
        EXPECT_EQ(s.wrapMargin, c.wrapMargin) << c.name;
    }
}

TEST(HtmlTidyChoices, AClearedBoxKeepsWhatAnEarlierRunSet) {
    TidySettings s;
    CleanChoices first;
    first.upperCase = true;
    first.altText = true;
    first.altTextValue = "picture";
    first.dropParagraphs = true;
    applyCleanChoices(s, first);
    // The second call ticks nothing: upper case and alt text keep the first run's values, while
    // xhtml, never ticked, stays unset.
    applyCleanChoices(s, CleanChoices{});
    EXPECT_EQ(s.upperCaseTags, true);
    EXPECT_EQ(s.altText, QString("picture"));
    EXPECT_EQ(s.dropParagraphs, false) << "P-to-BR follows its box either way";
    EXPECT_FALSE(s.xhtml.has_value());
}

// Each test gets its own temporary folder, removed when the test ends, and a default HtmlTidy
// whose settings the test adjusts before running it.
class HtmlTidyFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QTemporaryDir dir;
    HtmlTidy tidy;
};

TEST_F(HtmlTidyFiles, ValidationListsTheMessagesAndReplacesTheErrorFile) {
    tidy.settings.errorFile = dir.filePath("tidyerrors.txt");
    // The error file is filled beforehand so the test can show that validation overwrites it
    // instead of appending.
    writeBytes(tidy.settings.errorFile, "messages of an earlier run\n");
    QString messages;
    ASSERT_TRUE(tidy.validateText(kBrokenPage, messages));
    EXPECT_TRUE(messages.contains("line 1 column 1 - Warning: missing <!DOCTYPE> declaration")) << messages.toStdString();
    EXPECT_TRUE(messages.contains("line 4 column 10 - Warning: missing </b>")) << messages.toStdString();
    EXPECT_TRUE(messages.contains("Warning: <img> lacks \"alt\" attribute")) << messages.toStdString();
    // The error file holds exactly the returned messages, read back as UTF-8.
    EXPECT_EQ(QString::fromUtf8(tidiedBytesOf(tidy.settings.errorFile)), messages);
    EXPECT_FALSE(messages.contains("earlier run"));
}

TEST_F(HtmlTidyFiles, ValidationIntoAnUnwritableFileFails) {
    writeBytes(dir.filePath("plain"), "x");
    tidy.settings.errorFile = dir.filePath("plain/tidyerrors.txt");  // a folder that is a file
    QString messages, reason;
    // The reason out-parameter is optional; when given, it must be filled if the error file cannot
    // be created.
    EXPECT_FALSE(tidy.validateText(kBrokenPage, messages, &reason));
    EXPECT_FALSE(reason.isEmpty());
}

TEST_F(HtmlTidyFiles, CleaningWritesTheRepairedPageInTheSourcesFormat) {
    const QString source = dir.filePath("page.htm");
    writeBytes(source, kBrokenPage.toLatin1());
    CleanChoices c;
    c.upperCase = true;
    c.altText = true;
    c.altTextValue = "shop";
    // Settings go through the same mapping the dialog uses, here asking for upper-case tags and
    // the alt value "shop".
    applyCleanChoices(tidy.settings, c);
    const QString out = dir.filePath("clean.htm");
    ASSERT_TRUE(tidy.cleanFile(source, out));
    const QByteArray cleaned = tidiedBytesOf(out);
    // The open <b> is closed before </p>, and tag names come out upper case while attribute names
    // stay lower case.
    EXPECT_TRUE(cleaned.contains("<P>Hours <B>today</B></P>")) << cleaned.constData();
    EXPECT_TRUE(cleaned.contains("<IMG src=\"a.gif\" alt=\"shop\">")) << cleaned.constData();
    // Line endings follow the source: CR LF is kept, and no CR is doubled on the way through.
    EXPECT_TRUE(cleaned.contains("\r\n")) << "CR LF like its source";
    EXPECT_FALSE(cleaned.contains("\r\r"));
}

// Writes the byte order mark FF FE first; the declaration and text cases drop those two bytes with
// mid(2) because they are searched for inside the page.
QByteArray utf16le(const QString &text) {
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

// A page, what its cleaned copy must still declare, and bytes of its text that must come out
// unchanged.
struct DeclaredCharsetCase {
    const char *name;
    QByteArray page;
    QByteArray declaration;
    QByteArray text;
};
// Covers a declaration in http-equiv and in a charset attribute, case and quoting variants, a
// content type naming no charset, an http-equiv spoiled by a no-break space so that only the
// second meta counts, UTF-8, and UTF-16 with a byte order mark.
const DeclaredCharsetCase kDeclaredCharsets[] = {
    {"Windows-1252 in http-equiv",
     "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
     "<title>Caf\xe9</title></head><body><p>Caf\xe9</body></html>",
     "content=\"text/html; charset=windows-1252\"", "<p>Caf\xe9</p>"},
    {"KOI8-R in a charset attribute",
     "<html><head><meta charset=\"koi8-r\"><title>x</title></head><body><p>\xf0\xd2\xc9\xd7\xc5\xd4</body></html>",
     "<meta charset=\"koi8-r\">", "<p>\xf0\xd2\xc9\xd7\xc5\xd4</p>"},
    {"upper case, single quotes, no blank",
     "<HTML><HEAD><META HTTP-EQUIV=content-type CONTENT='text/html;CHARSET=KOI8-R'><TITLE>x</TITLE></HEAD>"
     "<BODY><P>\xf0\xd2\xc9\xd7\xc5\xd4</BODY></HTML>",
     "content='text/html;CHARSET=KOI8-R'", "\xf0\xd2\xc9\xd7\xc5\xd4</p>"},
    {"a content type naming no charset gets none",
     "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html\"><title>x</title></head>"
     "<body><p>Caf\xe9</body></html>",
     "content=\"text/html\"", "<p>Caf\xe9</p>"},
    // A browser takes an http-equiv with a no-break space in it for no declaration at all.
    {"a no-break space is no blank in http-equiv",
     "<html><head><meta http-equiv=\"Content-Type\xa0\" content=\"text/html; charset=koi8-r\">"
     "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"><title>x</title></head>"
     "<body><p>Caf\xe9</body></html>",
     "\"text/html; charset=windows-1252\"", "<p>Caf\xe9</p>"},
    {"UTF-8 stays UTF-8",
     "<html><head><meta charset=\"utf-8\"><title>x</title></head><body><p>Caf\xc3\xa9</body></html>",
     "<meta charset=\"utf-8\">", "<p>Caf\xc3\xa9</p>"},
    {"UTF-16",
     utf16le("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-16\"><title>x</title>"
             "</head><body><p>Caf\u00e9 \u2192</body></html>"),
     utf16le("content=\"text/html; charset=utf-16\"").mid(2), utf16le("<p>Caf\u00e9 \u2192</p>").mid(2)},
};

TEST_F(HtmlTidyFiles, ACleanedPageStillDeclaresTheEncodingItsBytesAreIn) {
    const QString source = dir.filePath("page.htm");
    const QString out = dir.filePath("clean.htm");
    for (const auto &c : kDeclaredCharsets) {
        writeBytes(source, c.page);
        ASSERT_TRUE(tidy.cleanFile(source, out)) << c.name;
        const QByteArray cleaned = tidiedBytesOf(out);
        EXPECT_TRUE(cleaned.contains(c.declaration)) << c.name << "\n" << cleaned.constData();
        EXPECT_TRUE(cleaned.contains(c.text)) << c.name << "\n" << cleaned.constData();
        // A byte order mark in the source must be kept, and none may appear when the source had
        // none.
        EXPECT_EQ(cleaned.startsWith("\xff\xfe"), c.page.startsWith("\xff\xfe")) << c.name;
        // Unless the page itself declares UTF-8, cleaning must not add a utf-8 declaration.
        if (!c.declaration.contains("utf-8"))
            EXPECT_FALSE(cleaned.contains("utf-8")) << c.name << "\n" << cleaned.constData();
    }
}

// Tidy turns entities into characters; in a page of a declared charset each is written in that
// charset or as a reference, so the cleaned page still reads in it and still says which it is.
TEST_F(HtmlTidyFiles, ACleanedPageInADeclaredCharsetStillReadsInIt) {
    const QString source = dir.filePath("page.htm");
    const QString out = dir.filePath("clean.htm");
    // One sample page per character set; a fixed string in it is replaced by two entities, so tidy
    // has characters it must write in that charset.
    for (const CharsetPage &page : charsetPages()) {
        SCOPED_TRACE(page.charset);
        writeBytes(source, charsetPageBytes(page).replace("2024", "Caf&eacute; &copy;"));
        ASSERT_TRUE(tidy.cleanFile(source, out));
        const QByteArray cleaned = tidiedBytesOf(out);
        // The cleaned bytes are decoded in the page's own charset; nullopt means they do not read
        // as that charset.
        const std::optional<QString> text = charset_round_trip::textOf(page.systemName, cleaned);
        ASSERT_TRUE(text) << cleaned.toHex(' ').toStdString();
        // Character references are resolved before the check, so each entity passes whether it was
        // written as a charset byte or as a reference.
        EXPECT_TRUE(charset_round_trip::withReferencesRead(*text).contains(page.wordText + QString::fromUtf8(" - Café ©"))) << text->toStdString();
        // The charset label must still appear, compared without regard to case.
        EXPECT_TRUE(cleaned.toLower().contains(page.label.toLower())) << text->toStdString();
    }
}

TEST_F(HtmlTidyFiles, CleaningAMissingPageFailsAndWritesNothing) {
    QString reason;
    EXPECT_FALSE(tidy.cleanFile(dir.filePath("gone.htm"), dir.filePath("out.htm"), &reason));
    // The reason uses the same wording as other file readers, starting "Can't open file: ".
    EXPECT_TRUE(reason.startsWith("Can't open file: ")) << reason.toStdString();
    // A failed clean must leave no output file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("out.htm")));
}

}  // namespace
