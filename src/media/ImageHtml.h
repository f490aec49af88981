#pragma once
#include <QDateTime>
#include <QString>

// The IMG tag of the Insert Image dialog, optionally inside a link whose mouse-over swaps the
// picture. No widgets here, so tests call it directly.

struct ImageChoices {
    QString src;             // the picture, required
    QString alt;
    QString lowsrc;
    QString width, height;
    QString border;          // "0" when empty
    QString vspace, hspace;
    QString alignAttribute;  // from alignAttributeFor, upper case
    QString link;            // the URL the picture links to
    QString dynsrc;          // the video clip; loop, start and controller only with it
    QString loop, start;
    bool controller = false;
    bool ismap = false;
    bool usemap = false;
    QString mapName;
    QString mouseOver;       // the picture shown while the mouse is over the image
};

class TagText;

// " ALIGN=\"Top\"" for an entry of the alignment list; "" for "None"; "Bottom(Default)" writes Bottom.
QString alignAttributeFor(const QString &entry);
// Edit Tag: the ALIGN of `tag` after the alignment list went from `was` to `now` (both as
// alignAttributeFor gives them); "None" takes it out.
void changeAlign(TagText &tag, const QString &was, const QString &now, bool upperCase);

// The markup for `c` with the image identifier `id`. A mouse-over without a link links to "#";
// `c.link` is then set to "#" as the dialog's link box shows it.
QString imageHtml(ImageChoices &c, const QString &id, bool upperCase);

// Edit Tag's result for the IMG tag `source` as written: only what changed between `was` (the
// choices as the tag filled the dialog) and `now` is written into it, each other attribute kept
// as it stands; a link or mouse-over asked for wraps it as imageHtml does, `id` naming the
// picture when the tag has no identifier of its own.
QString editedImageHtml(const QString &source, const ImageChoices &was, ImageChoices &now, const QString &id,
                        bool upperCase);

// The local time as a day count since 30 December 1899 with the day's fraction, written with at
// most 15 significant digits and no trailing zeros: 37235.4375115741.
QString clockText(const QDateTime &now);
// "img" and the four digits of the clock text that end at its third-last character, the point
// passed over so the identifier is a valid script name. When `pageText` already names an image
// so, a number is added until the identifier is new in the page.
QString imageIdentifier(const QString &clock, const QString &pageText);
