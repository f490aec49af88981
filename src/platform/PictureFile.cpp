#include "platform/PictureFile.h"

#include <QFile>
#include <QImageReader>

#include <fcntl.h>
#include <unistd.h>

#include "platform/FileWriteCalls.h"

namespace {
template <typename Result, typename Read>
Result readThroughPlainFile(const QString &path, Read read) {
    const int fd = openPlainFile(path, O_RDONLY);
    if (fd < 0)
        return Result();
    // Named, so that the reader takes the format's hint from the name as it would by itself.
    QFile file(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Result();
    }
    QImageReader reader(&file);
    return read(reader);
}
}  // namespace

QImage readPictureFile(const QString &path) {
    return readThroughPlainFile<QImage>(path, [](QImageReader &reader) { return reader.read(); });
}

QSize pictureFileSize(const QString &path) {
    return readThroughPlainFile<QSize>(path, [](QImageReader &reader) { return reader.size(); });
}
