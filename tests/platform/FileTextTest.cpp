#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/FileText.h"

namespace {
struct FileTextTest : ::testing::Test {
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
    void put(const QString &name, const QByteArray &bytes) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray bytesOf(const QString &name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }
};

struct RoundTripCase {
    const char *name;
    QByteArray bytes;
    TextFileFormat::Encoding encoding;
    TextFileFormat::LineEnd lineEnd;
    bool bom;
    QString text;  // what the editor gets: always CR LF
};
}

TEST_F(FileTextTest, FilesOpenAndSaveBackByteForByte) {
    const RoundTripCase cases[] = {
        {"windows-1252", QByteArray("<p>caf\xE9 \x80 \x93q\x94 \xFF</p>\r\nend\r\n"), TextFileFormat::Windows1252,
         TextFileFormat::CrLf, false, QString::fromUtf8("<p>café € “q” ÿ</p>\r\nend\r\n")},
        // The five bytes Windows-1252 leaves unassigned must come back as they were.
        {"unassigned bytes", QByteArray("\x81\x8D\x8F\x90\x9D\r\n"), TextFileFormat::Windows1252,
         TextFileFormat::CrLf, false, QString::fromUtf8("\u0081\u008D\u008F\u0090\u009D\r\n")},
        {"utf-8, LF only", QByteArray("<p>caf\xC3\xA9 \xE6\x97\xA5</p>\nend\n"), TextFileFormat::Utf8,
         TextFileFormat::Lf, false, QString::fromUtf8("<p>café 日</p>\r\nend\r\n")},
        {"CR only", QByteArray("one\rtwo\r\rthree\r"), TextFileFormat::Utf8, TextFileFormat::Cr, false,
         "one\r\ntwo\r\n\r\nthree\r\n"},
        {"utf-8 with BOM", QByteArray("\xEF\xBB\xBF<p>\xC3\xA9</p>\r\n"), TextFileFormat::Utf8,
         TextFileFormat::CrLf, true, QString::fromUtf8("<p>é</p>\r\n")},
        {"BOM before bytes that are not UTF-8", QByteArray("\xEF\xBB\xBF\xE9\r\n"), TextFileFormat::Windows1252,
         TextFileFormat::CrLf, false, QString::fromUtf8("ï»¿é\r\n")},
        {"cut-off UTF-8 sequence", QByteArray("abc\xC3"), TextFileFormat::Windows1252, TextFileFormat::CrLf, false,
         QString::fromUtf8("abcÃ")},
        {"1252 with LF", QByteArray("\xE9\n\xE8\n"), TextFileFormat::Windows1252, TextFileFormat::Lf, false,
         QString::fromUtf8("é\r\nè\r\n")},
        {"empty", QByteArray(), TextFileFormat::Utf8, TextFileFormat::CrLf, false, ""},
    };
    for (const auto &c : cases) {
        put("page.html", c.bytes);
        QString text;
        TextFileFormat format;
        FileError error;
        ASSERT_TRUE(readTextFile(path("page.html"), text, format, &error)) << c.name;
        EXPECT_EQ(format.encoding, c.encoding) << c.name;
        EXPECT_EQ(format.lineEnd, c.lineEnd) << c.name;
        EXPECT_EQ(format.utf8Bom, c.bom) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
        ASSERT_TRUE(writeTextFile(path("saved.html"), text, format, &error)) << c.name;
        EXPECT_EQ(bytesOf("saved.html"), c.bytes) << c.name;
    }
}

TEST_F(FileTextTest, AnEditedFileKeepsItsOwnLineEndsAndEncoding) {
    put("unix.html", "<p>\xE9</p>\n");
    QString text;
    TextFileFormat format;
    ASSERT_TRUE(readTextFile(path("unix.html"), text, format));
    text += "<p>new</p>\r\n";
    ASSERT_TRUE(writeTextFile(path("unix.html"), text, format));
    EXPECT_EQ(bytesOf("unix.html"), QByteArray("<p>\xE9</p>\n<p>new</p>\n"));
}

TEST_F(FileTextTest, TextOutsideWindows1252IsNeverWrittenLossily) {
    TextFileFormat format;  // Windows-1252, CR LF
    ASSERT_TRUE(writeTextFile(path("a.html"), QString::fromUtf8("日本 é\r\n"), format));
    EXPECT_EQ(bytesOf("a.html"), QByteArray("\xE6\x97\xA5\xE6\x9C\xAC \xC3\xA9\r\n"));
}

