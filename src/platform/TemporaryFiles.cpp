#include "platform/TemporaryFiles.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileIdentity.h"
#include "platform/RunJournal.h"

namespace {
const QString kMarker = QStringLiteral(".pelorin-");
constexpr int kRandomLength = 6;  // as many places as QTemporaryFile fills
const char kRandomLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kAttempts = 100;

std::function<void(TemporaryFileStep)> g_step;
bool g_refuseUnnamed = false;

void tellStep(TemporaryFileStep step) {
    if (g_step)
        g_step(step);
}

QString randomName(const QString &start) {
    QString name = start;
    for (int i = 0; i < kRandomLength; ++i)
        name += QLatin1Char(kRandomLetters[QRandomGenerator::global()->bounded(int(sizeof kRandomLetters) - 1)]);
    return name;
}

// The mask the system takes off a new file's mode, read without changing it (another thread may
// be making a file).
mode_t currentUmask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask);
            }
    return 022;
}

// Gives an unnamed file the name `name`; false with errno set (EEXIST: the name is taken).
bool giveName(int fd, const QByteArray &name) {
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, self, AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    // Without /proc, the file itself names it (which the system allows only to some).
    return errno == ENOENT && ::linkat(fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0;
}

// The unnamed way: made, listed, named. -1 with errno set; `refused` when the folder's file
// system makes no unnamed file or the file cannot be named, for the other way to try.
int createUnnamed(const QString &folder, const QString &start, mode_t mode, RunJournal &journal, QString &name,
                  bool &refused, bool &unlisted) {
    refused = g_refuseUnnamed;
    if (refused)
        return -1;
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0) {
        refused = errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL;
        return -1;
    }
    tellStep(TemporaryFileStep::Made);
    FileIdentity identity;
    if (!FileIdentity::ofOpenFile(fd, identity)) {
        const int code = errno;
        ::close(fd);
        errno = code;
        return -1;
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString candidate = randomName(start);
        if (!journal.addTemporaryFile(candidate, identity)) {
            ::close(fd);
            unlisted = true;
            errno = journal.cause();
            return -1;
        }
        tellStep(TemporaryFileStep::Listed);
        if (giveName(fd, QFile::encodeName(candidate))) {
            tellStep(TemporaryFileStep::Named);
            name = candidate;
            return fd;
        }
        if (errno != EEXIST)
            break;  // a name taken, by a user's file say, tries another; any other failure the other way
    }
    const int code = errno;
    ::close(fd);
    refused = code != EEXIST;
    errno = code;
    return -1;
}

// The named way: the name listed, the file made under it with mode 0, listed with its identity,
// and only then given its mode.
int createNamed(const QString &start, mode_t mode, RunJournal &journal, QString &name, bool &unlisted) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString candidate = randomName(start);
        const QByteArray native = QFile::encodeName(candidate);
        struct stat st;
        if (::lstat(native.constData(), &st) == 0)
            continue;  // a name that is taken is not listed
        if (!journal.addTemporaryName(candidate)) {
            unlisted = true;
            errno = journal.cause();
            return -1;
        }
        tellStep(TemporaryFileStep::NameListed);
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        tellStep(TemporaryFileStep::Made);
        FileIdentity identity;
        int code = FileIdentity::ofOpenFile(fd, identity) ? 0 : errno;
        if (code == 0 && !journal.addTemporaryFile(candidate, identity)) {
            unlisted = true;
            code = journal.cause();
        }
        if (code == 0)
            tellStep(TemporaryFileStep::Listed);
        if (code == 0 && ::fchmod(fd, mode & ~currentUmask()) != 0)
            code = errno;
        if (code != 0) {
            ::unlink(native.constData());
            ::close(fd);
            errno = code;
            return -1;
        }
        name = candidate;
        return fd;
    }
    errno = EEXIST;
    return -1;
}
}  // namespace

bool isTemporaryFileName(const QString &fileName) {
    static const QRegularExpression pattern(QStringLiteral("\\A\\..+\\.pelorin-[A-Za-z0-9]{%1}\\z").arg(kRandomLength),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern.match(fileName).hasMatch();
}

int createTemporaryFile(const QString &path, mode_t mode, RunJournal &journal, QString &name, bool *unlisted) {
    bool notListed = !journal.ok();
    int fd = -1;
    if (notListed) {
        errno = journal.cause();  // nothing is made that could not be listed
    } else {
        const QFileInfo info(path);
        // Listed by its folder's real path: clean-up follows no link and no ".." to a listed name.
        const QString real = QFileInfo(info.absolutePath()).canonicalFilePath();
        const QString folder = real.isEmpty() ? info.absolutePath() : real;
        const QString start = folder + QStringLiteral("/.") + info.fileName() + kMarker;
        bool refused = false;
        fd = createUnnamed(folder, start, mode, journal, name, refused, notListed);
        if (fd < 0 && refused && !notListed)
            fd = createNamed(start, mode, journal, name, notListed);
    }
    if (unlisted)
        *unlisted = notListed;
    return fd;
}

QString writeJournalKind() { return QStringLiteral("write"); }

void removeTemporaryFilesOfCutShortWrites() { finishCutShortRuns(writeJournalKind(), [](const QList<RunJournal::Entry> &) {}); }

void duringTemporaryFileForTest(std::function<void(TemporaryFileStep)> step) { g_step = std::move(step); }

void refuseUnnamedFilesForTest(bool refuse) { g_refuseUnnamed = refuse; }
