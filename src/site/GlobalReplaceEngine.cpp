#include "site/GlobalReplaceEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/BatchWrite.h"
#include "platform/Conversions.h"
#include "platform/DateFormat.h"
#include "platform/FileText.h"
#include "platform/FileWriteCalls.h"
#include "platform/RegularFile.h"
#include "platform/RunJournal.h"
#include "platform/TemporaryFiles.h"
#include "services/CrLf.h"
#include "services/TextSearch.h"
#include "site/ReportFile.h"

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");  // the end of each of the report's lines

// Written files wait in memory until this many bytes or files are pending, then go to disk together.
constexpr qsizetype kBatchBytes = 32 * 1024 * 1024;
constexpr int kBatchFiles = 2000;

// The journal's word for a replace run, and its entries: the report a run appends to with its
// header; the file at the report's name as the run found or made it, by device, inode and size
// (the last one listed is the one the run appended to); and each file about to be written with its
// new size, digest and report line.
const QString kJournalKind = QStringLiteral("global-replace");
const QString kReportEntry = QStringLiteral("report");
const QString kReportFileEntry = QStringLiteral("report file");
const QString kFileEntry = QStringLiteral("file");
const QString kReportName = QStringLiteral("Global Replace Report.txt");

RunJournal::Entry reportFileEntry(const struct stat &st) {
    return {kReportFileEntry, QString::number(st.st_dev), QString::number(st.st_ino), QString::number(st.st_size)};
}

std::function<void(const QString &)> g_beforeRename;

// The name a file is known by for the open-page test: its real path when it exists.
QString samePathKey(const QString &path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// A typed text with its line breaks in the style of the file it is searched in.
QString inLineEndStyle(const QString &typed, TextFileFormat::LineEnd style) {
    return fromCrLf(toCrLf(typed), style);
}

// How a file to be written stands now: Searched while its path still leads to the file that was
// read and that file is as it was.
GlobalReplaceFile::Status standingOf(const QString &path, const FileStamp &read) {
    const QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty())
        return GlobalReplaceFile::Vanished;
    if (!read.known || real != read.path)
        return GlobalReplaceFile::ChangedMeanwhile;
    switch (fileStandingSince(real, read)) {
    case FileStanding::Same: return GlobalReplaceFile::Searched;
    case FileStanding::Gone: return GlobalReplaceFile::Vanished;
    case FileStanding::Changed: break;
    }
    return GlobalReplaceFile::ChangedMeanwhile;
}

// Why a file that was to be written was left as it is now.
QString leftAloneReason(GlobalReplaceFile::Status status) {
    switch (status) {
    case GlobalReplaceFile::Vanished: return QStringLiteral("deleted by another program during the run");
    case GlobalReplaceFile::ChangedMeanwhile: return QStringLiteral("changed by another program during the run");
    case GlobalReplaceFile::OutsideFolder: return QStringLiteral("a link to a file outside this folder");
    default: return QString();
    }
}

// What a file's row and report line add when the file was not written: "" for any other file.
QString notWrittenNote(const GlobalReplaceFile &file) {
    switch (file.status) {
    case GlobalReplaceFile::NotWritten: return QStringLiteral("not saved: ") + file.error.message;
    case GlobalReplaceFile::Vanished:
    case GlobalReplaceFile::ChangedMeanwhile: return QStringLiteral("not saved: ") + leftAloneReason(file.status);
    case GlobalReplaceFile::OutsideFolder: return QStringLiteral("left alone: ") + leftAloneReason(file.status);
    case GlobalReplaceFile::Searched:
    case GlobalReplaceFile::OpenInEditor:
    case GlobalReplaceFile::Unreadable: break;
    }
    return QString();
}

// The report of a replace run, in the system code page. Its header and lines wait until a file of
// the run went without trouble: a run in which every file failed leaves no report.
class RunReport {
public:
    RunReport(const QString &path, const QString &header, RunJournal &journal) : Path(path), Held(header), Journal(journal) {}

