/*
 * Turns the Preferences dialog's values into ordered lists of section, key and value writes for
 * the settings store, without touching the store itself. A local Writes helper collects the
 * entries in call order, skipping boxes left empty and the colours of switched-off colour classes.
 * Each free function builds one group of writes: the values OK stores, the favourite URLs, the
 * menu level and one custom button. Callers apply each list in the order it is returned.
 */
#include "preferences/PreferenceWrites.h"

#include "platform/SettingKeys.h"

namespace {
// Picks the stored word for a switch, which differs by key: for example, on true with "1" and "0"
// gives "1", and on false with "on" and "off" gives "off".
QString word(bool on, const char *yes, const char *no) { return QLatin1String(on ? yes : no); }

class Writes {
public:
    QList<SettingWrite> list;
    // Entries keep the order of the add calls, and a key added twice stays in the list twice.
    void add(const QString &section, const QString &key, const QString &value) { list.append({section, key, value}); }
    // A box the user may leave empty: empty keeps the stored key as it was.
    void addUnlessEmpty(const QString &section, const QString &key, const QString &value) {
        // Only a truly empty string is skipped, so a box holding just spaces is still written as
        // typed.
        if (!value.isEmpty())
            add(section, key, value);
    }
    // A colour class: its switch, then its colour only when on.
    void addColorClass(const QString &switchKey, const QString &colorKey, bool on, const QString &color) {
        // The switch is always written, but with the class off the colour key is left alone, so a
        // colour stored earlier survives.
        add(Section::ColoredTags, switchKey, word(on, "on", "off"));
        if (on)
            add(Section::ColoredTags, colorKey, color);
    }
};
}

QList<SettingWrite> optionsSettingWrites(const PreferenceValues &v) {
    Writes w;
    const QString &misc = Section::Miscellaneous;
    w.add(misc, Key::EnableAutotab, word(v.autoTab, "yes", "no"));
    w.addUnlessEmpty(Section::Directory, Key::WorkingDirectory, v.webPageFolder);
    w.addUnlessEmpty(Section::Directory, Key::ImageDirectory, v.imageFolder);
    // The recent file count and the font size go in as typed text, and an empty box keeps the
    // stored number.
    w.addUnlessEmpty(Section::Startup, Key::NumberOfMRUFiles, v.recentFileCount);
    w.addUnlessEmpty(Section::Font, Key::FontName, v.fontName);
    w.addUnlessEmpty(Section::Font, Key::FontSize, v.fontSize);
    // Only the first browser keeps its stored value when its box is empty; the second browser, the
    // image mapper and the FTP client are written even when empty, which clears them.
    w.addUnlessEmpty(Section::Apps, Key::Browser, v.browser1);
    w.add(Section::Apps, Key::Browser2, v.browser2);
    w.add(Section::Apps, Key::ImageMapper, v.graphicsProgram);
    w.add(Section::Apps, Key::FTPClient, v.ftpClient);
    w.add(Section::Font, Key::Bold, word(v.bold, "1", "0"));
    w.add(misc, Key::HRPropsBox, word(v.hrPropsBox, "1", "0"));
    w.add(misc, Key::TipOfTheDay, word(v.tipOfTheDay, "on", "off"));
    w.addColorClass(Key::ColorTags, Key::HTMLTagColor, v.colorTags, v.tagColor);
    w.addColorClass(Key::QuoteColorTags, Key::QuoteTagColor, v.quoteTags, v.quoteColor);
    w.addColorClass(Key::TableColorTags, Key::TableTagColor, v.tableTags, v.tableColor);
    w.addColorClass(Key::CommentColorTags, Key::CommentTagColor, v.commentTags, v.commentColor);
    w.addColorClass(Key::ASPColorTags, Key::ASPTagColor, v.aspTags, v.aspColor);
    w.add(misc, Key::WordWrap, word(v.wordWrap, "on", "off"));
    w.add(misc, Key::BeginnerTableWizard, word(v.beginnerTableWizard, "on", "off"));
    w.add(misc, Key::TagCase, word(v.upperCaseTags, "upper", "lower"));
    w.add(misc, Key::BlankNewDoc, word(v.blankNewDoc, "1", "0"));
    w.add(misc, Key::ShowPageProps, word(v.showPageProps, "1", "0"));
    // Both startup keys come from one radio choice, so exactly one of them is "1".
    w.add(misc, Key::StartNewDoc, word(v.openNewDocOnStartup, "1", "0"));
    w.add(misc, Key::OpenMRUDoc, word(!v.openNewDocOnStartup, "1", "0"));
    w.add(misc, Key::RTFCascaded, word(v.cascaded, "1", "0"));
    w.add(misc, Key::AlignFileListLeft, word(v.alignFileListLeft, "1", "0"));
    w.add(misc, Key::EndingPtag, word(v.endingPTag, "1", "0"));
    w.add(misc, Key::useDIVtag, word(v.divAlign, "1", "0"));
    w.add(misc, Key::BRcarriageReturn, word(v.brNewLine, "1", "0"));
    w.add(Section::Apps, Key::Override, word(v.overrideBrowser, "1", "0"));
    // With autosave on, a blank or whitespace-only minutes box stores "10", and any other text is
    // stored untrimmed, so " 5" stays " 5". With autosave off the value is "0".
    if (v.autoSave)
        w.add(misc, Key::AutoSave, v.autoSaveMinutes.trimmed().isEmpty() ? QStringLiteral("10") : v.autoSaveMinutes);
    else
        w.add(misc, Key::AutoSave, QStringLiteral("0"));
    return w.list;
}

