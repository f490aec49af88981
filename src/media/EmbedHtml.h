#pragma once
#include <QString>

// The EMBED tag of the sound/multimedia object dialog. No widgets here, so tests call it directly.

struct EmbedChoices {
    QString src;       // the file, required
    QString alt;
    QString width, height;
    QString controls;  // "Hidden", "Small", "Normal" or "" for none
    QString align;     // "Top", "Middle", "Bottom" or "" for none
    bool autostart = false;
    bool loop = false;
};

// Upper case: SRC, WIDTH, HEIGHT, ALIGN, the controls, AUTOSTART, LOOP, ALT. Lower case: src,
// alt, width, height, then the rest with their values lowered too.
QString embedHtml(const EmbedChoices &c, bool upperCase);

// The file Play hands to the player: `text` itself when it is an absolute path, otherwise that
// path taken from the folder of the page `pagePath`, or from `untitledFolder` for a page never
// saved (its caption starts with "Untitled").
QString embedFilePath(const QString &text, const QString &pagePath, const QString &untitledFolder);
