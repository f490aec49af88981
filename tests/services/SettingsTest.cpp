/*
 * Checks LoadSettings against a key-value store that is emptied before each case: missing keys
 * give fixed defaults, and each stored key is turned into its variable by a rule of its own (taken
 * as stored, leading number, whole number, word compared with case, colour range). Every variable
 * is read through a Getter that returns text, so one table can mix fields of different types.
 * Numeric values that fail to convert keep the variable's earlier value, while a load otherwise
 * replaces run-time values. Menu switches are read only when the menu level is exactly "custom".
 */
#include <gtest/gtest.h>

#include <QDir>
#include <type_traits>

#include "platform/ProgramFolder.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/Settings.h"
#include "support/SettingVariableText.h"

namespace {
using Getter = QString (*)(const SettingVariables &);

using S = SettingVariables;
// A null pointer lets a row tell an absent key from an empty one, which some keys treat
// differently: OpenMRUDoc gives 1 when empty but 0 when absent, HRPropsBox the other way round.
const char *const kMissing = nullptr;

// Both the store and the variables are global, so every test starts and ends with them emptied.
struct LoadSettings_ : ::testing::Test {
    void SetUp() override {
        SettingsStore::clearAll();
        resetSettingsForTest();
        // A fixed program folder that differs from the home folder makes a default taken from it
        // fail the home checks below.
        setProgramFolderForTest("/opt/pelorin/data");
    }
    void TearDown() override {
        // An empty folder undoes the setting so later tests do not inherit it.
        setProgramFolderForTest(QString());
        SettingsStore::clearAll();
        resetSettingsForTest();
    }
};

// The name only labels a failure message.
struct DefaultCase { Getter variable; const char *expected; const char *name; };
// Stands for the user's home folder in the table of defaults.
const char *const kHome = "<home>";

// The section and key are references, so the rows rely on the Section and Key constants outliving
// the table.
struct StoredCase {
    const QString &section;
    const QString &key;
    const char *stored;  // kMissing: the key is absent
    Getter variable;
    const char *expected;
};
}

// With nothing stored, every variable must hold its default after one load.
TEST_F(LoadSettings_, AnEmptyStoreGivesTheDefaults) {
    const DefaultCase cases[] = {
        {var<&S::EditorFontName>, "MS Sans Serif", "EditorFontName"},
        {var<&S::EditorFontSize>, "10", "EditorFontSize"},
        {var<&S::EditorFontBold>, "0", "EditorFontBold"},
        // The program's folder is not the user's: the folders start at home.
        {var<&S::WorkingDirectory>, kHome, "WorkingDirectory"},
        {var<&S::ImageDirectory>, kHome, "ImageDirectory"},
        {var<&S::FileListFolder>, kHome, "FileListFolder"},
        {var<&S::BrowserPath>, "", "BrowserPath"},
        {var<&S::Browser2Path>, "", "Browser2Path"},
        {var<&S::GraphicsProgramPath>, "", "GraphicsProgramPath"},
        {var<&S::FTPClientPath>, "", "FTPClientPath"},
        {var<&S::RecentFileCount>, "4", "RecentFileCount"},
        {var<&S::AutoTabOn>, "-1", "AutoTabOn"},
        {var<&S::FileListVisible>, "-1", "FileListVisible"},
        {var<&S::FileListLeftAligned>, "0", "FileListLeftAligned"},
        {var<&S::BeginnerTableWizardOn>, "1", "BeginnerTableWizardOn"},
        {var<&S::TagCaseUpper>, "0", "TagCaseUpper"},
        {var<&S::BlankNewDocumentOn>, "0", "BlankNewDocumentOn"},
        {var<&S::PagePropsOnNewDocument>, "1", "PagePropsOnNewDocument"},
        {var<&S::NewDocumentAtStartup>, "1", "NewDocumentAtStartup"},
        {var<&S::RecentFileAtStartup>, "0", "RecentFileAtStartup"},
        {var<&S::DocumentsCascaded>, "0", "DocumentsCascaded"},
        {var<&S::HRPropsDialogOn>, "1", "HRPropsDialogOn"},
        {var<&S::EndingPTagOn>, "1", "EndingPTagOn"},
        {var<&S::DivAlignOn>, "1", "DivAlignOn"},
        {var<&S::BRNewLineOn>, "0", "BRNewLineOn"},
        {var<&S::ColorTagsOn>, "1", "ColorTagsOn"},
        {var<&S::HTMLTagColor>, "3277055", "HTMLTagColor"},
        {var<&S::TableColorTagsOn>, "1", "TableColorTagsOn"},
        {var<&S::TableTagColor>, "2793472", "TableTagColor"},
        {var<&S::QuoteColorTagsOn>, "1", "QuoteColorTagsOn"},
        {var<&S::QuoteTagColor>, "12615680", "QuoteTagColor"},
        {var<&S::CommentColorTagsOn>, "1", "CommentColorTagsOn"},
        {var<&S::CommentTagColor>, "10526880", "CommentTagColor"},
        {var<&S::CommentTagItalicOn>, "0", "CommentTagItalicOn"},
        {var<&S::ASPColorTagsOn>, "1", "ASPColorTagsOn"},
        {var<&S::ASPTagColor>, "16711935", "ASPTagColor"},
        {var<&S::WordWrapOn>, "1", "WordWrapOn"},
        {var<&S::AutoSaveMinutes>, "0", "AutoSaveMinutes"},
        {var<&S::MenuLevel>, "", "MenuLevel"},
        // Not the custom level, so the switches are not read at all.
        {var<&S::StructMenuSetting>, "", "StructMenuSetting"},
        {var<&S::JavaMenuSetting>, "", "JavaMenuSetting"},
    };
    LoadSettings();
    // kHome is matched by address, not by text, so only rows that use the constant itself are
    // compared with the home folder.
    for (const auto &c : cases)
        EXPECT_EQ(c.variable(settings()), c.expected == kHome ? QDir::homePath() : QString(c.expected)) << c.name;
    // Indexes 0 through 20 are checked, 21 entries in all, slot 0 included.
    for (int n = 0; n <= 20; ++n)
        EXPECT_TRUE(settings().FavoriteURLs[n].isEmpty()) << "URL" << n;
}

