#pragma once
#include <QByteArray>
#include <QFileDevice>
#include <QList>
#include <QString>
#include <functional>

#include "platform/FileError.h"
#include "platform/FileStamp.h"
#include "platform/charsets/TextCoding.h"

class OpenedFile;

// What the user is told of a file whose lines end in more than one way, before a save makes them
// end alike in `style`.
QString mixedLineEndsNotice(const QString &path, TextFileFormat::LineEnd style);
// The question before text holding NUL bytes (no text at all) is saved over `path`.
QString nulBytesQuestion(const QString &path);
// The question before a save writes over a file another program changed since it was read or
// last saved here.
QString changedOnDiskQuestion(const QString &path);

// The question before a save writes `size` bytes to `path`: more than Pelorin reads of any file.
QString beyondReadLimitQuestion(const QString &path, qint64 size);
// What the user is told of `path` left unwritten, as it would be more than Pelorin reads of a file.
QString beyondReadLimitNotice(const QString &path);
// True, with the error set, for bytes more than any read here takes (kLargestFileRead): a file
// written with them is refused at Open, and by every other reader, so no write makes one unasked.
bool refusedBeyondReadLimit(qint64 size, FileError *error);

// Reads a whole file, decoded as decodeText decodes it (platform/TextCoding). The line ends are
// turned into CR LF and the file's style is reported in `format`.
// `stamp` gets what the file was when it was read.
bool readTextFile(const QString &path, QString &text, TextFileFormat &format, FileError *error = nullptr,
                  FileStamp *stamp = nullptr);
// The same for a page that may take a while to read: `between` runs between the parts of the work
// (some megabytes of the file read, its check, its decoding) and stops the read by returning
// false, which then fails with the error's cause kReadStopped (see platform/FileWriteCalls).
bool readTextFile(const QString &path, QString &text, TextFileFormat &format, FileError *error, FileStamp *stamp,
                  const std::function<bool()> &between);
// The same for the file an open has looked at already: what it decided by that look (its size,
// that it is a page) and what it reads are one file. The text is the file as it was at one
// moment: a file that changed during the read is read again, or refused with the cause
// kFileChangedWhileRead when it kept changing (see platform/FileWriteCalls).
bool readTextFile(const OpenedFile &file, QString &text, TextFileFormat &format, FileError *error, FileStamp *stamp,
                  const std::function<bool()> &between);

// Reads a file as readTextFile does, but hands its text to `pieces` a piece at a time (and
// voids what it handed when its decoding starts again), so that a reader that needs the text
// once, from start to end, never holds it whole.
bool readTextFileInPieces(const QString &path, const DecodedPieces &pieces, FileError *error = nullptr);

// The line-end style of a text as a file holds it: the most common of CR LF, LF and CR (ties go
// to the one met first; CR LF when there is none). `mixed` tells whether more than one occurs.
TextFileFormat::LineEnd lineEndStyleOf(QStringView raw, bool *mixed = nullptr);

// Writes CR LF text in the given format through a temporary file and a rename, so a failed
// write leaves the old file whole. A file whose permission bits forbid writing is refused.
// Where a rename would not do (the folder takes no new file, the file has other hard links, or
// it belongs to another user while the program runs as root) the file is written in place:
// a whole copy of it goes to the user's data folder first, and a failed write puts the old
// bytes back, or names that copy in the error when it cannot.
// With a known `stamp` of `path`, a file that changed since is left alone
// (error->changedOnDisk); after a write `stamp` describes the file as written.
// Characters the encoding cannot hold are written as numeric character references
// ("&#8594;"); `references` tells how many there were, and which.
// Bytes more than any read here takes are refused (refusedBeyondReadLimit) unless
// `beyondReadLimitAgreed`: the user agreed, or no reader of Pelorin's opens the file.
// Runs on the main thread only: called from another, it stops the program.
bool writeTextFile(const QString &path, const QString &text, const TextFileFormat &format,
                   FileError *error = nullptr, WrittenReferences *references = nullptr, FileStamp *stamp = nullptr,
                   bool beyondReadLimitAgreed = false);
// Gives back the buffer writeTextFile keeps from save to save for a page's bytes, when it holds
// more than a megabyte or so: once the page it grew for is closed, it would hold that memory
// until the next save of a smaller page.
void releaseSaveBuffer();
// How many bytes writeTextFile writes for CR LF text, counted without making them; -1 for text too
// short to come near kLargestFileRead in any encoding, and for a legacy charset of its own bytes,
// whose encoder alone tells.
qint64 textFileSize(const QString &text, const TextFileFormat &format);
// True for CR LF text of `length` characters that no encoding writes as more than kLargestFileRead
// bytes: its size need not be counted.
bool tooShortToPassReadLimit(qint64 length);
// The bytes writeTextFile writes for CR LF text.
QByteArray encodeText(const QString &text, const TextFileFormat &format, WrittenReferences *references = nullptr);
// The same into `bytes`, whose memory is used again where it has room: a buffer kept from one
// save to the next spares the system clearing fresh memory for every write. Memory far beyond
// what these bytes take, left by a larger page, is given back.
void encodeTextInto(QByteArray &bytes, const QString &text, const TextFileFormat &format,
                    WrittenReferences *references = nullptr);

// The bytes encodeText makes of CR LF text handed over a piece at a time, each piece's as it
// comes (the byte-order mark before the first), so that a large page is written without a whole
// copy of it or of its bytes. A piece may end anywhere: a CR, or the first half of a pair, at its
// end waits for the next. Only for an encoding that writes each character alone (not a legacy
// charset, whose escapes and declaration only its encoder tells: see inPieces).
class TextEncoderInPieces {
public:
    explicit TextEncoderInPieces(const TextFileFormat &format) : format_(format) {}
    static bool inPieces(const TextFileFormat &format) { return format.encoding != TextFileFormat::Charset; }
    // The bytes of `piece` into `bytes`: of what the piece before held back, and of the piece
    // but for what it holds back now.
    void encode(const QString &piece, QByteArray &bytes);
    // The bytes of what the last piece held back.
    void finish(QByteArray &bytes);

private:
    TextFileFormat format_;
    bool marked_ = false;
    QString held_;
};

// Reads raw bytes (for files that are not page text); false when unreadable.
// With `between`, as readTextFile's.
bool readFileBytes(const QString &path, QByteArray &bytes, FileError *error = nullptr, FileStamp *stamp = nullptr,
                   const std::function<bool()> &between = {});
bool readFileBytes(const OpenedFile &file, QByteArray &bytes, FileError *error = nullptr, FileStamp *stamp = nullptr,
                   const std::function<bool()> &between = {});
// Writes raw bytes safely, as writeTextFile does (see platform/SafeWrite).
bool writeFileBytes(const QString &path, const QByteArray &bytes, FileError *error = nullptr,
                    FileStamp *stamp = nullptr, bool beyondReadLimitAgreed = false);

// Line-end helpers: any mixture of CR, LF and CR LF to CR LF, and CR LF to one style.
QString toCrLf(const QString &text);
QString fromCrLf(const QString &text, TextFileFormat::LineEnd style);
