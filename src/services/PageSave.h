#pragma once
#include <QString>

#include "platform/FileText.h"
#include "services/PageSaveState.h"

// How a save of a page's text went.
struct PageSaveResult {
    bool written = false;
    // The user said No (to writing NUL bytes, or over another program's change): nothing was
    // written and there is nothing more to tell.
    bool stopped = false;
    FileError error;      // why the write failed, when it did
    int references = 0;   // characters written as numeric character references
};

// Saves a page's text over `path` in `format`, for File > Save and Quick View alike. A text with
// NUL bytes (no text at all) is written only after the user agreed, once per page; a file that is
// no text gets back the very bytes it was read from while its text is still as shown; a file
// another program changed since it was read or last saved is written over only when the user
// says so. `shown` is the text as shown, `text` what goes into the file. `page` is brought up to
// date with what the write made of the file, whole or cut short.
PageSaveResult savePageText(const QString &path, const QString &shown, const QString &text,
                            const TextFileFormat &format, PageSaveState &page);
