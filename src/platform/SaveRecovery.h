#pragma once
#include <QList>
#include <QString>

#include "platform/FileError.h"

// What is done with the saves an in-place write (platform/InPlaceWrite) never finished: the
// program was killed, the machine lost power, or the old bytes could not be put back after a
// failure. The page may then be part new and part old; the whole copy kept before the write is
// offered back.

struct UnfinishedSave {
    QString page;    // the file that was being written
    QString copy;    // a whole copy of it from before that write
    QString record;  // what tells the write had not finished; gone once the save is settled
};
// The unfinished saves in the copies folder, of every page or of `page` only. Copies no longer
// needed go on the way: those whose write never began, and those whose page is whole (all old or
// all new). A write still running in another instance of the program is left alone.
QList<UnfinishedSave> unfinishedSaves(const QString &page = QString());
// Writes the copy back over the page, byte for byte, then removes the copy; on failure the copy
// and its record stay, to be offered again.
bool putBackCopy(const UnfinishedSave &save, FileError *error = nullptr);
// Keeps the page as it is and removes the copy.
void discardCopy(const UnfinishedSave &save);
