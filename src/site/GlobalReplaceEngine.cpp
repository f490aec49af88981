#include "site/GlobalReplaceEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <limits>

#include "platform/Conversions.h"
#include "platform/DateFormat.h"
#include "services/TextSearch.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Written files wait in memory until this many bytes or files are pending, then go to disk together.
constexpr qsizetype kBatchBytes = 32 * 1024 * 1024;
constexpr int kBatchFiles = 2000;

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

// Appends the report text in the system code page; false when it could not be written.
bool appendReport(const QString &path, const QString &text) {
    QFile report(path);
    if (!report.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = encodeWindows1252(text);
    return report.write(bytes) == bytes.size() && report.flush();
}

struct PendingWrites {
    QList<FileWrite> writes;
    QList<int> fileIndexes;  // which file of the run each write belongs to
    qsizetype bytes = 0;

    void add(int index, const QString &path, QByteArray data) {
        bytes += data.size();
        writes.append({path, std::move(data), FileError{}});
        fileIndexes.append(index);
    }
    bool full() const { return bytes >= kBatchBytes || writes.size() >= kBatchFiles; }
    void flush(GlobalReplaceRun &run) {
        if (writes.isEmpty())
            return;
        writeFilesBytes(writes);
        for (int i = 0; i < writes.size(); ++i) {
            if (!writes[i].error)
                continue;
            GlobalReplaceFile &file = run.files[fileIndexes[i]];
            file.status = GlobalReplaceFile::NotWritten;
            file.error = writes[i].error;
        }
        writes.clear();
        fileIndexes.clear();
        bytes = 0;
    }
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
    QString report;
    if (job.replace)
        report = globalReplaceReportHeader(job.findText, job.replaceText, now);
    PendingWrites pending;
    run.files.reserve(job.files.size());
    for (const QString &path : job.files) {
        GlobalReplaceFile file;
        file.path = path;
        const int index = run.files.size();
        if (job.replace && open.contains(samePathKey(path))) {
            file.status = GlobalReplaceFile::OpenInEditor;
        } else {
            QByteArray bytes;
            if (!readFileBytes(path, bytes, &file.error)) {
                file.status = GlobalReplaceFile::Unreadable;
            } else {
                TextFileFormat format;
                const QString text = decodeText(bytes, format);
                bytes = QByteArray();
                // The text keeps its own line ends; the typed texts take them on.
                const TextFileFormat::LineEnd style = lineEndStyleOf(text);
                const ReplacedText replaced =
                    replaceOccurrences(text, inLineEndStyle(job.findText, style),
                                       inLineEndStyle(job.replaceText, style), job.matchCase);
                file.count = replaced.count;
                if (job.replace && replaced.count > 0)
                    pending.add(index, path, encodeText(replaced.text, format));
            }
        }
        run.files.append(file);
        if (job.replace)
            report += globalReplaceReportLine(file);
        if (pending.full())
            pending.flush(run);
    }
    pending.flush(run);
    if (job.replace)
        run.reportWritten = appendReport(globalReplaceReportPath(job.folder), report);
    return run;
}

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
    return signedNumberText(file.count) + QStringLiteral("   ") + file.path + kCrLf;
}

QString globalReplaceRowText(const GlobalReplaceFile &file) {
    switch (file.status) {
    case GlobalReplaceFile::OpenInEditor:
    case GlobalReplaceFile::Unreadable: return QStringLiteral("File could not be opened");
    case GlobalReplaceFile::NotWritten:
        return signedNumberText(file.count) + QStringLiteral(" (not saved: ") + file.error.message + QStringLiteral(")");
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
    case GlobalReplaceFile::Searched: break;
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
        message += kCrLf + kCrLf + QStringLiteral("The report could not be written in that folder.");
    return message;
}