    void add(const GlobalReplaceFile &file) {
        Held += globalReplaceReportLine(file);
        if (file.status == GlobalReplaceFile::Searched && !File) {
            File = std::make_unique<AppendedReport>(Path);
            // Before its first byte: the next run completes only this file.
            if (File->ok())
                Journal.add({reportFileEntry(File->found())});
        }
        if (File) {
            File->append(encodeWindows1252(Held));
            Held.clear();
        }
    }
    bool ok() const { return !File || File->ok(); }
    QString failure() const { return File ? File->failure() : QString(); }

private:
    QString Path;
    QString Held;  // what waits for the report to be opened
    RunJournal &Journal;
    std::unique_ptr<AppendedReport> File;
};

// True when the file at `path` holds the bytes of that size and digest (in hexadecimal).
bool holds(const QString &path, qint64 size, const QString &digest) {
    struct stat st;
    const int fd = openPlainFile(path, O_RDONLY, &st);
    if (fd < 0)
        return false;
    QByteArray bytes;
    const bool same = st.st_size == size && readAll(fd, bytes) == 0 && bytes.size() == size &&
                      contentDigest(bytes).toHex() == digest.toLatin1();
    ::close(fd);
    return same;
}

// A pattern looked for in text in one pass over each (Knuth, Morris and Pratt): however alike the
// report's lines are, each byte is compared a bounded number of times.
class BytesMatcher {
public:
    explicit BytesMatcher(QByteArrayView pattern) : Pattern(pattern), Fallback(size_t(pattern.size()), 0) {
        for (qsizetype i = 1, k = 0; i < pattern.size(); ++i) {
            while (k > 0 && pattern[i] != pattern[k])
                k = Fallback[size_t(k - 1)];
            if (pattern[i] == pattern[k])
                ++k;
            Fallback[size_t(i)] = k;
        }
    }
    // Where the pattern first ends in `text` from `from` on, or -1; with `untilEnd`, -1 and in
    // `held` how much of the pattern's start the text ends with.
    qsizetype endIn(QByteArrayView text, qsizetype from, bool untilEnd = false, qsizetype *held = nullptr) const {
        qsizetype k = 0;
        for (qsizetype i = from; i < text.size(); ++i) {
            while (k > 0 && (k == Pattern.size() || text[i] != Pattern[k]))
                k = Fallback[size_t(k - 1)];
            if (text[i] == Pattern[k])
                ++k;
            if (k == Pattern.size() && !untilEnd)
                return i + 1;
        }
        if (held)
            *held = k;
        return -1;
    }

private:
    QByteArrayView Pattern;
    std::vector<qsizetype> Fallback;  // per prefix: its longest proper prefix that is also its end
};

// A changed file's line for the report, and whether the file holds the bytes the run wrote.
struct JournalledLine {
    QByteArray line;
    bool written;
};

// The lines of written files that the report of a cut-short run lacks after its header at
// `header`. The run reported its files in their order, so the journalled files with a line form
// a first part of its list: each is looked for after the one before, as the number and name its
// line starts with, and the first one missing ends the search. A line the report holds only in
// part, as a completion cut short leaves it, is given only its rest.
QByteArray linesMissingFrom(const QByteArray &report, qsizetype header, const QList<JournalledLine> &files) {
    const QByteArrayView all(report);
    qsizetype at = header;  // the line break before the next line
    qsizetype first = 0;    // the first file with no line
    QByteArray missing;
    for (; first < files.size(); ++first) {
        const QByteArray &line = files[first].line;
        const QByteArray named = '\n' + (line.endsWith(kLineEnd) ? line.chopped(2) : line);
        const qsizetype end = BytesMatcher(named).endIn(all, at);
        if (end < 0)
            break;
        // A line cut short right before its line end, or inside it, ends the report: it lacks only
        // the rest of that line end.
        const QByteArrayView after = all.sliced(end);
        if (files[first].written && !after.startsWith(kLineEnd))
            missing += QByteArrayView(kLineEnd).startsWith(after) ? kLineEnd.sliced(after.size()) : line;
        at = end;
    }
    QByteArray rest;
    for (qsizetype i = first; i < files.size(); ++i)
        if (files[i].written)
            rest += files[i].line;
    if (rest.isEmpty())
        return missing;
    qsizetype held = 0;
    const QByteArray afterBreak = '\n' + rest;
    BytesMatcher(afterBreak).endIn(all, at, true, &held);
    return missing + rest.sliced(std::max<qsizetype>(0, held - 1));
}

