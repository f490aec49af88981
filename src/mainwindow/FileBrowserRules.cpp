/*
 * Holds the browser's rules that need no window: the filter patterns and matching, path joining,
 * the name-ending tests, the IMG tag text and the file operations. The name tests look only at how
 * a name ends, some with a leading dot and some without, so their results differ for names such as
 * "page.phtml". A copy reads the whole source into memory and writes it through writeFileSafely; a
 * move is that copy followed by unlinking the source. FileOperationFailures groups the failures of
 * a batch by cause so they can be told in one message.
 */
#include "mainwindow/FileBrowserRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cerrno>
#include <unistd.h>

#include "platform/FileText.h"
#include "platform/SafeWrite.h"

namespace {
// True at the first ending that matches; an empty list gives false.
bool endsWithAny(const QString &name, std::initializer_list<const char *> ends, Qt::CaseSensitivity cs) {
    for (const char *e : ends)
        if (name.endsWith(QLatin1String(e), cs))
            return true;
    return false;
}

// Accepts exactly one path component: "", ".", "..", any "/" and a NUL character are refused, so a
// name joined to a folder stays directly inside it.
bool validLeafName(const QString &name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
           name != QLatin1String("..") && !name.contains(QChar(0));
}
}

// Any other word, "all" included, gives "*.*"; the "html" pattern leaves out .phtml, .php, .js,
// .css and the images that "both" lists.
QString menuFilterPattern(const QString &word) {
    if (word == QLatin1String("html"))
        return QStringLiteral("*.xsl;*.xml;*.shtml;*.html;*.htm;*.dtd;*.asp");
    if (word == QLatin1String("image"))
        return QStringLiteral("*.jpg;*.gif");
    if (word == QLatin1String("both"))
        return QStringLiteral("*.xsl;*.xml;*.shtml;*.phtml;*.php;*.js;*.jpg;*.html;*.htm;*.gif;*.dtd;*.css;*.asp");
    return QStringLiteral("*.*");
}

// Empty parts from ";;" or a trailing ";" are skipped, so an empty pattern matches nothing; the
// wildcard must match the whole name, so "a.htm.bak" fails "*.htm" while "Index.HTM" passes it.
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

// For example "/site" and "a.txt" give "/site/a.txt", "/" gives "/a.txt", and an empty folder
// gives "/a.txt".
QString fileListEntryPath(const QString &folder, const QString &name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// Endings without a dot match longer names too: "page.shtml" and "page.phtml" end in "html", and
// "run.fcgi" ends in "cgi".
bool opensFromMenu(const QString &name) {
    return endsWithAny(name, {".htm", "html", ".asp", ".txt", ".xsl", ".xml", ".dtd", "cgi", ".pl", ".js"},
                       Qt::CaseInsensitive);
}

// Adds .css and .php to what the menu opens.
bool opensOnDoubleClick(const QString &name) {
    return opensFromMenu(name) || endsWithAny(name, {".css", ".php"}, Qt::CaseInsensitive);
}

// No dot is needed, so "a.GIF" and also a name such as "mygif" count; bmp is viewed but never
// probed or tagged.
bool isViewerImage(const QString &name) { return endsWithAny(name, {"gif", "jpg", "bmp"}, Qt::CaseInsensitive); }
bool isProbeImage(const QString &name) { return endsWithAny(name, {"gif", "jpg"}, Qt::CaseInsensitive); }
// The dot is required here, so "mygif" is not tagged.
bool isTagImage(const QString &name) { return endsWithAny(name, {".gif", ".jpg"}, Qt::CaseInsensitive); }
// Case-sensitive and dotless: "page.shtml" passes, "INDEX.HTML" fails.
bool isCheckablePage(const QString &name) { return endsWithAny(name, {"htm", "html"}, Qt::CaseSensitive); }

// For example "img/", "a.gif", 20, 10 and lower case give <img src="img/a.gif" width="20"
// height="10" />.
QString imageTagHtml(const QString &prefix, const QString &name, int width, int height, bool upper) {
    const QString q = QStringLiteral("\"");
    return (upper ? QStringLiteral("<IMG SRC=") : QStringLiteral("<img src=")) + q + prefix + name + q +
           (upper ? QStringLiteral(" WIDTH=") : QStringLiteral(" width=")) + q + QString::number(width) + q +
           (upper ? QStringLiteral(" HEIGHT=") : QStringLiteral(" height=")) + q + QString::number(height) + q +
           QStringLiteral(" />");
}

// The error is cleared first, so a false return with no error set means there was nothing to do.
bool copyFileReplacing(const QString &source, const QString &target, FileError *error) {
    if (error)
        *error = FileError{};
    // Copying a file onto itself would truncate it; it is already where it is asked to be.
    const QString from = QFileInfo(source).canonicalFilePath();
    if (!from.isEmpty() && from == QFileInfo(target).canonicalFilePath())
        return false;
    QByteArray bytes;
    if (!readFileBytes(source, bytes, error))
        return false;
    // Through the one safe writer of a user's file: a read-only target or a folder is refused, a
    // file already there keeps its owner, group and permissions, and a copy cut short leaves the
    // old file whole and no stray file beside it.
    return writeFileSafely(target, bytes, error);
}

// A failed copy returns with copied false; only a copy that succeeded and a source that then
// cannot be removed set copied true.
bool moveFileReplacing(const QString &source, const QString &target, FileError *error, bool *copied) {
    if (copied)
        *copied = false;
    if (!copyFileReplacing(source, target, error))
        return false;
    // unlink returns 0 when the source is gone; otherwise errno says why and is turned into the
    // error.
    if (::unlink(QFile::encodeName(source).constData()) == 0)
        return true;
    setError(error, fileErrorOf(errno, source, false));
    if (copied)
        *copied = true;
    return false;
}

// Causes are kept in the order first seen; a line whose cause text is already held joins that
// group.
void FileOperationFailures::add(const FileError &error, const QString &line) {
    // The cause in words: its error number would tell the user nothing more.
    const QString cause = fileErrorCause(error);
    for (auto &[told, lines] : causes_)
        if (told == cause) {
            lines << line;
            return;
        }
    causes_.append({cause, {line}});
}

// For example 13 lines under one cause give the cause, the first 10 lines and "and 3 more files";
// groups are split by a blank line with CRLF endings.
QString FileOperationFailures::text() const {
    const qsizetype shown = 10;
    QStringList parts;
    for (const auto &[cause, lines] : causes_) {
        QStringList part{cause};
        part << lines.mid(0, shown);
        if (lines.size() > shown)
            part << QStringLiteral("and ") + QString::number(lines.size() - shown) + QStringLiteral(" more files");
        parts << part.join(QStringLiteral("\r\n"));
    }
    return parts.join(QStringLiteral("\r\n\r\n"));
}

// A target that exists is refused, so nothing is overwritten; the source must be a regular file.
// For example "/site/a.htm" and "b.htm" rename to "/site/b.htm".
bool renameFileInFolder(const QString &source, const QString &newName) {
    if (!validLeafName(newName) || !QFileInfo(source).isFile())
        return false;
    const QString target = fileListEntryPath(QFileInfo(source).absolutePath(), newName);
    if (QFileInfo::exists(target))
        return false;
    return QFile::rename(source, target);
}

// An entry already there counts only when it is a folder; a file of that name gives false.
bool makeFolderIn(const QString &parent, const QString &name) {
    if (!validLeafName(name) || !QFileInfo(parent).isDir())
        return false;
    QDir dir(parent);
    if (dir.exists(name))
        return QFileInfo(dir.filePath(name)).isDir();
    return dir.mkdir(name);
}
