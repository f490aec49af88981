#include "platform/FileText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <QDateTime>
#include <QDir>
#include <QSet>
#include <QTemporaryFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/Conversions.h"
#include "platform/DateFormat.h"
#include "platform/ProgramFolder.h"
#include "platform/TemporaryFiles.h"

namespace {
// The errno a Qt error text stands for (Qt words them with qt_error_string); 0 when none.
int errnoOf(const QString &systemText) {
    for (int e : {ENOSPC, EDQUOT, EACCES, EPERM, EROFS, ENOENT, ENOTDIR})
        if (systemText == qt_error_string(e))
            return e;
    return 0;
}

FileError errorOf(QFileDevice::FileError kind, const QString &systemText, const QString &path, bool writing) {
    FileError e{FileErrorNumber::DeviceIo, systemText, kind == QFileDevice::OpenError};
    switch (errnoOf(systemText)) {
    case ENOSPC:
    case EDQUOT: e.number = FileErrorNumber::DiskFull; return e;
    case EACCES:
    case EPERM:
    case EROFS: e.number = FileErrorNumber::PermissionDenied; return e;
    default: break;
    }
    switch (kind) {
    case QFileDevice::OpenError:
        // A save that cannot create its file in an existing folder is refused, not "not found".
        e.number = !QFileInfo(QFileInfo(path).absolutePath()).isDir() ? FileErrorNumber::PathNotFound
                   : QFileInfo::exists(path) || writing               ? FileErrorNumber::PermissionDenied
                                                                      : FileErrorNumber::FileNotFound;
        break;
    case QFileDevice::PermissionsError: e.number = FileErrorNumber::PermissionDenied; break;
    case QFileDevice::ResourceError:
        if (writing)
            e.number = FileErrorNumber::DiskFull;  // Qt's word for ENOSPC
        break;
    default: break;
    }
    return e;
}

void setError(FileError *error, FileError e) {
    if (error)
        *error = std::move(e);
}

bool statOf(const QString &path, struct stat &st) { return ::stat(QFile::encodeName(path).constData(), &st) == 0; }

QFileDevice::FileError g_playedError = QFileDevice::NoError;
QString g_playedText;
qint64 g_playedRoom = 0;

// QFileDevice may take a short write without an error; the next attempt then reports why.
// `written` gets how many bytes reached the device. A failure played by the test seam lets
// through only what room it has left.
bool writeAll(QFileDevice &f, const QByteArray &bytes, qint64 *written = nullptr) {
    const bool played = g_playedError != QFileDevice::NoError;
    const qint64 room = g_playedRoom;
    qint64 allowed = bytes.size();
    if (played) {
        allowed = std::min(allowed, room);
        g_playedRoom -= allowed;
    }
    qint64 done = 0;
    while (done < allowed) {
        const qint64 n = f.write(bytes.constData() + done, allowed - done);
        if (n <= 0)
            break;
        done += n;
    }
    if (written)
        *written = done;
    if (played && (room == 0 || bytes.size() > room))
        return false;
    return done == bytes.size() && f.flush();
}

// Counts the line ends of a text as it is decoded: the most common names the file's style, ties
// going to the one met first.
class LineEndTally {
public:
    void note(int style) {
        if (counts_[style]++ == 0)
            firstMet_[style] = met_++;
    }
    void report(TextFileFormat &format) const {
        int best = TextFileFormat::CrLf;
        for (int style : {TextFileFormat::Lf, TextFileFormat::Cr})
            if (counts_[style] > counts_[best] || (counts_[style] == counts_[best] && firstMet_[style] < firstMet_[best]))
                best = style;
        format.lineEnd = TextFileFormat::LineEnd(best);
        format.mixedLineEnds = met_ > 1;
    }

private:
    qsizetype counts_[3] = {0, 0, 0};  // CrLf, Lf, Cr
    int firstMet_[3] = {3, 3, 3};
    int met_ = 0;
};

// Writes a line end met at s (a CR or an LF) as CR LF and returns the byte or character after
// it; a CR LF is one line end.
template <typename Unit>
const Unit *lineEndToCrLf(const Unit *s, const Unit *end, QChar *&o, LineEndTally &tally) {
    int style = TextFileFormat::Lf;
    if (*s == '\r') {
        style = s + 1 < end && s[1] == '\n' ? TextFileFormat::CrLf : TextFileFormat::Cr;
        s += style == TextFileFormat::CrLf;
    }
    tally.note(style);
    *o++ = QLatin1Char('\r');
    *o++ = QLatin1Char('\n');
    return s + 1;
}

// The most characters decoding `bytes` into CR LF text can give: one per byte, and one more
// per line end.
qsizetype crLfRoom(QByteArrayView bytes) {
    return bytes.size() + std::count(bytes.begin(), bytes.end(), '\n') + std::count(bytes.begin(), bytes.end(), '\r');
}

// Decodes strict UTF-8 (exactly what encoding the text again gives back byte for byte: no
// overlong forms, no surrogates, nothing past U+10FFFF) into CR LF text, in one pass. False at
// the first byte that is not such UTF-8. `ascii` tells whether every byte was ASCII.
bool decodeUtf8WithCrLf(QByteArrayView bytes, QString &out, LineEndTally &tally, bool &ascii) {
    ascii = true;
    out = QString(crLfRoom(bytes), Qt::Uninitialized);
    QChar *o = out.data();
    const auto *s = reinterpret_cast<const uchar *>(bytes.data()), *end = s + bytes.size();
    while (s < end) {
        const uchar b = *s;
        if (b < 0x80) {
            if (b == '\r' || b == '\n')
                s = lineEndToCrLf(s, end, o, tally);
            else
                *o++ = QChar(b), ++s;
            continue;
        }
        ascii = false;
        // The lead byte fixes the length and the range of the second byte.
        int more;
        uchar low = 0x80, high = 0xBF;
        char32_t code;
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1, code = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2, code = b & 0x0F;
            low = b == 0xE0 ? 0xA0 : 0x80;
            high = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3, code = b & 0x07;
            low = b == 0xF0 ? 0x90 : 0x80;
            high = b == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (end - s <= more || s[1] < low || s[1] > high)
            return false;
        for (int k = 1; k <= more; ++k) {
            if ((s[k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (s[k] & 0x3F);
        }
        s += more + 1;
        if (QChar::requiresSurrogates(code)) {
            *o++ = QChar(QChar::highSurrogate(code));
            *o++ = QChar(QChar::lowSurrogate(code));
        } else {
            *o++ = QChar(char16_t(code));
        }
    }
    out.truncate(o - out.constData());
    return true;
}

QString decode1252WithCrLf(QByteArrayView bytes, LineEndTally &tally) {
    QString out(crLfRoom(bytes), Qt::Uninitialized);
    QChar *o = out.data();
    const auto *s = reinterpret_cast<const uchar *>(bytes.data()), *end = s + bytes.size();
    while (s < end) {
        const uchar b = *s;
        if (b == '\r' || b == '\n') {
            s = lineEndToCrLf(s, end, o, tally);
            continue;
        }
        *o++ = QChar(windows1252Char(b));
        ++s;
    }
    out.truncate(o - out.constData());
    return out;
}

// Decoded text (UTF-16, UTF-32 or a declared charset) with its line ends as CR LF.
QString crLfOfDecoded(const QString &raw, LineEndTally &tally) {
    QString out(raw.size() + raw.count(QLatin1Char('\n')) + raw.count(QLatin1Char('\r')), Qt::Uninitialized);
    QChar *o = out.data();
    const char16_t *s = reinterpret_cast<const char16_t *>(raw.utf16()), *end = s + raw.size();
    while (s < end) {
        if (*s == u'\r' || *s == u'\n')
            s = lineEndToCrLf(s, end, o, tally);
        else
            *o++ = QChar(*s++);
    }
    out.truncate(o - out.constData());
    return out;
}

// What readTextFile gives for a file's bytes: decoded as decodeText decodes them, with every
// line end as CR LF, in a single pass over the bytes for UTF-8 and Windows-1252.
QString decodeWithCrLf(const QByteArray &bytes, TextFileFormat &format) {
    LineEndTally tally;
    QString text;
    const QByteArrayView utf8Mark = utf8ByteOrderMark();
    if (!wideByteOrderMarkOf(bytes).isEmpty()) {
        text = crLfOfDecoded(decodeText(bytes, format), tally);
    } else {
        format = TextFileFormat{};
        const bool marked = bytes.startsWith(utf8Mark);
        bool ascii = false;
        if (decodeUtf8WithCrLf(QByteArrayView(bytes).sliced(marked ? utf8Mark.size() : 0), text, tally, ascii)) {
            format.encoding = ascii && !marked ? asciiEncodingDeclaredIn(bytes) : TextFileFormat::Utf8;
            format.bom = marked;
        } else {
            tally = LineEndTally();
            QString declared;
            text = decodeInDeclaredCharset(bytes, declared, format) ? crLfOfDecoded(declared, tally)
                                                                    : decode1252WithCrLf(bytes, tally);
        }
    }
    tally.report(format);
    return text;
}
}

QByteArray encodeText(const QString &text, const TextFileFormat &format, int *references) {
    return encodeInFormat(fromCrLf(text, format.lineEnd), format, references);
}

QString toCrLf(const QString &text) {
    const qsizetype breaks = text.count(QLatin1Char('\n')) + text.count(QLatin1Char('\r'));
    QString out(text.size() + breaks, Qt::Uninitialized);
    QChar *o = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            *o++ = QLatin1Char('\r');
            *o++ = QLatin1Char('\n');
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            *o++ = c;
        }
    }
    out.truncate(o - out.constData());
    return out;
}

QString fromCrLf(const QString &text, TextFileFormat::LineEnd style) {
    if (style == TextFileFormat::CrLf)
        return text;
    // One pass: QString::replace moves the rest of the text for every batch of matches, which
    // takes seconds on a page of some ten megabytes.
    const QChar lineEnd = style == TextFileFormat::Lf ? QLatin1Char('\n') : QLatin1Char('\r');
    QString out(text.size(), Qt::Uninitialized);
    QChar *o = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            *o++ = lineEnd;
            ++i;
        } else {
            *o++ = text[i];
        }
    }
    out.truncate(o - out.constData());
    return out;
}

