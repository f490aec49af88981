#include "document/PageBytesCount.h"

#include <QElapsedTimer>
#include <QHash>
#include <QTextDocument>
#include <QTimer>
#include <memory>
#include <optional>

#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/PageSave.h"

namespace {
const char kCounting[] = "pageBytesCount";
// How long one slice of the count holds the event loop: well within what a key may wait.
constexpr qint64 kSliceMs = 10;

// What an editor's page was last counted as, kept while the page stays as counted: a page past
// the limit that nobody touches is not counted again every tick.
struct Counted {
    quint64 changes = 0;  // the editor's changes when its count started
    QString ending;
    qint64 size = -1;
};
// Each editor's changes so far (of its text, or of its colours, which only costs a count), and
// what it was last counted as.
QHash<const RichTextBox *, quint64> g_changes;
QHash<const RichTextBox *, Counted> g_counted;
}  // namespace

// The editor's changes so far, followed from its first count on.
quint64 pageChangesOf(RichTextBox *editor) {
    if (!g_changes.contains(editor)) {
        QObject::connect(editor->document(), &QTextDocument::contentsChange, editor, [editor] { ++g_changes[editor]; });
        QObject::connect(editor, &QObject::destroyed, [editor] {
            g_changes.remove(editor);
            g_counted.remove(editor);
        });
    }
    return g_changes[editor];
}

bool countPageBytesThen(RichTextBox *editor, const TextFileFormat &format, QStringView ending,
                        std::function<void(qint64 size)> counted) {
    if (editor->findChild<QTimer *>(QLatin1String(kCounting), Qt::FindDirectChildrenOnly))
        return false;
    if (const auto last = g_counted.constFind(editor);
        last != g_counted.cend() && last->changes == pageChangesOf(editor) && last->ending == ending) {
        counted(last->size);
        return true;
    }
    auto *slices = new QTimer(editor);
    slices->setObjectName(QLatin1String(kCounting));
    slices->setInterval(0);
    // The count, and the editor's changes when its first slice began.
    struct Job {
        PageBytesCount count;
        std::optional<quint64> changes;
    };
    auto job = std::make_shared<Job>(Job{PageBytesCount(format, false), std::nullopt});
    const auto finish = [slices] {
        slices->stop();
        slices->setObjectName(QString());
        slices->deleteLater();
    };
    QObject::connect(slices, &QTimer::timeout, editor,
                     [editor, job, finish, counted = std::move(counted), ending = ending.toString()] {
        // A page going in again is another page: its count starts afresh when asked again.
        if (editor->isLoading()) {
            finish();
            return;
        }
        if (!job->count.countable()) {
            finish();
            counted(-1);
            return;
        }
        if (!job->changes)
            job->changes = pageChangesOf(editor);
        QElapsedTimer slice;
        slice.start();
        const TextRuns pieces = textRunsOf(editor);
        bool more = true;
        while (more && !slice.hasExpired(kSliceMs))
            more = job->count.countPiece(pieces, editor->textLength());
        if (more)
            return;
        finish();
        const qint64 size = job->count.size(ending);
        // A page changed during its count is counted afresh the next time.
        if (pageChangesOf(editor) == *job->changes)
            g_counted.insert(editor, Counted{*job->changes, ending, size});
        counted(size);
    });
    slices->start();
    return true;
}
