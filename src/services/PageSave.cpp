#include "services/PageSave.h"

#include "platform/Prompts.h"

namespace {
// A write refused for access ends the save; any other failure is told as it is, and a file that
// could not be opened fails once more when the text is written to it.
void tellWhyNotWritten(const FileError &error) {
    if (isAccessError(error)) {
        prompts().message(refusedSaveText(error), Prompts::Warning);
        return;
    }
    prompts().message(fileErrorText(error), Prompts::Warning);
    if (error.notOpened)
        prompts().message(fileErrorText(FileError{FileErrorNumber::BadFile, QString(), true}), Prompts::Warning);
}
}

PageSaveResult savePageText(const QString &path, const QString &shown, const QString &text,
                            const TextFileFormat &format, PageSaveState &page,
                            const std::function<void(bool atWork)> &atWork) {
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
        if (atWork)
            atWork(true);
        r.written = unchangedBytes.isEmpty() ? writeTextFile(path, text, format, &r.error, &r.references, &stamp)
                                             : writeFileBytes(path, unchangedBytes, &r.error, &stamp);
        if (atWork)
            atWork(false);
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
    if (r.written) {
        tellOfCharacterReferences(r.references, format, page);
        return r;
    }
    tellWhyNotWritten(r.error);
    r.stopped = isAccessError(r.error);
    return r;
}

void tellOfCharacterReferences(int references, const TextFileFormat &format, PageSaveState &page) {
    if (references <= 0 || page.toldOfReferences)
        return;
    page.toldOfReferences = true;
    if (format.encoding == TextFileFormat::Ascii) {
        prompts().message(QStringLiteral("This page is stored as plain ASCII, as the encoding it declares is not one "
                                         "Pelorin writes. Its other characters were saved as numeric character "
                                         "references such as &#8594;, which browsers show as the characters."),
                          Prompts::Information);
        return;
    }
    const QString charset = format.encoding == TextFileFormat::Charset ? QString::fromLatin1(format.charset)
                                                                       : QStringLiteral("Windows-1252");
    prompts().message(QStringLiteral("This page is stored as ") + charset +
                          QStringLiteral(", which has no place for some of its characters. They were saved as "
                                         "numeric character references such as &#8594;, which browsers show as the "
                                         "characters."),
                      Prompts::Information);
}
