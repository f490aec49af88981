/*
 * Builds the EMBED tag of the sound/multimedia dialog from an EmbedChoices and resolves the path
 * Play hands to the player. Empty choices leave their attributes out, and the attribute order
 * depends on the case mode.
 */
#include "media/EmbedHtml.h"

#include <QDir>
#include <QFileInfo>

#include "services/HtmlEscape.h"
#include "services/TagCase.h"

namespace {
// Any other entry, including an empty one, adds no attribute. The upper-case text here is lowered
// later in lower-case mode.
QString controlsAttribute(const QString &entry) {
    if (entry == QLatin1String("Hidden"))
        return QStringLiteral(" HIDDEN=\"TRUE\"");
    if (entry == QLatin1String("Small"))
        return QStringLiteral(" CONTROLS=\"SMALLCONSOLE\"");
    if (entry == QLatin1String("Normal"))
        return QStringLiteral(" CONTROLS=\"CONSOLE\"");
    return QString();
}
}  // namespace

QString embedHtml(const EmbedChoices &c, bool upper) {
    // An empty value drops the attribute entirely; otherwise formatAttribute builds it with the
    // name and the case flag.
    const auto attribute = [upper](const char *name, const QString &value) {
        return value.isEmpty() ? QString() : formatAttribute(QLatin1String(name), value, upper);
    };
    const QString width = attribute(" width=", c.width);
    const QString height = attribute(" height=", c.height);
    const QString alt = attribute(" alt=", c.alt);
    // The fixed words of the player's settings, lowered whole in lower-case mode.
    const QString settingsRun = attribute(" ALIGN=", c.align) + controlsAttribute(c.controls) +
                                (c.autostart ? attribute(" AUTOSTART=", QStringLiteral("TRUE")) : QString()) +
                                (c.loop ? attribute(" LOOP=", QStringLiteral("TRUE")) : QString());
    const QString src = QLatin1Char('"') + escapeAttribute(c.src) + QLatin1Char('"');
    // Upper case puts ALT last. Lower case below puts alt straight after src, and lowers the whole
    // settings run, values included.
    if (upper)
        return QStringLiteral("<EMBED SRC=") + src + width + height + settingsRun + alt + QLatin1Char('>');
    return QStringLiteral("<embed src=") + src + alt + width + height + settingsRun.toLower() + QLatin1Char('>');
}

// For example, page "/site/a/page.htm" and text "../x.wav" give "/site/x.wav", because cleanPath
// folds the "..". Empty or absolute text is returned untouched.
QString embedFilePath(const QString &text, const QString &pagePath, const QString &untitledFolder) {
    if (text.isEmpty() || QDir::isAbsolutePath(text))
        return text;
    // The "untitled" prefix is matched case-insensitively, so a caption such as "Untitled1" uses
    // untitledFolder.
    const bool untitled = pagePath.startsWith(QLatin1String("untitled"), Qt::CaseInsensitive);
    const QString folder = untitled ? untitledFolder : QFileInfo(pagePath).path();
    return QDir::cleanPath(QDir(folder).filePath(text));
}
