#pragma once
#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>

#include "styles/PageMetaTags.h"
#include "styles/StyleSheetText.h"

// What the Web Page Properties dialog reads from a page and the changes its OK makes, on the
// page text alone (CR LF line breaks, positions from 0).

// The title box's design text, which also stands in for a title left empty.
QString defaultPageTitleText();
// True for the design text in any letter case (the lower-case skeleton writes it so).
bool isDefaultPageTitleText(const QString &text);

// The page's first BODY start tag a browser reads (none inside a comment, a script, the title or
// a quoted value), "<" through its ">". A BODY tag left open before the next tag runs, as a
// browser reads it, to the first ">" outside a quoted value, which may be that tag's. Not found when the page has none or the tag never closes.
struct BodyStartTag {
    int start = -1;  // the "<"
    int end = -1;    // the ">"
    bool found() const { return start >= 0; }
    int attributesStart() const { return start + 5; }
    int attributesLength() const { return end - start - 5; }
};
BodyStartTag findBodyStartTag(const QString &text);
// The same from the tags already read from the page.
BodyStartTag findBodyStartTag(const QString &text, const PageHeadTags &tags);
// The same from a page read a piece at a time.
BodyStartTag findBodyStartTag(const PageHead &head);
// Two characters past the BODY tag's ">" (the next line when a line break follows), within the
// text; -1 without a BODY tag.
int caretAfterBodyTag(const QString &text);

// The attributes the dialog shows, taken out whole of a BODY tag's attribute text read as Edit Tag
// reads a tag (any quotes, blanks around "="); a colour of hexadecimal digits without its "#". MARGINWIDTH and MARGINHEIGHT are taken out too
// (they stand in for missing LEFTMARGIN and TOPMARGIN), since OK writes both pairs from the two
// margin boxes.
struct BodyAttributes {
    QString bgColor, text, link, vlink, alink;
    QString leftMargin, topMargin, background;
    bool fixedBackground = false;
    QString remaining;  // the rest, as " rest " with one blank each side, or empty
};
BodyAttributes readBodyAttributes(const QString &attributeText);

// The same values from a whole BODY start tag ("<" through ">") read as a browser reads it
// (any quotes, blanks around "="); `remaining` stays empty.
BodyAttributes bodyTagValues(const QString &bodyTag);
// The values of the body a browser makes of the page's first BODY tag and the later ones that add
// attributes it lacks (PageHead::laterBodies): of each attribute, the first tag's that has it.
BodyAttributes bodyTagValues(const QList<QString> &bodyTags);

// The text of the first TITLE element a browser reads (none inside a comment or a script); false
// when the page has none or it never ends.
bool readPageTitle(const QString &text, QString *title);
bool readPageTitle(const QString &text, const PageHeadTags &tags, QString *title);
// The title as OK writes it between the TITLE tags: the page's own text `asWritten` while the box
// still shows it (a reference the box cannot show stays as it was), else the typed text escaped.
QString pageTitleText(const QString &typed, const QString &asWritten);
// Whether the page has a TITLE start tag at all (a title the page lacks is inserted into HEAD).
bool pageHasTitleTag(const QString &text);
// Puts a TITLE element (`titleHtml`, "<title>" through "</title>") into a page that has none:
// before the HEAD end tag, else on its own line after the HEAD start tag (see headInsertion),
// else into a HEAD made for it after the HTML start tag.
QList<StyleTextEdit> titleInsertion(const QString &text, const PageHeadTags &tags, const QString &titleHtml, bool upperCase);

// The page an empty editor gets, with `pageBodyTag`'s attributes in its BODY tag; the whole text
// is lower-cased unless tags are written in upper case.
QString pagePropertiesSkeleton(const QString &pageBodyTag, bool upperCase, const QDateTime &created);

