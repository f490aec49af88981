#pragma once
#include <QString>
#include <functional>
#include <sys/types.h>

class RunJournal;

// The temporary files the program writes beside a user's files while it replaces them. They all
// carry one name, "." + the file's name + ".pelorin-" + six letters or digits, so a run cut short
// leaves nothing a user cannot recognise. Clean-up never goes by that name alone: it removes only
// the files a journal lists, only the very file that was made, and only a name of that pattern
// reached with no link or ".." on the way (see platform/RunJournal).

// True when `fileName` (a name, not a path) has the name of those temporary files.
bool isTemporaryFileName(const QString &fileName);

// Makes the new file beside `path` that will take its place, with `mode`, listed in `journal`
// with its identity (platform/FileIdentity) before it is there to be seen, so a kill at any instant
// leaves nothing no journal lists, and clean-up removes a listed name only while the very file
// made holds it:
// - the file is made without a name (O_TMPFILE), listed by the name it is to take and its
//   identity, and only then given that name; a kill before the name leaves nothing behind, and
//   the inode it frees may go to a file a user makes next under that very name, which the
//   identity tells apart;
// - where the file system makes no unnamed file, the name is listed first, the file is made
//   under it (O_EXCL, mode 0) and listed again with its identity before it gets its mode or a
//   byte. Until then clean-up takes at that name only what the file is when made: an empty file
//   of this user with mode 0, which holds nothing and which no one but root may open.
// The file is made in the real folder of `path` (its links resolved), and `name` is its path there.
// Returns its descriptor, open for writing, or -1 with errno set. A journal that cannot list it
// (one that failed before, or fails now) fails the whole: nothing is left made, and `unlisted`
// says so.
int createTemporaryFile(const QString &path, mode_t mode, RunJournal &journal, QString &name,
                        bool *unlisted = nullptr);

// The kind of the journals single writes keep of their temporary files.
QString writeJournalKind();
// Removes what writes cut short (killed, crashed) left beside a user's files: the temporary files
// their journals list that are still the files made. Writes still running are left alone.
void removeTemporaryFilesOfCutShortWrites();

// Test seam: the steps of making a temporary file, each told as it is done. An empty function
// ends it.
enum class TemporaryFileStep {
    NameListed,  // the name alone is listed (where the file system makes no unnamed file)
    Made,        // the file is made, with or without its name
    Listed,      // its name is listed with its identity
    Named,       // an unnamed file got its name
};
void duringTemporaryFileForTest(std::function<void(TemporaryFileStep)> step);
// Test seam: with true, every folder refuses an unnamed file, as some file systems do.
void refuseUnnamedFilesForTest(bool refuse);
