#pragma once
#include <QImage>
#include <QSize>
#include <QString>

// A picture file read as a reader given its name reads it (the name's ending hints the format),
// as a PlainFile: a named pipe or device under a picture's name is never opened, and a file
// larger than kLargestFileRead or longer than its size says gives no picture.
QImage readPictureFile(const QString &path);
// The picture's size, read from its header; invalid when it cannot be read.
QSize pictureFileSize(const QString &path);
