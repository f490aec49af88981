#include "services/PageSave.h"

#include <QStringList>

#include "platform/charsets/CharacterReference.h"
#include "platform/FileWriteCalls.h"
#include "platform/Prompts.h"
#include "platform/RegularFile.h"
#include "platform/charsets/TextCoding.h"

namespace {
// A character as the note names it: as itself and as the reference written for it.
QString namedCharacter(char32_t code) {
    char reference[12];
    return QLatin1Char('"') + QString::fromUcs4(&code, 1) + QStringLiteral("\" as ") +
           QString::fromLatin1(reference, putReference(reference, code) - reference);
}

// The first few distinct characters written so, with "and others" when more followed.
QString namedCharacters(const WrittenReferences::Named &named) {
    QStringList names;
    for (const char32_t code : named.codes)
        names << namedCharacter(code);
    return names.join(QStringLiteral(", ")) + (named.others ? QStringLiteral(" and others") : QString());
}

// Why characters were written as references, and how many, and which: those the encoding has no
// place for first, then those whose bytes would change the page's declaration.
QString referencesSentences(const WrittenReferences &references, const TextFileFormat &format) {
    const WrittenReferences::Named &noPlace = references.named[WrittenReferences::NoPlace];
    const WrittenReferences::Named &declaring = references.named[WrittenReferences::WouldChangeDeclaration];
    const bool declares = !declaring.codes.empty();
    const QString declaringWhy = QStringLiteral(
        " would change the charset it declares, as they stand before that declaration");
    QString why;
    if (format.encoding == TextFileFormat::Ascii) {
        why = QStringLiteral("This page is stored as plain ASCII, as the encoding it declares is not one Pelorin writes. ");
    } else {
        why = QStringLiteral("This page is stored as ") +
              (format.encoding == TextFileFormat::Charset ? QString::fromLatin1(format.charset)
                                                          : QStringLiteral("Windows-1252"));
        if (noPlace.codes.empty())
            why += QStringLiteral(", and the bytes of some of its characters") + declaringWhy;
        else
            why += QStringLiteral(", which has no place for some of its characters") +
                   (declares ? QStringLiteral(", and the bytes of others") + declaringWhy : QString());
        why += QStringLiteral(". ");
    }
    const int count = references.count;
    QString how =
        QString::number(count) +
        (count == 1 ? QStringLiteral(" character was saved as a numeric character reference, which browsers "
                                     "show as the character")
                    : QStringLiteral(" characters were saved as numeric character references, which browsers "
                                     "show as the characters"));
    if (!noPlace.codes.empty())
        how += QStringLiteral(": ") + namedCharacters(noPlace);
    if (declares)
        how += (noPlace.codes.empty() ? QStringLiteral(": ") : QStringLiteral("; before the declaration, ")) +
               namedCharacters(declaring);
    return why + how + QLatin1Char('.');
}

// A write refused for access ends the save; any other failure is told as it is, and a file that
// could not be opened fails once more when the text is written to it. A path that is no regular
// file is named, as Save As names it.
void tellWhyNotWritten(const QString &path, const FileError &error) {
    if (isNotRegularFileError(error)) {
        reportOfWork(notRegularFileNotice(path, true));
        return;
    }
    if (isAccessError(error)) {
        reportOfWork(refusedSaveText(error), Prompts::Warning);
        return;
    }
    reportOfWork(fileErrorText(error), Prompts::Warning);
    if (error.notOpened)
        reportOfWork(fileErrorText(FileError{FileErrorNumber::BadFile, QString(), true}), Prompts::Warning);
}

// A file Open would refuse is written only once the user heard so, before any byte, and said so:
// Return typed ahead answers No. Yes holds for saves to `path`.
bool agreedBeyondReadLimit(const QString &path, qint64 size, PageSaveState &page) {
    if (prompts().ask(beyondReadLimitQuestion(path, size), Prompts::YesNoDefaultNo, Prompts::Warning) != Prompts::Yes)
        return false;
    page.beyondReadLimitAgreed = path;
    return true;
}
}

PageSaveResult savePageText(const QString &path, QStringView shown, const QString &text,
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
        const bool agreed = page.beyondReadLimitAgreed == path;
        r.written = unchangedBytes.isEmpty()
                        ? writeTextFile(path, text, format, &r.error, &r.references, &stamp, agreed)
                        : writeFileBytes(path, unchangedBytes, &r.error, &stamp, agreed);
        if (atWork)
            atWork(false);
        if (!r.written && r.error.beyondReadLimit) {
            if (!agreedBeyondReadLimit(path, r.error.beyondReadLimit, page)) {
                r.stopped = true;
                return r;
            }
            continue;
        }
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
    tellWhyNotWritten(path, r.error);
    r.stopped = isAccessError(r.error);
    return r;
}

bool agreedToSaveBeyondReadLimit(const QString &path, const TextRuns &runs, int length, QStringView ending,
                                 const TextFileFormat &format, PageSaveState &page,
                                 const std::function<void(bool atWork)> &atWork) {
    if (page.beyondReadLimitAgreed == path || !page.stamp.notTextBytes.isEmpty() ||
        tooShortToPassReadLimit(qint64(length) + ending.size()))
        return true;
    // A charset whose bytes only its encoder tells is left to savePageText too.
    PageBytesCount count(format, !page.nulsAgreed);
    if (!count.countable())
        return true;
    if (atWork)
        atWork(true);
    while (count.countPiece(runs, length)) {
    }
    if (atWork)
        atWork(false);
    const qint64 size = count.size(ending);
    return count.sawNul() || size <= kLargestFileRead || agreedBeyondReadLimit(path, size, page);
}

PageBytesCount::PageBytesCount(const TextFileFormat &format, bool lookForNuls)
    : count_(format, format.lineEnd != TextFileFormat::CrLf), lookForNuls_(lookForNuls) {}

bool PageBytesCount::countPiece(const TextRuns &runs, int length) {
    // Pieces of whole lines, read where they stand: a piece's line breaks, its NULs and its runs
    // of ASCII are all told in one pass over it.
    constexpr int kPiece = 1 << 18;
    if (pos_ >= length || nuls_)
        return false;
    int start = pos_;
    const int end = runs(pos_, kPiece, &start, [this](QStringView text, bool documentForm) {
        if (documentForm)
            count_.addDocumentText(text);
        else
            count_.add(text);
    });
    nuls_ = lookForNuls_ && count_.sawNul();
    if (end <= pos_) {
        pos_ = length;
        return false;
    }
    pos_ = end;
    return pos_ < length && !nuls_;
}

qint64 PageBytesCount::size(QStringView ending) const {
    EncodedSizeCount whole = count_;
    whole.add(ending);
    return whole.size();
}

bool pagePassesReadLimit(const TextRuns &runs, int length, QStringView ending, const TextFileFormat &format) {
    if (tooShortToPassReadLimit(qint64(length) + ending.size()))
        return false;
    PageBytesCount count(format, false);
    while (count.countPiece(runs, length)) {
    }
    return count.size(ending) > kLargestFileRead;
}

void tellOfCharacterReferences(const WrittenReferences &references, const TextFileFormat &format,
                               PageSaveState &page) {
    if (references.count <= 0 || page.toldOfReferences)
        return;
    page.toldOfReferences = true;
    reportOfWork(referencesSentences(references, format), Prompts::Information);
}
