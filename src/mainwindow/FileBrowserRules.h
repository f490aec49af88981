#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "platform/FileError.h"

// The file browser's decisions that need no window: which names a filter shows, which entries
// open, view or become IMG tags, how an entry's full path is built, and the file operations.

// The filter patterns the Show submenu sets (its "html" pattern is the shorter one).
QString menuFilterPattern(const QString &fileListWord);
// True when `name` matches one of the ";"-separated wildcard patterns, ignoring case.
bool fileNameMatches(const QString &name, const QString &pattern);
// The folder and the name joined by "/" unless the folder already ends in one.
QString fileListEntryPath(const QString &folder, const QString &name);

// Kinds judged by the end of the name, as the browser's commands judge them.
bool opensOnDoubleClick(const QString &name); // pages, scripts, style sheets, text
bool opensFromMenu(const QString &name);      // the same without .css and .php
bool isViewerImage(const QString &name);      // ends in gif, jpg or bmp, any case
bool isProbeImage(const QString &name);       // ends in gif or jpg, any case
bool isTagImage(const QString &name);         // ends in .gif or .jpg, any case
bool isCheckablePage(const QString &name);    // ends exactly in "htm" or "html"

// The IMG tag a double-click inserts.
QString imageTagHtml(const QString &prefix, const QString &name, int width, int height, bool upper);

// File operations. Each returns false and leaves everything as it was when it cannot be done;
// `error` then says why, as a save says it, or is no error where there was nothing to do.
// Copying replaces a target of the same name unless it is the source itself or read-only.
bool copyFileReplacing(const QString &source, const QString &target, FileError *error = nullptr);
// Copies, then deletes the source only when the copy succeeded. A source that cannot be deleted
// stays beside its copy: `copied` tells so, and `error` why.
bool moveFileReplacing(const QString &source, const QString &target, FileError *error = nullptr,
                       bool *copied = nullptr);
// Gives a file a new name in its folder; refuses a name that exists, is empty or holds "/".
bool renameFileInFolder(const QString &source, const QString &newName);
// Makes `name` inside `parent`; true when the folder exists afterwards (made or already there).
bool makeFolderIn(const QString &parent, const QString &name);

// What a copy or move of several files could not do, told once all were tried: each cause once,
// in the words a save uses but without its error number, with the lines of the files it stopped
// (the first ten of them).
class FileOperationFailures {
public:
    void add(const FileError &error, const QString &line);
    QString text() const;  // empty when nothing failed

private:
    QList<QPair<QString, QStringList>> causes_;
};