// Each row stores one value, or none, and checks the one variable that key feeds.
TEST_F(LoadSettings_, EachKeyFollowsItsRule) {
    // Short names for the three sections most rows use.
    const QString &misc = Section::Miscellaneous, &font = Section::Font, &tags = Section::ColoredTags;
    // Expected values are the variable's exact text, which matters for flags: AutoTabOn and
    // FileListVisible use -1 for on, most others 1. For FontSize, "12pt" gives 12 from its leading
    // number, and halves go to the even neighbour, so "10.5" gives 10 and "11.5" gives 12.
    const StoredCase cases[] = {
        // Taken as stored: an empty value is an empty text, not the default.
        {font, Key::FontName, "Courier New", var<&S::EditorFontName>, "Courier New"},
        {font, Key::FontName, "", var<&S::EditorFontName>, ""},
        {Section::Directory, Key::WorkingDirectory, "/home/me/site/", var<&S::WorkingDirectory>, "/home/me/site/"},
        {Section::Directory, Key::ImageDirectory, "", var<&S::ImageDirectory>, ""},
        {Section::Apps, Key::Browser, " /usr/bin/firefox", var<&S::BrowserPath>, " /usr/bin/firefox"},
        {Section::Apps, Key::FTPClient, "/usr/bin/ftp", var<&S::FTPClientPath>, "/usr/bin/ftp"},
        // Leading number, rounded half to even.
        {font, Key::FontSize, "12pt", var<&S::EditorFontSize>, "12"},
        {font, Key::FontSize, "abc", var<&S::EditorFontSize>, "0"},
        {font, Key::FontSize, "", var<&S::EditorFontSize>, "0"},
        {font, Key::FontSize, "10.5", var<&S::EditorFontSize>, "10"},
        {font, Key::FontSize, "11.5", var<&S::EditorFontSize>, "12"},
        {font, Key::FontSize, "  9", var<&S::EditorFontSize>, "9"},
        // Bold: only "0" exactly is off.
        {font, Key::Bold, "", var<&S::EditorFontBold>, "1"},
        {font, Key::Bold, "0", var<&S::EditorFontBold>, "0"},
        {font, Key::Bold, "no", var<&S::EditorFontBold>, "1"},
        {font, Key::Bold, "1", var<&S::EditorFontBold>, "1"},
        // Whole number.
        {Section::Startup, Key::NumberOfMRUFiles, "6", var<&S::RecentFileCount>, "6"},
        {Section::Startup, Key::NumberOfMRUFiles, " 7 ", var<&S::RecentFileCount>, "7"},
        {Section::Startup, Key::NumberOfMRUFiles, "4.5", var<&S::RecentFileCount>, "4"},
        // Word or empty; comparisons are case-sensitive.
        {misc, Key::EnableAutotab, "yes", var<&S::AutoTabOn>, "-1"},
        {misc, Key::EnableAutotab, "", var<&S::AutoTabOn>, "-1"},
        {misc, Key::EnableAutotab, "Yes", var<&S::AutoTabOn>, "0"},
        {misc, Key::EnableAutotab, "no", var<&S::AutoTabOn>, "0"},
        {misc, Key::ShowFileList, "", var<&S::FileListVisible>, "-1"},
        {misc, Key::ShowFileList, "no", var<&S::FileListVisible>, "0"},
        {misc, Key::AlignFileListLeft, "", var<&S::FileListLeftAligned>, "0"},
        {misc, Key::AlignFileListLeft, "1", var<&S::FileListLeftAligned>, "1"},
        {misc, Key::AlignFileListLeft, "left", var<&S::FileListLeftAligned>, "1"},
        {misc, Key::BeginnerTableWizard, "", var<&S::BeginnerTableWizardOn>, "1"},
        {misc, Key::BeginnerTableWizard, "On", var<&S::BeginnerTableWizardOn>, "0"},
        {misc, Key::BlankNewDoc, "", var<&S::BlankNewDocumentOn>, "0"},
        {misc, Key::BlankNewDoc, "1", var<&S::BlankNewDocumentOn>, "1"},
        {misc, Key::ShowPageProps, "", var<&S::PagePropsOnNewDocument>, "1"},
        {misc, Key::ShowPageProps, "0", var<&S::PagePropsOnNewDocument>, "0"},
        {misc, Key::StartNewDoc, "", var<&S::NewDocumentAtStartup>, "1"},
        {misc, Key::StartNewDoc, "0", var<&S::NewDocumentAtStartup>, "0"},
        {misc, Key::OpenMRUDoc, "", var<&S::RecentFileAtStartup>, "1"},
        {misc, Key::OpenMRUDoc, kMissing, var<&S::RecentFileAtStartup>, "0"},
        {misc, Key::OpenMRUDoc, "1", var<&S::RecentFileAtStartup>, "1"},
        {misc, Key::OpenMRUDoc, "0", var<&S::RecentFileAtStartup>, "0"},
        {misc, Key::WordWrap, "", var<&S::WordWrapOn>, "1"},
        {misc, Key::WordWrap, "off", var<&S::WordWrapOn>, "0"},
        {tags, Key::ColorTags, "", var<&S::ColorTagsOn>, "1"},
        {tags, Key::ColorTags, "ON", var<&S::ColorTagsOn>, "0"},
        {tags, Key::ASPColorTags, "off", var<&S::ASPColorTagsOn>, "0"},
        {tags, Key::CommentTagItalic, kMissing, var<&S::CommentTagItalicOn>, "0"},
        {tags, Key::CommentTagItalic, "", var<&S::CommentTagItalicOn>, "1"},
        {tags, Key::CommentTagItalic, "on", var<&S::CommentTagItalicOn>, "1"},
        // Exact word: an empty value is the second value.
        {misc, Key::TagCase, "upper", var<&S::TagCaseUpper>, "1"},
        {misc, Key::TagCase, "Upper", var<&S::TagCaseUpper>, "0"},
        {misc, Key::TagCase, "", var<&S::TagCaseUpper>, "0"},
        {misc, Key::RTFCascaded, "1", var<&S::DocumentsCascaded>, "1"},
        {misc, Key::RTFCascaded, "", var<&S::DocumentsCascaded>, "0"},
        {misc, Key::HRPropsBox, "", var<&S::HRPropsDialogOn>, "0"},
        {misc, Key::HRPropsBox, kMissing, var<&S::HRPropsDialogOn>, "1"},
        {misc, Key::EndingPtag, "", var<&S::EndingPTagOn>, "0"},
        {misc, Key::useDIVtag, "1 ", var<&S::DivAlignOn>, "0"},
        {misc, Key::BRcarriageReturn, "1", var<&S::BRNewLineOn>, "1"},
        // Colour rule: empty is the row's default, otherwise a whole number.
        {tags, Key::HTMLTagColor, "", var<&S::HTMLTagColor>, "3277055"},
        {tags, Key::HTMLTagColor, "255", var<&S::HTMLTagColor>, "255"},
        {tags, Key::HTMLTagColor, " 65280 ", var<&S::HTMLTagColor>, "65280"},
        {tags, Key::TableTagColor, "", var<&S::TableTagColor>, "2793472"},
        {tags, Key::QuoteTagColor, "", var<&S::QuoteTagColor>, "12615680"},
        {tags, Key::CommentTagColor, "", var<&S::CommentTagColor>, "10526880"},
        {tags, Key::ASPTagColor, "16777215", var<&S::ASPTagColor>, "16777215"},
        // A number that is no colour (garbage in the file) gives the default, not white.
        {tags, Key::HTMLTagColor, "-1", var<&S::HTMLTagColor>, "3277055"},
        {tags, Key::TableTagColor, "16777216", var<&S::TableTagColor>, "2793472"},
        {tags, Key::QuoteTagColor, "-16777216", var<&S::QuoteTagColor>, "12615680"},
        {tags, Key::CommentTagColor, "2147483647", var<&S::CommentTagColor>, "10526880"},
        {tags, Key::ASPTagColor, "0", var<&S::ASPTagColor>, "0"},
        // AutoSave: "0" or empty is off, otherwise the leading number.
        {misc, Key::AutoSave, "0", var<&S::AutoSaveMinutes>, "0"},
        {misc, Key::AutoSave, "", var<&S::AutoSaveMinutes>, "0"},
        {misc, Key::AutoSave, "15 min", var<&S::AutoSaveMinutes>, "15"},
        {misc, Key::AutoSave, "abc", var<&S::AutoSaveMinutes>, "0"},
        // Menu level taken as stored, capitals and all.
        {Section::Menu, Key::MenuSystem, "advanced", var<&S::MenuLevel>, "advanced"},
        {Section::Menu, Key::MenuSystem, "Custom", var<&S::MenuLevel>, "Custom"},
    };
    // The store and the variables are cleared for every row, since a value that fails to convert
    // would otherwise keep what an earlier row left.
    for (const auto &c : cases) {
        SettingsStore::clearAll();
        resetSettingsForTest();
        // A kMissing row stores nothing, so the key is absent rather than empty.
        if (c.stored)
            SettingsStore::save(c.section, c.key, c.stored);
        LoadSettings();
        EXPECT_EQ(c.variable(settings()), c.expected)
            << qPrintable(c.section) << "/" << qPrintable(c.key) << " = " << (c.stored ? c.stored : "(missing)");
    }
}

