/*
 * Checks the functions that turn the Preferences dialog's values into setting writes, and that
 * each written text reads back through LoadSettings as the expected settings field. The fixture
 * clears the store and resets settings before and after each test, so no value carries over
 * between tests. The row table applies one change to the baseline from shownOnEmptyStore. It then
 * names the section and key that change should produce, the exact text written (or no write at
 * all), and the getter that reads the loaded result. Further tests check the key order, the
 * file-list visibility decision, favourite URL packing, menu level writes and custom button
 * writes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "preferences/PreferenceWrites.h"
#include "services/Settings.h"
#include "support/QStringPrinting.h"
#include "support/SettingVariableText.h"

namespace {
using Getter = std::function<QString(const SettingVariables &)>;
using S = SettingVariables;
using V = PreferenceValues;

// The dialog's values with every box in a known state: what a dialog opened on an empty store shows.
PreferenceValues shownOnEmptyStore() {
    // Fields not set here keep whatever PreferenceValues starts with, such as bold, browser2,
    // cascaded and autoSave. That is why the rows for those fields set both states explicitly.
    V v;
    v.autoTab = true;
    v.webPageFolder = "/home/u/site";
    v.imageFolder = "/home/u/site/img";
    v.recentFileCount = "4";
    v.fontName = "MS Sans Serif";
    v.fontSize = "10";
    v.browser1 = "default browser";
    v.hrPropsBox = true;
    v.tipOfTheDay = true;
    // Every colour class starts switched on, so each colour key is present in the baseline writes.
    // A row that turns one class off can then show that its colour key disappears.
    v.colorTags = v.quoteTags = v.tableTags = v.commentTags = v.aspTags = true;
    v.tagColor = "3277055";
    v.quoteColor = "12615680";
    v.tableColor = "2793472";
    v.commentColor = "10526880";
    v.aspColor = "16711935";
    v.wordWrap = v.beginnerTableWizard = v.showPageProps = v.endingPTag = v.divAlign = true;
    v.openNewDocOnStartup = true;
    return v;
}

// Saves every write in list order, the same way the dialog's whole result would be committed.
void store(const QList<SettingWrite> &writes) {
    for (const SettingWrite &w : writes)
        SettingsStore::save(w.section, w.key, w.value);
}

// Returns the first write matching both section and key, or nullptr if there is none. The pointer
// points into writes, so the caller must keep that list alive while using it.
const SettingWrite *find(const QList<SettingWrite> &writes, const QString &section, const QString &key) {
    for (const SettingWrite &w : writes)
        if (w.section == section && w.key == key)
            return &w;
    return nullptr;
}

// Tests that use this fixture start from an empty store and default settings. Tests declared with
// plain TEST do not touch the store.
struct PreferenceWrites_ : ::testing::Test {
    void SetUp() override {
        SettingsStore::clearAll();
        resetSettingsForTest();
    }
    // Cleans up again so tests in this file that do not use the fixture also find an empty store.
    void TearDown() override {
        SettingsStore::clearAll();
        resetSettingsForTest();
    }
};

// A value shown in the dialog, the text written for it, and what LoadSettings reads back.
struct RowCase {
    const char *name;
    // Applied on top of the baseline, so each row states only what differs from it.
    std::function<void(V &)> show;
    QString section, key;
    const char *written;  // nullptr: the key is not written
    // nullptr means nothing is checked after loading, as for the tip-of-the-day and
    // browser-override rows.
    Getter readBack;
    // Can differ from the written text. For example, "autotab on" writes "yes" and reads back as
    // "-1", and "colours on" writes "on" and reads back as "1".
    const char *readValue;
};

// References to the section constants, kept short so table rows fit.
const QString &miscSection = Section::Miscellaneous;
const QString &tagsSection = Section::ColoredTags;

// The written word depends on the key: yes/no, on/off, 1/0 or upper/lower. An empty web folder,
// image folder or font name writes nothing, but an empty second browser is written as "". When tag
// colouring is off, HTMLTagColor is not written, and when a class is off its colour is not written
// either. An empty quote colour is written as "" yet reads back 12615680. Autosave writes its
// minutes; an empty or blank box writes "10", and autosave off writes "0". StartNewDoc and
// OpenMRUDoc always take opposite values.
const RowCase kRows[] = {
    {"autotab on", [](V &v) { v.autoTab = true; }, miscSection, Key::EnableAutotab, "yes", var<&S::AutoTabOn>, "-1"},
    {"autotab off", [](V &v) { v.autoTab = false; }, miscSection, Key::EnableAutotab, "no", var<&S::AutoTabOn>, "0"},
    {"web folder", [](V &v) { v.webPageFolder = "/srv/www"; }, Section::Directory, Key::WorkingDirectory, "/srv/www",
     var<&S::WorkingDirectory>, "/srv/www"},
    {"empty web folder", [](V &v) { v.webPageFolder = ""; }, Section::Directory, Key::WorkingDirectory, nullptr,
     nullptr, nullptr},
    {"image folder", [](V &v) { v.imageFolder = "/srv/img"; }, Section::Directory, Key::ImageDirectory, "/srv/img",
     var<&S::ImageDirectory>, "/srv/img"},
    {"empty image folder", [](V &v) { v.imageFolder = ""; }, Section::Directory, Key::ImageDirectory, nullptr,
     nullptr, nullptr},
    {"recent files", [](V &v) { v.recentFileCount = "7"; }, Section::Startup, Key::NumberOfMRUFiles, "7",
     var<&S::RecentFileCount>, "7"},
    {"font", [](V &v) { v.fontName = "Courier New"; }, Section::Font, Key::FontName, "Courier New",
     var<&S::EditorFontName>, "Courier New"},
    {"empty font", [](V &v) { v.fontName = ""; }, Section::Font, Key::FontName, nullptr, nullptr, nullptr},
    {"font size", [](V &v) { v.fontSize = "14"; }, Section::Font, Key::FontSize, "14", var<&S::EditorFontSize>, "14"},
    {"browser 1 default", [](V &v) { v.browser1 = "default browser"; }, Section::Apps, Key::Browser,
     "default browser", var<&S::BrowserPath>, "default browser"},
    {"browser 1 path", [](V &v) { v.browser1 = "/usr/bin/firefox"; }, Section::Apps, Key::Browser,
     "/usr/bin/firefox", var<&S::BrowserPath>, "/usr/bin/firefox"},
    {"browser 2 empty", [](V &v) { v.browser2 = ""; }, Section::Apps, Key::Browser2, "", var<&S::Browser2Path>, ""},
    {"browser 2", [](V &v) { v.browser2 = "/usr/bin/chromium"; }, Section::Apps, Key::Browser2, "/usr/bin/chromium",
     var<&S::Browser2Path>, "/usr/bin/chromium"},
    {"graphics", [](V &v) { v.graphicsProgram = "/usr/bin/gimp"; }, Section::Apps, Key::ImageMapper,
     "/usr/bin/gimp", var<&S::GraphicsProgramPath>, "/usr/bin/gimp"},
    {"ftp", [](V &v) { v.ftpClient = "/usr/bin/filezilla"; }, Section::Apps, Key::FTPClient, "/usr/bin/filezilla",
     var<&S::FTPClientPath>, "/usr/bin/filezilla"},
    {"bold on", [](V &v) { v.bold = true; }, Section::Font, Key::Bold, "1", var<&S::EditorFontBold>, "1"},
    {"bold off", [](V &v) { v.bold = false; }, Section::Font, Key::Bold, "0", var<&S::EditorFontBold>, "0"},
    {"hr box on", [](V &v) { v.hrPropsBox = true; }, miscSection, Key::HRPropsBox, "1", var<&S::HRPropsDialogOn>, "1"},
    {"hr box off", [](V &v) { v.hrPropsBox = false; }, miscSection, Key::HRPropsBox, "0", var<&S::HRPropsDialogOn>, "0"},
    {"tip on", [](V &v) { v.tipOfTheDay = true; }, miscSection, Key::TipOfTheDay, "on", nullptr, nullptr},
    {"tip off", [](V &v) { v.tipOfTheDay = false; }, miscSection, Key::TipOfTheDay, "off", nullptr, nullptr},
    {"colours on", [](V &v) { v.colorTags = true; }, tagsSection, Key::ColorTags, "on", var<&S::ColorTagsOn>, "1"},
    {"colours off", [](V &v) { v.colorTags = false; }, tagsSection, Key::ColorTags, "off", var<&S::ColorTagsOn>, "0"},
    {"tag colour", [](V &v) { v.tagColor = "255"; }, tagsSection, Key::HTMLTagColor, "255", var<&S::HTMLTagColor>, "255"},
    {"colours off keep tag colour", [](V &v) { v.colorTags = false; }, tagsSection, Key::HTMLTagColor, nullptr, nullptr,
     nullptr},
    {"quote on", [](V &v) { v.quoteColor = "65280"; }, tagsSection, Key::QuoteTagColor, "65280", var<&S::QuoteTagColor>,
     "65280"},
    {"quote off", [](V &v) { v.quoteTags = false; }, tagsSection, Key::QuoteColorTags, "off", var<&S::QuoteColorTagsOn>, "0"},
    {"quote off no colour", [](V &v) { v.quoteTags = false; }, tagsSection, Key::QuoteTagColor, nullptr, nullptr, nullptr},
    {"quote on without colour", [](V &v) { v.quoteColor = ""; }, tagsSection, Key::QuoteTagColor, "",
     var<&S::QuoteTagColor>, "12615680"},
    {"table on", [](V &v) { v.tableColor = "1"; }, tagsSection, Key::TableTagColor, "1", var<&S::TableTagColor>, "1"},
    {"table off", [](V &v) { v.tableTags = false; }, tagsSection, Key::TableColorTags, "off", var<&S::TableColorTagsOn>, "0"},
    {"comment on", [](V &v) { v.commentColor = "2"; }, tagsSection, Key::CommentTagColor, "2", var<&S::CommentTagColor>,
     "2"},
    {"comment off", [](V &v) { v.commentTags = false; }, tagsSection, Key::CommentColorTags, "off",
     var<&S::CommentColorTagsOn>, "0"},
    {"asp on", [](V &v) { v.aspColor = "3"; }, tagsSection, Key::ASPTagColor, "3", var<&S::ASPTagColor>, "3"},
    {"asp off", [](V &v) { v.aspTags = false; }, tagsSection, Key::ASPColorTags, "off", var<&S::ASPColorTagsOn>, "0"},
    {"class off while colours off", [](V &v) { v.colorTags = false; v.tableTags = false; }, tagsSection,
     Key::TableColorTags, "off", var<&S::TableColorTagsOn>, "0"},
    {"word wrap on", [](V &v) { v.wordWrap = true; }, miscSection, Key::WordWrap, "on", var<&S::WordWrapOn>, "1"},
    {"word wrap off", [](V &v) { v.wordWrap = false; }, miscSection, Key::WordWrap, "off", var<&S::WordWrapOn>, "0"},
    {"table wizard on", [](V &v) { v.beginnerTableWizard = true; }, miscSection, Key::BeginnerTableWizard, "on",
     var<&S::BeginnerTableWizardOn>, "1"},
    {"table wizard off", [](V &v) { v.beginnerTableWizard = false; }, miscSection, Key::BeginnerTableWizard, "off",
     var<&S::BeginnerTableWizardOn>, "0"},
    {"upper case", [](V &v) { v.upperCaseTags = true; }, miscSection, Key::TagCase, "upper", var<&S::TagCaseUpper>, "1"},
    {"lower case", [](V &v) { v.upperCaseTags = false; }, miscSection, Key::TagCase, "lower", var<&S::TagCaseUpper>, "0"},
    {"blank new on", [](V &v) { v.blankNewDoc = true; }, miscSection, Key::BlankNewDoc, "1", var<&S::BlankNewDocumentOn>,
     "1"},
    {"blank new off", [](V &v) { v.blankNewDoc = false; }, miscSection, Key::BlankNewDoc, "0", var<&S::BlankNewDocumentOn>,
     "0"},
    {"page props on", [](V &v) { v.showPageProps = true; }, miscSection, Key::ShowPageProps, "1",
     var<&S::PagePropsOnNewDocument>, "1"},
    {"page props off", [](V &v) { v.showPageProps = false; }, miscSection, Key::ShowPageProps, "0",
     var<&S::PagePropsOnNewDocument>, "0"},
    {"start new doc", [](V &v) { v.openNewDocOnStartup = true; }, miscSection, Key::StartNewDoc, "1",
     var<&S::NewDocumentAtStartup>, "1"},
    {"start new doc, not recent", [](V &v) { v.openNewDocOnStartup = true; }, miscSection, Key::OpenMRUDoc, "0",
     var<&S::RecentFileAtStartup>, "0"},
    {"start recent", [](V &v) { v.openNewDocOnStartup = false; }, miscSection, Key::OpenMRUDoc, "1",
     var<&S::RecentFileAtStartup>, "1"},
    {"start recent, not new", [](V &v) { v.openNewDocOnStartup = false; }, miscSection, Key::StartNewDoc, "0",
     var<&S::NewDocumentAtStartup>, "0"},
    {"cascade on", [](V &v) { v.cascaded = true; }, miscSection, Key::RTFCascaded, "1", var<&S::DocumentsCascaded>, "1"},
    {"cascade off", [](V &v) { v.cascaded = false; }, miscSection, Key::RTFCascaded, "0", var<&S::DocumentsCascaded>, "0"},
    {"align left", [](V &v) { v.alignFileListLeft = true; }, miscSection, Key::AlignFileListLeft, "1",
     var<&S::FileListLeftAligned>, "1"},
    {"align right", [](V &v) { v.alignFileListLeft = false; }, miscSection, Key::AlignFileListLeft, "0",
     var<&S::FileListLeftAligned>, "0"},
    {"ending p on", [](V &v) { v.endingPTag = true; }, miscSection, Key::EndingPtag, "1", var<&S::EndingPTagOn>, "1"},
    {"ending p off", [](V &v) { v.endingPTag = false; }, miscSection, Key::EndingPtag, "0", var<&S::EndingPTagOn>, "0"},
    {"div on", [](V &v) { v.divAlign = true; }, miscSection, Key::useDIVtag, "1", var<&S::DivAlignOn>, "1"},
    {"div off", [](V &v) { v.divAlign = false; }, miscSection, Key::useDIVtag, "0", var<&S::DivAlignOn>, "0"},
    {"br on", [](V &v) { v.brNewLine = true; }, miscSection, Key::BRcarriageReturn, "1", var<&S::BRNewLineOn>, "1"},
    {"br off", [](V &v) { v.brNewLine = false; }, miscSection, Key::BRcarriageReturn, "0", var<&S::BRNewLineOn>, "0"},
    {"override on", [](V &v) { v.overrideBrowser = true; }, Section::Apps, Key::Override, "1", nullptr, nullptr},
    {"override off", [](V &v) { v.overrideBrowser = false; }, Section::Apps, Key::Override, "0", nullptr, nullptr},
    {"autosave", [](V &v) { v.autoSave = true; v.autoSaveMinutes = "25"; }, miscSection, Key::AutoSave, "25",
     var<&S::AutoSaveMinutes>, "25"},
    {"autosave empty box", [](V &v) { v.autoSave = true; v.autoSaveMinutes = ""; }, miscSection, Key::AutoSave, "10",
     var<&S::AutoSaveMinutes>, "10"},
    {"autosave blank box", [](V &v) { v.autoSave = true; v.autoSaveMinutes = "  "; }, miscSection, Key::AutoSave, "10",
     var<&S::AutoSaveMinutes>, "10"},
    {"autosave off", [](V &v) { v.autoSave = false; v.autoSaveMinutes = ""; }, miscSection, Key::AutoSave, "0",
     var<&S::AutoSaveMinutes>, "0"},
};

TEST_F(PreferenceWrites_, EveryRowWritesItsWordAndReadsBackAsShown) {
    // Each key reads back on its own, so a row stores only the write it checks.
    for (const RowCase &c : kRows) {
        // Seeding "before" ensures the expected read-back can only come from the write saved
        // below. It cannot come from a previous row or a load default.
        SettingsStore::save(c.section, c.key, "before");
        V v = shownOnEmptyStore();
        c.show(v);
        // This list stays alive for the whole iteration because w points into it.
        const QList<SettingWrite> writes = optionsSettingWrites(v);
        const SettingWrite *w = find(writes, c.section, c.key);
        // Rows with a null written text check only that the key is absent from the writes.
        if (!c.written) {
            EXPECT_EQ(w, nullptr) << c.name;
            continue;
        }
        // ASSERT ends the whole test here, since w is dereferenced on the next lines.
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->value, c.written) << c.name;
        SettingsStore::save(w->section, w->key, w->value);
        // Fills settings() from the store, which now holds this row's write.
        LoadSettings();
        // Rows without a getter stop after checking the written text.
        if (c.readBack)
            EXPECT_EQ(c.readBack(settings()), c.readValue) << c.name;
    }
}

// Runs the full write list rather than a single row. Because an empty web folder produces no
// WorkingDirectory write, the value stored beforehand survives the save and the load.
TEST_F(PreferenceWrites_, AKeyLeftEmptyKeepsItsStoredValue) {
    SettingsStore::save(Section::Directory, Key::WorkingDirectory, "/kept");
    V v = shownOnEmptyStore();
    v.webPageFolder.clear();
    store(optionsSettingWrites(v));
    LoadSettings();
    EXPECT_EQ(settings().WorkingDirectory, "/kept");
}

TEST_F(PreferenceWrites_, WritesTheKeysInOrderWithTheColoursAfterTheirSwitches) {
    QStringList keys;
    // With every box on in the baseline, each key appears exactly once in the list.
    for (const SettingWrite &w : optionsSettingWrites(shownOnEmptyStore()))
        keys << w.key;
    // Each class switch (ColorTags, QuoteColorTags, TableColorTags and so on) comes directly
    // before its colour key.
    const QStringList expected{"EnableAutotab", "WorkingDirectory", "ImageDirectory", "NumberOfMRUFiles", "FontName",
                               "FontSize", "Browser", "Browser2", "ImageMapper", "FTPClient", "Bold", "HRPropsBox",
                               "TipOfTheDay", "ColorTags", "HTMLTagColor", "QuoteColorTags", "QuoteTagColor",
                               "TableColorTags", "TableTagColor", "CommentColorTags", "CommentTagColor",
                               "ASPColorTags", "ASPTagColor", "WordWrap", "BeginnerTableWizard", "TagCase",
                               "BlankNewDoc", "ShowPageProps", "StartNewDoc", "OpenMRUDoc", "RTFCascaded",
                               "AlignFileListLeft", "EndingPtag", "useDIVtag", "BRcarriageReturn", "Override",
                               "AutoSave"};
    EXPECT_EQ(keys, expected);
}

// The first argument is the box state and the second is the stored number. A write is due only
// when they disagree: -1 matches a checked box and 0 matches an unchecked one.
TEST(PreferenceWrites, TheFileListIsWrittenOnlyWhenItsBoxChanges) {
    EXPECT_TRUE(fileListVisibilityChanges(true, 0));
    EXPECT_TRUE(fileListVisibilityChanges(false, -1));
    EXPECT_FALSE(fileListVisibilityChanges(true, -1));
    EXPECT_FALSE(fileListVisibilityChanges(false, 0));
}

TEST_F(PreferenceWrites_, FavouriteUrlsCloseUpTheirGapsAndReadBack) {
    // The two URLs fill URL16 and URL17 in the order given. URL18 to URL20 are still written, as
    // empty text, so no older entry is left showing after the load.
    const QList<SettingWrite> writes = favoriteUrlWrites({"http://a/", "http://c/"});
    ASSERT_EQ(writes.size(), 5);
    EXPECT_EQ(writes[0].key, "URL16");
    EXPECT_EQ(writes[4].key, "URL20");
    store(writes);
    LoadSettings();
    EXPECT_EQ(settings().FavoriteURLs[16], "http://a/");
    EXPECT_EQ(settings().FavoriteURLs[17], "http://c/");
    for (int n = 18; n <= 20; ++n)
        EXPECT_EQ(settings().FavoriteURLs[n], "") << n;
}

// Indexes 0 to 3 map to the four fixed level names. An index of -1 returns the text passed as the
// second argument unchanged.
TEST(PreferenceWrites, MenuLevelComesFromTheSelectedOption) {
    EXPECT_EQ(menuLevelForOption(0, "x"), "beginner");
    EXPECT_EQ(menuLevelForOption(1, "x"), "intermediate");
    EXPECT_EQ(menuLevelForOption(2, "x"), "advanced");
    EXPECT_EQ(menuLevelForOption(3, "x"), "custom");
    EXPECT_EQ(menuLevelForOption(-1, "expert"), "expert");
}

// A level other than "custom" writes only MenuSystem. "custom" writes the seven switches first and
// MenuSystem last, eight writes in all. After loading, the switches come back in the order Struct,
// Anchor, Forms, Tables, Netscape, IE, Java.
TEST_F(PreferenceWrites_, OnlyTheCustomLevelWritesTheSwitches) {
    const MenuSwitches sw{"on", "off", "on", "off", "on", "off", "on"};
    EXPECT_EQ(menuLevelWrites("intermediate", sw),
              (QList<SettingWrite>{{Section::Menu, Key::MenuSystem, "intermediate"}}));
    const QList<SettingWrite> custom = menuLevelWrites("custom", sw);
    ASSERT_EQ(custom.size(), 8);
    EXPECT_EQ(custom.last().key, Key::MenuSystem);
    store(custom);
    LoadSettings();
    const SettingVariables &s = settings();
    EXPECT_EQ(QStringList({s.StructMenuSetting, s.AnchorMenuSetting, s.FormsMenuSetting, s.TablesMenuSetting,
                           s.NetscapeMenuSetting, s.IEMenuSetting, s.JavaMenuSetting}),
              QStringList({"on", "off", "on", "off", "on", "off", "on"}));
    EXPECT_EQ(s.MenuLevel, "custom");
}

// The button number is appended to each key name, and an empty end tag is still written.
TEST(PreferenceWrites, ACustomButtonWritesNameStartAndEnd) {
    EXPECT_EQ(customButtonWrites(3, "Box", "<b>", ""),
              (QList<SettingWrite>{{Section::CustomButtons, "ButtonName3", "Box"},
                                   {Section::CustomButtons, "ButtonStartTag3", "<b>"},
                                   {Section::CustomButtons, "ButtonEndTag3", ""}}));
}
}