bool readFileBytes(const QString &path, QByteArray &bytes, FileError *error, FileStamp *stamp) {
    if (QFileInfo(path).isDir()) {
        setError(error, FileError{FileErrorNumber::PathFileAccess, QStringLiteral("Is a folder"), true});
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        setError(error, errorOf(f.error(), f.errorString(), path, false));
        return false;
    }
    QByteArray read = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        setError(error, errorOf(f.error(), f.errorString(), path, false));
        return false;
    }
    if (stamp) {
        struct stat st;
        *stamp = ::fstat(f.handle(), &st) == 0 ? stampOf(path, st, read) : FileStamp{};
    }
    bytes = std::move(read);
    return true;
}

TextFileFormat::LineEnd lineEndStyleOf(QStringView raw, bool *mixed) {
    LineEndTally tally;
    const QChar *s = raw.data(), *end = s + raw.size();
    for (const QChar *p = s; p < end; ++p) {
        if (*p == QLatin1Char('\n')) {
            tally.note(TextFileFormat::Lf);
        } else if (*p == QLatin1Char('\r')) {
            const bool crLf = p + 1 < end && p[1] == QLatin1Char('\n');
            tally.note(crLf ? TextFileFormat::CrLf : TextFileFormat::Cr);
            p += crLf;
        }
    }
    TextFileFormat format;
    tally.report(format);
    if (mixed)
        *mixed = format.mixedLineEnds;
    return format.lineEnd;
}

