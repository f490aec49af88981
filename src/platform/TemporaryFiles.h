#pragma once
#include <QString>

class QFile;

// The temporary files the program writes beside a user's files while it replaces them. They all
// carry one name, "." + the file's name + ".pelorin-" + six letters or digits, so a run cut short
// leaves nothing a user cannot recognise. Clean-up never goes by that name: it removes only the
// copies a run's journal lists (see platform/RunJournal).

// The QTemporaryFile template for a new copy of `path`, in the same folder.
QString temporaryFileTemplate(const QString &path);
// True when `fileName` (a name, not a path) has the name of those temporary files.
bool isTemporaryFileName(const QString &fileName);
// Makes and opens for writing the new copy of `path` that will take its place, readable and
// writable by the owner only. Its path goes into the journal of the run going on before it is
// made; with no run's journal to list it in, no copy is made and the result is false.
bool openTemporaryCopy(const QString &path, QFile &file);
