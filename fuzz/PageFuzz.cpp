// Web Page Properties on any page with any text typed into its boxes: the readers, the colour
// boxes and the edits OK makes. Every edit lies inside the text it applies to; what OK writes
// reads back as the boxes held, the page's other BODY attributes stay, a second OK without
// changes leaves the page as it is, and the tags of the page are the same as when harmless text
// of the same length is typed. The skeleton of an empty editor reads back as its BODY tag.
//
// The input: the page, then the boxes separated by NULs (title, background colour, text, link,
// visited and active link colours, left and top margins, background image, description,
// keywords, refresh delay and address); a box the input does not reach keeps what the page gave.
#include "FuzzInput.h"

#include <QDateTime>
#include <QRegularExpression>

#include "services/HtmlEscape.h"
#include "services/HtmlWhitespace.h"
#include "styles/PageMetaTags.h"
#include "styles/PageProperties.h"

namespace {
struct Boxes {
    QString title, bgColor, text, link, vlink, alink, leftMargin, topMargin, background;
    bool fixedBackground = false;
    QString description, keywords, seconds, url;
};

struct PageRead {
    Boxes boxes;
    bool hasBody = false;
    QString remaining;  // the BODY attributes the dialog does not show
    QString titleAsWritten;  // the page's title text, references and all
};

// What the dialog's boxes show for a page, as opening it fills them.
PageRead readDialog(const QString &page) {
    PageRead r;
    r.boxes.title = readPageTitle(page, &r.titleAsWritten) ? unescapeText(r.titleAsWritten) : defaultPageTitleText();
    const BodyStartTag body = findBodyStartTag(page);
    if (body.found()) {
        FUZZ_REQUIRE(body.start < body.end && page[body.start] == u'<' && page[body.end] == u'>');
        const int caret = caretAfterBodyTag(page);
        FUZZ_REQUIRE(caret > body.end && caret <= page.size());
        r.hasBody = true;
        const BodyAttributes a = readBodyAttributes(page.mid(body.attributesStart(), body.attributesLength()));
        r.boxes.bgColor = a.bgColor;
        r.boxes.text = a.text;
        r.boxes.link = a.link;
        r.boxes.vlink = a.vlink;
        r.boxes.alink = a.alink;
        r.boxes.leftMargin = a.leftMargin;
        r.boxes.topMargin = a.topMargin;
        r.boxes.background = a.background;
        r.boxes.fixedBackground = a.fixedBackground;
        r.remaining = a.remaining;
    } else {
        FUZZ_REQUIRE(caretAfterBodyTag(page) == -1);
    }
    MetaTagStrings meta;
    readMetaTagsFromPage(page, meta);
    r.boxes.description = meta.MetaDescription;
    r.boxes.keywords = meta.MetaKeywords;
    r.boxes.seconds = meta.SplashSeconds;
    r.boxes.url = meta.SplashURL;
    return r;
}

BodyChoices bodyChoices(const Boxes &b, const QString &remaining) {
    BodyChoices c;
    c.background = b.background;
    c.bgColor = colorBoxValue(b.bgColor);
    c.text = colorBoxValue(b.text);
    c.link = colorBoxValue(b.link);
    c.vlink = colorBoxValue(b.vlink);
    c.alink = colorBoxValue(b.alink);
    c.leftMargin = b.leftMargin;
    c.topMargin = b.topMargin;
    c.fixedBackground = b.fixedBackground;
    c.remaining = remaining;
    return c;
}

// The page after OK, as the dialog's OK writes it; false when OK refuses. A page without a TITLE
// tag gets its title through the page insertion, which is not under test here: it is left out.
bool pressOk(const QString &page, const Boxes &b, const PageRead &read, bool upperCase, QString *after) {
    if (b.fixedBackground && b.background.trimmed().isEmpty())
        return false;
    PageWrite w;
    if (!b.title.isEmpty() && pageHasTitleTag(page))
        w.title = pageTitleText(b.title, read.titleAsWritten);
    w.bodyTag = buildPageBodyTag(bodyChoices(b, read.remaining), upperCase);
    w.description = metaNameTag(QStringLiteral("description"), b.description, upperCase);
    w.keywords = metaNameTag(QStringLiteral("keywords"), b.keywords, upperCase);
    w.refresh = metaRefreshTag(b.seconds, b.url, upperCase);
    w.upperCase = upperCase;
    QString t = page;
    for (const StyleTextEdit &e : pagePropertiesEdits(page, w)) {
        FUZZ_REQUIRE(e.start >= 0 && e.length >= 0 && e.start + e.length <= t.size());
        t = applyStyleTextEdits(t, {e});
    }
    *after = t;
    return true;
}

// A value written into an attribute and read back: the program writes '"', '<' and '>' as
// entities and reads those three entities back as the characters.
QString roundTrip(const QString &typed) { return unescapeAttribute(escapeAttribute(typed)); }

bool bareHex(const QString &s) {
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (!QStringLiteral("0123456789abcdefABCDEF").contains(c))
            return false;
    return true;
}

// What a colour box shows again after OK wrote it.
QString colourShownAgain(const QString &box) {
    const QString written = roundTrip(colorBoxValue(box));
    return written.startsWith(u'#') && bareHex(written.mid(1)) ? written.mid(1) : written;
}



const QStringList kColourNames = {"aqua", "black", "blue", "fuchsia", "gray", "green", "lime", "maroon",
                                  "navy", "olive", "purple", "red", "silver", "teal", "white", "yellow"};

void checkColourBox(const QString &box) {
    const QString value = colorBoxValue(box);
    if (box.isEmpty())
        FUZZ_REQUIRE(value.isEmpty());
    else if (kColourNames.contains(box.toCaseFolded()))
        FUZZ_REQUIRE(value == box.toCaseFolded());
    else
        FUZZ_REQUIRE(value == (bareHex(box) ? QLatin1Char('#') + box : box));
    // The preview of what OK writes for the box, as a browser reads that value.
    const qint32 preview = colorValuePreview(value);
    FUZZ_REQUIRE(preview >= 0 && preview <= 0xFFFFFF);
    if (box.size() == 6 && bareHex(box)) {
        const auto byte = [&](int i) { return qint32(box.mid(i, 2).toInt(nullptr, 16)); };
        FUZZ_REQUIRE(preview == (byte(0) | byte(2) << 8 | byte(4) << 16));
    }
}

bool sameBody(const BodyAttributes &a, const BodyAttributes &b) {
    return a.bgColor == b.bgColor && a.text == b.text && a.link == b.link && a.vlink == b.vlink && a.alink == b.alink &&
           a.leftMargin == b.leftMargin && a.topMargin == b.topMargin && a.background == b.background &&
           a.fixedBackground == b.fixedBackground && a.remaining == b.remaining;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    ensureCoreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Pages and boxes hold whole characters: a file's broken pair of UTF-16 units is read as
    // U+FFFD, and the regular expressions that find the tags see no text without it.
    const QStringList parts = QString::fromUtf8(fuzzText(data, size).toUtf8()).split(QChar(0));
    const uint8_t flags = size > 1 ? data[1] : 0;
    const bool upperCase = flags & 2;
    const QString page = parts[0];

    const PageRead before = readDialog(page);
    Boxes b = before.boxes;
    QString *const typedBoxes[] = {&b.title,      &b.bgColor,   &b.text,       &b.link,        &b.vlink,
                                   &b.alink,      &b.leftMargin, &b.topMargin, &b.background, &b.description,
                                   &b.keywords,   &b.seconds,   &b.url};
    for (qsizetype i = 1; i < parts.size() && i <= qsizetype(std::size(typedBoxes)); ++i)
        *typedBoxes[i - 1] = parts[i];
    if (flags & 4)
        b.fixedBackground = !b.fixedBackground;
    for (const QString *colour : {&b.bgColor, &b.text, &b.link, &b.vlink, &b.alink})
        checkColourBox(*colour);
    for (const QString &part : parts) {
        QString seconds, url;
        splitRefreshContent(part, &seconds, &url);
        // The parts carry no HTML blanks at their ends; other blanks are the address's own.
        FUZZ_REQUIRE(seconds == trimHtmlWhitespace(seconds) && url == trimHtmlWhitespace(url));
    }

    QString after;
    if (!pressOk(page, b, before, upperCase, &after))
        return 0;

    // A description the page had no META for goes where a browser reads it as a META: not inside
    // a tag the browser reads on over the place, a BODY tag left open with a quoted ">" among its
    // values or a tag the page never closes.
    if (!metaNameTag(QStringLiteral("description"), b.description, upperCase).isEmpty() &&
        !readHeadTags(page).first(PageMeta::Description)) {
        bool read = false;
        StartTagReader browser(after);
        for (StartTag tag; !read && browser.next(tag);)
            if (tag.name == u"meta")
                if (const StartTagAttribute *name = tag.attribute(QLatin1String("name")))
                    read = name->raw.compare(QLatin1String("description"), Qt::CaseInsensitive) == 0;
        FUZZ_REQUIRE(read);
    }

    // The tags are those of the same boxes holding harmless text; the title stays as typed in
    // both, since a ">" in page text counts here as it would not in a browser.
    const Boxes plain = [&] {
        Boxes p = b;
        p.bgColor = harmlessText(b.bgColor);
        p.text = harmlessText(b.text);
        p.link = harmlessText(b.link);
        p.vlink = harmlessText(b.vlink);
        p.alink = harmlessText(b.alink);
        p.leftMargin = harmlessText(b.leftMargin);
        p.topMargin = harmlessText(b.topMargin);
        p.background = harmlessText(b.background);
        p.description = harmlessText(b.description);
        p.keywords = harmlessText(b.keywords);
        p.seconds = harmlessText(b.seconds);
        p.url = harmlessText(b.url);
        return p;
    }();
    QString plainAfter;
    FUZZ_REQUIRE(pressOk(page, plain, before, upperCase, &plainAfter));
    FUZZ_REQUIRE(tagStructure(after) == tagStructure(plainAfter));

    // A page whose BODY tag or META tag stands inside one of the META tags (a quote never closed)
    // or inside its title, or whose BODY tag holds a META tag's text, has tags that overlap, and no reading of it is the right one: only the edits are
    // checked there.
    const BodyStartTag pageBody = findBodyStartTag(page);
    const qsizetype titleAt = page.indexOf(QLatin1String("<TITLE>"), 0, Qt::CaseInsensitive);
    for (const QString &key : {metaTagKey(QStringLiteral("description")), metaTagKey(QStringLiteral("keywords")), refreshTagKey()}) {
        for (qsizetype at = page.indexOf(key, 0, Qt::CaseInsensitive); at >= 0; at = page.indexOf(key, at + 1, Qt::CaseInsensitive)) {
            const qsizetype gt = page.indexOf(u'>', at);
            const auto inside = [&](qsizetype p) { return p > at && (gt < 0 || p < gt); };
            if ((pageBody.found() && (inside(pageBody.start) || (at > pageBody.start && at < pageBody.end))) ||
                (titleAt >= 0 && inside(titleAt)))
                return 0;
            for (const QString &other : {metaTagKey(QStringLiteral("description")), metaTagKey(QStringLiteral("keywords")), refreshTagKey()}) {
                const qsizetype next = page.indexOf(other, at + 1, Qt::CaseInsensitive);
                if (next >= 0 && inside(next))
                    return 0;
            }
        }
    }
    const qsizetype titleEnd = titleAt < 0 ? -1 : page.indexOf(QLatin1String("</TITLE>"), titleAt, Qt::CaseInsensitive);
    if (pageBody.found() && titleAt >= 0 && pageBody.start > titleAt && (titleEnd < 0 || pageBody.start < titleEnd))
        return 0;
    // A META tag written inside the title is rewritten by OK, and the title with it.
    for (const QString &key : {metaTagKey(QStringLiteral("description")), metaTagKey(QStringLiteral("keywords")), refreshTagKey()}) {
        const qsizetype at = titleAt < 0 ? -1 : page.indexOf(key, titleAt, Qt::CaseInsensitive);
        if (at >= 0 && (titleEnd < 0 || at < titleEnd))
            return 0;
    }
    // A BODY tag whose quoted value never closes runs over the TITLE: rewriting the one moves the other.
    if (pageBody.found() && titleAt > pageBody.start && titleAt < pageBody.end)
        return 0;
    // So does a BODY tag left open before the next tag: whether it ends at all can hang on the
    // quotes of a META tag it runs over, which OK rewrites.
    static const QRegularExpression bodyLeftOpen(QStringLiteral("<body[\\s/][^>]*<"), QRegularExpression::CaseInsensitiveOption);
    if (page.contains(bodyLeftOpen))
        return 0;

    // What OK wrote reads back as the boxes held.
    const PageRead again = readDialog(after);
    QString pageTitle;
    // The title is page text: markup typed into it ("</title>", "<body>") is written escaped.
    if (!b.title.isEmpty() && readPageTitle(page, &pageTitle))
        FUZZ_REQUIRE(again.boxes.title == b.title);
    FUZZ_REQUIRE(again.hasBody == before.hasBody);
    // A box left empty writes nothing, so a second such attribute among the others is read; which
    // one depends on the order they are taken in, so a BODY tag with one of the dialog's
    // attributes twice is left out.
    const BodyAttributes others = readBodyAttributes(before.remaining);
    if (before.hasBody && others.remaining == before.remaining) {
        const auto expected = [](const QString &box, const QString &shown, const QString &other) {
            return box.isEmpty() ? other : shown;
        };
        const Boxes &r = again.boxes;
        FUZZ_REQUIRE(r.bgColor == expected(b.bgColor, colourShownAgain(b.bgColor), others.bgColor));
        FUZZ_REQUIRE(r.text == expected(b.text, colourShownAgain(b.text), others.text));
        FUZZ_REQUIRE(r.link == expected(b.link, colourShownAgain(b.link), others.link));
        FUZZ_REQUIRE(r.vlink == expected(b.vlink, colourShownAgain(b.vlink), others.vlink));
        FUZZ_REQUIRE(r.alink == expected(b.alink, colourShownAgain(b.alink), others.alink));
        FUZZ_REQUIRE(r.leftMargin == expected(b.leftMargin, roundTrip(b.leftMargin), others.leftMargin));
        FUZZ_REQUIRE(r.topMargin == expected(b.topMargin, roundTrip(b.topMargin), others.topMargin));
        FUZZ_REQUIRE(r.background == expected(b.background, roundTrip(b.background), others.background));
        FUZZ_REQUIRE(r.fixedBackground == (b.fixedBackground || others.fixedBackground));
        FUZZ_REQUIRE(again.remaining == before.remaining);
    }
    // A META tag of the page that never ends is left alone rather than guessed at.
    const auto leftOpen = [&](const QString &key) {
        const qsizetype last = page.lastIndexOf(key, -1, Qt::CaseInsensitive);
        return last >= 0 && page.indexOf(u'>', last) < 0;
    };
    if (!b.description.isEmpty() && !leftOpen(metaTagKey(QStringLiteral("description"))))
        FUZZ_REQUIRE(again.boxes.description == roundTrip(b.description));
    if (!b.keywords.isEmpty() && !leftOpen(metaTagKey(QStringLiteral("keywords"))))
        FUZZ_REQUIRE(again.boxes.keywords == roundTrip(b.keywords));
    // A refresh reads back as a browser reads it: a delay of digits alone comes back whole, and an
    // address comes back whole unless a quote opens it, which a browser takes for the address's
    // own quotes.
    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]+$"));
    const QString delay = roundTrip(b.seconds).trimmed();
    const QString address = roundTrip(b.url).trimmed();
    if (delay.contains(digitsOnly) && !address.isEmpty() && !address.startsWith(u'\'') &&
        !address.startsWith(u'"') && !leftOpen(refreshTagKey())) {
        FUZZ_REQUIRE(again.boxes.seconds == delay);
        FUZZ_REQUIRE(again.boxes.url == address);
    }

