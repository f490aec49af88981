#pragma once
#include <QByteArray>
#include <QFileDevice>
#include <QList>
#include <QString>
#include <functional>

// How a text file was stored, so a save writes it back the same way. The defaults are those of
// a new page: Windows-1252 (its skeleton declares iso-8859-1) with CR LF line ends.
struct TextFileFormat {
    // Ascii: a file of ASCII bytes whose page declares an encoding other than UTF-8 or
    // Windows-1252; it stays ASCII, and every other character is written as a reference.
    enum Encoding { Windows1252, Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE, Ascii };
    enum LineEnd { CrLf, Lf, Cr };
    Encoding encoding = Windows1252;
    LineEnd lineEnd = CrLf;
    bool bom = false;  // the file starts with a byte-order mark (UTF-16 and UTF-32 always do)
    // Found by reading, ignored by writing: the lines ended in more than one way, and `lineEnd`
    // is the most common of them, which a save gives every line.
    bool mixedLineEnds = false;
};

// A failed file operation: a message and an error number, which the user sees as "Error# N".
struct FileError {
    FileError() = default;
    FileError(int number, QString message, bool notOpened = false, bool changedOnDisk = false)
        : number(number), message(std::move(message)), notOpened(notOpened), changedOnDisk(changedOnDisk) {}

    int number = 0;  // 0: no error
    QString message;  // the system's words for it
    bool notOpened = false;  // the file was never opened, so nothing was written to it
    // Nothing was written: the file is no longer what was read or last saved (another program
    // changed it), and the caller asks before writing over it.
    bool changedOnDisk = false;
    int cause = 0;  // the errno of the call that failed, where it is known
    // The file was left as it was because no copy of it could be kept in this folder first.
    QString copyFolder;
    // An in-place write failed and the old bytes could not be put back: a whole copy of the file
    // as it was is kept here.
    QString copyPath;
    explicit operator bool() const { return number != 0; }
};

// What a file was when it was read or last written here, so that a save can tell whether another
// program has changed it since.
struct FileStamp {
    bool known = false;  // false: nothing was read or written (a new file), so nothing to compare
    QString path;  // the file described: a save under another name has nothing to compare with
    qint64 size = 0;
    qint64 modifiedNs = 0;  // modification time, nanoseconds since the epoch
    quint64 device = 0, inode = 0;
    // The file was modified so shortly before it was stamped that a change within the same tick
    // of the file system's clock would keep its time: its content decides then.
    bool unsure = false;
    size_t digest = 0;  // of the bytes
    // A file holding NUL bytes is no text, so its text cannot carry its bytes whole: they are kept
    // here, for a save of that text unchanged to give them back.
    QByteArray notTextBytes;
};
// True when the file at `path` is not the one `stamp` describes: other bytes, or gone. Compares
// size, time and identity first and reads the file only when those cannot tell.
bool fileChangedSince(const QString &path, const FileStamp &stamp);

// Reading and writing failures both come as numbers; 70 and 75 are the access errors that a
// read-only file gives.
bool isAccessError(const FileError &error);
// "Error# " + the number with a blank for its sign + ": " + the error's description.
QString fileErrorText(const FileError &error);

// What the user is told of a file whose lines end in more than one way, before a save makes them
// end alike in `style`.
QString mixedLineEndsNotice(const QString &path, TextFileFormat::LineEnd style);
// The question before text holding NUL bytes (no text at all) is saved over `path`.
QString nulBytesQuestion(const QString &path);
// The question before a save writes over a file another program changed since it was read or
// last saved here.
QString changedOnDiskQuestion(const QString &path);

// Error numbers the program reports for files.
namespace FileErrorNumber {
constexpr int BadFile = 52;  // a write to a file that could not be opened
constexpr int FileNotFound = 53;
constexpr int DeviceIo = 57;  // any other failure; its message says what happened
constexpr int DiskFull = 61;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
}

// Reads a whole file. A byte-order mark picks UTF-8, UTF-16 or UTF-32; otherwise valid UTF-8
// is UTF-8 and anything else Windows-1252. A decoding is taken only when encoding the text
// again gives back every byte; Windows-1252 always does. The line ends are turned into CR LF
// and the file's style is reported in `format`.
// A file of ASCII bytes only takes the encoding its page declares (see asciiEncodingDeclaredIn).
// `stamp` gets what the file was when it was read.
bool readTextFile(const QString &path, QString &text, TextFileFormat &format, FileError *error = nullptr,
                  FileStamp *stamp = nullptr);
// The decoding step of readTextFile, without line-end translation. `format` gets the encoding
// and the byte-order mark.
QString decodeText(const QByteArray &bytes, TextFileFormat &format);
// The encoding a file of ASCII bytes keeps, from what its page declares (the first META charset
// or http-equiv Content-Type, else an XML declaration): UTF-8 for UTF-8 (and for an XML
// declaration naming none, as XML reads such a file); Windows-1252 for ISO-8859-1, Windows-1252,
// US-ASCII and their other names, or when nothing is declared; Ascii for anything else.
TextFileFormat::Encoding asciiEncodingDeclaredIn(QByteArrayView bytes);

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
// ("&#8594;"); `references` gets how many there were.
bool writeTextFile(const QString &path, const QString &text, const TextFileFormat &format,
                   FileError *error = nullptr, int *references = nullptr, FileStamp *stamp = nullptr);
// The bytes writeTextFile writes for CR LF text.
QByteArray encodeText(const QString &text, const TextFileFormat &format, int *references = nullptr);

// Reads raw bytes (for files that are not page text); false when unreadable.
bool readFileBytes(const QString &path, QByteArray &bytes, FileError *error = nullptr, FileStamp *stamp = nullptr);
// Writes raw bytes safely, as writeTextFile does (see platform/SafeWrite).
bool writeFileBytes(const QString &path, const QByteArray &bytes, FileError *error = nullptr,
                    FileStamp *stamp = nullptr);

QString decodeWindows1252(const QByteArray &bytes);
// Characters without a Windows-1252 byte become numeric character references, counted in
// *references.
QByteArray encodeWindows1252(const QString &text, int *references = nullptr);

// Line-end helpers: any mixture of CR, LF and CR LF to CR LF, and CR LF to one style.
QString toCrLf(const QString &text);
QString fromCrLf(const QString &text, TextFileFormat::LineEnd style);
