/*
 * Opens the file through openPlainFile and keeps its stat in Found. A file larger than
 * kLargestFileRead is refused before the QIODevice side is opened. readData hands each read to
 * readWithinSize, bounded by the current position and that size, and stores errno on failure for
 * readFailure.
 */
#include "platform/PlainFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/FileWriteCalls.h"

int PlainFile::openToRead() {
    close();
    Failure = 0;
    Fd = openPlainFile(Path, O_RDONLY, &Found);
    if (Fd < 0)
        return errno;
    if (Found.st_size > kLargestFileRead) {
        close();
        return kFileTooLarge;
    }
    // Unbuffered: each read goes to the file, so none reads ahead past what the rule allows.
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return 0;
}

void PlainFile::close() {
    if (isOpen())
        QIODevice::close();
    if (Fd >= 0)
        ::close(Fd);
    Fd = -1;
}

qint64 PlainFile::readData(char *data, qint64 maxSize) {
    const qint64 n = readWithinSize(Fd, data, maxSize, pos(), Found.st_size);
    if (n < 0) {
        Failure = errno;
        setErrorString(qt_error_string(Failure));
    }
    return n;
}
