#include "platform/PictureFile.h"

#include <QFileInfo>
#include <QImageReader>

#include "platform/PlainFile.h"

namespace {
template <typename Result, typename Read>
Result readThroughPlainFile(const QString &path, Read read) {
    PlainFile file(path);
    if (file.openToRead() != 0)
        return Result();
    // The name's ending hints the format, as it would to a reader given the name.
    QImageReader reader(&file, QFileInfo(path).suffix().toLatin1());
    return read(reader);
}
}  // namespace

QImage readPictureFile(const QString &path) {
    return readThroughPlainFile<QImage>(path, [](QImageReader &reader) { return reader.read(); });
}

QSize pictureFileSize(const QString &path) {
    return readThroughPlainFile<QSize>(path, [](QImageReader &reader) { return reader.size(); });
}
