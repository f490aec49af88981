#include "document/PageBytesCount.h"

#include <QElapsedTimer>
#include <QTimer>
#include <memory>

#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/PageSave.h"

namespace {
const char kCounting[] = "pageBytesCount";
// How long one slice of the count holds the event loop: well within what a key may wait.
constexpr qint64 kSliceMs = 10;
}

bool countPageBytesThen(RichTextBox *editor, const TextFileFormat &format, QStringView ending,
                        std::function<void(qint64 size)> counted) {
    if (editor->findChild<QTimer *>(QLatin1String(kCounting), Qt::FindDirectChildrenOnly))
        return false;
    auto *slices = new QTimer(editor);
    slices->setObjectName(QLatin1String(kCounting));
    slices->setInterval(0);
    auto count = std::make_shared<PageBytesCount>(format, false);
    const auto finish = [slices] {
        slices->stop();
        slices->setObjectName(QString());
        slices->deleteLater();
    };
    QObject::connect(slices, &QTimer::timeout, editor,
                     [editor, count, finish, counted = std::move(counted), ending = ending.toString()] {
        // A page going in again is another page: its count starts afresh when asked again.
        if (editor->isLoading()) {
            finish();
            return;
        }
        if (!count->countable()) {
            finish();
            counted(-1);
            return;
        }
        QElapsedTimer slice;
        slice.start();
        const TextPieces pieces = textPiecesOf(editor);
        bool more = true;
        while (more && !slice.hasExpired(kSliceMs))
            more = count->countPiece(pieces, editor->textLength());
        if (more)
            return;
        finish();
        counted(count->size(ending));
    });
    slices->start();
    return true;
}
