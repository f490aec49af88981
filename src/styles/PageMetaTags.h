#pragma once
#include <optional>

#include <QList>
#include <QString>

#include "services/HtmlColorRuns.h"
#include "services/StartTagReader.h"
#include "styles/StyleSheetText.h"

// The page's description, keywords and refresh, shared by the page-properties dialog, which
// reads them from the page and writes them back as META tags, and the meta tags dialog, which
// edits them in between.
struct MetaTagStrings {
    QString MetaDescription;
    QString MetaKeywords;
    QString SplashSeconds;  // refresh delay as typed; empty when the page has no refresh
    QString SplashURL;
    QString MetaRefresh;    // the whole refresh tag OK builds; the meta tags dialog's OK empties it
};
MetaTagStrings &metaTagStrings();
void resetMetaTagStringsForTest();

// The tags of a page that Web Page Properties and the style dialogs read and rewrite, found as a
// browser reads the page: none inside a comment, a script, a raw-text element (STYLE, TITLE,
// TEXTAREA, XMP, IFRAME, NOEMBED, NOFRAMES, NOSCRIPT as read with scripts on), another tag's
// quoted value or a TEMPLATE's contents, which are no part of the document. A tag the author left
// open before the next one ("<head <meta ...>") ends where that one begins; a tag the page never
// closes is none.
enum class PageMeta { Description, Keywords, Refresh };
struct PageMetaTag {
    StartTag tag;
    // It ends a tag left open before it: taking it out would leave what follows inside the open tag.
    bool endsOpenTag = false;
};
struct PageHeadTags {
    // The first of each anywhere in the page: a browser's title is the first TITLE element
    // wherever it stands, but in SVG or MathML content. BODY and META tags come with their attributes (bodyAttributeNames();
    // NAME, HTTP-EQUIV and CONTENT), the others without.
    std::optional<StartTag> html, head, title, body;
    // The BODY tags after the first that bring an attribute of bodyAttributeNames() no BODY tag
    // before them has: a browser adds those to the body's. In page order; one left open runs to
    // its ">" as the first does.
    QList<StartTag> laterBodies;
    // A TITLE tag that ends a tag left open before it ("<p class=x <title>") stood before any
    // TITLE a browser reads: a browser reads it as that tag's attribute, so it is no title, and
    // the page keeps it as it stands.
    bool hiddenTitle = false;
    // The first STYLE element before the first BODY tag: the page's style sheet.
    std::optional<StartTag> style;
    // The "<" of the first HEAD end tag before the first BODY tag; -1 when there is none.
    qsizetype headEnd = -1;
    // Every META tag of each kind, anywhere in the page, in page order: NAME "description" or
    // "keywords", HTTP-EQUIV "refresh", letter case ignored. A browser takes the first, and the
    // next once the first is gone.
    QList<PageMetaTag> meta[3];
    // The one a browser takes; null when the page has none.
    const PageMetaTag *first(PageMeta which) const {
        const QList<PageMetaTag> &tags = meta[int(which)];
        return tags.isEmpty() ? nullptr : &tags.first();
    }
};
// The BODY attributes Web Page Properties shows, in lower case.
const QList<QLatin1String> &bodyAttributeNames();

// One reading of the whole page; with `upToBody`, only as far as its first BODY tag.
PageHeadTags readHeadTags(const QString &pageText, bool upToBody = false);

// A page `length` characters long read through `pieces` (see TextPieces) once, from start to end,
// holding only a window of it: the same tags readHeadTags finds in the whole page, wherever the
// pieces and the windows end, with the text of those the dialogs show. `upToBody` stops at the
// first BODY tag, for a reader that needs no more. The window begins at a few thousand characters
// and grows up to `window` as the reading goes on, and twice as long again over markup longer
// than it, which is then read again; a comment or an element's raw contents are looked through
// for their end a window at a time without being held.
struct PageHead {
    PageHeadTags tags;
    // The first TITLE's text as written, when the page ends it.
    std::optional<QString> title;
    // The first BODY tag, "<" through its ">" (see findBodyStartTag); empty when there is none.
    QString body;
    // The text of each of tags.laterBodies, "<" through its end.
    QList<QString> laterBodies;
    // The STYLE element's contents, when the page ends it.
    std::optional<QString> styleSheet;
};
// With `append`, the same page is read by appending it to the window (see TextAppender), which
// copies each character once; the pieces then only read the contents looked through.
constexpr int kPageHeadWindow = 1 << 18;
PageHead readPageHead(const TextPieces &pieces, int length, bool upToBody = false, int window = kPageHeadWindow,
                      const TextAppender &append = {});

