#include "services/Settings.h"

#include <QDir>

#include "platform/Conversions.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"

namespace {
SettingVariables g_settings;

QString read(const QString &section, const QString &key, const QString &missing) {
    return SettingsStore::get(section, key, missing);
}

// An empty value counts as the word: the flag is `first` for the word or empty, else `second`.
qint16 wordOrEmpty(const QString &text, const char *word, qint16 first, qint16 second) {
    return text.isEmpty() || text == QLatin1String(word) ? first : second;
}

// Only the exact word (case-sensitive) gives `first`; an empty value gives `second`.
qint16 exactWord(const QString &text, const char *word, qint16 first, qint16 second) {
    return text == QLatin1String(word) ? first : second;
}

// The number at the start of the text, rounded half to even; a result that does not fit
// 16 bits leaves the variable as it was.
void readLeadingNumber(const QString &text, qint16 &variable) {
    const double v = roundHalfEven(leadingNumber(text));
    if (fitsInt16(v))
        variable = static_cast<qint16>(v);
}

// The whole text as a number; anything else, or an overflow, leaves the variable as it was.
void readWholeNumber(const QString &text, qint16 &variable) {
    const std::optional<double> v = wholeNumber(text);
    if (v && fitsInt16(*v))
        variable = static_cast<qint16>(*v);
}

// An empty colour value means the row's default; text that does not convert is ignored. A number
// that is no colour at all (below 0 or above white) also gives the default: drawn, it would
// come out white and leave the tags unseen on the white page.
void readColor(const QString &text, qint32 defaultColor, qint32 &variable) {
    if (text.isEmpty()) {
        variable = defaultColor;
        return;
    }
    const std::optional<double> v = wholeNumber(text);
    if (!v || !fitsInt32(*v))
        return;
    variable = *v >= 0 && *v <= 0xFFFFFF ? static_cast<qint32>(*v) : defaultColor;
}
}

SettingVariables &settings() { return g_settings; }
void resetSettingsForTest() { g_settings = SettingVariables{}; }

