#include "media/ImageHtml.h"

#include <QSet>


#include "services/HtmlEscape.h"
#include "services/TagCase.h"
#include "services/TagText.h"

QString alignAttributeFor(const QString &entry) {
    if (entry.isEmpty() || entry == QLatin1String("None"))
        return QString();
    const QString value = entry == QLatin1String("Bottom(Default)") ? QStringLiteral("Bottom") : entry;
    // An entry taken over from a tag in the page may hold anything.
    return QStringLiteral(" ALIGN=\"") + escapeAttribute(value) + QLatin1Char('"');
}

namespace {


// The script statement that swaps the picture, inside a double-quoted attribute.
QString swapScript(const QString &id, const QString &picture) {
    return QLatin1Char('"') + escapeAttribute(id) + QStringLiteral(".src='") + escapeScriptStringInAttribute(picture) +
           QStringLiteral("'\"");
}

QString videoGroup(const ImageChoices &c, bool upper) {
    const QString loop = c.loop.trimmed().isEmpty() ? QStringLiteral("1") : c.loop.trimmed();
    const QString start = c.start.trimmed().isEmpty() ? QStringLiteral("FALSE") : c.start.trimmed();
    QString parts = QStringLiteral(" LOOP=") + quotedAttribute(loop) + QStringLiteral(" START=") + quotedAttribute(start) +
                    QStringLiteral(" CONTROLLER=") + quotedAttribute(c.controller ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    if (!upper)
        parts = parts.toLower();
    return (upper ? QStringLiteral(" DYNSRC=") : QStringLiteral(" dynsrc=")) + quotedAttribute(c.dynsrc.trimmed()) + parts;
}

// The picture inside the link its choices ask for, if any; a mouse-over without a link links to "#".
QString withLink(ImageChoices &c, const QString &id, const QString &img, bool upper) {
    QString mouse;
    if (!c.mouseOver.isEmpty()) {
        mouse = QStringLiteral(" onMouseover=") + swapScript(id, c.mouseOver) + QStringLiteral(" onMouseout=") +
                swapScript(id, c.src);
        if (c.link.isEmpty())
            c.link = QStringLiteral("#");
    }
    if (c.link.isEmpty())
        return img;
    return (upper ? QStringLiteral("<A HREF=") : QStringLiteral("<a href=")) + quotedAttribute(c.link) + mouse +
           QLatin1Char('>') + img + (upper ? QStringLiteral("</A>") : QStringLiteral("</a>"));
}

}  // namespace

void changeAlign(TagText &tag, const QString &was, const QString &now, bool upper) {
    if (now == was)
        return;
    // The value alignAttributeFor wrote, as the tag case writes it.
    const QString value = readTag(QStringLiteral("<img") + now + QLatin1Char('>')).value(QStringLiteral("align"));
    if (value.isEmpty())
        tag.remove(QStringLiteral("align"));
    else
        tag.set(QStringLiteral("align"), upper ? value : value.toLower());
}

QString imageHtml(ImageChoices &c, const QString &id, bool upper) {

    QString img = (upper ? QStringLiteral("<IMG SRC=") : QStringLiteral("<img src=")) + quotedAttribute(c.src);
    // One blank between attributes, as everywhere else in the tag.
    img += formatAttribute(QStringLiteral(" name="), id, upper) + formatAttribute(QStringLiteral(" id="), id, upper);
    if (!c.lowsrc.isEmpty())
        img += formatAttribute(QStringLiteral(" lowsrc="), c.lowsrc, upper);
    if (!c.dynsrc.isEmpty())
        img += videoGroup(c, upper);
    img += formatAttribute(QStringLiteral(" alt="), c.alt, upper);
    if (!c.alignAttribute.isEmpty())
        img += upper ? c.alignAttribute : c.alignAttribute.toLower();
    if (!c.width.isEmpty())
        img += formatAttribute(QStringLiteral(" width="), c.width, upper);
    if (!c.height.isEmpty())
        img += formatAttribute(QStringLiteral(" height="), c.height, upper);
    img += formatAttribute(QStringLiteral(" border="), c.border.isEmpty() ? QStringLiteral("0") : c.border, upper);
    if (!c.vspace.isEmpty())
        img += formatAttribute(QStringLiteral(" vspace="), c.vspace, upper);
    if (!c.hspace.isEmpty())
        img += formatAttribute(QStringLiteral(" hspace="), c.hspace, upper);
    if (c.ismap)
        img += upper ? QStringLiteral(" ISMAP") : QStringLiteral(" ismap");
    if (c.usemap)
        img += formatAttribute(QStringLiteral(" usemap="), QLatin1Char('#') + c.mapName, upper);
    img += QStringLiteral(" />");
    return withLink(c, id, img, upper);
}

QString editedImageHtml(const QString &source, const ImageChoices &was, ImageChoices &now, const QString &id,
                        bool upper) {
    TagText tag = readTag(source);
    tag.setNewNameCase(upper);
    static const std::pair<const char *, QString ImageChoices::*> kBoxes[] = {
        {"src", &ImageChoices::src},       {"lowsrc", &ImageChoices::lowsrc}, {"width", &ImageChoices::width},
        {"height", &ImageChoices::height}, {"border", &ImageChoices::border}, {"vspace", &ImageChoices::vspace},
        {"hspace", &ImageChoices::hspace}, {"dynsrc", &ImageChoices::dynsrc}, {"loop", &ImageChoices::loop},
        {"start", &ImageChoices::start}};
    for (const auto &[name, box] : kBoxes)
        tag.change(QLatin1String(name), was.*box, now.*box);
    if (now.alt != was.alt)
        tag.set(QStringLiteral("alt"), now.alt);  // an empty text still says the picture needs none
    changeAlign(tag, was.alignAttribute, now.alignAttribute, upper);
    if (now.controller != was.controller) {
        if (!now.controller)
            tag.remove(QStringLiteral("controls"));  // the other spelling pages use
        tag.set(QStringLiteral("controller"), keywordInTagCase(now.controller ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), upper));
    }
    if (now.ismap != was.ismap)
        tag.setFlag(QStringLiteral("ismap"), now.ismap);
    if (now.usemap != was.usemap || now.mapName != was.mapName) {
        if (now.usemap)
            tag.set(QStringLiteral("usemap"), QLatin1Char('#') + now.mapName);
        else
            tag.remove(QStringLiteral("usemap"));
    }
    if (now.link == was.link && now.mouseOver == was.mouseOver)
        return tag.text();
    // A swapped picture is addressed by its identifier, which the tag must then carry.
    if (!now.mouseOver.isEmpty() && !tag.has(QStringLiteral("name")) && !tag.has(QStringLiteral("id"))) {
        tag.set(QStringLiteral("name"), id);
        tag.set(QStringLiteral("id"), id);
    }
    return withLink(now, id, tag.text(), upper);
}

