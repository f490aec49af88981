#include "site/HtmlTidy.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/QStringPrinting.h"

namespace {

const QString kBrokenPage = QStringLiteral("<html>\r\n<head><title>Opening</title></head>\r\n<body>\r\n"
                                           "<p>Hours <b>today</p>\r\n<img src=\"a.gif\">\r\n</body>\r\n</html>\r\n");

QByteArray bytesOf(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct ChoicesCase {
    const char *name;
    CleanChoices choices;
    std::optional<int> indentMode, indentSpaces, wrapMargin;
    bool fits;
};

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
    applyCleanChoices(s, CleanChoices{});
    EXPECT_EQ(s.upperCaseTags, true);
    EXPECT_EQ(s.altText, QString("picture"));
    EXPECT_EQ(s.dropParagraphs, false) << "P-to-BR follows its box either way";
    EXPECT_FALSE(s.xhtml.has_value());
}

class HtmlTidyFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QTemporaryDir dir;
    HtmlTidy tidy;
};

TEST_F(HtmlTidyFiles, ValidationListsTheMessagesAndReplacesTheErrorFile) {
    tidy.settings.errorFile = dir.filePath("tidyerrors.txt");
    writeBytes(tidy.settings.errorFile, "messages of an earlier run\n");
    QString messages;
    ASSERT_TRUE(tidy.validateText(kBrokenPage, messages));
    EXPECT_TRUE(messages.contains("line 1 column 1 - Warning: missing <!DOCTYPE> declaration")) << messages.toStdString();
    EXPECT_TRUE(messages.contains("line 4 column 10 - Warning: missing </b>")) << messages.toStdString();
    EXPECT_TRUE(messages.contains("Warning: <img> lacks \"alt\" attribute")) << messages.toStdString();
    EXPECT_EQ(QString::fromUtf8(bytesOf(tidy.settings.errorFile)), messages);
    EXPECT_FALSE(messages.contains("earlier run"));
}

TEST_F(HtmlTidyFiles, ValidationIntoAnUnwritableFileFails) {
    writeBytes(dir.filePath("plain"), "x");
    tidy.settings.errorFile = dir.filePath("plain/tidyerrors.txt");  // a folder that is a file
    QString messages, reason;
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
    applyCleanChoices(tidy.settings, c);
    const QString out = dir.filePath("clean.htm");
    ASSERT_TRUE(tidy.cleanFile(source, out));
    const QByteArray cleaned = bytesOf(out);
    EXPECT_TRUE(cleaned.contains("<P>Hours <B>today</B></P>")) << cleaned.constData();
    EXPECT_TRUE(cleaned.contains("<IMG src=\"a.gif\" alt=\"shop\">")) << cleaned.constData();
    EXPECT_TRUE(cleaned.contains("\r\n")) << "CR LF like its source";
    EXPECT_FALSE(cleaned.contains("\r\r"));
}

TEST_F(HtmlTidyFiles, CleaningAMissingPageFailsAndWritesNothing) {
    QString reason;
    EXPECT_FALSE(tidy.cleanFile(dir.filePath("gone.htm"), dir.filePath("out.htm"), &reason));
    EXPECT_TRUE(reason.startsWith("Can't open file: ")) << reason.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("out.htm")));
}

}  // namespace