bool readTextFile(const QString &path, QString &text, TextFileFormat &format, FileError *error, FileStamp *stamp) {
    QByteArray bytes;
    if (!readFileBytes(path, bytes, error, stamp))
        return false;
    text = decodeWithCrLf(bytes, format);
    return true;
}

void failWritesForTest(QFileDevice::FileError error, const QString &systemText, qint64 room) {
    g_playedError = error;
    g_playedText = systemText;
    g_playedRoom = room;
}

namespace {
// A folder, or a file behind its read-only flag, is refused before anything is written.
bool refusedForWriting(const QFileInfo &info, FileError *error) {
    if (info.isDir()) {
        setError(error, FileError{FileErrorNumber::PathFileAccess, QStringLiteral("Is a folder"), true});
        return true;
    }
    const QFileDevice::Permissions mode = info.permissions();
    // A rename would replace the file behind its read-only flag, so refuse first. The owner's
    // write bit is that flag (root passes every access check); a file this user may not write
    // is refused as well, as rewriting it in place would be.
    if (info.exists() && !((mode & QFileDevice::WriteOwner) && (mode & QFileDevice::WriteUser))) {
        setError(error, FileError{FileErrorNumber::PermissionDenied, QStringLiteral("Read-only file"), true});
        return true;
    }
    return false;
}

// The error of a failed write: the one the test seam plays, or the device's own.
FileError writeErrorOf(const QFileDevice &f, const QString &path) {
    return g_playedError != QFileDevice::NoError ? errorOf(g_playedError, g_playedText, path, true)
                                                 : errorOf(f.error(), f.errorString(), path, true);
}

FileError systemError(int code, const QString &path) {
    return errorOf(QFileDevice::WriteError, qt_error_string(code), path, true);
}

// A rename puts a new file under the name. That cannot serve where the folder takes no new file,
// and would break the file's other hard links or make this user its owner: such a file is
// written in place.
bool writtenInPlace(const QString &path) {
    struct stat st;
    if (!statOf(path, st))
        return false;  // a new file
    if (st.st_nlink > 1 || st.st_uid != ::geteuid())
        return true;
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    return ::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0;
}

// Through a temporary file beside `path` and a rename: a failure leaves the old file whole.
bool writeThroughRename(const QString &path, const QByteArray &bytes, FileError *error) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        setError(error, errorOf(f.error(), f.errorString(), path, true));
        return false;
    }
    if (!writeAll(f, bytes) || !f.commit()) {
        setError(error, writeErrorOf(f, path));
        f.cancelWriting();
        return false;
    }
    return true;
}

