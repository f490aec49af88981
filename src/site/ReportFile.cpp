#include "site/ReportFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/SafeWrite.h"

namespace {
const QString kLinkRefused = QStringLiteral("its name there is a link to another file, and a report is never written through a link");
const QString kNotAFile = QStringLiteral("its name there is not a plain file");
const QString kHardLinkRefused =
    QStringLiteral("its name there is a hard link to a file that has other names, and a report is never written into "
                   "such a file");
}

bool replaceReportFile(const QString &path, const QByteArray &bytes) { return replaceFileWhole(path, bytes); }

AppendedReport::AppendedReport(const QString &path) {
    // O_NOFOLLOW refuses a link at the name; O_NONBLOCK keeps a FIFO there from holding the run.
    Fd = ::open(QFile::encodeName(path).constData(),
                O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (Fd < 0) {
        Failure = errno == ELOOP ? kLinkRefused : qt_error_string(errno);
        return;
    }
    struct stat st {};
    // Another name of the same file may stand anywhere, outside the site too: appending would
    // write into that file.
    if (::fstat(Fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink > 1) {
        Failure = S_ISREG(st.st_mode) && st.st_nlink > 1 ? kHardLinkRefused : kNotAFile;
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

bool AppendedReport::append(const QByteArray &bytes) {
    if (Fd < 0)
        return false;
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(Fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (Failure.isEmpty())
                Failure = qt_error_string(n < 0 ? errno : ENOSPC);
            return false;
        }
        done += n;
    }
    return true;
}
