#include "platform/BatchWrite.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileText.h"
#include "platform/FileWriteCalls.h"
#include "platform/RenameWrite.h"
#include "platform/RunJournal.h"
#include "platform/SafeWrite.h"
#include "platform/TemporaryFiles.h"

namespace {
constexpr qsizetype kRenameThreads = 8;
}

int writeFilesBytes(QList<FileWrite> &files, const FileWriteHooks &hooks) {
    struct Staged {
        qsizetype index;
        QString temporary;
        QString target;  // the file the temporary one replaces
    };
    // Files end in any order (renames run side by side); the caller hears of them in list order.
    std::mutex finishing;
    int failed = 0;
    std::vector<char> done(size_t(files.size()), 0);
    qsizetype told = 0;
    const auto finish = [&](qsizetype index) {
        const std::lock_guard<std::mutex> lock(finishing);
        done[size_t(index)] = 1;
        for (; told < files.size() && done[size_t(told)]; ++told)
            if (hooks.finished)
                hooks.finished(told);
    };
    const auto stillWanted = [&](qsizetype index) {
        if (!hooks.beforeReplacing)
            return true;
        files[index].error = hooks.beforeReplacing(index);
        return !files[index].error;
    };
    // A file the batch's rename cannot serve goes the single write's way, which finds another
    // safe one or writes in place.
    const auto writeAlone = [&](qsizetype index) {
        FileWrite &w = files[index];
        if (!stillWanted(index) || !writeFileBytes(w.path, w.bytes, &w.error))
            ++failed;
        finish(index);
    };
    QList<Staged> staged;
    QSet<QString> folders;
    // The temporary files go into the journal of the run going on, or one of the batch's own.
    std::optional<RunJournal> own;
    RunJournal *journal = RunJournal::current();
    if (!journal)
        journal = &own.emplace(writeJournalKind());
    for (qsizetype index = 0; index < files.size(); ++index) {
        FileWrite &w = files[index];
        w.error = FileError{};
        const QFileInfo link(w.path);
        // A link stays a link: its target is what gets rewritten.
        const QFileInfo info(link.isSymLink() ? link.canonicalFilePath() : w.path);
        if (!journal->ok())
            w.error = unlistedError(*journal);  // a batch that cannot list its files writes none
        if (w.error || refusedForWriting(link, &w.error) || refusedBeyondReadLimit(w.bytes.size(), &w.error)) {
            ++failed;
            finish(index);
            continue;
        }
        // A file a rename cannot serve is written in place, as the single write does it.
        if (info.filePath().isEmpty() || writtenInPlace(info.filePath())) {
            writeAlone(index);
            continue;
        }
        // The new file keeps the old one's owner, group and permissions, as the single write does,
        // and is the owner's alone until it has them.
        struct stat old;
        const bool replacing = ::stat(nativeName(info.filePath()).constData(), &old) == 0;
        // The copy is listed in the run's journal as soon as it is made, so a run cut short
        // leaves nothing that clean-up must find by its name.
        QString temporary;
        bool unlisted = false;
        const int fd = createTemporaryFile(info.filePath(), 0600, *journal, temporary, &unlisted);
        if (unlisted) {
            w.error = unlistedError(*journal);
            ++failed;
            finish(index);
            continue;
        }
        // No copy could be made (a folder that takes no new file, say), or the new file cannot
        // take the old one's group: the single write keeps it another way.
        if (fd < 0) {
            writeAlone(index);
            continue;
        }
        if (replacing && !takeOwnership(fd, old)) {
            ::close(fd);
            ::unlink(nativeName(temporary).constData());
            writeAlone(index);
            continue;
        }
        qint64 written = 0;
        int code = writeAt(fd, w.bytes, 0, written);
        if (code == 0 && replacing && ::fchmod(fd, old.st_mode & 07777) != 0)
            code = errno;
        ::close(fd);
        if (code != 0) {
            w.error = fileErrorOf(code, w.path, false);
            ::unlink(nativeName(temporary).constData());
            ++failed;
            finish(index);
            continue;
        }
        staged.append({index, temporary, info.filePath()});
        folders.insert(info.absolutePath());
    }
    // One sync per file system for the whole batch: every new file is on disk before any old one
    // is replaced, without waiting for the disk once per file.
    bool synced = true;
    for (const QString &folder : folders) {
        const int fd = ::open(nativeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        synced = synced && fd >= 0 && ::syncfs(fd) == 0;
        if (fd >= 0)
            ::close(fd);
    }
    if (!synced) {
        for (const Staged &s : staged) {
            const int fd = ::open(nativeName(s.temporary).constData(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                ::fsync(fd);
                ::close(fd);
            }
        }
    }
    // Replacing a file makes the file system free the old one, which takes a while each time;
    // several renames at once overlap that work. Each rename stays atomic on its own.
    std::atomic<int> next{0}, renameFailures{0};
    const auto renameStaged = [&] {
        for (int i; (i = next++) < staged.size();) {
            const Staged &s = staged[i];
            const QByteArray temporary = nativeName(s.temporary);
            const bool wanted = stillWanted(s.index);
            if (wanted && ::rename(temporary.constData(), nativeName(s.target).constData()) == 0) {
                finish(s.index);
                continue;
            }
            const int code = errno;
            FileWrite &w = files[s.index];
            if (wanted)
                w.error = fileErrorOf(code, w.path, false);
            ::unlink(temporary.constData());
            ++renameFailures;
            finish(s.index);
        }
    };
    const int threads = int(std::min<qsizetype>(kRenameThreads, staged.size() / 64));
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back(renameStaged);
    renameStaged();
    for (std::thread &t : helpers)
        t.join();
    failed += renameFailures;
    return failed;
}