// A value a numeric rule cannot convert, or one that overflows, keeps what the variable held:
// 0 at the first load, the earlier value after one.
TEST_F(LoadSettings_, ValuesThatDoNotConvertLeaveTheVariableAsItWas) {
    // A value that converts and one that does not, for the same key.
    struct Case { const QString &section; const QString &key; const char *good; const char *bad; Getter variable; };
    const Case cases[] = {
        {Section::Startup, Key::NumberOfMRUFiles, "6", "", var<&S::RecentFileCount>},
        {Section::Startup, Key::NumberOfMRUFiles, "6", "four", var<&S::RecentFileCount>},
        {Section::Startup, Key::NumberOfMRUFiles, "6", "40000", var<&S::RecentFileCount>},
        {Section::Startup, Key::NumberOfMRUFiles, "6", "5 files", var<&S::RecentFileCount>},
        {Section::ColoredTags, Key::HTMLTagColor, "255", "abc", var<&S::HTMLTagColor>},
        {Section::ColoredTags, Key::HTMLTagColor, "255", "99999999999", var<&S::HTMLTagColor>},
        {Section::ColoredTags, Key::TableTagColor, "255", "#FF0000", var<&S::TableTagColor>},
        {Section::Font, Key::FontSize, "12", "40000", var<&S::EditorFontSize>},
        {Section::Font, Key::FontSize, "12", "32767.5", var<&S::EditorFontSize>},
        {Section::Miscellaneous, Key::AutoSave, "15", "70000 min", var<&S::AutoSaveMinutes>},
    };
    // Three loads per row: the bad value alone, then the good one, then the bad one over it.
    for (const auto &c : cases) {
        const QString what = c.section + '/' + c.key + " = " + c.bad;
        SettingsStore::clearAll();
        resetSettingsForTest();
        // Stored straight after the reset, so the first load shows what the reset left, which is
        // 0.
        SettingsStore::save(c.section, c.key, c.bad);
        LoadSettings();
        // "32767.5" belongs here because rounding half to even makes it 32768, which the table
        // expects to be treated like "40000".
        EXPECT_EQ(c.variable(settings()), "0") << "first load, " << qPrintable(what);

        // No clearing between these loads, so the third one starts from the value the good one
        // set.
        SettingsStore::save(c.section, c.key, c.good);
        LoadSettings();
        const QString before = c.variable(settings());
        // The good values are plain whole numbers, so toInt turns "6" into 6 and back into "6",
        // and one expression serves every row.
        EXPECT_EQ(before, QString::number(QString(c.good).toInt())) << qPrintable(what);
        SettingsStore::save(c.section, c.key, c.bad);
        LoadSettings();
        EXPECT_EQ(c.variable(settings()), before) << "after a good load, " << qPrintable(what);
    }
}