// A checked box counts as a change only while the list is hidden (0), and an unchecked box only
// while it is shown (-1). Any other stored value, such as 1, never counts as a change.
bool fileListVisibilityChanges(bool showFileListBox, qint16 fileListVisible) {
    return showFileListBox ? fileListVisible == 0 : fileListVisible == -1;
}

QList<SettingWrite> favoriteUrlWrites(const QStringList &rows) {
    QList<SettingWrite> writes;
    // The function always produces five writes, to keys URL(16) through URL(20), with row i going
    // to key 16 + i. Rows past the fifth are dropped, and missing rows store "", so two rows give
    // two URLs followed by three empty keys.
    for (int i = 0; i < 5; ++i)
        writes.append({Section::FavoriteURLs, Key::URL(16 + i), i < rows.size() ? rows.at(i) : QString()});
    return writes;
}

QString menuLevelForOption(int option, const QString &current) {
    static const char *const levels[] = {"beginner", "intermediate", "advanced", "custom"};
    // For example, option 2 gives "advanced", while -1 (nothing selected) or 4 returns `current`
    // unchanged.
    return option >= 0 && option < 4 ? QString::fromLatin1(levels[option]) : current;
}

QList<SettingWrite> menuLevelWrites(const QString &level, const MenuSwitches &s) {
    QList<SettingWrite> writes;
    // The comparison is exact and case-sensitive, so "Custom" writes none of the switches.
    if (level == QLatin1String("custom")) {
        const QString &menu = Section::Menu;
        writes.append({menu, Key::StructMenu, s.structure});
        writes.append({menu, Key::AnchorMenu, s.anchor});
        writes.append({menu, Key::FormsMenu, s.forms});
        writes.append({menu, Key::TablesMenu, s.tables});
        writes.append({menu, Key::NetscapeMenu, s.netscape});
        writes.append({menu, Key::IEMenu, s.ie});
        writes.append({menu, Key::JavaMenu, s.java});
    }
    // The level is always written, and it comes after any switches.
    writes.append({Section::Menu, Key::MenuSystem, level});
    return writes;
}

QList<SettingWrite> customButtonWrites(int number, const QString &name, const QString &startText,
                                       const QString &endText) {
    // The key names are built from `number`, which is not range-checked here.
    return {{Section::CustomButtons, Key::ButtonName(number), name},
            {Section::CustomButtons, Key::ButtonStartTag(number), startText},
            {Section::CustomButtons, Key::ButtonEndTag(number), endText}};
}
