#include "styles/PageProperties.h"

#include <algorithm>

#include <QStringList>

#include "platform/Conversions.h"
#include "platform/DateFormat.h"
#include "services/CColor.h"
#include "services/CrLf.h"
#include "services/HtmlColorValue.h"
#include "services/HtmlEscape.h"
#include "services/Insertion.h"
#include "services/StartTagReader.h"
#include "services/TagCase.h"
#include "services/TagText.h"
#include "styles/ImpliedBody.h"
#include "styles/PageMetaTags.h"

namespace {

int webColorRow(const QString &text) {
    const CColor::WebColorTable table = CColor().WebColors();
    for (int row = 0; row < int(table.size()); ++row)
        if (table[row][0].compare(text, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

// A BODY tag's attributes read as a browser reads them (quotes of either kind, bare values, blanks
// around "="), each taken out whole when read, so what is left is whole attributes too and OK
// writes a tag that reads the same.
class BodyAttributeText {
public:
    explicit BodyAttributeText(const QString &attributeText)
        : Tag(QStringLiteral("<body") + attributeText + QLatin1Char('>')) {}
    // The value as typed (OK escapes it again), and the attribute taken out; "" when absent.
    QString take(const char *name) {
        const QString key = QLatin1String(name);
        if (!Tag.has(key))
            return QString();
        const QString value = unescapeAttribute(Tag.rawValue(key));
        Tag.remove(key);
        return value;
    }
    QString takeColor(const char *name) { return colorBoxText(take(name)); }
    // What is left between "<body" and ">".
    QString rest() const { return Tag.text().mid(5).chopped(1); }

private:
    TagText Tag;
};

// Only blanks are trimmed, as they separate attributes; a line break inside the tag stays.
QString trimBlanks(const QString &s) {
    int from = 0, to = s.size();
    while (from < to && s.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && s.at(to - 1) == QLatin1Char(' '))
        --to;
    return s.mid(from, to - from);
}
}  // namespace

QString defaultPageTitleText() { return QStringLiteral("Document Title should be typed here"); }

bool isDefaultPageTitleText(const QString &text) {
    return text.compare(defaultPageTitleText(), Qt::CaseInsensitive) == 0;
}

BodyStartTag findBodyStartTag(const QString &text) { return findBodyStartTag(text, readHeadTags(text, true)); }

BodyStartTag findBodyStartTag(const PageHead &head) {
    if (!head.tags.body || head.body.isEmpty())
        return {};
    const int start = int(head.tags.body->start);
    return BodyStartTag{start, start + int(head.body.size()) - 1};
}

BodyStartTag findBodyStartTag(const QString &text, const PageHeadTags &tags) {
    if (!tags.body)
        return {};
    const StartTag &tag = *tags.body;
    // A BODY tag left open before the next tag runs, as a browser reads it, to the first ">"
    // outside a quoted value, over that tag.
    const qsizetype gt = tag.cut ? TagText::endOf(text, int(tag.start)) : tag.end - 1;
    return gt < 0 ? BodyStartTag{} : BodyStartTag{int(tag.start), int(gt)};
}

int caretAfterBodyTag(const QString &text) {
    const BodyStartTag tag = findBodyStartTag(text);
    return tag.found() ? qMin(tag.end + 3, int(text.size())) : -1;
}

BodyAttributes readBodyAttributes(const QString &attributeText) {
    BodyAttributes a;
    BodyAttributeText rest(attributeText);
    a.bgColor = rest.takeColor("bgcolor");
    a.link = rest.takeColor("link");
    a.text = rest.takeColor("text");
    a.vlink = rest.takeColor("vlink");
    a.alink = rest.takeColor("alink");
    a.leftMargin = rest.take("leftmargin");
    a.topMargin = rest.take("topmargin");
    const QString marginWidth = rest.take("marginwidth");
    const QString marginHeight = rest.take("marginheight");
    if (a.leftMargin.isEmpty())
        a.leftMargin = marginWidth;
    if (a.topMargin.isEmpty())
        a.topMargin = marginHeight;
    a.background = rest.take("background");
    a.fixedBackground = rest.take("bgproperties").toUpper() == QLatin1String("FIXED");
    const QString left = trimBlanks(rest.rest());
    a.remaining = left.isEmpty() ? QString() : QLatin1Char(' ') + left + QLatin1Char(' ');
    return a;
}

BodyAttributes bodyTagValues(const QString &bodyTag) { return bodyTagValues(QList<QString>{bodyTag}); }

BodyAttributes bodyTagValues(const QList<QString> &bodyTags) {
    enum { BgColor, Text, Link, VLink, ALink, LeftMargin, MarginWidth, TopMargin, MarginHeight, Background, BgProperties };
    const QList<QStringView> names{u"bgcolor",     u"text",         u"link",       u"vlink",        u"alink",
                                   u"leftmargin",  u"marginwidth",  u"topmargin",  u"marginheight", u"background",
                                   u"bgproperties"};
    // Of each attribute the first tag's, as a browser adds a later tag's to the body's.
    QList<std::optional<QString>> values(names.size());
    for (const QString &tag : bodyTags) {
        const QList<std::optional<QString>> own = TagText::valuesOf(tag, names);
        for (qsizetype k = 0; k < names.size(); ++k)
            if (!values[k])
                values[k] = own[k];
    }
    const auto value = [&values](int which) { return values.at(which).value_or(QString()); };
    const auto color = [&value](int which) { return colorBoxText(value(which)); };
    BodyAttributes a;
    a.bgColor = color(BgColor);
    a.text = color(Text);
    a.link = color(Link);
    a.vlink = color(VLink);
    a.alink = color(ALink);
    a.leftMargin = values.at(LeftMargin) ? value(LeftMargin) : value(MarginWidth);
    a.topMargin = values.at(TopMargin) ? value(TopMargin) : value(MarginHeight);
    a.background = value(Background);
    a.fixedBackground = value(BgProperties).compare(QLatin1String("FIXED"), Qt::CaseInsensitive) == 0;
    return a;
}

bool bodyChoicesDiffer(const BodyChoices &was, const BodyChoices &now) {
    static QString BodyChoices::*const kBoxes[] = {&BodyChoices::background, &BodyChoices::bgColor,   &BodyChoices::text,
                                                   &BodyChoices::link,       &BodyChoices::vlink,     &BodyChoices::alink,
                                                   &BodyChoices::leftMargin, &BodyChoices::topMargin};
    return now.fixedBackground != was.fixedBackground ||
           std::any_of(std::begin(kBoxes), std::end(kBoxes), [&](auto box) { return was.*box != now.*box; });
}

QString editedBodyTag(const QString &source, const BodyChoices &was, const BodyChoices &now, bool upperCase) {
    // One box stands for both spellings of each margin.
    static const std::pair<const char *, QString BodyChoices::*> kBoxes[] = {
        {"background", &BodyChoices::background}, {"bgcolor", &BodyChoices::bgColor},
        {"text", &BodyChoices::text},             {"link", &BodyChoices::link},
        {"vlink", &BodyChoices::vlink},           {"alink", &BodyChoices::alink},
        {"leftmargin", &BodyChoices::leftMargin}, {"marginwidth", &BodyChoices::leftMargin},
        {"topmargin", &BodyChoices::topMargin},   {"marginheight", &BodyChoices::topMargin}};
    // A tag nothing changes in is written back as it stands, as TagText would give it, without
    // reading it again.
    if (!bodyChoicesDiffer(was, now))
        return source;
    TagText tag = readTag(source);
    tag.setNewNameCase(upperCase);
    for (const auto &[name, box] : kBoxes)
        tag.change(QLatin1String(name), was.*box, now.*box);
    if (now.fixedBackground != was.fixedBackground) {
        if (now.fixedBackground)
            tag.set(QStringLiteral("bgproperties"), keywordInTagCase(QStringLiteral("FIXED"), upperCase));
        else
            tag.remove(QStringLiteral("bgproperties"));
    }
    return tag.text();
}

QList<QString> editedBodyTags(const QList<QString> &bodyTags, const BodyChoices &was, const BodyChoices &now, bool upperCase) {
    // Each box and the attributes it stands for, of which a browser takes the first one a tag has.
    static const std::pair<QString BodyChoices::*, QList<QStringView>> kBoxes[] = {
        {&BodyChoices::background, {u"background"}},
        {&BodyChoices::bgColor, {u"bgcolor"}},
        {&BodyChoices::text, {u"text"}},
        {&BodyChoices::link, {u"link"}},
        {&BodyChoices::vlink, {u"vlink"}},
        {&BodyChoices::alink, {u"alink"}},
        {&BodyChoices::leftMargin, {u"leftmargin", u"marginwidth"}},
        {&BodyChoices::topMargin, {u"topmargin", u"marginheight"}}};
    const auto ownerOf = [&bodyTags](const QList<QStringView> &names) {
        for (const QStringView name : names)
            for (qsizetype t = 0; t < bodyTags.size(); ++t)
                if (TagText::valuesOf(bodyTags[t], {name}).first())
                    return t;
        return qsizetype(0);
    };
    QList<BodyChoices> nowOf(bodyTags.size(), was);
    for (const auto &[box, names] : kBoxes)
        if (was.*box != now.*box)
            nowOf[ownerOf(names)].*box = now.*box;
    if (was.fixedBackground != now.fixedBackground)
        nowOf[ownerOf({u"bgproperties"})].fixedBackground = now.fixedBackground;
    QList<QString> edited;
    for (qsizetype t = 0; t < bodyTags.size(); ++t)
        edited.append(editedBodyTag(bodyTags[t], was, nowOf[t], upperCase));
    return edited;
}

namespace {
// The first TITLE element a browser reads: where its start tag, its text and its end tag begin;
// not found when the page has none or it never ends. The dialog shows the text and OK rewrites it.
struct TitleSpan {
    int textStart = -1, close = -1;
    bool found() const { return close >= 0; }
};
TitleSpan titleSpan(const QString &text, const PageHeadTags &tags) {
    const std::optional<StartTag> &title = tags.title;
    if (!title || !title->hasRawContents() || title->contentsEnd >= text.size())
        return {};
    return TitleSpan{int(title->end), int(title->contentsEnd)};
}
}  // namespace

bool readPageTitle(const QString &text, QString *title) { return readPageTitle(text, readHeadTags(text), title); }

bool readPageTitle(const QString &text, const PageHeadTags &tags, QString *title) {
    const TitleSpan span = titleSpan(text, tags);
    if (!span.found())
        return false;
    *title = text.mid(span.textStart, span.close - span.textStart);
    return true;
}

QString pageTitleText(const QString &typed, const QString &asWritten) {
    return !asWritten.isEmpty() && typed == unescapeText(asWritten) ? asWritten : escapeText(typed);
}

bool pageHasTitleTag(const QString &text) { return readHeadTags(text).title.has_value(); }

QList<StyleTextEdit> titleInsertion(const QString &text, const PageHeadTags &tags, const QString &titleHtml, bool upperCase) {
    if (tags.headEnd >= 0)
        return {StyleTextEdit{int(tags.headEnd), 0, titleHtml + kCrLf}};
    if (tags.head)
        return headInsertion(text, tags, titleHtml, upperCase);
    // A HEAD of its own after the HTML start tag, or at the very start, laid out as the program
    // always made it.
    const int place = tags.html ? int(tags.html->end) : 0;
    if (const qsizetype around = browserTagAround(text, place); around >= 0)
        return headInsertion(text, tags, titleHtml, upperCase);
    return {StyleTextEdit{place, 0, kCrLf + QStringLiteral("<HEAD>") + kCrLf + titleHtml + kCrLf + kCrLf + QStringLiteral("</HEAD>")}};
}

QString pagePropertiesSkeleton(const QString &pageBodyTag, bool upperCase, const QDateTime &created) {
    // After an earlier OK the shared BODY text is a whole start tag; only its attributes belong here.
    QString attributes = pageBodyTag;
    if (attributes.startsWith(QLatin1String("<BODY"), Qt::CaseInsensitive))
        attributes.remove(0, 5);
    // Only the skeleton's own text takes the tag case: the attributes hold file names and values
    // as the user typed them.
    const QString before =
        QStringList{QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">"), QString(),
                    QStringLiteral("<HTML>"), QString(), QStringLiteral("<HEAD>"),
                    QStringLiteral("\t<TITLE>") + defaultPageTitleText() + QStringLiteral("</TITLE>"),
                    QStringLiteral("</HEAD>"), QString(),
                    QStringLiteral("<!-- Created on ") + formatDateTime(created, QStringLiteral("mmmm dd, yyyy ")) +
                        QStringLiteral(" at ") + formatDateTime(created, QStringLiteral("hh:mm AM/PM")) +
                        QStringLiteral(" -->"),
                    QString(), QStringLiteral("<BODY")}
            .join(kCrLf);
    const QString after =
        QLatin1Char('>') + QStringList{QString(), QString(), QString(), QString(), QStringLiteral("</BODY>"), QStringLiteral("</HTML>")}.join(kCrLf);
    return upperCase ? before + attributes + after : before.toLower() + attributes + after.toLower();
}

QString colorBoxValue(const QString &boxText) {
    if (boxText.isEmpty())
        return QString();
    const int row = webColorRow(boxText);
    return row >= 0 ? CColor().WebColors()[row][0] : htmlColorValue(boxText);
}

QString colorBoxText(const QString &value) {
    return value.startsWith(QLatin1Char('#')) && isBareHexColor(value.mid(1)) ? value.mid(1) : value;
}

QString bodyColorAsWritten(const QString &bodyTag, QStringView attribute) {
    return TagText(bodyTag).rawValue(attribute.toString());
}

QString bodyColorAsWritten(const QList<QString> &bodyTags, QStringView attribute) {
    for (const QString &tag : bodyTags)
        if (TagText::valuesOf(tag, {attribute}).first())
            return bodyColorAsWritten(tag, attribute);
    return QString();
}

QString colorValueAfterOk(const QString &boxText, const QString &filled, const QString &asWritten) {
    const QString value = colorBoxValue(boxText);
    return value == filled ? asWritten : value;
}

qint32 colorValuePreview(const QString &value) {
    const QColor shown = attributeColor(value);
    return shown.isValid() ? valueFromColor(shown) : 0xC0C0C0;
}

QString buildPageBodyTag(const BodyChoices &c, bool upperCase) {
    QString tag = upperCase ? QStringLiteral("<BODY") : QStringLiteral("<body");
    const auto add = [&](const char *name, const QString &value) {
        if (!value.isEmpty())
            tag += FormatAttribute(QLatin1String(name), value, upperCase);
    };
    add(" background=", c.background);
    add(" bgcolor=", c.bgColor);
    add(" text=", c.text);
    add(" link=", c.link);
    add(" vlink=", c.vlink);
    add(" alink=", c.alink);
    add(" leftmargin=", c.leftMargin);
    add(" marginwidth=", c.leftMargin);
    add(" topmargin=", c.topMargin);
    add(" marginheight=", c.topMargin);
    if (c.fixedBackground) {
        const QString watermark = QStringLiteral(" bgproperties=\"fixed\"");
        tag += upperCase ? watermark.toUpper() : watermark;
    }
    return tag + c.remaining;
}

QList<StyleTextEdit> pagePropertiesEdits(const QString &text, const PageWrite &w) {
    return pagePropertiesEdits(text, readHeadTags(text), w);
}

QList<StyleTextEdit> pagePropertiesEdits(const QString &text, const PageHeadTags &tags, const PageWrite &w) {
    // Every place is found in the page as the dialog read it, not in the page as an earlier edit
    // left it: removing a META tag whose ">" ended an open HEAD tag must not move the HEAD's end
    // into the title. Edits are listed from the end of the page backwards so that each applies to
    // text no earlier edit has moved; at one place, the later in the list lands first.
    QList<StyleTextEdit> edits;
    const TitleSpan title = titleSpan(text, tags);
    if (!w.title.isEmpty() && title.found())
        edits += StyleTextEdit{title.textStart, title.close - title.textStart, w.title};
    // A page without a BODY start tag gets one only where asked; listed before any new HEAD or
    // META tag, it lands after one made at the same place.
    const BodyStartTag body = findBodyStartTag(text, tags);
    if (body.found())
        edits += StyleTextEdit{body.start, body.end - body.start, w.bodyTag};
    else if (w.bodyAt >= 0)
        edits += bodyTagInsertion(text, w.bodyAt, w.bodyTag + QLatin1Char('>'));
    // A later BODY tag whose attribute the body takes, where OK changed it.
    for (qsizetype k = 0; k < std::min(w.laterBodyTags.size(), tags.laterBodies.size()); ++k) {
        const StartTag &later = tags.laterBodies[k];
        edits += StyleTextEdit{int(later.start), int(later.end - later.start), w.laterBodyTags[k]};
    }
    // A new META tag goes after the HEAD start tag, so never into the title: a HEAD tag left open
    // before the title ("<head <title>") ends where the title begins.
    // The METAs emptied go all together, so that removals of different kinds that touch are one.
    QList<const PageMetaTag *> removed;
    for (const auto &[tag, which] : {std::pair{&w.description, PageMeta::Description},
                                     std::pair{&w.keywords, PageMeta::Keywords}, std::pair{&w.refresh, PageMeta::Refresh}}) {
        if (!tag->has_value())
            continue;
        if (!(*tag)->isEmpty())
            edits += headTagEdits(text, tags, **tag, which, w.upperCase);
        else
            for (const PageMetaTag &meta : tags.meta[int(which)])
                removed += &meta;
    }
    const QList<StyleTextEdit> removals = metaRemovals(text, removed);
    // A removed META tag that ended a HEAD tag left open leaves its ">"; a new META tag goes after
    // it, inside the HEAD rather than into the HEAD tag, and after any removal joined to it.
    for (StyleTextEdit &e : edits) {
        if (e.length != 0)
            continue;
        for (const QList<PageMetaTag> &kind : tags.meta)
            for (const PageMetaTag &meta : kind)
                if (meta.endsOpenTag && e.start == meta.tag.start)
                    e.start = int(meta.tag.end);
        for (const StyleTextEdit &r : removals)
            if (r.start < e.start && e.start < r.start + r.length)
                e.start = r.start + r.length;
    }
    // A BODY start tag left open before the next tag runs to its ">", over that tag. Tags
    // that overlap so have no one right reading: the first one found is rewritten and the other
    // left as it stands.
    const auto overlapsOne = [](const QList<StyleTextEdit> &in, const StyleTextEdit &e) {
        return std::any_of(in.begin(), in.end(), [&](const StyleTextEdit &k) {
            return e.start < k.start + k.length && k.start < e.start + e.length;
        });
    };
    QList<StyleTextEdit> few;
    for (const StyleTextEdit &e : edits)
        if (!overlapsOne(few, e))
            few += e;
    // The removals never overlap one another, so each is held against those few edits alone.
    QList<StyleTextEdit> kept = few;
    for (const StyleTextEdit &r : removals)
        if (!overlapsOne(few, r))
            kept += r;
    // Where a removed line begins at a new tag's place, the line goes first, so it cannot take
    // the new tag with it.
    std::stable_sort(kept.begin(), kept.end(), [](const StyleTextEdit &a, const StyleTextEdit &b) {
        return a.start != b.start ? a.start > b.start : a.length > 0 && b.length == 0;
    });
    return kept;
}
