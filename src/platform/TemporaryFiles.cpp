#include "platform/TemporaryFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
const QString kMarker = QStringLiteral(".pelorin-");
constexpr int kRandomLength = 6;  // QTemporaryFile fills six places
}

QString temporaryFileTemplate(const QString &path) {
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + kMarker + QString(kRandomLength, QLatin1Char('X'));
}

bool isTemporaryFileName(const QString &fileName) {
    static const QRegularExpression pattern(QStringLiteral("\\A\\..+\\.pelorin-[A-Za-z0-9]{%1}\\z").arg(kRandomLength),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern.match(fileName).hasMatch();
}

int removeLeftoverTemporaryFiles(const QString &folder) {
    const QDir dir(folder);
    int removed = 0;
    const QFileInfoList entries = dir.entryInfoList({QStringLiteral(".*") + kMarker + QStringLiteral("*")},
                                                    QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // A link with such a name was not made by us; neither was anything but a plain file.
        if (entry.isSymLink() || !entry.isFile() || !isTemporaryFileName(entry.fileName()))
            continue;
        removed += QFile::remove(entry.filePath());
    }
    return removed;
}