TEST_F(FileTextTest, NewTextIsWindows1252WhenEveryCharacterFits) {
    struct Case { QString text; TextFileFormat::Encoding expected; };
    const Case cases[] = {
        {"plain", TextFileFormat::Windows1252},
        {"", TextFileFormat::Windows1252},
        {QString::fromUtf8("café € ™ Ÿ"), TextFileFormat::Windows1252},
        {QString::fromUtf8("\u0081"), TextFileFormat::Windows1252},  // an unassigned byte keeps its place
        {QString::fromUtf8("\u0080"), TextFileFormat::Utf8},         // but U+0080 itself has no byte
        {QString::fromUtf8("日本"), TextFileFormat::Utf8},
        {QString::fromUtf8("a \u2192 b"), TextFileFormat::Utf8},
    };
    for (const auto &c : cases) {
        const TextFileFormat f = formatForNewText(c.text);
        EXPECT_EQ(f.encoding, c.expected) << qPrintable(c.text);
        EXPECT_EQ(f.lineEnd, TextFileFormat::CrLf);
        EXPECT_FALSE(f.utf8Bom);
    }
}

// Each failure must hold for root too, so none relies on a folder's permission bits.
TEST_F(FileTextTest, AFailedSaveReportsAnErrorAndLeavesTheOldFileWhole) {
    put("blocker", "I am a file\r\n");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    put("folder/inside.txt", "keep\r\n");
    put("readonly.html", "old text\r\n");
    QFile::setPermissions(path("readonly.html"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);

    struct Case { const char *name; QString target; int number; const char *intactFile; QByteArray intactBytes; };
    const Case cases[] = {
        {"parent is a regular file", path("blocker/page.html"), FileErrorNumber::PathNotFound, "blocker",
         "I am a file\r\n"},
        {"target is a folder", path("folder"), FileErrorNumber::PathFileAccess, "folder/inside.txt", "keep\r\n"},
        {"read-only file", path("readonly.html"), FileErrorNumber::PermissionDenied, "readonly.html",
         "old text\r\n"},
    };
    for (const auto &c : cases) {
        FileError error;
        EXPECT_FALSE(writeTextFile(c.target, "new text\r\n", TextFileFormat{}, &error)) << c.name;
        EXPECT_EQ(error.number, c.number) << c.name;
        EXPECT_TRUE(bool(error)) << c.name;
        EXPECT_EQ(bytesOf(c.intactFile), c.intactBytes) << c.name;
    }
    EXPECT_TRUE(QFileInfo(path("folder")).isDir());
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(FileTextTest, ReadingFailuresCarryTheirNumbers) {
    put("blocker", "x");
    struct Case { const char *name; QString target; int number; };
    const Case cases[] = {
        {"missing file", path("nothing.html"), FileErrorNumber::FileNotFound},
        {"missing folder", path("nowhere/nothing.html"), FileErrorNumber::PathNotFound},
        {"parent is a file", path("blocker/x.html"), FileErrorNumber::PathNotFound},
        {"a folder", dir.path(), FileErrorNumber::PathFileAccess},
    };
    for (const auto &c : cases) {
        QString text = "unchanged";
        TextFileFormat format;
        FileError error;
        EXPECT_FALSE(readTextFile(c.target, text, format, &error)) << c.name;
        EXPECT_EQ(error.number, c.number) << c.name;
        EXPECT_EQ(text, "unchanged") << c.name;
    }
}

TEST_F(FileTextTest, ASaveKeepsTheFilesPermissionsAndSymbolicLinks) {
    put("private.html", "secret\r\n");
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile::setPermissions(path("private.html"), mode);
    ASSERT_TRUE(writeTextFile(path("private.html"), "still secret\r\n", TextFileFormat{}));
    EXPECT_EQ(QFile::permissions(path("private.html")) & 0xF0FF, mode & 0xF0FF);

    put("target.html", "old\r\n");
    ASSERT_TRUE(QFile::link(path("target.html"), path("link.html")));
    ASSERT_TRUE(writeTextFile(path("link.html"), "new\r\n", TextFileFormat{}));
    EXPECT_TRUE(QFileInfo(path("link.html")).isSymLink());
    EXPECT_EQ(bytesOf("target.html"), "new\r\n");
}