// Fills description, keywords, seconds and address from the page's META tags (each emptied when
// the page lacks its tag). MetaRefresh is left alone.
void readMetaTagsFromPage(const QString &pageText, MetaTagStrings &strings);
// The same from the tags already read from the page.
void readMetaTagsFromPage(const PageHeadTags &tags, MetaTagStrings &strings);
// A refresh content as a browser reads it, as delay and address: the delay is the leading digits
// (a fraction after them dropped); the address follows a ";", a "," or blanks, with or without
// "url=" (any letter case, blanks around "="), and a quote before it ends it at its partner.
// Blanks are HTML whitespace alone: a no-break space is part of the delay or the address.
// Content a browser takes for no refresh ("abc", "5x") shows what stands before its first ";" as
// the delay, so the box shows what is wrong, and the address after it read as above.
void splitRefreshContent(const QString &content, QString *seconds, QString *url);

// Whether the two hold the same refresh as the META Tags dialog gives it back: it shows a refresh
// only with a delay, so a content it reads no delay from (";url=a.htm") comes back without its
// address too, and OK without a change to the splash boxes must leave that tag as written.
bool sameSplash(const MetaTagStrings &a, const MetaTagStrings &b);

// Whether a typed delay is a number a browser waits for: digits, with or without a fraction, and
// HTML whitespace around them, which is not written.
bool isRefreshDelay(const QString &typed);

// The tags OK writes; empty when there is nothing to write. A quote or angle bracket typed into
// a value is written as &quot;, &lt; or &gt; so it cannot end the attribute or the tag. The delay
// and the address are written without the blanks around them, as they are read back.
QString metaNameTag(const QString &name, const QString &content, bool upperCase);
QString metaRefreshTag(const QString &seconds, const QString &url, bool upperCase);

// How the three tags begin in the program's own form, lower-cased, each ending with the closing
// quote of the name so that a longer name ("description2") is not taken for it.
QString metaTagKey(const QString &name);
QString refreshTagKey();

// Takes the META tags out of the page, as one list of edits from the end of the page, with
// removals that touch or overlap joined into one. Tags alone on their line (blanks around and
// between them) take the line, and lines of them one after another go together with their line
// breaks but one: the one after them, or the one before them on the page's last line. Any other
// tag goes by itself; one that ends a tag left open leaves its ">".
QList<StyleTextEdit> metaRemovals(const QString &text, QList<const PageMetaTag *> removed);

// Replaces the page's META tag of that kind, the one readMetaTagsFromPage reads, with `tagText`.
// An empty tag text deletes every tag of that kind, since a browser would take the next one in
// its place, as metaRemovals takes them out. A tag the page lacks goes on its own line right
// after the HEAD start tag; a page without HEAD gets one. The edits apply one after the other,
// from the end of the page.
QList<StyleTextEdit> headTagEdits(const QString &text, const QString &tagText, PageMeta which, bool upperCase);
// The same on the tags already read from `text`.
QList<StyleTextEdit> headTagEdits(const QString &text, const PageHeadTags &tags, const QString &tagText, PageMeta which,
                                  bool upperCase);
// Puts `tagText` into the page's head on its own line right after the HEAD start tag, as
// headTagEdits puts a tag the page lacks; a page without HEAD gets one.
QList<StyleTextEdit> headInsertion(const QString &text, const PageHeadTags &tags, const QString &tagText, bool upperCase);