// Gives the report of a run cut short the line of every file the run changed and had not yet
// reported (its renames end out of order, and a kill may come between a file's rename and its
// line), under the run's header when even that had not been written.
void completeCutShortReport(const QList<RunJournal::Entry> &entries) {
    QString path, header;
    RunJournal::Entry appendedTo;
    QList<JournalledLine> files;
    bool anyWritten = false;
    for (const RunJournal::Entry &e : entries) {
        if (e.size() == 3 && e[0] == kReportEntry) {
            path = e[1];
            header = e[2];
        } else if (e.size() == 4 && e[0] == kReportFileEntry) {
            appendedTo = e;
        } else if (e.size() == 5 && e[0] == kFileEntry) {
            files.append({encodeWindows1252(e[4]), holds(e[1], e[2].toLongLong(), e[3])});
            anyWritten = anyWritten || files.last().written;
        }
    }
    if (QFileInfo(path).fileName() != kReportName || !anyWritten)
        return;
    // Only the report the run found or made, grown since, or an empty file of this user's: one the
    // run had just made, or a new one now. A journal naming anything else, hand-edited or corrupt,
    // appends to no file of the user's.
    AppendedReport report(path, [&](const struct stat &st) {
        const bool found = appendedTo.size() == 4 && appendedTo[1] == QString::number(st.st_dev) &&
                           appendedTo[2] == QString::number(st.st_ino) && st.st_size >= appendedTo[3].toLongLong();
        return found || (st.st_size == 0 && st.st_uid == ::geteuid());
    });
    QByteArray written;
    if (!report.readBack(written))
        return;
    const QByteArray headerBytes = encodeWindows1252(header);
    const qsizetype section = written.lastIndexOf(headerBytes);
    QByteArray missing;
    if (section < 0) {
        missing = headerBytes;
        for (const JournalledLine &file : files)
            if (file.written)
                missing += file.line;
    } else {
        missing = linesMissingFrom(written, section + headerBytes.size() - 1, files);
    }
    if (!missing.isEmpty())
        report.append(missing);
}

// The files of a run still to be written, and the report lines that wait for them: a file's line
// goes into the report once it and every file before it are done. Before a batch is written, the
// run's journal lists each of its files with the line it gets, so that the next run can complete
// the report of a run cut short.
class PendingWrites {
public:
    PendingWrites(GlobalReplaceRun &run, RunReport *report, RunJournal *journal, qsizetype fileCount)
        : Run(run), Report(report), Journal(journal), Waiting(size_t(fileCount), 0) {}

    void add(int index, const QString &path, QByteArray data, FileStamp stamp, const QString &reportLine) {
        Bytes += data.size();
        if (Journal)
            Entries.append({kFileEntry, stamp.path, QString::number(data.size()), QString::fromLatin1(contentDigest(data).toHex()),
                            reportLine});
        Writes.append({path, std::move(data), FileError{}});
        Stamps.append(std::move(stamp));
        FileIndexes.append(index);
        Waiting[size_t(index)] = 1;
    }
    bool full() const { return Bytes >= kBatchBytes || Writes.size() >= kBatchFiles; }
    // The last file waiting to be written, and the bytes all of them take.
    QString lastPath() const { return Writes.isEmpty() ? QString() : Writes.last().path; }
    qsizetype bytes() const { return Bytes; }

