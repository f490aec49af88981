#pragma once
#include <QString>
#include <QStringView>
#include <functional>

#include "platform/charsets/TextCoding.h"

class RichTextBox;

// How a backup written a slice at a time ended.
enum class BackupEnd {
    Written,   // whole, in place of the old backup
    Failed,    // the file refused it; the old backup stays
    TooLarge,  // it came to more than Pelorin reads of a file: dropped, the old backup stays
    Changed,   // the page changed, or started going in again, while it was written: dropped
};

// How the call went.
enum class BackupStart {
    Started,  // the backup goes on a slice at a time; `ended` is called when it is over
    Busy,     // a backup of the editor's page is under way already: nothing started
    Whole,    // not to be written in slices (a legacy charset, a file a rename cannot serve)
};

// Writes the editor's page and `ending` after it to `path` in `format`, a piece at a time from a
// timer, each slice holding the event loop about 10 ms, so that the keys typed meanwhile are
// answered at once and the page is never copied whole. The bytes go into a new file as they are
// made, which replaces the old backup only once whole (see platform/SafeWriteInParts). Nothing is
// called when the editor goes away meanwhile; the new file is removed then.
BackupStart backUpPageInSlices(RichTextBox *editor, const QString &path, const TextFileFormat &format,
                               QStringView ending, std::function<void(BackupEnd)> ended);
