#include <gtest/gtest.h>

#include <QSettings>

#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"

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
