/*
 * Stateless helpers for the page and site tools: checking and sizing files, cutting an attribute
 * out of a tag's text, and reading a linked page's TITLE. They also split a download time, resolve
 * a link against a page's folder, and convert a filter to the file dialog's form. No function
 * shares state with another; GetAttributeValue is TakeAttributeValue with no remainder asked for.
 */
#include "services/FileUtilities.h"

#include <QFileInfo>
#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

#include "platform/Conversions.h"
#include "platform/FileText.h"
#include "platform/FileWriteCalls.h"
#include "platform/Prompts.h"

bool FileExists(const QString &path) {
    if (path.isEmpty())
        return false;
    // Only a plain file is opened: a named pipe with no writer holds a plain open for ever, and
    // opening a device may have effects of its own.
    const int fd = openPlainFile(path, O_RDONLY);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

qint64 GetFileSize(const QString &path) {
    const QFileInfo info(path);
    // A folder or a missing path gives -1, so 0 always means an empty file.
    return info.exists() && !info.isDir() ? info.size() : -1;
}

QString TakeAttributeValue(const QString &tagText, const QString &attrName, QString *remaining) {
    const qsizetype p = tagText.indexOf(attrName, 0, Qt::CaseInsensitive);
    if (p < 0) {
        if (remaining)
            *remaining = tagText;
        return QString();
    }
    const qsizetype s = p + attrName.size();
    const QChar first = s < tagText.size() ? tagText[s] : QChar();
    const bool quoted = first == QLatin1Char('"') || first == QLatin1Char('\'');
    const qsizetype start = quoted ? s + 1 : s;
    qsizetype e = tagText.indexOf(quoted ? first : QLatin1Char(' '), start);
    if (e < 0)
        e = tagText.size();
    if (remaining)
        *remaining = tagText.left(p) + tagText.mid(e + 1);
    return tagText.mid(start, e - start);
}

QString GetAttributeValue(const QString &tagText, const QString &attrName) {
    return TakeAttributeValue(tagText, attrName, nullptr);
}

QString GetLinkedPageTitle(const QString &folder, const QString &link) {
    if (!link.endsWith(QLatin1String("htm")) && !link.endsWith(QLatin1String("html")))
        return QString();
    QString text;
    TextFileFormat format;
    if (!readTextFile(folder + link, text, format)) {
        prompts().message(QStringLiteral("Can't open file: ") + folder + link);
        return QString();
    }
    const qsizetype a = text.indexOf(QLatin1String("<TITLE>"), 0, Qt::CaseInsensitive);
    if (a < 0)
        return QString();
    // 7 is the length of "<TITLE>".
    const qsizetype s = a + 7;
    const qsizetype b = text.indexOf(QLatin1String("</TITLE>"), s, Qt::CaseInsensitive);
    if (b < 0)
        return QString();
    // Only blanks are trimmed: tabs and line breaks inside the element stay.
    return trimSpaces(text.mid(s, b - s));
}

DownloadTime SplitDownloadTime(qint64 halfSeconds) {
    // Example: 125 half-seconds are 62.5 s, rounded to 62, giving 1 minute 2 seconds; 5 gives 2.5,
    // rounded to 2.
    const qint64 seconds = static_cast<qint64>(roundHalfEven(halfSeconds / 2.0));
    return DownloadTime{static_cast<int>(seconds / 60), static_cast<int>(seconds % 60)};
}

SiteLink ResolveSiteLink(const QString &linkIn, const QString &folderIn, const QString &siteMainFolder) {
    QString link = linkIn;
    QString folder = folderIn;
    link.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (link.startsWith(QLatin1Char('/'))) {
        if (link.size() > 1) {
            folder = siteMainFolder;
            link.remove(0, 1);
        } else {
            // A bare "/" keeps the link as "/" and drops the main folder's final slash, so folder
            // plus link still names the main folder.
            folder = siteMainFolder.left(siteMainFolder.size() - 1);
        }
    }
    // Count every "..": each one drops a leading "../" and climbs one folder.
    int ups = 0;
    qsizetype from = 0;
    if (link.startsWith(QLatin1String(".."))) {
        ups = 1;
        from = 1;
    }
    for (qsizetype at = link.indexOf(QLatin1String(".."), from); at >= 0; at = link.indexOf(QLatin1String(".."), at + 1))
        ++ups;
    if (ups == 0)
        return SiteLink{folder, link};
    // Each "../" is three characters. Example: "../../a.htm" in "/site/x/y/" counts two and leaves
    // "a.htm". The walk back from before the final slash meets slashes at 7 and 5, so the folder
    // becomes "/site/".
    link = link.mid(3 * qsizetype(ups));
    qsizetype pos = folder.size() - 2;
    int met = 0;
    for (; pos >= 0; --pos)
        if (folder[pos] == QLatin1Char('/') && ++met == ups)
            break;
    if (pos >= 0)
        folder = folder.left(pos + 1);
    else
        folder = folder.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();  // the root at most
    return SiteLink{folder, link};
}

QString dialogFilter(const QString &pairs) {
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList out;
    // An odd last part with no patterns after it is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const qsizetype paren = description.lastIndexOf(QLatin1String(" ("));
        if (paren > 0 && description.endsWith(QLatin1Char(')')))
            description.truncate(paren);
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns)
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        // Example: "All Files (*.*)|*.*" loses its " (*.*)" and becomes "All Files (*)".
        out << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}
