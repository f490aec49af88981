/*
 * Writes site reports either whole, through replaceFileWhole, or piece by piece through
 * AppendedReport, which holds one descriptor for its life. A refused file leaves no descriptor and
 * a reason in Failure. append writes each piece in full and keeps the first error, so ok() and
 * failure() speak for the whole run.
 */
#include "site/ReportFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileWriteCalls.h"
#include "platform/SafeWrite.h"

namespace {
// Each message ends a sentence about the report's name, returned by failure().
const QString kLinkRefused = QStringLiteral("its name there is a link to another file, and a report is never written through a link");
const QString kNotAFile = QStringLiteral("its name there is not a plain file");
const QString kNotThisReport = QStringLiteral("its name there is not the report this was to complete");
const QString kHardLinkRefused =
    QStringLiteral("its name there is a hard link to a file that has other names, and a report is never written into "
                   "such a file");
}

bool replaceReportFile(const QString &path, const QByteArray &bytes) { return replaceFileWhole(path, bytes); }

// Write-only for a plain report; the accepting form opens read-write so readBack can read the
// file.
AppendedReport::AppendedReport(const QString &path) : AppendedReport(path, O_WRONLY, {}) {}

AppendedReport::AppendedReport(const QString &path, const std::function<bool(const struct stat &)> &accept)
    : AppendedReport(path, O_RDWR, accept) {}

AppendedReport::AppendedReport(const QString &path, int access, const std::function<bool(const struct stat &)> &accept) {
    // O_NOFOLLOW refuses a link at the name; a FIFO there does not hold the run.
    Fd = openPlainFile(path, access | O_APPEND | O_CREAT | O_NOFOLLOW, &Found);
    if (Fd < 0) {
        // O_NOFOLLOW gives ELOOP for a symbolic link, and EINVAL is read as a name that is not a
        // plain file.
        Failure = errno == ELOOP ? kLinkRefused : errno == EINVAL ? kNotAFile : qt_error_string(errno);
        return;
    }
    // Another name of the same file may stand anywhere, outside the site too: appending would
    // write into that file.
    if (Found.st_nlink > 1 || (accept && !accept(Found))) {
        Failure = Found.st_nlink > 1 ? kHardLinkRefused : kNotThisReport;
        ::close(Fd);
        Fd = -1;
        return;
    }
    ::fcntl(Fd, F_SETFL, O_APPEND);
}

AppendedReport::~AppendedReport() {
    if (Fd >= 0)
        ::close(Fd);
}

bool AppendedReport::readBack(QByteArray &bytes) const { return Fd >= 0 && readAll(Fd, bytes) == 0; }

bool AppendedReport::append(const QByteArray &bytes) {
    if (Fd < 0)
        return false;
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(Fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write returning 0 makes no progress, so it ends the append as a full disk would; only
        // the first failure is kept.
        if (n <= 0) {
            if (Failure.isEmpty())
                Failure = qt_error_string(n < 0 ? errno : ENOSPC);
            return false;
        }
        done += n;
    }
    return true;
}