    void flush() {
        if (Writes.isEmpty())
            return;
        if (Journal) {
            Journal->add(Entries);
            Journal->sync();
            Entries.clear();
        }
        std::vector<GlobalReplaceFile::Status> standing(size_t(Writes.size()), GlobalReplaceFile::Searched);
        FileWriteHooks hooks;
        // Asked from several threads at once: it only reads the batch and sets its own file's entry.
        hooks.beforeReplacing = [&](qsizetype i) {
            if (g_beforeRename)
                g_beforeRename(Writes.at(i).path);
            standing[size_t(i)] = standingOf(Writes.at(i).path, Stamps.at(i));
            if (standing[size_t(i)] == GlobalReplaceFile::Searched)
                return FileError{};
            return FileError{FileErrorNumber::DeviceIo, leftAloneReason(standing[size_t(i)]), true};
        };
        hooks.finished = [&](qsizetype i) {
            GlobalReplaceFile &file = Run.files[FileIndexes[i]];
            if (standing[size_t(i)] != GlobalReplaceFile::Searched) {
                file.status = standing[size_t(i)];
            } else if (Writes[i].error) {
                file.status = GlobalReplaceFile::NotWritten;
                file.error = Writes[i].error;
            }
            Waiting[size_t(FileIndexes[i])] = 0;
            report();
        };
        writeFilesBytes(Writes, hooks);
        Writes.clear();
        Stamps.clear();
        FileIndexes.clear();
        Bytes = 0;
    }

    // Appends the lines of the files that are done, up to the first one still waiting.
    void report() {
        for (; Reported < Run.files.size() && !Waiting[size_t(Reported)]; ++Reported)
            if (Report)
                Report->add(Run.files[Reported]);
    }

private:
    GlobalReplaceRun &Run;
    RunReport *Report;
    RunJournal *Journal;
    std::vector<char> Waiting;  // per file of the run: its write is pending
    qsizetype Reported = 0;     // files whose line is in the report
    QList<RunJournal::Entry> Entries;  // the journal's entries for the batch
    QList<FileWrite> Writes;
    QList<FileStamp> Stamps;
    QList<int> FileIndexes;  // which file of the run each write belongs to
    qsizetype Bytes = 0;
};

}  // namespace

namespace {
// How much of a text ignoring case is folded at a time, and how far a search goes between two
// questions whether to go on.
constexpr qsizetype kFoldedPiece = 1 << 20;
constexpr qsizetype kAskEvery = 4 << 20;

// Finds a folded needle in a text a piece at a time, each piece folded as the search reaches it:
// a folded copy of a large file's whole text would hold as much again as the text.
class PieceSearch {
public:
    PieceSearch(QStringView text, QStringView needle, bool matchCase)
        : Text(text), Needle(needle), MatchCase(matchCase) {}
    qsizetype from(qsizetype at) {
        if (MatchCase)
            return Text.indexOf(Needle, at);
        const qsizetype n = Needle.size();
        for (;;) {
            if (at > Text.size() - n)
                return -1;
            if (at < Start || at + n > End) {
                Start = at;
                End = std::min(Text.size(), at + kFoldedPiece + n - 1);
                Piece = foldedForSearch(Text.sliced(Start, End - Start));
            }
            const qsizetype hit = QStringView(Piece).indexOf(Needle, at - Start);
            if (hit >= 0)
                return Start + hit;
            if (End == Text.size())
                return -1;
            at = End - n + 1;  // an occurrence may still begin in the piece's last characters
        }
    }

private:
    QStringView Text, Needle;
    bool MatchCase;
    QString Piece;  // the folded text from Start to End
    qsizetype Start = 0, End = 0;
};


// What replaceOccurrences gives, but with no text where nothing was found, nor where only the
// count is wanted (`build` false): a copy of a large file's text that no one reads is time and
// memory spent for nothing.
ReplacedText replaceOrCount(QStringView text, QStringView findText, QStringView replaceText, bool matchCase,
                            bool build, const std::function<bool()> &goOn, bool *stopped) {
    ReplacedText out;
    if (stopped)
        *stopped = false;
    if (findText.isEmpty())
        return out;
    const QString needle = searchedForm(findText, matchCase);
    PieceSearch search(text, needle, matchCase);
    // An empty replacement leaves the search where the occurrence began; it moves on one
    // character before looking again, so it never stands still.
    const qsizetype skipAfterEmpty = replaceText.isEmpty() ? 1 : 0;
    QString result;
    qsizetype copied = 0, asked = 0;
    for (qsizetype hit = search.from(0); hit >= 0;) {
        if (goOn && hit - asked >= kAskEvery) {
            asked = hit;
            if (!goOn()) {
                if (stopped)
                    *stopped = true;
                return ReplacedText{};
            }
        }
        if (build) {
            if (out.count == 0)
                result.reserve(text.size() + (replaceText.size() > findText.size() ? text.size() / 8 : 0));
            result += text.mid(copied, hit - copied);
            result += replaceText;
        }
        copied = hit + findText.size();
        if (out.count < std::numeric_limits<qint32>::max())
            ++out.count;
        const qsizetype from = copied + skipAfterEmpty;
        hit = from <= text.size() ? search.from(from) : -1;
    }
    if (build && out.count > 0) {
        result += text.mid(copied);
        out.text = std::move(result);
    }
    return out;
}
}  // namespace

