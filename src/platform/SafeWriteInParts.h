#pragma once
#include <QByteArrayView>
#include <QString>
#include <future>
#include <memory>

#include "platform/FileError.h"

class RunJournal;

// A write through a new file and a rename, as writeFileSafely makes one where a rename serves,
// given its bytes a part at a time, so that the program goes on with other work between the
// parts. The name is replaced only by finish(), once the new file is whole; a write dropped,
// failed, or destroyed before its finish removes the new file and leaves the old one as it was.
// The new file is listed in a journal of the write's own, never in a run that goes on meanwhile,
// so a kill at any instant leaves nothing no journal lists.
class SafeWriteInParts {
public:
    SafeWriteInParts();
    ~SafeWriteInParts();
    SafeWriteInParts(const SafeWriteInParts &) = delete;
    SafeWriteInParts &operator=(const SafeWriteInParts &) = delete;

    // Starts the write over `path`: false, with the error set, for what no write may replace (as
    // writeFileSafely refuses it) or a new file that cannot be made; false with `inPlace` set and
    // no error for a file a rename cannot serve, which writeFileSafely writes in place, whole.
    bool start(const QString &path, FileError *error, bool *inPlace);
    // Appends `bytes` to the new file and starts them on their way to the disk, so that finish()
    // waits for little; false, with the error set, when the write failed (then dropped).
    bool append(QByteArrayView bytes, FileError *error);
    // The bytes appended so far.
    qint64 size() const { return size_; }
    // Starts making the new file last, away from the caller's thread: the disk may take a while.
    // Nothing may be appended after it.
    void startSync();
    // True once that is done (or was never started).
    bool synced() const;
    // Makes the new file last (waits for startSync's work) and renames it over the name; false,
    // with the error set, when that failed (then dropped).
    bool finish(FileError *error);
    // Removes the new file: the old one stays as it was.
    void drop();

private:
    QString target_, temporary_;
    int fd_ = -1;
    qint64 size_ = 0;
    bool replacing_ = false;
    unsigned mode_ = 0;
    std::future<int> sync_;  // the errno of the sync, 0 when it went well
    std::unique_ptr<RunJournal> journal_;
};
