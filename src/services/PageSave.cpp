#include "services/PageSave.h"

#include <QCursor>
#include <QGuiApplication>

#include "platform/Prompts.h"

PageSaveResult savePageText(const QString &path, const QString &shown, const QString &text,
                            const TextFileFormat &format, PageSaveState &page) {
    PageSaveResult r;
    // A page holding NUL bytes came from a program or a picture, not from text: saving it writes
    // it as text, which changes it (its line ends at least).
    if (!page.nulsAgreed && text.contains(QChar(0))) {
        page.nulsAgreed = prompts().ask(nulBytesQuestion(path), Prompts::YesNo, Prompts::Warning) == Prompts::Yes;
        if (!page.nulsAgreed) {
            r.stopped = true;
            return r;
        }
    }
    // A page that is no text, saved as it was shown, gives back the very bytes it came from: its
    // text cannot carry them whole.
    const QByteArray unchangedBytes =
        !page.stamp.notTextBytes.isEmpty() && shownTextDigest(shown) == page.shownDigest ? page.stamp.notTextBytes
                                                                                          : QByteArray();
    FileStamp stamp = page.stamp;
    for (;;) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        r.written = unchangedBytes.isEmpty() ? writeTextFile(path, text, format, &r.error, &r.references, &stamp)
                                             : writeFileBytes(path, unchangedBytes, &r.error, &stamp);
        QGuiApplication::restoreOverrideCursor();
        if (r.written || !r.error.changedOnDisk)
            break;
        if (prompts().ask(changedOnDiskQuestion(path), Prompts::YesNo, Prompts::Warning) != Prompts::Yes) {
            r.stopped = true;
            return r;
        }
        stamp = FileStamp{};
    }
    // A write cut short by its own failure changed the file too: that is no other program's change.
    if (r.written || !r.error.copyPath.isEmpty()) {
        page.stamp = stamp;
        page.shownDigest = stamp.notTextBytes.isEmpty() ? 0 : shownTextDigest(shown);
    }
    return r;
}