ReplacedText replaceOccurrences(QStringView text, QStringView findText, QStringView replaceText, bool matchCase,
                                const std::function<bool()> &goOn, bool *stopped) {
    ReplacedText out = replaceOrCount(text, findText, replaceText, matchCase, true, goOn, stopped);
    if (out.count == 0 && !(stopped && *stopped))
        out.text = text.toString();
    return out;
}

int GlobalReplaceRun::failures() const {
    int n = 0;
    for (const GlobalReplaceFile &f : files)
        n += f.status != GlobalReplaceFile::Searched;
    return n;
}

bool isOpenInEditor(const QString &path, const QStringList &openPages) {
    const QString key = samePathKey(path);
    for (const QString &page : openPages)
        if (samePathKey(page) == key)
            return true;
    return false;
}

GlobalReplaceRun runGlobalReplace(const GlobalReplaceJob &job, const QDateTime &now) {
    GlobalReplaceRun run;
    QSet<QString> open;
    for (const QString &page : job.openPages)
        open.insert(samePathKey(page));
    QString realFolder = QFileInfo(job.folder).canonicalFilePath();
    if (!realFolder.endsWith(QLatin1Char('/')))
        realFolder += QLatin1Char('/');
    std::unique_ptr<RunReport> report;
    std::unique_ptr<RunJournal> journal;
    if (job.replace) {
        // What runs cut short left undone is finished first, so their reports are whole before
        // this run appends to one of them.
        finishCutShortRuns(kJournalKind, completeCutShortReport);
        journal = std::make_unique<RunJournal>(kJournalKind);
        const QString reportPath = globalReplaceReportPath(job.folder);
        const QString header = globalReplaceReportHeader(job.findText, job.replaceText, now);
        // A report there already is listed before any file is written: a run cut short before it
        // appends a byte still has its report to complete.
        QList<RunJournal::Entry> entries{{kReportEntry, reportPath, header}};
        struct stat st;
        if (::lstat(QFile::encodeName(reportPath).constData(), &st) == 0 && S_ISREG(st.st_mode))
            entries.append(reportFileEntry(st));
        journal->add(entries);
        report = std::make_unique<RunReport>(reportPath, header, *journal);
    }
    PendingWrites pending(run, report.get(), journal.get(), job.files.size());
    run.files.reserve(job.files.size());
    const auto goOn = [&job](GlobalReplaceStep::What what, const QString &path, qint64 bytes) {
        return !job.step || job.step(GlobalReplaceStep{what, path, bytes});
    };
    const auto flush = [&] {
        // A write under way goes to its end, whatever the answer.
        if (!pending.lastPath().isEmpty())
            goOn(GlobalReplaceStep::Writing, pending.lastPath(), pending.bytes());
        pending.flush();
    };
    for (const QString &path : job.files) {
        GlobalReplaceFile file;
        file.path = path;
        const int index = run.files.size();
        const QFileInfo info(path);
        if (!goOn(GlobalReplaceStep::Reading, path, info.size())) {
            run.stoppedAt = path;
            break;
        }
        const QString realPath = info.canonicalFilePath();
        const QString key = realPath.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : realPath;
        FileStamp stamp;
        QByteArray bytes;
        if (job.replace && open.contains(key)) {
            file.status = GlobalReplaceFile::OpenInEditor;
        } else if (!realPath.isEmpty() && !realPath.startsWith(realFolder)) {
            file.status = GlobalReplaceFile::OutsideFolder;
        } else if (!readFileBytes(realPath.isEmpty() ? path : realPath, bytes, &file.error,
                                  job.replace ? &stamp : nullptr)) {
            file.status = GlobalReplaceFile::Unreadable;
        }
        // The run writes bytes of its own: the old ones need not wait in the stamp.
        stamp.notTextBytes = QByteArray();
        if (file.status == GlobalReplaceFile::Searched) {
            const qint64 size = bytes.size();
            if (!goOn(GlobalReplaceStep::Searching, path, size)) {
                run.stoppedAt = path;
                break;
            }
            TextFileFormat format;
            QString text = decodeText(bytes, format);
            bytes = QByteArray();
            // The text keeps its own line ends; the typed texts take them on.
            const TextFileFormat::LineEnd style = lineEndStyleOf(text);
            bool stopped = false;
            ReplacedText replaced = replaceOrCount(
                text, inLineEndStyle(job.findText, style), inLineEndStyle(job.replaceText, style), job.matchCase,
                job.replace, [&] { return goOn(GlobalReplaceStep::Searching, path, size); }, &stopped);
            if (stopped) {
                run.stoppedAt = path;
                break;
            }
            // Each copy goes as soon as the next is made: a large file's text is held twice at most.
            text = QString();
            file.count = replaced.count;
            if (job.replace && replaced.count > 0) {
                QByteArray written = encodeText(replaced.text, format);
                replaced.text = QString();
                pending.add(index, path, std::move(written), std::move(stamp), globalReplaceReportLine(file));
            }
        }
        run.files.append(file);
        if (job.replace)
            pending.report();
        if (pending.full())
            flush();
    }
    flush();
    if (report && !report->ok()) {
        run.reportWritten = false;
        run.reportFailure = report->failure();
    }
    return run;
}

