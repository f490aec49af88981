/*
 * Checks that a replace run changing "old" to "für" writes the replacement in the encoding each
 * page declares, and that it keeps a page's hard links. The fixture writes pages into a temporary
 * folder, builds a job over them, runs it at a fixed time and reads the bytes back.
 */
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "site/GlobalReplaceEngine.h"
#include "support/OpenDataFolder.h"

namespace {
class GlobalReplaceFileKinds : public ::testing::Test {
protected:
    // Returns the path even if the open fails, so a later read shows the failure.
    QString write(const QString &name, const QByteArray &bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // The "<unreadable>" marker makes a missing file fail the comparison rather than match empty
    // bytes.
    static QByteArray read(const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    // The replacement holds ü, so its bytes depend on the page's encoding. The folder ends with a
    // slash.
    GlobalReplaceJob job(const QStringList &files) const {
        GlobalReplaceJob j;
        j.findText = QStringLiteral("old");
        j.replaceText = QString::fromUtf8("für");
        j.replace = true;
        j.folder = dir.path() + QLatin1Char('/');
        j.files = files;
        return j;
    }
    QTemporaryDir dir;
    const QDateTime when = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
};
}

// Pages of ASCII bytes get the replacement in the encoding each declares, as a browser reads it.
TEST_F(GlobalReplaceFileKinds, AnAsciiPageGetsTheReplacementInTheEncodingItDeclares) {
    // With no declaration the Latin-1 byte 0xFC is expected, as for iso-8859-1. UTF-8 gives C3 BC.
    // koi8-r has no ü, so it gets the character reference &#252;.
    const struct { const char *name; QByteArray declaration, replaced; } cases[] = {
        {"iso.htm", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">", "f\xFCr"},
        {"none.htm", "<title>none</title>", "f\xFCr"},
        {"utf8.htm", "<meta charset=\"utf-8\">", "f\xC3\xBCr"},
        {"koi8.htm", "<meta charset=\"koi8-r\">", "f&#252;r"},
    };
    QStringList files;
    for (const auto &c : cases)
        files << write(c.name, c.declaration + "\r\n<p>old</p>\r\n");
    const GlobalReplaceRun run = runGlobalReplace(job(files), when);
    EXPECT_EQ(run.failures(), 0);
    // n walks the files in the same order as the cases.
    int n = 0;
    for (const auto &c : cases)
        EXPECT_EQ(read(files[n++]), c.declaration + "\r\n<p>" + c.replaced + "</p>\r\n") << c.name;
}

// A page with a second hard link keeps it: the replacement reaches both names, and no copy of
// the page is left behind.
TEST_F(GlobalReplaceFileKinds, APageWithASecondHardLinkKeepsIt) {
    OpenDataFolder data;
    const QString page = write("page.htm", "<p>old</p>\r\n");
    const QString other = dir.filePath("other name.htm");
    ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(other).constData()), 0);
    const GlobalReplaceRun run = runGlobalReplace(job({page}), when);
    EXPECT_EQ(run.failures(), 0);
    EXPECT_EQ(read(other), "<p>f\xFCr</p>\r\n");
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(page).constData(), &st), 0);
    // A link count of 2 shows the same inode was rewritten; renaming a new copy over the page
    // would leave it 1.
    EXPECT_EQ(st.st_nlink, 2u);
}