void LoadSettings() {
    SettingVariables &s = g_settings;
    // The program's folder is not the user's: the folders start in the home folder.
    const QString home = QDir::homePath();

    s.EditorFontName = read(Section::Font, Key::FontName, "MS Sans Serif");
    readLeadingNumber(read(Section::Font, Key::FontSize, "10"), s.EditorFontSize);

    s.WorkingDirectory = read(Section::Directory, Key::WorkingDirectory, home);
    s.ImageDirectory = read(Section::Directory, Key::ImageDirectory, home);
    s.FileListFolder = read(Section::Directory, Key::FileListFolder, home);

    s.BrowserPath = read(Section::Apps, Key::Browser, "");
    s.Browser2Path = read(Section::Apps, Key::Browser2, "");
    s.GraphicsProgramPath = read(Section::Apps, Key::ImageMapper, "");
    s.FTPClientPath = read(Section::Apps, Key::FTPClient, "");

    readWholeNumber(read(Section::Startup, Key::NumberOfMRUFiles, "4"), s.RecentFileCount);

    const QString &misc = Section::Miscellaneous;
    s.AutoTabOn = wordOrEmpty(read(misc, Key::EnableAutotab, "yes"), "yes", -1, 0);
    s.FileListVisible = wordOrEmpty(read(misc, Key::ShowFileList, "yes"), "yes", -1, 0);
    s.FileListLeftAligned = wordOrEmpty(read(misc, Key::AlignFileListLeft, "0"), "0", 0, 1);
    s.BeginnerTableWizardOn = wordOrEmpty(read(misc, Key::BeginnerTableWizard, "on"), "on", 1, 0);
    s.TagCaseUpper = exactWord(read(misc, Key::TagCase, "lower"), "upper", 1, 0);
    s.BlankNewDocumentOn = wordOrEmpty(read(misc, Key::BlankNewDoc, "0"), "0", 0, 1);
    s.PagePropsOnNewDocument = wordOrEmpty(read(misc, Key::ShowPageProps, "1"), "1", 1, 0);
    s.NewDocumentAtStartup = wordOrEmpty(read(misc, Key::StartNewDoc, "1"), "1", 1, 0);
    // The missing-key default is "0" but the word is "1": an empty value switches it on.
    s.RecentFileAtStartup = wordOrEmpty(read(misc, Key::OpenMRUDoc, "0"), "1", 1, 0);
    s.DocumentsCascaded = exactWord(read(misc, Key::RTFCascaded, "0"), "1", 1, 0);
    // Only "0" exactly turns bold off, so an empty value gives bold.
    s.EditorFontBold = exactWord(read(Section::Font, Key::Bold, "0"), "0", 0, 1);
    s.HRPropsDialogOn = exactWord(read(misc, Key::HRPropsBox, "1"), "1", 1, 0);
    s.EndingPTagOn = exactWord(read(misc, Key::EndingPtag, "1"), "1", 1, 0);
    s.DivAlignOn = exactWord(read(misc, Key::useDIVtag, "1"), "1", 1, 0);
    s.BRNewLineOn = exactWord(read(misc, Key::BRcarriageReturn, "0"), "1", 1, 0);

    const QString &tags = Section::ColoredTags;
    s.ColorTagsOn = wordOrEmpty(read(tags, Key::ColorTags, "on"), "on", 1, 0);
    readColor(read(tags, Key::HTMLTagColor, "3277055"), 3277055, s.HTMLTagColor);
    s.TableColorTagsOn = wordOrEmpty(read(tags, Key::TableColorTags, "on"), "on", 1, 0);
    readColor(read(tags, Key::TableTagColor, "2793472"), 2793472, s.TableTagColor);
    s.QuoteColorTagsOn = wordOrEmpty(read(tags, Key::QuoteColorTags, "on"), "on", 1, 0);
    readColor(read(tags, Key::QuoteTagColor, "12615680"), 12615680, s.QuoteTagColor);
    s.CommentColorTagsOn = wordOrEmpty(read(tags, Key::CommentColorTags, "on"), "on", 1, 0);
    readColor(read(tags, Key::CommentTagColor, "10526880"), 10526880, s.CommentTagColor);
    s.CommentTagItalicOn = wordOrEmpty(read(tags, Key::CommentTagItalic, "off"), "on", 1, 0);
    s.ASPColorTagsOn = wordOrEmpty(read(tags, Key::ASPColorTags, "on"), "on", 1, 0);
    readColor(read(tags, Key::ASPTagColor, "16711935"), 16711935, s.ASPTagColor);

    s.WordWrapOn = wordOrEmpty(read(misc, Key::WordWrap, "on"), "on", 1, 0);
    const QString autoSave = read(misc, Key::AutoSave, "0");
    if (autoSave.isEmpty() || autoSave == QLatin1String("0"))
        s.AutoSaveMinutes = 0;
    else
        readLeadingNumber(autoSave, s.AutoSaveMinutes);

    s.MenuLevel = read(Section::Menu, Key::MenuSystem, "");
    // The switches belong to the custom level only; other levels keep what was read before.
    if (s.MenuLevel == QLatin1String("custom")) {
        s.StructMenuSetting = read(Section::Menu, Key::StructMenu, "off");
        s.AnchorMenuSetting = read(Section::Menu, Key::AnchorMenu, "off");
        s.FormsMenuSetting = read(Section::Menu, Key::FormsMenu, "off");
        s.TablesMenuSetting = read(Section::Menu, Key::TablesMenu, "off");
        s.NetscapeMenuSetting = read(Section::Menu, Key::NetscapeMenu, "off");
        s.IEMenuSetting = read(Section::Menu, Key::IEMenu, "off");
        s.JavaMenuSetting = read(Section::Menu, Key::JavaMenu, "off");
    }

    for (int n = 1; n <= 20; ++n)
        s.FavoriteURLs[n] = read(Section::FavoriteURLs, Key::URL(n), "");
}
