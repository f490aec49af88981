#pragma once
#include <QString>
#include <array>

// The program-wide setting variables that LoadSettings fills from the settings store.
// Before the first load every variable is 0 or empty.
struct SettingVariables {
    // Font
    QString EditorFontName;
    qint16 EditorFontSize = 0;
    qint16 EditorFontBold = 0;
    // Directory
    QString WorkingDirectory;
    QString ImageDirectory;
    QString FileListFolder;
    // Apps
    QString BrowserPath;
    QString Browser2Path;
    QString GraphicsProgramPath;
    QString FTPClientPath;
    // Startup
    qint16 RecentFileCount = 0;
    // Miscellaneous
    qint16 AutoTabOn = 0;        // -1 or 0
    qint16 FileListVisible = 0;  // -1 or 0
    qint16 FileListLeftAligned = 0;
    qint16 BeginnerTableWizardOn = 0;
    qint16 TagCaseUpper = 0;
    qint16 BlankNewDocumentOn = 0;
    qint16 PagePropsOnNewDocument = 0;
    qint16 NewDocumentAtStartup = 0;
    qint16 RecentFileAtStartup = 0;
    qint16 DocumentsCascaded = 0;
    qint16 HRPropsDialogOn = 0;
    qint16 EndingPTagOn = 0;
    qint16 DivAlignOn = 0;
    qint16 BRNewLineOn = 0;
    // ColoredTags
    qint16 ColorTagsOn = 0;
    qint32 HTMLTagColor = 0;
    qint16 TableColorTagsOn = 0;
    qint32 TableTagColor = 0;
    qint16 QuoteColorTagsOn = 0;
    qint32 QuoteTagColor = 0;
    qint16 CommentColorTagsOn = 0;
    qint32 CommentTagColor = 0;
    qint16 CommentTagItalicOn = 0;
    qint16 ASPColorTagsOn = 0;
    qint32 ASPTagColor = 0;
    // Miscellaneous, after the colours
    qint16 WordWrapOn = 0;
    qint16 AutoSaveMinutes = 0;
    // Menu
    QString MenuLevel;
    QString StructMenuSetting;
    QString AnchorMenuSetting;
    QString FormsMenuSetting;
    QString TablesMenuSetting;
    QString NetscapeMenuSetting;
    QString IEMenuSetting;
    QString JavaMenuSetting;
    // Favorite URLs: elements 1..20; element 0 is never used.
    std::array<QString, 21> FavoriteURLs;
};

SettingVariables &settings();
// Tests start from the zeroed state.
void resetSettingsForTest();

// Reads every preference key of the settings store into settings().
void LoadSettings();