// A colour box's text as the attribute value OK writes: one of the sixteen colour names in its
// table form ("White" -> "white"), "" for an empty box, else "#" and the text as typed.
QString colorBoxValue(const QString &boxText);
// A BODY tag's colour value as a colour box shows it: without the "#" of "#" and hexadecimal
// digits, which OK puts back; any other value as it stands ("#navy" stays "#navy").
QString colorBoxText(const QString &value);
// A colour attribute's value in a BODY start tag (`attribute` in lower case) as the tag writes it,
// character references and line breaks as they stand; "" when the tag has none.
QString bodyColorAsWritten(const QString &bodyTag, QStringView attribute);
// The same from the first of the page's BODY tags that has the attribute (see bodyTagValues).
QString bodyColorAsWritten(const QList<QString> &bodyTags, QStringView attribute);
// The colour value the page holds after OK for a colour box: `asWritten`, the page's own value,
// while the box's value (colorBoxValue) is still `filled`, the one that value filled it with (OK
// leaves that attribute as written); else the box's value.
QString colorValueAfterOk(const QString &boxText, const QString &filled, const QString &asWritten);
// The colour a colour value as the page writes it previews (red in the low byte): what a browser
// shows for it (attributeColor), references decoded. A value a browser ignores ("",
// "transparent") previews light grey, as an empty box always has.
qint32 colorValuePreview(const QString &value);

// The BODY choices as OK writes them; an empty value writes no attribute.
struct BodyChoices {
    QString background, bgColor, text, link, vlink, alink;  // colour values as colorBoxValue gives them
    QString leftMargin, topMargin;
    bool fixedBackground = false;
    QString remaining;
    bool operator==(const BodyChoices &o) const {
        return background == o.background && bgColor == o.bgColor && text == o.text && link == o.link && vlink == o.vlink &&
               alink == o.alink && leftMargin == o.leftMargin && topMargin == o.topMargin &&
               fixedBackground == o.fixedBackground && remaining == o.remaining;
    }
};
// Whether OK writes anything into a BODY tag for `now` that it would not for `was`.
bool bodyChoicesDiffer(const BodyChoices &was, const BodyChoices &now);
// "<BODY" or "<body" and the attributes, without the closing ">".
QString buildPageBodyTag(const BodyChoices &c, bool upperCase);
// The BODY start tag `source` as written ("<" through ">") with only what changed between `was`
// (the boxes as the tag filled them) and `now` written into it, each other attribute kept as
// it stands.
QString editedBodyTag(const QString &source, const BodyChoices &was, const BodyChoices &now, bool upperCase);
// The same over the page's BODY tags as bodyTagValues reads them, each "<" through ">": a changed
// value is written where the body takes it from, the first tag that has the attribute (the first
// tag when none has it), and every other tag stays as it stands.
QList<QString> editedBodyTags(const QList<QString> &bodyTags, const BodyChoices &was, const BodyChoices &now, bool upperCase);

// What OK writes into the page: the title (empty: left alone), the BODY start text, the later
// BODY tags (PageHeadTags::laterBodies; none or the same text leaves a tag as it stands), the
// three META tag texts (empty deletes the page's tag; none leaves the page's tag as it stands).
struct PageWrite {
    QString title;
    QString bodyTag;
    QList<QString> laterBodyTags;
    // On a page without a BODY start tag, where a browser's body begins (impliedBody): the BODY
    // start text goes there as a whole tag. -1 leaves the page without one.
    int bodyAt = -1;
    std::optional<QString> description, keywords, refresh;
    bool upperCase = false;
};
// The title goes between the TITLE tags (a page without a complete TITLE keeps its own), the
// BODY start text replaces the page's up to its ">" (or goes in at bodyAt), then the META tags
// are replaced or added.
QList<StyleTextEdit> pagePropertiesEdits(const QString &text, const PageWrite &w);
// The same from the tags already read from `text`.
QList<StyleTextEdit> pagePropertiesEdits(const QString &text, const PageHeadTags &tags, const PageWrite &w);
