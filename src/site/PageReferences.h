#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

// The passes of the link checks over one page, in the order they run.
enum class LinkPass { Title, FrameSource, Link, Background, Image };
inline constexpr LinkPass kLinkPasses[] = {LinkPass::Title, LinkPass::FrameSource, LinkPass::Link,
                                           LinkPass::Background, LinkPass::Image};
inline bool isPicturePass(LinkPass pass) { return pass == LinkPass::Background || pass == LinkPass::Image; }

// One value a page gives a pass: a title's text or an attribute's value, as the page writes it
// (references not decoded, blanks kept), and the 1-based position in the page text of the
// character that ends it: the closing quote, the blank or ">" after a bare value, the "<" of
// "</TITLE>".
struct PageReference {
    QString raw;
    qsizetype end = 0;
    bool operator==(const PageReference &o) const { return raw == o.raw && end == o.end; }
};

// What a page refers to and the anchors it defines, read from its start tags as a browser reads
// them: never from text, escaped examples ("&lt;a href=...&gt;"), comments, the contents of
// SCRIPT, STYLE and the other elements whose contents are no markup, or another attribute's
// value. Tag and attribute names are in any ASCII letter case, values double-quoted,
// single-quoted or bare, with blanks around "=" allowed; of an attribute written twice the first
// counts. Comments, scripts and end tags end where a browser's tokenizer ends them. A tag the page
// never closes counts for nothing. Each pass's values come in text order:
// - Title: the text of each TITLE element;
// - FrameSource: the SRC of each FRAME and IFRAME;
// - Link: every HREF (of A, AREA, LINK and BASE alike);
// - Background: every BACKGROUND;
// - Image: the SRC of each IMG (and of IMAGE, which a browser makes an IMG).
// The anchors are the IDs of any element and the NAMEs of A elements, references decoded, each as
// anchorKey gives it; an empty one is no anchor.
struct PageReferences {
    QList<PageReference> passes[5];
    QSet<QString> anchors;
    const QList<PageReference> &of(LinkPass pass) const & { return passes[int(pass)]; }
    // Of a passing result its own list, so that a loop over readPageReferences(text).of(pass) is safe.
    QList<PageReference> of(LinkPass pass) && { return std::move(passes[int(pass)]); }
};

PageReferences readPageReferences(QStringView text);

// The anchors and the first title of a page whose text comes a piece at a time (as
// readTextFileInPieces hands it out), read as readPageReferences reads them from the whole text.
// It holds only the text not yet read: what came since the last reading and the markup the end of
// the text so far cut short; that is read again once as much text again has come, so each
// character is read a few times at most, however the text is cut.
class PageAnchorsReader {
public:
    void append(QStringView piece);
    // What was appended is void: the text starts again.
    void clear();
    // The text has ended: the rest is read.
    void finish() { read(true); }

    QSet<QString> anchors;  // as readPageReferences gives them
    bool hasTitle = false;
    QString title;  // the first TITLE element's text as the page writes it

private:
    void read(bool last);
    static constexpr qsizetype kPiece = 1 << 18;
    QString Held;
    qsizetype ReadAt = kPiece;  // Held is read once it is this long
    bool Ended = false;  // after a PLAINTEXT start tag all is text
};

// How anchors are compared: whole, letter case ignored.
QString anchorKey(const QString &anchor);
// The text of the page's first TITLE element as shownTitle gives it; empty without one.
QString titleOfText(QStringView text);
// A title's text as a browser shows it: references decoded, then blanks, tabs and line breaks
// (those the references gave included) gone from both ends and each run of them inside made one
// space. A no-break space is no blank and stays.
QString shownTitle(const QString &raw);
