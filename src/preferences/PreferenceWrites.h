#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// One value for the settings store.
struct SettingWrite {
    QString section;
    QString key;
    QString value;
    bool operator==(const SettingWrite &o) const {
        return section == o.section && key == o.key && value == o.value;
    }
};

// What the Preferences dialog's controls hold when OK is pressed. Texts are as typed; a colour
// is its swatch's colour text (decimal, empty when no colour was given).
struct PreferenceValues {
    bool autoTab = false;
    QString webPageFolder, imageFolder, recentFileCount, fontName, fontSize;
    QString browser1, browser2, graphicsProgram, ftpClient;
    bool bold = false, hrPropsBox = false, tipOfTheDay = false;
    bool colorTags = false;
    QString tagColor;
    bool quoteTags = false, tableTags = false, commentTags = false, aspTags = false;
    QString quoteColor, tableColor, commentColor, aspColor;
    bool wordWrap = false, beginnerTableWizard = false, upperCaseTags = false, blankNewDoc = false;
    bool showPageProps = false, openNewDocOnStartup = true, cascaded = false, alignFileListLeft = false;
    bool endingPTag = false, divAlign = false, brNewLine = false, overrideBrowser = false;
    bool autoSave = false;
    QString autoSaveMinutes;
};

// The keys OK writes for the values, in the order written. The file list's visibility is not
// among them: it is written only when it changes (fileListVisibilityChanges).
QList<SettingWrite> optionsSettingWrites(const PreferenceValues &v);

// Whether the "Show File List" box differs from the shown state (-1 shown, 0 hidden).
bool fileListVisibilityChanges(bool showFileListBox, qint16 fileListVisible);

// Favourite URLs 16 to 20 from the list's rows, gaps closed up; missing rows store "".
QList<SettingWrite> favoriteUrlWrites(const QStringList &rows);

// The menu level of the selected option (0 Minimal, 1 Typical, 2 Maximum, 3 Custom); any other
// selection keeps `current`.
QString menuLevelForOption(int option, const QString &current);

// The seven custom menu switches ("on", "off" or empty).
struct MenuSwitches {
    QString structure, anchor, forms, tables, netscape, ie, java;
};

// Section Menu for a level: the seven switches only for "custom", then the level itself.
QList<SettingWrite> menuLevelWrites(const QString &level, const MenuSwitches &switches);

// One custom button's three keys, in the order name, start text, end text.
QList<SettingWrite> customButtonWrites(int number, const QString &name, const QString &startText,
                                       const QString &endText);
