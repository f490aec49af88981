#include "platform/RunJournal.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileIdentity.h"
#include "platform/FileWriteCalls.h"
#include "platform/ProgramFolder.h"
#include "platform/TemporaryFiles.h"

namespace {

// A temporary copy's entry: its path, then (since copies are listed before they can be seen) its
// identity (platform/FileIdentity). Older journals list the path alone, of a copy made before it
// was listed, or the path with the copy's device and inode only.
const QString kTemporaryCopy = QStringLiteral("temporary");
// The name of a temporary copy about to be made, listed before the copy has an identity.
const QString kTemporaryName = QStringLiteral("temporary name");
const QString kSuffix = QStringLiteral(".journal");

std::atomic<RunJournal *> g_current{nullptr};

// One line per entry: its fields percent-encoded (so a field holds blanks and line breaks
// safely), one blank apart.
QByteArray lineOf(const RunJournal::Entry &entry) {
    QByteArray line;
    for (qsizetype i = 0; i < entry.size(); ++i) {
        if (i > 0)
            line += ' ';
        line += entry[i].toUtf8().toPercentEncoding();
    }
    return line + '\n';
}

// The entries of a journal's bytes. A last line without its line end is a write cut short and
// is left out.
QList<RunJournal::Entry> entriesOf(const QByteArray &bytes) {
    QList<RunJournal::Entry> entries;
    qsizetype start = 0;
    for (qsizetype end; (end = bytes.indexOf('\n', start)) >= 0; start = end + 1) {
        const QByteArrayView line = QByteArrayView(bytes).sliced(start, end - start);
        if (line.isEmpty())
            continue;
        RunJournal::Entry entry;
        for (const QByteArray &field : line.toByteArray().split(' '))
            entry << QString::fromUtf8(QByteArray::fromPercentEncoding(field));
        entries << entry;
    }
    return entries;
}

bool writeWhole(int fd, const QByteArray &bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = ENOSPC;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The folder a listed temporary copy lies in, opened, and the copy's name in it; -1 unless the
// name has the temporary files' pattern and the path leads to it straight, with no "." or ".." step
// and no symbolic link on the way. Copies are listed by their folder's real path (see
// platform/TemporaryFiles), so a journal that names anything else, hand-edited or corrupt, cannot
// lead clean-up to a user's file.
int openFolderOfCopy(const QString &path, QByteArray &name) {
    QStringList steps = path.split(QLatin1Char('/'));
    if (!path.startsWith(QLatin1Char('/')) || !isTemporaryFileName(steps.last()))
        return -1;
    name = QFile::encodeName(steps.takeLast());
    int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (qsizetype i = 0; fd >= 0 && i < steps.size(); ++i) {
        if (steps[i].isEmpty())
            continue;
        const bool down = steps[i] != QStringLiteral(".") && steps[i] != QStringLiteral("..");
        const int next = down ? ::openat(fd, QFile::encodeName(steps[i]).constData(),
                                         O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                              : -1;
        ::close(fd);
        fd = next;
    }
    return fd;
}

// How far apart two times of two file systems must be for their order to be sure: each keeps its
// times to a grain of its own (a second at most) from a clock read once a tick.
constexpr time_t kSureSeconds = 2;

// True when `a` is surely before `b`.
bool wellBefore(const timespec &a, const timespec &b) {
    return a.tv_sec + kSureSeconds < b.tv_sec || (a.tv_sec + kSureSeconds == b.tv_sec && a.tv_nsec <= b.tv_nsec);
}

// True when the plain file `st`, of identity `now`, is surely the temporary copy `entry` lists,
// in a journal last written at `written`: the very file made, or, for a name listed before its
// copy had an identity, what the copy is when made (`identified` tells that it got one later).
bool isListedCopy(const RunJournal::Entry &entry, const struct stat &st, const FileIdentity &now,
                  const timespec &written, bool identified) {
    if (entry[0] == kTemporaryCopy && entry.size() == 6) {
        const std::optional<FileIdentity> made = FileIdentity::fromFields(entry.mid(2));
        return made && made->surelySameAs(now);
    }
    // An older journal's copy, listed by its path alone or with its device and inode. Its inode may
    // have been freed (a copy still unnamed dies with its run) and given to a file made since under
    // its name, so the path and inode cannot tell: the file is taken only where it was born surely
    // before its journal was last written, so it was there while the run that listed it went on.
    // Where the file system tells no birth time, it stays.
    if (entry[0] == kTemporaryCopy && (entry.size() == 2 || entry.size() == 4)) {
        if (entry.size() == 4 && (entry[2] != QString::number(now.device) || entry[3] != QString::number(now.inode)))
            return false;
        return now.birth && wellBefore(*now.birth, written);
    }
    if (entry[0] == kTemporaryName && entry.size() == 2 && !identified)
        return st.st_size == 0 && (st.st_mode & 07777) == 0 && st.st_uid == ::geteuid();
    return false;
}

// Removes the temporary copies a journal last written at `written` lists that are surely still the
// files made. Anything else now at a listed name (a link, a folder, a user's file that took the
// name, and its inode too) was not made by us; a file that cannot be told apart stays: a hidden
// copy left is a far smaller harm than a user's file removed.
void removeListedCopies(const QList<RunJournal::Entry> &entries, const timespec &written) {
    QSet<QString> identified;
    for (const RunJournal::Entry &entry : entries)
        if ((entry.size() == 4 || entry.size() == 6) && entry[0] == kTemporaryCopy)
            identified.insert(entry[1]);
    for (const RunJournal::Entry &entry : entries) {
        if (entry.size() < 2 || (entry[0] != kTemporaryCopy && entry[0] != kTemporaryName))
            continue;
        QByteArray name;
        const int folder = openFolderOfCopy(entry[1], name);
        if (folder < 0)
            continue;
        struct stat st;
        FileIdentity now;
        // Told by its name, then removed by its name: the system removes no file by what it is. A
        // file put at the name in the few calls between the two is removed in its stead. Left so:
        // the name is a hidden one of our copies' pattern, which other programs have no cause to
        // write, and a file that took a listed name in the long while since the run was cut short
        // is there before the identity is read, and stays.
        if (::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            FileIdentity::at(folder, name.constData(), now) &&
            isListedCopy(entry, st, now, written, identified.contains(entry[1])))
            ::unlinkat(folder, name.constData(), 0);
        ::close(folder);
    }
}

QString journalFolderPath() { return userDataFolderPath() + QStringLiteral("/Run journals"); }

// Makes the folder the journals are kept in, this user's alone; 0 or the errno of the folder that
// could not be made (the data folder's own, a read-only file system say).
int makeJournalFolder() {
    const QString folder = journalFolderPath();
    const int code = makeFolders(folder, 0777);
    if (code == 0)
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return code;
}

}  // namespace

QString runJournalFolder() {
    makeJournalFolder();
    return journalFolderPath();
}

RunJournal::RunJournal(const QString &kind) {
    const QString folder = journalFolderPath();
    Cause = makeJournalFolder();
    const QString name = kind + QLatin1Char('-') + QString::number(::getpid()) + QLatin1Char('-') +
                         QString::number(QRandomGenerator::system()->generate64(), 36);
    // Made and locked under a name no clean-up looks at, then named: a journal is never seen
    // unlocked, so another run cannot take it for one cut short.
    const QByteArray making = QFile::encodeName(folder + QStringLiteral("/.") + name);
    Path = folder + QLatin1Char('/') + name + kSuffix;
    if (Cause == 0)
        Fd = ::open(making.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (Fd < 0 && Cause == 0)
        Cause = errno;
    if (Fd >= 0 && (::flock(Fd, LOCK_EX) != 0 || ::rename(making.constData(), QFile::encodeName(Path).constData()) != 0)) {
        Cause = errno;
        ::unlink(making.constData());
        ::close(Fd);
        Fd = -1;
    }
    Outer = g_current.exchange(this);
}

RunJournal::~RunJournal() {
    g_current = Outer;
    if (Fd < 0)
        return;
    // Removed while still locked, so no other run reads it as left behind.
    ::unlink(QFile::encodeName(Path).constData());
    ::close(Fd);
}

bool RunJournal::add(const QList<Entry> &entries) {
    QByteArray bytes;
    for (const Entry &entry : entries)
        bytes += lineOf(entry);
    const std::lock_guard<std::mutex> lock(Writing);
    if (!ok())
        return false;
    Whole = writeWhole(Fd, bytes);
    if (!Whole)
        Cause = errno ? errno : EIO;
    return Whole;
}

bool RunJournal::addTemporaryFile(const QString &path, const FileIdentity &identity) {
    return add({QStringList{kTemporaryCopy, path} + identity.fields()});
}

bool RunJournal::addTemporaryName(const QString &path) { return add({{kTemporaryName, path}}); }

void RunJournal::sync() {
    if (Fd >= 0)
        ::fdatasync(Fd);
}

RunJournal *RunJournal::current() { return g_current; }

RunJournal::Outside::Outside() : Run(g_current.exchange(nullptr)) {}
RunJournal::Outside::~Outside() { g_current = Run; }

int finishCutShortRuns(const QString &kind, const std::function<void(const QList<RunJournal::Entry> &)> &finish) {
    const QDir folder(runJournalFolder());
    int finished = 0;
    for (const QString &name : folder.entryList({kind + QStringLiteral("-*") + kSuffix}, QDir::Files)) {
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        const int fd = openPlainFile(folder.filePath(name), O_RDONLY | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // A lock that cannot be had belongs to a run going on; a journal no longer linked was
        // finished by another run since it was listed here.
        struct stat st;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        QByteArray bytes;
        readAll(fd, bytes);
        const QList<RunJournal::Entry> entries = entriesOf(bytes);
        finish(entries);
        removeListedCopies(entries, st.st_mtim);
        ::unlink(path.constData());
        ::close(fd);
        ++finished;
    }
    return finished;
}