    // An empty editor's skeleton carries the BODY tag OK built, and reads back as it.
    const QString bodyTag = buildPageBodyTag(bodyChoices(b, before.remaining), upperCase);
    const QString skeleton = pagePropertiesSkeleton(bodyTag, upperCase, QDateTime(QDate(2005, 3, 7), QTime(14, 5)));
    const BodyStartTag skeletonBody = findBodyStartTag(skeleton);
    FUZZ_REQUIRE(skeletonBody.found());
    QString skeletonTitle;
    FUZZ_REQUIRE(readPageTitle(skeleton, &skeletonTitle) && isDefaultPageTitleText(skeletonTitle));
    FUZZ_REQUIRE(sameBody(readBodyAttributes(skeleton.mid(skeletonBody.attributesStart(), skeletonBody.attributesLength())),
                          readBodyAttributes(bodyTag.mid(5))));

    // On a page the program made, a second OK without changes leaves the page as the first OK
    // wrote it. A refresh without an address or delay (the page reloading itself, a delay of
    // blanks) is taken out by OK, and a BODY tag with one of the dialog's attributes twice has
    // the next one written by each OK: both are left out here.
    const PageRead made = readDialog(skeleton);
    const bool twiceInBody = readBodyAttributes(made.remaining).remaining != made.remaining;
    const bool refreshAsTyped = (b.seconds.isEmpty() || delay.contains(digitsOnly)) && !address.startsWith(u'\'') &&
                                !address.startsWith(u'"') &&
                                b.url.trimmed().isEmpty() == b.url.isEmpty() && b.seconds.trimmed().isEmpty() == b.seconds.isEmpty();
    QString once, twice;
    if (!twiceInBody && refreshAsTyped && pressOk(skeleton, b, made, upperCase, &once)) {
        const PageRead read = readDialog(once);
        FUZZ_REQUIRE(pressOk(once, read.boxes, read, upperCase, &twice));
        FUZZ_REQUIRE(twice == once);
    }
    return 0;
}