QString clockText(const QDateTime &now) {
    const QDate epoch(1899, 12, 30);
    const qint64 days = epoch.daysTo(now.date());
    const int seconds = now.time().msecsSinceStartOfDay() / 1000;
    const double count = double(days) + double(seconds) / 86400.0;
    return QString::number(count, 'g', 15);
}

QString imageIdentifier(const QString &clock, const QString &pageText) {
    // Four digits ending at the clock text's third-last character, which changes every second.
    // The window is counted on the clock text itself, point included, and the point is then
    // passed over, so a short fraction (12:00:00 is "37235.5") does not move it. A text too
    // short for that (midnight) gives its first four.
    QString head = clock.left(qMax(0, int(clock.size()) - 2));
    head.remove(QLatin1Char('.'));
    const QString digits = head.size() >= 4 ? head.right(4) : QString(clock).remove(QLatin1Char('.')).left(4);
    const QString base = QStringLiteral("img") + digits;
    // An identifier is taken when the page holds it as a whole word (letters, digits and "_" of
    // ASCII, as a regular expression's \b bounds one), letter case ignored. The words that could
    // be one are gathered in one pass, so a page that holds many of them is not read again for
    // each.
    const auto isWordUnit = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
    };
    QSet<QString> taken;
    for (qsizetype i = 0; i < pageText.size();) {
        if (!isWordUnit(pageText[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < pageText.size() && isWordUnit(pageText[end]))
            ++end;
        const QStringView word = QStringView(pageText).mid(i, end - i);
        if (word.startsWith(base, Qt::CaseInsensitive))
            taken.insert(word.toString().toLower());
        i = end;
    }
    QString id = base;
    for (int n = 2; taken.contains(id); ++n)
        id = base + QLatin1Char('_') + QString::number(n);
    return id;
}