// A whole copy of a file about to be written in place, in the user's data folder; its path, or
// empty when it could not be written.
QString keepCopy(const QString &path, const QByteArray &bytes, FileError *error) {
    const QString folder = copiesBeforeSavingFolder();
    QDir().mkpath(folder);
    const QString when = currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    const QString name = QFileInfo(path).fileName();
    QString copy = folder + QLatin1Char('/') + when + QLatin1Char(' ') + name;
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = folder + QLatin1Char('/') + when + QStringLiteral(" (") + QString::number(n) + QStringLiteral(") ") + name;
    if (!writeThroughRename(copy, bytes, error))
        return QString();
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return copy;
}

// Writes `bytes` over the start of an open file, cuts it to their length and syncs it.
bool overwrite(QFile &file, const QByteArray &bytes, const QString &path, FileError &cause, qint64 *written = nullptr) {
    if (written)
        *written = 0;
    if (!file.seek(0) || !writeAll(file, bytes, written) || !file.resize(bytes.size())) {
        cause = writeErrorOf(file, path);
        return false;
    }
    if (::fsync(file.handle()) != 0) {
        cause = systemError(errno, path);
        return false;
    }
    return true;
}

// Writes over the file itself. A whole copy of the old bytes goes to the user's data folder
// first, and only when it is there and the disk has room for what the file grows by does the
// write begin. A failed write puts the old bytes back; when even that fails, the error names
// the copy. The new bytes are written before the file is cut to their length, so it never
// stands empty.
bool writeInPlace(const QString &path, const QByteArray &bytes, FileError *error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered)) {
        setError(error, errorOf(file.error(), file.errorString(), path, true));
        return false;
    }
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, errorOf(file.error(), file.errorString(), path, false));
        return false;
    }
    const QString copy = keepCopy(path, old, error);
    if (copy.isEmpty())
        return false;
    struct statvfs fs;
    if (bytes.size() > old.size() && ::fstatvfs(file.handle(), &fs) == 0) {
        const qint64 room = qint64(::geteuid() == 0 ? fs.f_bfree : fs.f_bavail) * qint64(fs.f_frsize);
        if (room < bytes.size() - old.size()) {
            QFile::remove(copy);
            setError(error, errorOf(QFileDevice::ResourceError, qt_error_string(ENOSPC), path, true));
            return false;
        }
    }
    FileError cause;
    qint64 written = 0;
    if (overwrite(file, bytes, path, cause, &written)) {
        QFile::remove(copy);
        return true;
    }
    file.close();
    // Nothing reached the file: it is whole as it was.
    bool whole = written == 0 && QFileInfo(path).size() == old.size();
    if (!whole) {
        QFile again(path);
        FileError ignored;
        whole = again.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered) &&
                overwrite(again, old, path, ignored);
    }
    if (whole)
        QFile::remove(copy);
    else
        cause.copyPath = copy;
    setError(error, cause);
    return false;
}
}

QString copiesBeforeSavingFolder() { return userDataFolder() + QStringLiteral("/Copies before saving"); }