void beforeGlobalReplaceRenameForTest(std::function<void(const QString &path)> hook) { g_beforeRename = std::move(hook); }

QString globalReplaceReportPath(const QString &folder) {
    return folder + kReportName;
}

QString globalReplaceReportHeader(const QString &findText, const QString &replaceText, const QDateTime &now) {
    const QString stars(82, QLatin1Char('*'));
    return kCrLf + kCrLf + stars + kCrLf + QStringLiteral("GLOBAL REPLACE REPORT FOR ") +
           formatDateTime(now, QStringLiteral("dddd, mmm d yyyy")) + QStringLiteral(" at ") +
           formatDateTime(now, QStringLiteral("hh:mm:ss AM/PM")) + kCrLf + stars + kCrLf +
           QStringLiteral("REPLACE THIS TEXT: ") + toCrLf(findText) + kCrLf + QStringLiteral("WITH THIS TEXT: ") +
           toCrLf(replaceText) + kCrLf + kCrLf;
}

QString globalReplaceReportLine(const GlobalReplaceFile &file) {
    const QString note = notWrittenNote(file);
    return signedNumberText(file.count) + QStringLiteral("   ") + file.path +
           (note.isEmpty() ? QString() : QStringLiteral("   (") + note + QLatin1Char(')')) + kCrLf;
}

QString globalReplaceRowText(const GlobalReplaceFile &file) {
    switch (file.status) {
    case GlobalReplaceFile::OpenInEditor: return QStringLiteral("File could not be opened");
    case GlobalReplaceFile::Unreadable: {
        // Why, in the words every reader uses ("is larger than 256 MB").
        const QString cause = unreadablePathCause(file.error);
        return QStringLiteral("File could not be opened") + (cause.isEmpty() ? QString() : QStringLiteral(": it ") + cause);
    }
    case GlobalReplaceFile::OutsideFolder: return QStringLiteral("Left alone: ") + leftAloneReason(file.status);
    case GlobalReplaceFile::NotWritten:
    case GlobalReplaceFile::Vanished:
    case GlobalReplaceFile::ChangedMeanwhile:
        return signedNumberText(file.count) + QStringLiteral(" (") + notWrittenNote(file) + QLatin1Char(')');
    case GlobalReplaceFile::Searched: break;
    }
    return file.count != 0 ? signedNumberText(file.count) : QString();
}

