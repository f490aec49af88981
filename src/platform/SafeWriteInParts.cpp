#include "platform/SafeWriteInParts.h"

#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileWriteCalls.h"
#include "platform/RenameWrite.h"
#include "platform/RunJournal.h"
#include "platform/SafeWrite.h"
#include "platform/SaveRecovery.h"
#include "platform/TemporaryFiles.h"

SafeWriteInParts::SafeWriteInParts() = default;

SafeWriteInParts::~SafeWriteInParts() { drop(); }

bool SafeWriteInParts::start(const QString &path, FileError *error, bool *inPlace) {
    drop();
    *inPlace = false;
    const QFileInfo info(path);
    if (refusedForWriting(info, error))
        return false;
    // A link stays a link: the file it leads to is written.
    const QString real = info.isSymLink() ? info.canonicalFilePath() : QString();
    target_ = real.isEmpty() ? path : real;
    if (writtenInPlace(target_)) {
        *inPlace = true;
        return false;
    }
    struct stat old;
    replacing_ = ::lstat(nativeName(target_).constData(), &old) == 0 && S_ISREG(old.st_mode);
    mode_ = replacing_ ? old.st_mode & 07777 : 0;
    // The journal lives from part to part while the event loop runs other work, which may start
    // a run of its own: it is made, and later ended, outside any run, and is never the current one.
    {
        const RunJournal::Outside noRun;
        removeTemporaryFilesOfCutShortWrites();
        journal_ = std::make_unique<RunJournal>(writeJournalKind());
    }
    bool unlisted = false;
    fd_ = createTemporaryFile(target_, replacing_ ? 0600 : 0666, *journal_, temporary_, &unlisted);
    if (fd_ < 0) {
        const int code = errno;
        const bool tooLong = replacing_ && code == ENAMETOOLONG;
        if (!tooLong)
            setError(error, unlisted ? unlistedError(*journal_) : fileErrorOf(code, target_, true));
        drop();
        *inPlace = tooLong;
        return false;
    }
    if (replacing_ && !takeOwnership(fd_, old)) {
        drop();
        *inPlace = true;  // the group this user cannot give a new file
        return false;
    }
    return true;
}

bool SafeWriteInParts::append(QByteArrayView bytes, FileError *error) {
    if (fd_ < 0 || sync_.valid())
        return false;
    qint64 written = 0;
    const int code = writeAt(fd_, bytes, size_, written);
    if (code != 0) {
        setError(error, fileErrorOf(code, target_, false));
        drop();
        return false;
    }
    // The disk takes these bytes while the program goes on; the sync at the finish then waits for
    // the last part only, not for the whole file.
    ::sync_file_range(fd_, size_, written, SYNC_FILE_RANGE_WRITE);
    size_ += written;
    return true;
}

void SafeWriteInParts::startSync() {
    if (fd_ < 0 || sync_.valid())
        return;
    const int fd = fd_;
    const bool replacing = replacing_;
    const mode_t mode = mode_;
    sync_ = std::async(std::launch::async, [fd, replacing, mode] {
        if (replacing && ::fchmod(fd, mode) != 0)
            return errno;
        return ::fsync(fd) == 0 ? 0 : errno;
    });
}

bool SafeWriteInParts::synced() const {
    return !sync_.valid() || sync_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool SafeWriteInParts::finish(FileError *error) {
    if (fd_ < 0)
        return false;
    startSync();
    int code = sync_.get();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && code == 0)
        code = errno;
    if (code == 0 && ::rename(nativeName(temporary_).constData(), nativeName(target_).constData()) != 0)
        code = errno;
    if (code != 0) {
        setError(error, fileErrorOf(code, target_, false));
        drop();
        return false;
    }
    temporary_.clear();
    drop();
    // The file is whole now: a copy from an earlier save of it that never finished is no longer needed.
    for (const UnfinishedSave &save : unfinishedSaves(target_))
        discardCopy(save);
    return true;
}

void SafeWriteInParts::drop() {
    // The descriptor is the sync's until it is done.
    if (sync_.valid())
        sync_.wait();
    sync_ = std::future<int>();
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.isEmpty()) {
        ::unlink(nativeName(temporary_).constData());
        temporary_.clear();
    }
    size_ = 0;
    if (journal_) {
        const RunJournal::Outside noRun;
        journal_.reset();
    }
}