bool writeFileBytes(const QString &path, const QByteArray &bytes, FileError *error, FileStamp *stamp) {
    const QFileInfo info(path);
    if (refusedForWriting(info, error))
        return false;
    // Another program's change is not written over unasked. A file that is gone is written
    // again: nothing of anyone's is lost by that.
    if (stamp && stamp->known && stamp->path == path && info.exists() && fileChangedSince(path, *stamp)) {
        setError(error, FileError{FileErrorNumber::DeviceIo, QStringLiteral("The file was changed by another program"),
                                  true, true});
        return false;
    }
    const QString target = info.isSymLink() ? info.canonicalFilePath() : path;
    FileError failure;
    const bool written = !target.isEmpty() && writtenInPlace(target) ? writeInPlace(target, bytes, &failure)
                                                                     : writeThroughRename(path, bytes, &failure);
    if (stamp && (written || !failure.copyPath.isEmpty())) {
        // The file is now what this write made of it, whole or cut short by its own failure: no
        // other program's change.
        QByteArray now = bytes;
        struct stat st;
        *stamp = (written || readFileBytes(path, now)) && statOf(path, st) ? stampOf(path, st, now) : FileStamp{};
    }
    if (!written)
        setError(error, failure);
    return written;
}

bool writeFileBytesOverLink(const QString &path, const QByteArray &bytes, FileError *error) {
    if (!QFileInfo(path).isSymLink())
        return writeFileBytes(path, bytes, error);
    // The new file takes the link's place: a rename replaces the link, never what it leads to.
    QTemporaryFile temporary(temporaryFileTemplate(path));
    temporary.setAutoRemove(false);
    if (!temporary.open()) {
        setError(error, errorOf(temporary.error(), temporary.errorString(), path, true));
        return false;
    }
    const bool written = writeAll(temporary, bytes) && temporary.flush() && ::fsync(temporary.handle()) == 0;
    const int cause = errno;
    temporary.close();
    const QByteArray from = QFile::encodeName(temporary.fileName());
    if (written && ::rename(from.constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    setError(error, systemError(written ? errno : cause, path));
    ::unlink(from.constData());
    return false;
}

bool writeTextFile(const QString &path, const QString &text, const TextFileFormat &format, FileError *error,
                   int *references, FileStamp *stamp) {
    return writeFileBytes(path, encodeText(text, format, references), error, stamp);
}

bool isAccessError(const FileError &e) {
    return e.number == FileErrorNumber::PermissionDenied || e.number == FileErrorNumber::PathFileAccess;
}

static QString errorDescription(const FileError &error) {
    switch (error.number) {
    case FileErrorNumber::BadFile: return QStringLiteral("Bad file name or number");
    case FileErrorNumber::FileNotFound: return QStringLiteral("File not found");
    case FileErrorNumber::DeviceIo:
        return error.message.isEmpty() ? QStringLiteral("Device I/O error") : error.message;
    case FileErrorNumber::DiskFull: return QStringLiteral("Disk full");
    case FileErrorNumber::PermissionDenied: return QStringLiteral("Permission denied");
    case FileErrorNumber::PathFileAccess: return QStringLiteral("Path/File access error");
    case FileErrorNumber::PathNotFound: return QStringLiteral("Path not found");
    default: return QStringLiteral("File error");
    }
}

QString fileErrorText(const FileError &error) {
    QString text = QStringLiteral("Error# ") + signedNumberText(error.number) + QStringLiteral(": ") + errorDescription(error);
    if (!error.copyPath.isEmpty())
        text += QStringLiteral("\r\nThe file could not be put back as it was. A copy of it from before this save is "
                               "kept at ") +
                error.copyPath;
    return text;
}

QString mixedLineEndsNotice(const QString &path, TextFileFormat::LineEnd style) {
    static const QString names[] = {QStringLiteral("CR LF"), QStringLiteral("LF"), QStringLiteral("CR")};
    return path + QStringLiteral("\r\nThe lines of this file end in more than one way (CR LF, LF or CR). Saving it will "
                                 "end every line with ") +
           names[style] + QStringLiteral(", as most of them end now.");
}

QString nulBytesQuestion(const QString &path) {
    return QStringLiteral("This page holds NUL bytes: it is not text, and saving it as a page may change its bytes.\r\n"
                          "Save it to ") +
           path + QStringLiteral(" all the same?");
}

QString changedOnDiskQuestion(const QString &path) {
    return path + QStringLiteral("\r\nAnother program has changed this file since it was opened or last saved here. "
                                 "Saving now replaces its changes with this text.\r\nSave over it all the same?");
}

namespace {
constexpr qsizetype kRenameThreads = 8;
}

int writeFilesBytes(QList<FileWrite> &files, const FileWriteHooks &hooks) {
    struct Staged {
        qsizetype index;
        QString temporary;
        QString target;  // the file the temporary one replaces
    };
    // Files end in any order (renames run side by side); the caller hears of them in list order.
    std::mutex finishing;
    std::vector<char> done(size_t(files.size()), 0);
    qsizetype told = 0;
    const auto finish = [&](qsizetype index) {
        const std::lock_guard<std::mutex> lock(finishing);
        done[size_t(index)] = 1;
        for (; told < files.size() && done[size_t(told)]; ++told)
            if (hooks.finished)
                hooks.finished(told);
    };
    const auto stillWanted = [&](qsizetype index) {
        if (!hooks.beforeReplacing)
            return true;
        files[index].error = hooks.beforeReplacing(index);
        return !files[index].error;
    };
    QList<Staged> staged;
    QSet<QString> folders;
    int failed = 0;
    for (qsizetype index = 0; index < files.size(); ++index) {
        FileWrite &w = files[index];
        w.error = FileError{};
        const QFileInfo link(w.path);
        // A link stays a link: its target is what gets rewritten.
        const QFileInfo info(link.isSymLink() ? link.canonicalFilePath() : w.path);
        if (refusedForWriting(link, &w.error)) {
            ++failed;
            finish(index);
            continue;
        }
        // A file a rename cannot serve is written in place, as the single write does it.
        if (info.filePath().isEmpty() || writtenInPlace(info.filePath())) {
            if (!stillWanted(index) || !writeFileBytes(w.path, w.bytes, &w.error))
                ++failed;
            finish(index);
            continue;
        }
        QFile temporary;
        if (!openTemporaryCopy(info.filePath(), temporary)) {
            // No copy could be made and listed (a folder that takes no new file, say): the single
            // write goes another safe way, or in place.
            if (!stillWanted(index) || !writeFileBytes(w.path, w.bytes, &w.error))
                ++failed;
            finish(index);
            continue;
        }
        // The new file keeps the old one's permissions, as the single write does.
        if (info.exists())
            temporary.setPermissions(info.permissions());
        const bool played = g_playedError != QFileDevice::NoError;
        if (played || !writeAll(temporary, w.bytes)) {
            w.error = played ? errorOf(g_playedError, g_playedText, w.path, true)
                             : errorOf(temporary.error(), temporary.errorString(), w.path, true);
            temporary.close();
            temporary.remove();
            ++failed;
            finish(index);
            continue;
        }
        temporary.close();
        staged.append({index, temporary.fileName(), info.filePath()});
        folders.insert(info.absolutePath());
    }
    // One sync per file system for the whole batch: every new file is on disk before any old one
    // is replaced, without waiting for the disk once per file.
    bool synced = true;
    for (const QString &folder : folders) {
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        synced = synced && fd >= 0 && ::syncfs(fd) == 0;
        if (fd >= 0)
            ::close(fd);
    }
    if (!synced) {
        for (const Staged &s : staged) {
            const int fd = ::open(QFile::encodeName(s.temporary).constData(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                ::fsync(fd);
                ::close(fd);
            }
        }
    }
    // Replacing a file makes the file system free the old one, which takes a while each time;
    // several renames at once overlap that work. Each rename stays atomic on its own.
    std::atomic<int> next{0}, renameFailures{0};
    const auto renameStaged = [&] {
        for (int i; (i = next++) < staged.size();) {
            const Staged &s = staged[i];
            const QByteArray temporary = QFile::encodeName(s.temporary);
            const bool wanted = stillWanted(s.index);
            if (wanted && ::rename(temporary.constData(), QFile::encodeName(s.target).constData()) == 0) {
                finish(s.index);
                continue;
            }
            const int code = errno;
            FileWrite &w = files[s.index];
            if (wanted)
                w.error = errorOf(QFileDevice::RenameError, qt_error_string(code), w.path, true);
            ::unlink(temporary.constData());
            ++renameFailures;
            finish(s.index);
        }
    };
    const int threads = int(std::min<qsizetype>(kRenameThreads, staged.size() / 64));
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back(renameStaged);
    renameStaged();
    for (std::thread &t : helpers)
        t.join();
    failed += renameFailures;
    return failed;
}
