#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>

#include "platform/FileWriteCalls.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "support/FileSizeLimit.h"
#include "support/QStringPrinting.h"
#include "support/ReadOnlyMount.h"
#include "support/ScriptedPrompts.h"
#include "support/SettingsOnDisk.h"

namespace {
struct SettingsStoreTest : ::testing::Test {
    void SetUp() override { SettingsStore::clearAll(); }
    void TearDown() override { SettingsStore::clearAll(); }
};
}

TEST_F(SettingsStoreTest, AnEmptyValueIsNotAMissingKey) {
    EXPECT_EQ(SettingsStore::get("Miscellaneous", "OpenMRUDoc", "0"), "0");
    EXPECT_FALSE(SettingsStore::contains("Miscellaneous", "OpenMRUDoc"));
    SettingsStore::save("Miscellaneous", "OpenMRUDoc", "");
    EXPECT_TRUE(SettingsStore::contains("Miscellaneous", "OpenMRUDoc"));
    EXPECT_EQ(SettingsStore::get("Miscellaneous", "OpenMRUDoc", "0"), "");
    // A missing section behaves like missing keys.
    EXPECT_EQ(SettingsStore::get("NoSuchSection", "Key", "fallback"), "fallback");
}

TEST_F(SettingsStoreTest, SavingReplacesAndRemovingRestoresTheDefault) {
    SettingsStore::save("Apps", "Browser", "/usr/bin/one");
    SettingsStore::save("Apps", "Browser", "/usr/bin/two");
    EXPECT_EQ(SettingsStore::get("Apps", "Browser"), "/usr/bin/two");
    SettingsStore::save("Apps", "Browser2", "/usr/bin/three");
    SettingsStore::remove("Apps", "Browser");
    EXPECT_FALSE(SettingsStore::contains("Apps", "Browser"));
    EXPECT_EQ(SettingsStore::get("Apps", "Browser", "none"), "none");
    EXPECT_EQ(SettingsStore::get("Apps", "Browser2"), "/usr/bin/three");  // only that key goes
    SettingsStore::remove("Apps", "NeverThere");  // removing a missing key is harmless
}

TEST_F(SettingsStoreTest, NamesAndValuesRoundTripUnchanged) {
    struct Case { QString section, key, value; };
    const Case cases[] = {
        {Section::FavoriteURLs, Key::URL(7), "http://example.com/?a=1&b=2"},
        {Section::Miscellaneous, Key::SearchKeyword(1), "find me"},
        {"Section With  Two Blanks", " Leading blank key", "x"},
        {"Section", "Key", "a, b, c"},
        {"Section", "Key", "say \"hello\""},
        {"Section", "Key", "it's"},
        {"Section", "Key", "  leading and trailing blanks  "},
        {"Section", "Key", " "},
        {"Section", "Key", "C:\\Program Files\\Pelorin"},
        {"Section", "Key", "/home/me/my site/"},
        {"Section", "Key", "@Invalid()"},
        {"Section", "Key", "@Variant(abc)"},
        {"Section", "Key", "semi;colon = equals # hash"},
        {"Section", "Key", "line one\r\nline two"},
        {"Section", "Key", "=leading equals"},
        {"Section", "Key", "Grüße, ½ € 日本"},
        {"Section", "Key", "[not a section]"},
        {"General", "Key", "the section Qt keeps for itself"},
        {"Section", "Key", "true"},
        {"Section", "Key", "0010"},
    };
    for (const auto &c : cases) {
        SettingsStore::clearAll();
        SettingsStore::save(c.section, c.key, c.value);
        EXPECT_EQ(SettingsStore::get(c.section, c.key, "missing"), c.value)
            << qPrintable(c.section) << "/" << qPrintable(c.key);
    }
}

TEST_F(SettingsStoreTest, ValuesSurviveAFreshReadOfTheFile) {
    // Another instance of the program (or the next start) reads what this one wrote.
    SettingsStore::save(Section::FavoriteURLs, Key::URL(1), "a, \"b\"");
    SettingsStore::save(Section::Miscellaneous, Key::SearchKeyword(2), " blank first");
    QSettings other(SettingsStore::fileName(), QSettings::IniFormat);
    EXPECT_EQ(other.value("Favorite URLs/URL1").toString(), "a, \"b\"");
    EXPECT_EQ(other.value("Miscellaneous/SearchKeyword 2").toString(), " blank first");
}

