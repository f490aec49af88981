#include "services/PageSave.h"

#include <QSet>

#include "platform/Prompts.h"
#include "platform/TextCoding.h"

namespace {
constexpr int kCharactersNamed = 3;  // the note names so many of the characters, the first ones

// The first few distinct characters of `text` that `format` writes as references, each as itself
// and as what is written for it, with "and others" when more follow. Each is tried alone in
// `format`: the encoders count references, they do not say which characters they were.
QString referencedCharacters(QStringView text, const TextFileFormat &format) {
    QStringList named;
    QSet<char32_t> tried;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView character = text.sliced(i, length);
        i += length;
        const char32_t code = length == 2 ? QChar::surrogateToUcs4(character[0], character[1]) : character[0].unicode();
        if (code < 0x80 || tried.contains(code))
            continue;
        tried.insert(code);
        int references = 0;
        const QByteArray written = encodeInFormat(character, format, &references);
        if (references == 0)
            continue;
        if (named.size() == kCharactersNamed)
            return named.join(QStringLiteral(", ")) + QStringLiteral(" and others");
        named << QLatin1Char('"') + character.toString() + QStringLiteral("\" as ") + QString::fromLatin1(written);
    }
    return named.join(QStringLiteral(", "));
}

// How many characters of `text` were written as references, and which.
QString referencesSentence(const QString &text, int references, const TextFileFormat &format) {
    const QString sentence =
        QString::number(references) +
        (references == 1 ? QStringLiteral(" character was saved as a numeric character reference, which browsers "
                                          "show as the character")
                         : QStringLiteral(" characters were saved as numeric character references, which browsers "
                                          "show as the characters"));
    const QString named = referencedCharacters(text, format);
    return sentence + (named.isEmpty() ? QString() : QStringLiteral(": ") + named) + QLatin1Char('.');
}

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
        tellOfCharacterReferences(text, r.references, format, page);
        return r;
    }
    tellWhyNotWritten(r.error);
    r.stopped = isAccessError(r.error);
    return r;
}

void tellOfCharacterReferences(const QString &text, int references, const TextFileFormat &format,
                               PageSaveState &page) {
    if (references <= 0 || page.toldOfReferences)
        return;
    page.toldOfReferences = true;
    const QString why =
        format.encoding == TextFileFormat::Ascii
            ? QStringLiteral("This page is stored as plain ASCII, as the encoding it declares is not one Pelorin writes. ")
            : QStringLiteral("This page is stored as ") +
                  (format.encoding == TextFileFormat::Charset ? QString::fromLatin1(format.charset)
                                                              : QStringLiteral("Windows-1252")) +
                  QStringLiteral(", which has no place for some of its characters. ");
    prompts().message(why + referencesSentence(text, references, format), Prompts::Information);
}
