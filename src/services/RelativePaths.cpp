#include "services/RelativePaths.h"

#include "services/ServiceState.h"

namespace {
QString relativeFolderUrl(const QString &pagePath, const QString &targetFolder) {
    const QChar sep = QLatin1Char('/');
    const QString pageFolder = pagePath.left(pagePath.lastIndexOf(sep) + 1);
    QString target = targetFolder;
    if (!target.endsWith(sep))
        target += sep;
    if (target == pageFolder)
        return QString();
    // A page that was never saved has no folder to be relative to.
    if (pagePath.left(8).toLower() == QLatin1String("untitled"))
        return QString();
    qsizetype k = 0;  // the first position where the two differ
    while (k < pageFolder.size() && k < target.size() && pageFolder[k] == target[k])
        ++k;
    const qsizetype up = k < pageFolder.size() ? pageFolder.mid(k).count(sep) : 0;
    if (up == 0)
        return target.mid(k, target.size() - 1 - k) + sep;
    if (k == 0)
        return QString();  // nothing in common, not even the root
    const qsizetype j = target.lastIndexOf(sep, k - 1);
    if (j < 0)
        return QString();
    QString result = QStringLiteral("../").repeated(up);
    // A difference inside a folder name takes that whole name.
    if (j + 1 < target.size() - 1)
        result += target.mid(j + 1, target.size() - 1 - (j + 1)) + sep;
    return result;
}
}

QString GetRelativeFolderUrl(const QString &pagePath, const QString &targetFolder) {
    services().RelativePrefix = relativeFolderUrl(pagePath, targetFolder);
    return services().RelativePrefix;
}