TEST_F(SettingsStoreTest, AChangeOfManyValuesReachesTheFileWholeOrNotAtAll) {
    ScriptedPrompts prompts;
    SettingsStore::save("Apps", "Browser", "/usr/bin/old");
    const QStringList before = settingsOnDisk();
    {
        // Room for the first values of the change, not for all of them.
        FileSizeLimit full(QFileInfo(SettingsStore::fileName()).size() + 40);
        ASSERT_TRUE(full.ok);
        SettingsChange change;
        SettingsStore::save("Apps", "Browser", "/usr/bin/new");
        for (int n = 1; n <= 20; ++n)
            SettingsStore::save("Favorite URLs", QString("URL%1").arg(n), QString("http://example.com/%1").arg(n));
        EXPECT_EQ(SettingsStore::get("Apps", "Browser"), "/usr/bin/new") << "read back before it is written";
        EXPECT_EQ(settingsOnDisk(), before) << "nothing is written while the change is open";
        EXPECT_FALSE(change.commit());
    }
    EXPECT_EQ(settingsOnDisk(), before) << "no half of the change";
    ASSERT_EQ(prompts.shown.size(), 1);
    // The file error's number and words, between what failed and what it means.
    EXPECT_TRUE(prompts.shown[0].startsWith("The settings could not be saved to " + SettingsStore::fileName() +
                                            ".\r\nError# "))
        << prompts.shown[0].toStdString();
    EXPECT_TRUE(prompts.shown[0].endsWith("\r\nThe changes hold only until Pelorin closes.")) << prompts.shown[0].toStdString();
    // The values hold in this run, and the next write that succeeds takes them along.
    EXPECT_EQ(SettingsStore::get("Favorite URLs", "URL20"), "http://example.com/20");
    EXPECT_TRUE(SettingsStore::save("Apps", "Browser2", "/usr/bin/two"));
    const QStringList after = settingsOnDisk();
    EXPECT_TRUE(after.contains("Apps/Browser=/usr/bin/new"));
    EXPECT_TRUE(after.contains("Favorite URLs/URL20=http://example.com/20"));
    EXPECT_TRUE(after.contains("Apps/Browser2=/usr/bin/two"));
    EXPECT_EQ(prompts.shown.size(), 1);
}

TEST_F(SettingsStoreTest, AnInnerChangeIsWrittenWithTheOuterOne) {
    SettingsChange outer;
    {
        SettingsChange inner;
        SettingsStore::save("Apps", "Browser", "/usr/bin/inner");
        EXPECT_TRUE(inner.commit());
    }
    SettingsStore::remove("Apps", "Browser2");
    EXPECT_FALSE(settingsOnDisk().contains("Apps/Browser=/usr/bin/inner"));
    EXPECT_TRUE(outer.commit());
    EXPECT_TRUE(settingsOnDisk().contains("Apps/Browser=/usr/bin/inner"));
}

// A settings folder that cannot be made fails the save and says why: a file in its place is a
// path not found, a full disk on the first save (the folder made then) is a full disk.
TEST_F(SettingsStoreTest, ASettingsFolderThatCannotBeMadeFailsTheWriteAndSaysWhy) {
    struct Case { const char *name; bool fileInItsPlace; int played; const char *told; };
    const Case cases[] = {
        {"a file in its place", true, 0, "\r\nError#  76: Path not found\r\n"},
        {"a full disk", false, ENOSPC, "\r\nError#  61: Disk full\r\n"},
    };
    for (const Case &c : cases) {
        ScriptedPrompts prompts;
        SettingsStore::save("Apps", "Browser", "/usr/bin/old");
        const QString folder = QFileInfo(SettingsStore::fileName()).absolutePath();
        const QString aside = folder + ".aside";
        ASSERT_TRUE(QDir().rename(folder, aside));
        if (c.fileInItsPlace) {
            QFile plain(folder);
            ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        }
        failWritesForTest(c.played);
        const bool saved = SettingsStore::save("Apps", "Browser", "/usr/bin/new");
        failWritesForTest(0);
        const bool made = QFileInfo(folder).isDir();
        QFile::remove(folder);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().rename(aside, folder));
        EXPECT_FALSE(saved) << c.name;
        EXPECT_FALSE(made) << c.name;
        ASSERT_EQ(prompts.shown.size(), 1) << c.name;
        EXPECT_TRUE(prompts.shown[0].contains(c.told)) << prompts.shown[0].toStdString();
        EXPECT_EQ(SettingsStore::get("Apps", "Browser"), "/usr/bin/new") << c.name;
        EXPECT_TRUE(settingsOnDisk().contains("Apps/Browser=/usr/bin/old")) << c.name;
    }
}

