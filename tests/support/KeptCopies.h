#pragma once
#include <QDir>
#include <QFile>
#include <QStringList>

#include <sys/stat.h>

#include "platform/InPlaceWrite.h"

// The copies kept before in-place writes, by name.
inline QStringList copiesKept() { return QDir(copiesBeforeSavingFolder()).entryList(QDir::Files); }
// The copies and the hidden records beside them that tell which page each copy is of.
inline QStringList copiesAndRecords() {
    return QDir(copiesBeforeSavingFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}
// The permission bits of a file or folder (07777 when it is not there).
inline mode_t permissionBitsOf(const QString &path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 07777u;
}
