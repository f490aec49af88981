#include "mainwindow/FileBrowserRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include "platform/SafeWrite.h"

namespace {
bool endsWithAny(const QString &name, std::initializer_list<const char *> ends, Qt::CaseSensitivity cs) {
    for (const char *e : ends)
        if (name.endsWith(QLatin1String(e), cs))
            return true;
    return false;
}

bool validLeafName(const QString &name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
           name != QLatin1String("..") && !name.contains(QChar(0));
}
}

QString menuFilterPattern(const QString &word) {
    if (word == QLatin1String("html"))
        return QStringLiteral("*.xsl;*.xml;*.shtml;*.html;*.htm;*.dtd;*.asp");
    if (word == QLatin1String("image"))
        return QStringLiteral("*.jpg;*.gif");
    if (word == QLatin1String("both"))
        return QStringLiteral("*.xsl;*.xml;*.shtml;*.phtml;*.php;*.js;*.jpg;*.html;*.htm;*.gif;*.dtd;*.css;*.asp");
    return QStringLiteral("*.*");
}

bool fileNameMatches(const QString &name, const QString &pattern) {
    const QStringList parts = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString p : parts) {
        p = p.trimmed();
        // "*.*" means every file, with or without a dot in its name.
        if (p == QLatin1String("*.*") || p == QLatin1String("*"))
            return true;
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(p),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(name).hasMatch())
            return true;
    }
    return false;
}

QString fileListEntryPath(const QString &folder, const QString &name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

bool opensFromMenu(const QString &name) {
    return endsWithAny(name, {".htm", "html", ".asp", ".txt", ".xsl", ".xml", ".dtd", "cgi", ".pl", ".js"},
                       Qt::CaseInsensitive);
}

bool opensOnDoubleClick(const QString &name) {
    return opensFromMenu(name) || endsWithAny(name, {".css", ".php"}, Qt::CaseInsensitive);
}

bool isViewerImage(const QString &name) { return endsWithAny(name, {"gif", "jpg", "bmp"}, Qt::CaseInsensitive); }
bool isProbeImage(const QString &name) { return endsWithAny(name, {"gif", "jpg"}, Qt::CaseInsensitive); }
bool isTagImage(const QString &name) { return endsWithAny(name, {".gif", ".jpg"}, Qt::CaseInsensitive); }
bool isCheckablePage(const QString &name) { return endsWithAny(name, {"htm", "html"}, Qt::CaseSensitive); }

QString imageTagHtml(const QString &prefix, const QString &name, int width, int height, bool upper) {
    const QString q = QStringLiteral("\"");
    return (upper ? QStringLiteral("<IMG SRC=") : QStringLiteral("<img src=")) + q + prefix + name + q +
           (upper ? QStringLiteral(" WIDTH=") : QStringLiteral(" width=")) + q + QString::number(width) + q +
           (upper ? QStringLiteral(" HEIGHT=") : QStringLiteral(" height=")) + q + QString::number(height) + q +
           QStringLiteral(" />");
}

bool copyFileReplacing(const QString &source, const QString &target) {
    const QFileInfo from(source), to(target);
    if (!from.isFile() || to.isDir())
        return false;
    if (to.exists()) {
        // Same file: copying onto itself would truncate it. A read-only target is refused by its
        // flag, since replacing it by rename would bypass the flag (and root ignores it).
        if (from.canonicalFilePath() == to.canonicalFilePath())
            return false;
        if (!(QFile::permissions(target) & QFileDevice::WriteOwner))
            return false;
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return false;
    // Through the one safe writer of a user's file: a file already there keeps its owner, group
    // and permissions, and a copy cut short leaves the old file whole and no stray file beside it.
    return writeFileSafely(target, bytes);
}

bool moveFileReplacing(const QString &source, const QString &target) {
    return copyFileReplacing(source, target) && QFile::remove(source);
}

bool renameFileInFolder(const QString &source, const QString &newName) {
    if (!validLeafName(newName) || !QFileInfo(source).isFile())
        return false;
    const QString target = fileListEntryPath(QFileInfo(source).absolutePath(), newName);
    if (QFileInfo::exists(target))
        return false;
    return QFile::rename(source, target);
}

bool makeFolderIn(const QString &parent, const QString &name) {
    if (!validLeafName(name) || !QFileInfo(parent).isDir())
        return false;
    QDir dir(parent);
    if (dir.exists(name))
        return QFileInfo(dir.filePath(name)).isDir();
    return dir.mkdir(name);
}
