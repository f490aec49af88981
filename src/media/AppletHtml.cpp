/*
 * Builds the HTML text of the applet dialog. It writes either a whole APPLET element with its
 * PARAM lines, or, when a tag already in the page is edited, a new version of that start tag in
 * which only the attributes whose boxes changed are touched. The editing functions parse the old
 * tag with readTag, let TagText apply each change in the chosen name case and take its text back.
 * The fresh-writing functions assemble the text directly and escape every value. All of them join
 * parameter lines with CR LF and a TAB.
 */
#include "media/AppletHtml.h"

#include "media/ImageHtml.h"
#include "services/HtmlEscape.h"
#include "services/TagCase.h"
#include "services/TagText.h"

// CODE is always written, even when empty; every other box is written only when it holds text. The
// align text is appended as it stands, lower-cased for lower-case tags.
QString appletHtml(const AppletChoices &c, bool upper, bool openingTagOnly) {
    QString html = (upper ? QStringLiteral("<APPLET CODE=\"") : QStringLiteral("<applet code=\"")) +
                   escapeAttribute(c.code) + QLatin1Char('"');
    const auto add = [&html, upper](const char *name, const QString &value) {
        if (!value.isEmpty())
            html += formatAttribute(QLatin1String(name), value, upper);
    };
    add(" codebase=", c.codebase);
    add(" alt=", c.alt);
    html += upper ? c.alignAttribute : c.alignAttribute.toLower();
    add(" width=", c.width);
    add(" height=", c.height);
    add(" vspace=", c.vspace);
    add(" hspace=", c.hspace);
    html += QLatin1Char('>');
    if (openingTagOnly) {
        // The page keeps its own line break after the old tag; parameters added now go first.
        for (const QString &line : c.parameterLines)
            html += QStringLiteral("\r\n\t") + line;
        return html;
    }
    html += QStringLiteral("\r\n");
    for (const QString &line : c.parameterLines)
        html += QLatin1Char('\t') + line + QStringLiteral("\r\n");
    return html + (upper ? QStringLiteral("</APPLET>") : QStringLiteral("</applet>"));
}

QString editedAppletHtml(const QString &source, const AppletChoices &was, const AppletChoices &now, bool upper) {
    TagText tag = readTag(source);
    tag.setNewNameCase(upper);
    // Each entry pairs an attribute name with its AppletChoices member, so one loop hands every
    // box's old and new text to TagText::change.
    static const std::pair<const char *, QString AppletChoices::*> kBoxes[] = {
        {"code", &AppletChoices::code},     {"codebase", &AppletChoices::codebase}, {"alt", &AppletChoices::alt},
        {"width", &AppletChoices::width},   {"height", &AppletChoices::height},     {"vspace", &AppletChoices::vspace},
        {"hspace", &AppletChoices::hspace}};
    for (const auto &[name, box] : kBoxes)
        tag.change(QLatin1String(name), was.*box, now.*box);
    changeAlign(tag, was.alignAttribute, now.alignAttribute, upper);
    QString html = tag.text();
    // Every line in now.parameterLines is appended here, so a line the page already has would
    // appear twice.
    for (const QString &line : now.parameterLines)
        html += QStringLiteral("\r\n\t") + line;
    return html;
}

QString editedParameterLine(const QString &source, const QString &wasName, const QString &wasValue,
                            const QString &name, const QString &value, bool upper) {
    TagText tag = readTag(source);
    tag.setNewNameCase(upper);
    // A box left as it was leaves that attribute untouched in the tag.
    if (name != wasName)
        tag.set(QStringLiteral("name"), name);
    if (value != wasValue)
        tag.set(QStringLiteral("value"), value);
    return tag.text();
}

QString appletParameterLine(const QString &name, const QString &value, bool upper) {
    return (upper ? QStringLiteral("<PARAM NAME=\"") : QStringLiteral("<param name=\"")) + escapeAttribute(name) +
           (upper ? QStringLiteral("\" VALUE=\"") : QStringLiteral("\" value=\"")) + escapeAttribute(value) +
           QStringLiteral("\">");
}
