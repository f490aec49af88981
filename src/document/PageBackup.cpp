#include "document/PageBackup.h"

#include <QElapsedTimer>
#include <QTimer>
#include <memory>

#include "document/PageBytesCount.h"
#include "platform/FileText.h"
#include "platform/FileWriteCalls.h"
#include "platform/RichTextBox.h"
#include "platform/SafeWriteInParts.h"

namespace {
const char kBackingUp[] = "pageBackup";
// How long one slice holds the event loop: well within what a key may wait.
constexpr qint64 kSliceMs = 10;
// How often a written backup looks whether the disk has taken it.
constexpr int kSyncLookMs = 20;
// Pieces that stay in the processor's cache on their way to the file.
constexpr int kPiece = 1 << 18;

struct Job {
    Job(const TextFileFormat &format, quint64 changes) : encoder(format), changes(changes) {}
    TextEncoderInPieces encoder;
    SafeWriteInParts file;
    quint64 changes;  // the page's changes when the backup started
    int pos = 0;      // how much of the page went into the file
    bool syncing = false;  // all of it did, and the disk is taking it
    QByteArray bytes;
};

// Writes the next piece of the page, or the ending once the page is all written, then waits for
// the disk away from the event loop, and renames; false when the backup is over, `end` saying how.
bool writeNext(RichTextBox *editor, Job &job, const QString &ending, BackupEnd &end) {
    if (job.syncing) {
        if (!job.file.synced())
            return true;
        end = job.file.finish(nullptr) ? BackupEnd::Written : BackupEnd::Failed;
        return false;
    }
    int start = job.pos;
    const QString piece = job.pos < editor->textLength() ? editor->textPiece(job.pos, kPiece, &start) : QString();
    const bool last = piece.size() <= job.pos - start;
    if (last) {
        job.encoder.encode(ending, job.bytes);
        QByteArray rest;
        job.encoder.finish(rest);
        job.bytes += rest;
    } else {
        job.encoder.encode(piece.mid(job.pos - start), job.bytes);
        job.pos = start + int(piece.size());
    }
    // No backup is made that Open would refuse.
    if (job.file.size() + job.bytes.size() > kLargestFileRead) {
        job.file.drop();
        end = BackupEnd::TooLarge;
        return false;
    }
    if (!job.file.append(job.bytes, nullptr)) {
        end = BackupEnd::Failed;
        return false;
    }
    if (last) {
        job.file.startSync();
        job.syncing = true;
    }
    return true;
}
}  // namespace

BackupStart backUpPageInSlices(RichTextBox *editor, const QString &path, const TextFileFormat &format,
                               QStringView ending, std::function<void(BackupEnd)> ended) {
    if (editor->findChild<QTimer *>(QLatin1String(kBackingUp), Qt::FindDirectChildrenOnly))
        return BackupStart::Busy;
    if (!TextEncoderInPieces::inPieces(format))
        return BackupStart::Whole;
    auto job = std::make_shared<Job>(format, pageChangesOf(editor));
    bool inPlace = false;
    if (!job->file.start(path, nullptr, &inPlace)) {
        if (inPlace)
            return BackupStart::Whole;
        ended(BackupEnd::Failed);
        return BackupStart::Started;
    }
    auto *slices = new QTimer(editor);
    slices->setObjectName(QLatin1String(kBackingUp));
    slices->setInterval(0);
    QObject::connect(slices, &QTimer::timeout, editor,
                     [editor, slices, job, ended = std::move(ended), ending = ending.toString()] {
        BackupEnd end = BackupEnd::Changed;
        QElapsedTimer slice;
        slice.start();
        // A page that changed is written again from its start later: the part written is dropped.
        // Once all of it is written, the backup is the page as it was a moment ago, and is kept.
        bool more = job->syncing || (!editor->isLoading() && pageChangesOf(editor) == job->changes);
        while (more && !slice.hasExpired(kSliceMs) && !(job->syncing && !job->file.synced()))
            more = writeNext(editor, *job, ending, end);
        if (more) {
            // While the disk takes the file, the timer looks in now and then rather than at every turn.
            if (job->syncing)
                slices->setInterval(kSyncLookMs);
            return;
        }
        job->file.drop();
        slices->stop();
        slices->setObjectName(QString());
        slices->deleteLater();
        ended(end);
    });
    slices->start();
    return BackupStart::Started;
}
