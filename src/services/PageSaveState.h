#pragma once
#include <QHash>
#include <QString>

#include "platform/FileStamp.h"

// What the saves of one page remember of its file between them, the same for Save and for Quick
// View's save (services/PageSave).
struct PageSaveState {
    FileStamp stamp;          // the file when read or last saved; empty: nothing to compare with
    size_t shownDigest = 0;   // of the text shown when the stamp was taken, for a file that is no text
    bool nulsAgreed = false;  // the user agreed to write this page's NUL bytes: asked once per page
    bool toldOfReferences = false;  // the user heard that characters were saved as references
    // The file the user agreed to save this page to though it be larger than Pelorin reads: asked
    // again for another file.
    QString beyondReadLimitAgreed;
};

// A digest of the text shown for a file, to tell whether it is still what was shown.
inline size_t shownTextDigest(QStringView text) { return qHash(text, size_t(0x51ED270B)); }

// The state of a page just read: `stamp` of its file, `shown` the text shown for it.
inline PageSaveState pageSaveStateOf(const FileStamp &stamp, const QString &shown) {
    return {stamp, stamp.notTextBytes.isEmpty() ? 0 : shownTextDigest(shown), false, false, QString()};
}
