#pragma once
#include <QString>
#include <sys/types.h>

class RunJournal;

// The temporary files the program writes beside a user's files while it replaces them. They all
// carry one name, "." + the file's name + ".pelorin-" + six letters or digits, so a run cut short
// leaves nothing a user cannot recognise. Clean-up never goes by that name: it removes only the
// files a journal lists (see platform/RunJournal).

// True when `fileName` (a name, not a path) has the name of those temporary files.
bool isTemporaryFileName(const QString &fileName);

// Makes the new file beside `path` that will take its place, with `mode`, and lists it in
// `journal`. The file is made first, and only a name it could not have been before (O_EXCL) is
// listed: clean-up after a kill then never removes a user's file that happened to hold the name.
// Returns its descriptor, open for writing, or -1 with errno set. A journal that cannot list it
// (one that failed before, or fails now) fails the whole: nothing is left made, and `unlisted`
// says so.
int createTemporaryFile(const QString &path, mode_t mode, RunJournal &journal, QString &name,
                        bool *unlisted = nullptr);

// The kind of the journals single writes keep of their temporary files.
QString writeJournalKind();
// Removes what writes cut short (killed, crashed) left beside a user's files: the temporary files
// their journals list that are still plain files. Writes still running are left alone.
void removeTemporaryFilesOfCutShortWrites();