// The two arrays are parallel: the switch key at each index feeds the variable at the same index.
TEST_F(LoadSettings_, MenuSwitchesAreReadOnlyForTheCustomLevel) {
    const QString *switches[] = {&Key::StructMenu, &Key::AnchorMenu, &Key::FormsMenu, &Key::TablesMenu,
                                 &Key::NetscapeMenu, &Key::IEMenu, &Key::JavaMenu};
    const Getter variables[] = {var<&S::StructMenuSetting>, var<&S::AnchorMenuSetting>,
                                var<&S::FormsMenuSetting>, var<&S::TablesMenuSetting>,
                                var<&S::NetscapeMenuSetting>, var<&S::IEMenuSetting>,
                                var<&S::JavaMenuSetting>};

    // The custom level with no switches stored: every switch is "off".
    SettingsStore::save(Section::Menu, Key::MenuSystem, "custom");
    // Only the lowercase "custom" counts as the custom level; the loop below shows that "Custom"
    // does not.
    LoadSettings();
    // With no switch keys stored, every switch reads "off" rather than empty.
    for (const Getter v : variables)
        EXPECT_EQ(v(settings()), "off");

    // Stored switches are taken as they are, an empty one as empty.
    for (const QString *k : switches)
        SettingsStore::save(Section::Menu, *k, "on");
    // Saved after the loop, this overwrites IEMenu's "on" with an empty value.
    SettingsStore::save(Section::Menu, Key::IEMenu, "");
    LoadSettings();
    // The count of 7 must match the size of both arrays.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(variables[i](settings()), *switches[i] == Key::IEMenu ? "" : "on") << qPrintable(*switches[i]);

    // Any other level, "Custom" with its capital included, keeps the switches as last read.
    for (const char *level : {"Custom", "beginner", ""}) {
        // The store now holds "changed" for every switch, so any switch that still reads "on" or
        // "" was not read again.
        for (const QString *k : switches)
            SettingsStore::save(Section::Menu, *k, "changed");
        SettingsStore::save(Section::Menu, Key::MenuSystem, level);
        LoadSettings();
        // The level itself is still taken as stored, empty text included.
        EXPECT_EQ(settings().MenuLevel, level);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(variables[i](settings()), *switches[i] == Key::IEMenu ? "" : "on") << level;
    }

    // Before any custom level was read the switches stay empty.
    resetSettingsForTest();
    LoadSettings();
    EXPECT_EQ(settings().StructMenuSetting, "");
}