QString globalReplaceFileMessage(const GlobalReplaceFile &file) {
    switch (file.status) {
    case GlobalReplaceFile::OpenInEditor:
        return file.path + QStringLiteral("  is already open in Pelorin.  Replace operation cannot be performed on this file.");
    case GlobalReplaceFile::Unreadable: return cantOpenFileMessage(file.path, file.error);
    case GlobalReplaceFile::NotWritten:
        if (file.error.beyondReadLimit)
            return beyondReadLimitNotice(file.path);
        // A read-only file system is told by its name: Save As would meet it too.
        if (file.error.notOpened && file.error.number == FileErrorNumber::PermissionDenied && file.error.cause != EROFS)
            return QStringLiteral("Read only file.  Use Save As to save the file.");
        return file.error.message;
    case GlobalReplaceFile::Searched:
    // The row says why; a run may meet many such files, and a box for each would stop it as often.
    case GlobalReplaceFile::Vanished:
    case GlobalReplaceFile::ChangedMeanwhile:
    case GlobalReplaceFile::OutsideFolder: break;
    }
    return QString();
}

QString globalReplaceClosingMessage(const GlobalReplaceRun &run, bool replace) {
    if (!run.stoppedAt.isEmpty()) {
        const QString resultsTab = replace ? QStringLiteral("You can view the Replace results by clicking on the 'Results' tab.")
                                           : QStringLiteral("You can view the Find results by clicking on the 'Results' tab.");
        return (replace ? QStringLiteral("The replace was stopped at ") + run.stoppedAt +
                              QStringLiteral(": it and the files after it were left as they were.")
                        : QStringLiteral("The search was stopped at ") + run.stoppedAt +
                              QStringLiteral(": it and the files after it were not searched.")) +
               kCrLf + kCrLf + resultsTab;
    }
    const int failed = run.failures();
    const QString files = QString::number(failed) + (failed == 1 ? QStringLiteral(" file") : QStringLiteral(" files"));
    QString first;
    if (replace)
        first = failed == 0 ? QStringLiteral("Text has been replaced in all files.")
                            : QStringLiteral("Text has been replaced in the selected files, but ") + files +
                                  QStringLiteral(" could not be changed.");
    else
        first = failed == 0 ? QStringLiteral("Search for text in all files is complete.")
                            : QStringLiteral("Search for text is complete, but ") + files +
                                  QStringLiteral(" could not be read.");
    if (!replace)
        return first + kCrLf + kCrLf + QStringLiteral("You can view the Find results by clicking on the 'Results' tab.");
    // Nothing was replaced, and a run that changed nothing leaves no report to point to.
    if (failed > 0 && failed == run.files.size())
        return (failed == 1 ? QStringLiteral("No text has been replaced: the selected file could not be changed.")
                            : QStringLiteral("No text has been replaced: none of the ") + files +
                                  QStringLiteral(" selected could be changed.")) +
               kCrLf + kCrLf + QStringLiteral("You can view the reasons by clicking on the 'Results' tab.");
    QString message = first + kCrLf + kCrLf +
                      QStringLiteral("You can view the Replace results by clicking on the 'Results' tab or by viewing the") +
                      kCrLf +
                      QStringLiteral("'Global Replace Report.txt' file located in the folder where the replacements were made.");
    if (!run.reportWritten)
        message += kCrLf + kCrLf + QStringLiteral("The report could not be written in that folder") +
                   (run.reportFailure.isEmpty() ? QString() : QStringLiteral(": ") + run.reportFailure) +
                   QLatin1Char('.');
    return message;
}
