#pragma once
#include <QByteArray>
#include <QString>

// How a text file was stored, so a save writes it back the same way.
struct TextFileFormat {
    enum Encoding { Windows1252, Utf8 };
    enum LineEnd { CrLf, Lf, Cr };
    Encoding encoding = Windows1252;
    LineEnd lineEnd = CrLf;
    bool utf8Bom = false;
};

// A failed file operation: a message and an error number, which the user sees as "Error# N".
struct FileError {
    int number = 0;  // 0: no error
    QString message;
    explicit operator bool() const { return number != 0; }
};

// Error numbers the program reports for files.
namespace FileErrorNumber {
constexpr int FileNotFound = 53;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
}

// Reads a whole file. Valid UTF-8 is decoded as UTF-8, anything else as Windows-1252; the line
// ends are turned into CR LF and the original style is reported in `format`.
bool readTextFile(const QString &path, QString &text, TextFileFormat &format, FileError *error = nullptr);

// Writes CR LF text in the given format through a temporary file and a rename, so a failed
// write leaves the old file whole. A file whose permission bits forbid writing is refused.
bool writeTextFile(const QString &path, const QString &text, const TextFileFormat &format,
                   FileError *error = nullptr);

// Reads raw bytes (for files that are not page text); false when unreadable.
bool readFileBytes(const QString &path, QByteArray &bytes, FileError *error = nullptr);
// Writes raw bytes safely, as writeTextFile does.
bool writeFileBytes(const QString &path, const QByteArray &bytes, FileError *error = nullptr);

// The format for a page that has never been saved: Windows-1252 when every character fits.
TextFileFormat formatForNewText(const QString &text);

QString decodeWindows1252(const QByteArray &bytes);
// Characters without a Windows-1252 byte become '?' and clear *lossless.
QByteArray encodeWindows1252(const QString &text, bool *lossless = nullptr);
bool fitsWindows1252(const QString &text);

// Line-end helpers: any mixture of CR, LF and CR LF to CR LF, and CR LF to one style.
QString toCrLf(const QString &text);
QString fromCrLf(const QString &text, TextFileFormat::LineEnd style);