// URLs are numbered 1 to 20; slot 0 is never filled.
TEST_F(LoadSettings_, EveryFavouriteUrlIsReadAndMissingOnesAreEmptied) {
    for (int n = 1; n <= 20; ++n)
        SettingsStore::save(Section::FavoriteURLs, Key::URL(n), QString("http://site%1.example/").arg(n));
    LoadSettings();
    EXPECT_EQ(settings().FavoriteURLs[1], "http://site1.example/");
    EXPECT_EQ(settings().FavoriteURLs[20], "http://site20.example/");

    // A store that holds only the seventh URL empties all the others.
    SettingsStore::clearAll();
    SettingsStore::save(Section::FavoriteURLs, Key::URL(7), "http://www.example.com/a b.html");
    LoadSettings();
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(settings().FavoriteURLs[n], n == 7 ? "http://www.example.com/a b.html" : "") << n;
    // Slot 0 stays empty whatever the store holds.
    EXPECT_TRUE(settings().FavoriteURLs[0].isEmpty());
}

// Unlike a value that fails to convert, an absent key does not keep the run-time value: it falls
// back to its default.
TEST_F(LoadSettings_, EachCallReplacesRunTimeValuesWithTheStoredOnes) {
    SettingsStore::save(Section::Directory, Key::WorkingDirectory, "/srv/www");
    LoadSettings();
    settings().WorkingDirectory = "/tmp/picked/";
    settings().ImageDirectory = "/tmp/images/";
    settings().WordWrapOn = 0;
    LoadSettings();
    // The stored directory wins over the one picked at run time.
    EXPECT_EQ(settings().WorkingDirectory, "/srv/www");
    // ImageDirectory has no stored key, so it returns to its home-folder default rather than
    // keeping "/tmp/images/".
    EXPECT_EQ(settings().ImageDirectory, QDir::homePath());
    // With no WordWrap key stored, the default of 1 replaces the run-time 0.
    EXPECT_EQ(settings().WordWrapOn, 1);
}
