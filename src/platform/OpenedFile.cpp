/*
 * Holds one descriptor and one stat result from openPlainFile, which lookAgain replaces together.
 * noPageNotice reads only that snapshot: a too-large open file, a refused non-regular file or a
 * link loop gets a notice, and anything else gets an empty text.
 */
#include "platform/OpenedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/FileWriteCalls.h"
#include "platform/RegularFile.h"

OpenedFile::OpenedFile(const QString &path) : Path(path) { lookAgain(); }

OpenedFile::~OpenedFile() { close(); }

void OpenedFile::close() {
    if (Fd >= 0)
        ::close(Fd);
    Fd = -1;
}

void OpenedFile::lookAgain() {
    close();
    Status = {};
    Fd = openPlainFile(Path, O_RDONLY, &Status);
    // errno is read right after the open, before any later call can change it.
    Errno = Fd < 0 ? errno : 0;
}

QString OpenedFile::noPageNotice() const {
    if (isOpen())
        return Status.st_size > kLargestFileRead ? unreadablePageNotice(Path, refusedReadError(kFileTooLarge, Path))
                                                 : QString();
    if (Errno == EINVAL && Status.st_mode != 0 && !S_ISREG(Status.st_mode))
        return notRegularFileNotice(Path);
    return Errno == ELOOP ? unreadablePageNotice(Path, refusedReadError(ELOOP, Path)) : QString();
}