// A settings file on a file system mounted read-only: the failed write names the file system.
TEST_F(SettingsStoreTest, ASettingsFileOnAReadOnlyFileSystemIsToldByItsName) {
    ReadOnlyMount mount("Pelorin/Pelorin.conf", "[Apps]\nBrowser=/usr/bin/old\n");
    if (!mount.ok)
        GTEST_SKIP() << "no file system can be mounted here";
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(mount.dir.path()));
    ScriptedPrompts prompts;
    const QString file = SettingsStore::fileName();
    const bool saved = SettingsStore::save("Apps", "Browser", "/usr/bin/new");
    qputenv("XDG_CONFIG_HOME", before);
    EXPECT_FALSE(saved);
    EXPECT_EQ(file, mount.path("Pelorin/Pelorin.conf"));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].contains("\r\nError#  70: Read-only file system\r\n")) << prompts.shown[0].toStdString();
}

namespace {
// Adds lines to the settings file as a person or another program would write them.
void appendToStoreFile(const QByteArray &lines) {
    QFile file(SettingsStore::fileName());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(lines);
}

QByteArray storeFileBytes() {
    QFile file(SettingsStore::fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

// Lines the store cannot hold are left out when the file is read, told once, and never stand in
// the way of the saves that follow; the file loses them with the next write.
TEST_F(SettingsStoreTest, LinesTheStoreCannotHoldAreLeftOutAndToldOnce) {
    const struct { const char *name; QByteArray line; } cases[] = {
        {"a key without a name", "=emptykey"},
        {"a key without a name after blanks", "  = also empty"},
        {"no value that is text", "Picture=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x6QImage)"},
        {"an empty value form", "Nothing=@Invalid()"},
        {"bytes of no encoding", "Name=caf\xe9"},
        {"a line without an equals sign", "just words"},
        {"a value that reads as a lone surrogate", "Name=a\\xd800-z"},
        {"the bytes of a lone surrogate", "Name=a\xed\xa0\x80"},
    };
    for (const auto &c : cases) {
        SettingsStore::clearAll();
        ScriptedPrompts prompts;
        SettingsStore::save("Apps", "Browser", "/usr/bin/old");
        appendToStoreFile("\n[Apps]\n" + c.line + "\nEditor=/usr/bin/vi\n");
        for (int n = 1; n <= 3; ++n)
            EXPECT_TRUE(SettingsStore::save("Apps", "Browser", QString("/usr/bin/new%1").arg(n))) << c.name;
        // One word of the line when it was read, none of the saves.
        ASSERT_EQ(prompts.shown.size(), 1) << c.name << ": " << prompts.shown.join(" | ").toStdString();
        EXPECT_TRUE(prompts.shown[0].contains(QString::fromUtf8(c.line).trimmed().left(8))) << prompts.shown[0].toStdString();
        EXPECT_EQ(SettingsStore::get("Apps", "Editor"), "/usr/bin/vi") << c.name;
        EXPECT_FALSE(storeFileBytes().contains(c.line + "\n")) << c.name;
        EXPECT_FALSE(storeFileBytes().contains("@Invalid()")) << c.name;
        EXPECT_TRUE(settingsOnDisk().contains("Apps/Browser=/usr/bin/new3")) << c.name;
        EXPECT_TRUE(settingsOnDisk().contains("Apps/Editor=/usr/bin/vi")) << c.name;
    }
}

// A header the store cannot hold takes its keys with it: they never land in the section before
// it. The next header is held again.
TEST_F(SettingsStoreTest, KeysUnderAHeaderTheStoreCannotHoldGoWithIt) {
    const struct { const char *name; QByteArray header, key; } cases[] = {
        {"bytes of no encoding", "[Fonts\xff]", "back=evil"},
        {"a header that does not end", "[Fonts", "back=wicked"},
    };
    for (const auto &c : cases) {
        SettingsStore::clearAll();
        ScriptedPrompts prompts;
        SettingsStore::save("Colors", "back", "white");
        appendToStoreFile(c.header + "\n" + c.key + "\nsize=12\n[Apps]\nEditor=/usr/bin/vi\n");
        SettingsStore::readFile();
        EXPECT_EQ(SettingsStore::get("Colors", "back"), "white") << c.name;
        EXPECT_FALSE(SettingsStore::contains("Colors", "size")) << c.name;
        EXPECT_EQ(SettingsStore::get("Apps", "Editor"), "/usr/bin/vi") << c.name;
        // Told once, header and keys together; the next write leaves them out.
        ASSERT_EQ(prompts.shown.size(), 1) << c.name;
        EXPECT_TRUE(prompts.shown[0].contains(QString::fromLatin1(c.key))) << prompts.shown[0].toStdString();
        EXPECT_TRUE(SettingsStore::save("Apps", "Browser", "/usr/bin/new"));
        EXPECT_EQ(prompts.shown.size(), 1) << c.name;
        EXPECT_FALSE(storeFileBytes().contains(c.key)) << c.name;
        EXPECT_TRUE(settingsOnDisk().contains("Colors/back=white")) << c.name;
        EXPECT_TRUE(settingsOnDisk().contains("Apps/Editor=/usr/bin/vi")) << c.name;
    }
}

// A value the file cannot hold is refused when it is given: the key keeps its value, and the
// saves of other keys go on being written without a word.
TEST_F(SettingsStoreTest, AValueTheFileCannotHoldIsRefusedAndHoldsUpNothing) {
    const struct { const char *name; QString value; } cases[] = {
        {"a lone high surrogate", QString("before") + QChar(0xD800) + "after"},
        {"a lone low surrogate at the end", QString("end") + QChar(0xDC00)},
    };
    for (const auto &c : cases) {
        SettingsStore::clearAll();
        ScriptedPrompts prompts;
        SettingsStore::save("Apps", "Browser", "/usr/bin/old");
        EXPECT_FALSE(SettingsStore::save("Apps", "Browser", c.value)) << c.name;
        ASSERT_EQ(prompts.shown.size(), 1) << c.name;
        EXPECT_TRUE(prompts.shown[0].contains("Apps/Browser")) << prompts.shown[0].toStdString();
        EXPECT_EQ(SettingsStore::get("Apps", "Browser"), "/usr/bin/old") << c.name;
        for (int n = 1; n <= 3; ++n)
            EXPECT_TRUE(SettingsStore::save("Apps", QString("Other%1").arg(n), "x")) << c.name;
        EXPECT_EQ(prompts.shown.size(), 1) << c.name;
        EXPECT_TRUE(settingsOnDisk().contains("Apps/Browser=/usr/bin/old")) << c.name;
        EXPECT_TRUE(settingsOnDisk().contains("Apps/Other3=x")) << c.name;
    }
}

// What the file can hold with some care (a NUL in a value with commas, a surrogate pair) is kept.
TEST_F(SettingsStoreTest, HardValuesTheFileCanHoldAreKept) {
    const QString values[] = {
        QString("a,") + QChar(0) + "b, c",
        QString("x") + QChar(0) + "1f",
        QString::fromUtf8("emoji \xF0\x9F\x98\x80 pair"),
        QString("tab\tand\x1f unit separator"),
        // Blanks of every kind the reader trims, at either end: quoted, they stay.
        QString(QChar(0xA0)) + "no-break space",
        QString("ideographic space") + QChar(0x3000),
        QString(QChar(0x2028)) + "line separators" + QChar(0x2028),
        QString(QChar(0x85)) + "next line",
        QString(" plain blanks "),
    };
    ScriptedPrompts prompts;
    for (const QString &v : values) {
        EXPECT_TRUE(SettingsStore::save("Section", "Key", v));
        EXPECT_EQ(SettingsStore::get("Section", "Key"), v);
        // Another write reads the file first: the value comes back from its bytes.
        EXPECT_TRUE(SettingsStore::save("Section", "Other", "x"));
        EXPECT_EQ(SettingsStore::get("Section", "Key"), v);
        EXPECT_FALSE(storeFileBytes().contains("@Invalid()"));
    }
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join(" | ").toStdString();
}

// Another instance that rewrote the file to the same size in the same moment is read afresh: its
// change is kept when this instance writes next.
TEST_F(SettingsStoreTest, ASameSizeRewriteInTheSameMomentIsReadAfresh) {
    ScriptedPrompts prompts;
    SettingsStore::save("Apps", "Browser", "/usr/bin/one");
    const QDateTime before = QFileInfo(SettingsStore::fileName()).lastModified();
    QByteArray bytes = storeFileBytes();
    bytes.replace("/usr/bin/one", "/usr/bin/two");
    {
        QFile file(SettingsStore::fileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(file.setFileTime(before, QFileDevice::FileModificationTime));
    }
    EXPECT_TRUE(SettingsStore::save("Apps", "Editor", "/usr/bin/vi"));
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join(" | ").toStdString();
    EXPECT_TRUE(settingsOnDisk().contains("Apps/Browser=/usr/bin/two"));
    EXPECT_EQ(SettingsStore::get("Apps", "Browser"), "/usr/bin/two");
}
