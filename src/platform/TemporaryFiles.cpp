#include "platform/TemporaryFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "platform/RunJournal.h"

namespace {
const QString kMarker = QStringLiteral(".pelorin-");
constexpr int kRandomLength = 6;  // as many places as QTemporaryFile fills
const char kRandomLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

QString copyNameStart(const QString &path) {
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + kMarker;
}
}

QString temporaryFileTemplate(const QString &path) { return copyNameStart(path) + QString(kRandomLength, QLatin1Char('X')); }

bool isTemporaryFileName(const QString &fileName) {
    static const QRegularExpression pattern(QStringLiteral("\\A\\..+\\.pelorin-[A-Za-z0-9]{%1}\\z").arg(kRandomLength),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern.match(fileName).hasMatch();
}

bool openTemporaryCopy(const QString &path, QFile &file) {
    RunJournal *journal = RunJournal::current();
    if (!journal)
        return false;
    const QString start = copyNameStart(path);
    // A name that is taken (by a user's file, say) is never opened: another is tried.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = start;
        for (int i = 0; i < kRandomLength; ++i)
            name += QLatin1Char(kRandomLetters[QRandomGenerator::global()->bounded(int(sizeof kRandomLetters) - 1)]);
        if (!journal->addTemporaryCopy(name))
            return false;
        file.setFileName(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return true;
        if (!QFileInfo(name).exists() && !QFileInfo(name).isSymLink())
            return false;  // not a taken name: the folder takes no new file
    }
    return false;
}
