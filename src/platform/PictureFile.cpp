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
    QImageReader reader(&file);
    if (reader.canRead())
        return read(reader);
    // What the bytes do not tell, the name's ending may, as it would to a reader given the name.
    file.seek(0);
    QImageReader byName(&file, QFileInfo(path).suffix().toLatin1());
    return read(byName);
}
}  // namespace

QImage readPictureFile(const QString &path) {
    return readThroughPlainFile<QImage>(path, [](QImageReader &reader) { return reader.read(); });
}

QSize pictureFileSize(const QString &path) {
    return readThroughPlainFile<QSize>(path, [](QImageReader &reader) { return reader.size(); });
}
