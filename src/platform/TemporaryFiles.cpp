#include "platform/TemporaryFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/RunJournal.h"

namespace {
const QString kMarker = QStringLiteral(".pelorin-");
constexpr int kRandomLength = 6;  // as many places as QTemporaryFile fills
const char kRandomLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
}

bool isTemporaryFileName(const QString &fileName) {
    static const QRegularExpression pattern(QStringLiteral("\\A\\..+\\.pelorin-[A-Za-z0-9]{%1}\\z").arg(kRandomLength),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern.match(fileName).hasMatch();
}

int createTemporaryFile(const QString &path, mode_t mode, RunJournal &journal, QString &name, bool *unlisted) {
    if (unlisted)
        *unlisted = !journal.ok();
    if (!journal.ok()) {
        errno = journal.cause();  // nothing is made that could not be listed
        return -1;
    }
    const QFileInfo info(path);
    const QString start = info.absolutePath() + QStringLiteral("/.") + info.fileName() + kMarker;
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString candidate = start;
        for (int i = 0; i < kRandomLength; ++i)
            candidate += QLatin1Char(kRandomLetters[QRandomGenerator::global()->bounded(int(sizeof kRandomLetters) - 1)]);
        const QByteArray native = QFile::encodeName(candidate);
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;  // a name that is taken, by a user's file say: another is tried
            return -1;
        }
        if (!journal.addTemporaryCopy(candidate)) {
            ::unlink(native.constData());
            ::close(fd);
            if (unlisted)
                *unlisted = true;
            errno = journal.cause();
            return -1;
        }
        name = candidate;
        return fd;
    }
    errno = EEXIST;
    return -1;
}

QString writeJournalKind() { return QStringLiteral("write"); }

void removeTemporaryFilesOfCutShortWrites() { finishCutShortRuns(writeJournalKind(), [](const QList<RunJournal::Entry> &) {}); }
