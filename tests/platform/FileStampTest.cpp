#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

#include "platform/FileStamp.h"
#include "platform/FileText.h"
#include "support/TemporaryFolderFiles.h"

namespace {

struct FileStampTest : ::testing::Test, TemporaryFolderFiles {
    // The stamp a read of the file gives, as Open and global replace take it.
    FileStamp readStamp(const QString &name) const {
        QByteArray bytes;
        FileStamp stamp;
        EXPECT_TRUE(readFileBytes(path(name), bytes, nullptr, &stamp));
        return stamp;
    }
};

struct stat statusOf(const QString &p) {
    struct stat st {};
    ::stat(QFile::encodeName(p).constData(), &st);
    return st;
}

// Sets both of a file's times, as `touch -d` or a sync tool keeping times does.
void setTimes(const QString &p, const timespec &access, const timespec &modified) {
    const timespec times[2] = {access, modified};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(p).constData(), times, 0), 0);
}

void writeOver(const QString &p, const QByteArray &bytes, QIODevice::OpenMode mode) {
    QFile f(p);
    ASSERT_TRUE(f.open(mode));
    f.write(bytes);
}

// Other bytes of the same size written in place, the modification time then put back: what
// `rsync --inplace -t` or `cp -p` over the file does. Only the change time moves.
void rewriteKeepingItsTime(const QString &p, const QByteArray &bytes) {
    const struct stat before = statusOf(p);
    writeOver(p, bytes, QIODevice::ReadWrite);
    setTimes(p, before.st_atim, before.st_mtim);
}

struct StampCase {
    const char *name;
    std::function<void(const QString &)> change;
    FileStanding standing;
};

const StampCase kStampCases[] = {
    {"left alone", [](const QString &) {}, FileStanding::Same},
    {"touched, the same bytes", [](const QString &p) { setTimes(p, {2000000000, 0}, {2000000000, 0}); },
     FileStanding::Same},
    {"rewritten in place with the same bytes",
     [](const QString &p) { writeOver(p, "old text\r\n", QIODevice::WriteOnly); }, FileStanding::Same},
    {"longer", [](const QString &p) { writeOver(p, "more", QIODevice::Append); }, FileStanding::Changed},
    {"other bytes of the same size", [](const QString &p) { writeOver(p, "new", QIODevice::ReadWrite); },
     FileStanding::Changed},
    {"other bytes of the same size, its modification time put back",
     [](const QString &p) { rewriteKeepingItsTime(p, "new text\r\n"); }, FileStanding::Changed},
    {"replaced by another file",
     [](const QString &p) {
         writeOver(p + ".new", "xxx text\r\n", QIODevice::WriteOnly);
         ::rename(QFile::encodeName(p + ".new").constData(), QFile::encodeName(p).constData());
     },
     FileStanding::Changed},
    // Another file is another file: another program put it there, whatever it holds.
    {"replaced by another file with the same bytes",
     [](const QString &p) {
         writeOver(p + ".new", "old text\r\n", QIODevice::WriteOnly);
         ::rename(QFile::encodeName(p + ".new").constData(), QFile::encodeName(p).constData());
     },
     FileStanding::Changed},
    {"gone", [](const QString &p) { QFile::remove(p); }, FileStanding::Gone},
};

}  // namespace

// A stamp taken long after the file's last change trusts its times and reads the file only when
// one of them moved.
TEST_F(FileStampTest, AStampTellsWhetherAFileChangedSinceItWasRead) {
    for (const auto &c : kStampCases) {
        put("page.html", "old text\r\n");
        setTimes(path("page.html"), {1000000000, 0}, {1000000000, 0});
        FileStamp stamp = readStamp("page.html");
        ASSERT_TRUE(stamp.known) << c.name;
        // As it would be some seconds later: the file's change time moved when its times were set.
        stamp.unsure = false;
        c.change(path("page.html"));
        EXPECT_EQ(fileStandingSince(path("page.html"), stamp), c.standing) << c.name;
        EXPECT_EQ(fileChangedSince(path("page.html"), stamp), c.standing != FileStanding::Same) << c.name;
    }
}

// A file changed moments before it was stamped may change again within the same tick of the file
// system's clock and keep its times: its content decides. A recent change of its status counts,
// so a file whose modification time was just put back far into the past is unsure as well.
TEST_F(FileStampTest, AFileChangedMomentsBeforeItsStampIsJudgedByItsContent) {
    put("page.html", "old text\r\n");
    EXPECT_TRUE(readStamp("page.html").unsure);
    setTimes(path("page.html"), {1000000000, 0}, {1000000000, 0});
    const FileStamp stamp = readStamp("page.html");
    EXPECT_TRUE(stamp.unsure);
    EXPECT_FALSE(fileChangedSince(path("page.html"), stamp));
    // Both times as they were, and yet other bytes.
    const struct stat before = statusOf(path("page.html"));
    writeOver(path("page.html"), "NEW", QIODevice::ReadWrite);
    setTimes(path("page.html"), before.st_atim, before.st_mtim);
    EXPECT_TRUE(fileChangedSince(path("page.html"), stamp));
}

// What a write leaves is the file's new stamp: the next save compares with it, not with what was
// read before.
TEST_F(FileStampTest, AWriteStampsTheFileAsWritten) {
    put("page.html", "old text\r\n");
    FileStamp stamp = readStamp("page.html");
    ASSERT_TRUE(writeFileBytes(path("page.html"), "my text\r\n", nullptr, &stamp));
    EXPECT_EQ(stamp.size, 9);
    EXPECT_EQ(stamp.digest, contentDigest("my text\r\n"));
    EXPECT_EQ(fileStandingSince(path("page.html"), stamp), FileStanding::Same);
    rewriteKeepingItsTime(path("page.html"), "MY text\r\n");
    EXPECT_EQ(fileStandingSince(path("page.html"), stamp), FileStanding::Changed);
}

// Digests go into run journals that a later run, perhaps of a later version, compares with: they
// stay SHA-256.
TEST(ContentDigest, IsTheSameAsEarlierVersionsKept) {
    EXPECT_EQ(contentDigest("old text\r\n").toHex(), "7ab0babfcfd2e379798a2b5d6592382618637bdf4ce3083fe1d269a135b544da");
    EXPECT_EQ(contentDigest("").toHex(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST_F(FileStampTest, NothingToCompareWithAnUnknownStamp) {
    EXPECT_EQ(fileStandingSince(path("missing.html"), FileStamp{}), FileStanding::Same);
    put("page.html", "x");
    EXPECT_FALSE(fileChangedSince(path("page.html"), FileStamp{}));
}
