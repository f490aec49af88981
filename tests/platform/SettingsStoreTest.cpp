#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>

#include "platform/SettingKeys.h"
#include "platform/SafeWrite.h"
#include "platform/SettingsStore.h"
#include "support/FileSizeLimit.h"
#include "support/QStringPrinting.h"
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
