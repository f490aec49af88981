#pragma once
#include <QString>

// The temporary files the program writes beside a user's files while it replaces them. They all
// carry one name, "." + the file's name + ".pelorin-" + six letters, so a run cut short leaves
// nothing a user cannot recognise, and the next run in that folder can tell them from the user's
// own files and remove them.

// The QTemporaryFile template for a new copy of `path`, in the same folder.
QString temporaryFileTemplate(const QString &path);
// True when `fileName` (a name, not a path) is one of those temporary files.
bool isTemporaryFileName(const QString &fileName);
// Removes the temporary files an earlier run left in `folder` (plain files with that name only;
// links, folders and every other name stay). Returns how many were removed.
int removeLeftoverTemporaryFiles(const QString &folder);
