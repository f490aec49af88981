#include "site/GlobalReplaceEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <time.h>

#include "platform/Conversions.h"
#include "platform/DateFormat.h"
#include "platform/SafeWrite.h"
#include "platform/TemporaryFiles.h"
#include "services/TextSearch.h"
#include "site/ReportFile.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Written files wait in memory until this many bytes or files are pending, then go to disk together.
constexpr qsizetype kBatchBytes = 32 * 1024 * 1024;
constexpr int kBatchFiles = 2000;

// File systems keep times in steps of up to two seconds, so another program's change soon after
// an earlier one may leave a file's times as they were. A file changed this recently before it
// was read is compared by its content as well before it is written.
constexpr qint64 kRecentNanoseconds = 3'000'000'000;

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

qint64 nanoseconds(const timespec &t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

bool statOf(const QString &path, struct stat &st) { return ::stat(QFile::encodeName(path).constData(), &st) == 0; }

// What a file was when it was read, so that the run can tell before writing it whether it still is.
struct ReadStamp {
    QString realPath;  // the file the job's path led to
    struct stat st {};
    bool recent = false;  // changed too recently for its times to tell a further change
    QByteArray bytes;     // what was read, kept only for a recent file
};

// Taken before the file is read, so that any change after it shows. A file that cannot be
// stamped gets an empty stamp, which no file matches when it is to be written.
void stampOf(const QString &realPath, ReadStamp &stamp) {
    stamp.realPath = realPath;
    if (!statOf(realPath, stamp.st))
        return;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const qint64 latest = std::max(nanoseconds(stamp.st.st_mtim), nanoseconds(stamp.st.st_ctim));
    stamp.recent = latest > nanoseconds(now) - kRecentNanoseconds;
}

// How a file to be written stands now: Searched while it is still the file that was read.
GlobalReplaceFile::Status standingOf(const QString &path, const ReadStamp &read) {
    const QString real = QFileInfo(path).canonicalFilePath();
    struct stat st {};
    if (real.isEmpty() || !statOf(real, st))
        return GlobalReplaceFile::Vanished;
    const struct stat &was = read.st;
    // Any write moves the change time, which no program can set back; a file put in its place
    // is another file.
    if (real != read.realPath || st.st_dev != was.st_dev || st.st_ino != was.st_ino || st.st_size != was.st_size ||
        nanoseconds(st.st_mtim) != nanoseconds(was.st_mtim) || nanoseconds(st.st_ctim) != nanoseconds(was.st_ctim))
        return GlobalReplaceFile::ChangedMeanwhile;
    if (read.recent) {
        QByteArray now;
        if (!readFileBytes(real, now) || now != read.bytes)
            return GlobalReplaceFile::ChangedMeanwhile;
    }
    return GlobalReplaceFile::Searched;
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

// Appends the report text in the system code page.
void appendReport(AppendedReport *report, const QString &text) {
    if (report)
        report->append(encodeWindows1252(text));
}

// The files of a run still to be written, and the report lines that wait for them: a file's line
// goes into the report once it and every file before it are done.
class PendingWrites {
public:
    PendingWrites(GlobalReplaceRun &run, AppendedReport *report, qsizetype fileCount)
        : Run(run), Report(report), Waiting(size_t(fileCount), 0) {}

    void add(int index, const QString &path, QByteArray data, ReadStamp stamp) {
        Bytes += data.size() + stamp.bytes.size();
        Writes.append({path, std::move(data), FileError{}});
        Stamps.append(std::move(stamp));
        FileIndexes.append(index);
        Waiting[size_t(index)] = 1;
    }
    bool full() const { return Bytes >= kBatchBytes || Writes.size() >= kBatchFiles; }

    void flush() {
        if (Writes.isEmpty())
            return;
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
            appendReport(Report, globalReplaceReportLine(Run.files[Reported]));
    }

private:
    GlobalReplaceRun &Run;
    AppendedReport *Report;
    std::vector<char> Waiting;  // per file of the run: its write is pending
    qsizetype Reported = 0;     // files whose line is in the report
    QList<FileWrite> Writes;
    QList<ReadStamp> Stamps;
    QList<int> FileIndexes;  // which file of the run each write belongs to
    qsizetype Bytes = 0;
};

}  // namespace

ReplacedText replaceOccurrences(QStringView text, QStringView findText, QStringView replaceText, bool matchCase) {
    ReplacedText out;
    if (findText.isEmpty()) {
        out.text = text.toString();
        return out;
    }
    const QString searched = searchedForm(text, matchCase);
    const QString needle = searchedForm(findText, matchCase);
    // An empty replacement leaves the search where the occurrence began; it moves on one
    // character before looking again, so it never stands still.
    const qsizetype skipAfterEmpty = replaceText.isEmpty() ? 1 : 0;
    QString result;
    qsizetype copied = 0;
    for (qsizetype hit = QStringView(searched).indexOf(needle); hit >= 0;) {
        if (out.count == 0)
            result.reserve(text.size() + (replaceText.size() > findText.size() ? text.size() / 8 : 0));
        result += text.mid(copied, hit - copied);
        result += replaceText;
        copied = hit + findText.size();
        if (out.count < std::numeric_limits<qint32>::max())
            ++out.count;
        const qsizetype from = copied + skipAfterEmpty;
        hit = from <= searched.size() ? QStringView(searched).indexOf(needle, from) : -1;
    }
    if (out.count == 0) {
        out.text = text.toString();
        return out;
    }
    result += text.mid(copied);
    out.text = std::move(result);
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
    std::unique_ptr<AppendedReport> report;
    QSet<QString> cleanedFolders;
    if (job.replace) {
        removeLeftoverTemporaryFiles(job.folder);
        cleanedFolders.insert(realFolder);
        report = std::make_unique<AppendedReport>(globalReplaceReportPath(job.folder));
        appendReport(report.get(), globalReplaceReportHeader(job.findText, job.replaceText, now));
    }
    PendingWrites pending(run, report.get(), job.files.size());
    run.files.reserve(job.files.size());
    for (const QString &path : job.files) {
        GlobalReplaceFile file;
        file.path = path;
        const int index = run.files.size();
        const QFileInfo info(path);
        const QString realPath = info.canonicalFilePath();
        const QString key = realPath.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : realPath;
        ReadStamp stamp;
        QByteArray bytes;
        if (job.replace && open.contains(key)) {
            file.status = GlobalReplaceFile::OpenInEditor;
        } else if (!realPath.isEmpty() && !realPath.startsWith(realFolder)) {
            file.status = GlobalReplaceFile::OutsideFolder;
        } else {
            // Stamped before it is read, so that a change after the read shows when it is written.
            if (job.replace)
                stampOf(realPath, stamp);
            if (!readFileBytes(realPath.isEmpty() ? path : realPath, bytes, &file.error))
                file.status = GlobalReplaceFile::Unreadable;
        }
        if (file.status == GlobalReplaceFile::Searched) {
            TextFileFormat format;
            const QString text = decodeText(bytes, format);
            if (stamp.recent)
                stamp.bytes = std::move(bytes);
            bytes = QByteArray();
            // The text keeps its own line ends; the typed texts take them on.
            const TextFileFormat::LineEnd style = lineEndStyleOf(text);
            const ReplacedText replaced = replaceOccurrences(text, inLineEndStyle(job.findText, style),
                                                             inLineEndStyle(job.replaceText, style), job.matchCase);
            file.count = replaced.count;
            if (job.replace && replaced.count > 0) {
                // A link may lead into a folder below this one, where a run cut short left its copies too.
                const QString targetFolder = QFileInfo(realPath).absolutePath() + QLatin1Char('/');
                if (!realPath.isEmpty() && !cleanedFolders.contains(targetFolder)) {
                    removeLeftoverTemporaryFiles(targetFolder);
                    cleanedFolders.insert(targetFolder);
                }
                pending.add(index, path, encodeText(replaced.text, format), std::move(stamp));
            }
        }
        run.files.append(file);
        if (job.replace)
            pending.report();
        if (pending.full())
            pending.flush();
    }
    pending.flush();
    if (report && !report->ok()) {
        run.reportWritten = false;
        run.reportFailure = report->failure();
    }
    return run;
}

void beforeGlobalReplaceRenameForTest(std::function<void(const QString &path)> hook) { g_beforeRename = std::move(hook); }

QString globalReplaceReportPath(const QString &folder) {
    return folder + QStringLiteral("Global Replace Report.txt");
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
    case GlobalReplaceFile::OpenInEditor:
    case GlobalReplaceFile::Unreadable: return QStringLiteral("File could not be opened");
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
    case GlobalReplaceFile::Unreadable: return QStringLiteral("Can't open file: ") + file.path;
    case GlobalReplaceFile::NotWritten:
        if (file.error.notOpened && file.error.number == FileErrorNumber::PermissionDenied)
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
