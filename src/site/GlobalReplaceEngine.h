#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

#include "platform/FileText.h"

// Global find and replace without a window: counting and replacing a text in many files, the
// report appended in their folder, and the texts the dialog shows for the outcome.

// What one file's search and replacement gives.
struct ReplacedText {
    QString text;       // the text with every counted occurrence replaced
    qint32 count = 0;   // how many occurrences were replaced
};

// Replaces `findText` in `text` from the start. After a replacement the search goes on behind it,
// so a replacement is never searched again; after an empty replacement it starts one character
// later, so an occurrence that begins right where one was removed is left. Ignoring case compares
// the characters case-folded one by one. An empty find text matches nothing.
// `goOn`, when given, is asked now and then in a long text; false stops the search (count 0,
// `stopped` set).
ReplacedText replaceOccurrences(QStringView text, QStringView findText, QStringView replaceText, bool matchCase,
                                const std::function<bool()> &goOn = {}, bool *stopped = nullptr);

// What a run is doing, told as it goes: reading a file, searching it (and replacing in it), or
// writing the files done so far, the last of them named.
struct GlobalReplaceStep {
    enum What { Reading, Searching, Writing };
    What what = Reading;
    QString path;
    qint64 bytes = 0;  // the file's size: a large one takes a while
};

// A run over the selected files of one folder.
struct GlobalReplaceJob {
    QString findText;       // as typed; its line breaks follow each file's own style
    QString replaceText;
    bool matchCase = false;
    bool replace = false;   // false: a find run, which counts and writes nothing
    QString folder;         // ends in "/"; the report lies there
    QStringList files;      // full paths, in list order
    QStringList openPages;  // paths of the pages open in the editor, which a replace leaves alone
    // Told before each step of the run, and now and then within a large file's search; false
    // stops the run there: the file in hand and those after it are left as they were, and the
    // files done before it are written (a write under way goes to its end, whatever the answer).
    // Empty: the run goes to its end.
    std::function<bool(const GlobalReplaceStep &)> step;
};

// How one file of a run went.
struct GlobalReplaceFile {
    enum Status {
        Searched,      // read, counted, and for a replace written when it had occurrences
        OpenInEditor,  // refused by a replace: the page is open in the editor
        Unreadable,    // could not be read
        NotWritten,    // counted, but writing it back failed and it is as it was
        Vanished,      // counted, but deleted by another program before it was written; not re-created
        ChangedMeanwhile,  // counted, but changed by another program before it was written; left as it is now
        OutsideFolder,     // a link to a file outside the run's folder: neither read nor written
    };
    QString path;
    Status status = Searched;
    qint32 count = 0;
    FileError error;  // why it could not be read or written
};

struct GlobalReplaceRun {
    QList<GlobalReplaceFile> files;  // one per file of the job, in its order, up to where it stopped
    QString stoppedAt;               // the file in hand when the run was stopped; empty: none
    bool reportWritten = true;       // false when the report could not be appended
    QString reportFailure;           // why not, in words for the user
    int failures() const;            // files refused, unreadable, left alone or not written
};

// Runs a whole job: each file is read whole, its occurrences counted and, for a replace, replaced;
// a changed file is written back in its own encoding, byte-order mark and line ends, with every
// other byte as it was. Only files whose real path lies inside the job's folder are read: a link
// that leads out of it is left alone. The written files are synced to disk in batches rather than
// one by one, and each is checked just before its new copy takes its place: one that another
// program deleted or changed since it was read is left as it is now.
// A replace run first finishes what runs cut short left undone (from their journals: the report
// lines of the files they changed, appended only to the report the run found or made there, and
// the removal of their temporary copies). It then appends
// the report header and each file's line as soon as that file is done (in list order); before a
// file is written, the run's journal lists it with its line, so the report of a run cut short
// names every file it changed once the next run has begun. A run in which every file failed
// appends no report.
GlobalReplaceRun runGlobalReplace(const GlobalReplaceJob &job, const QDateTime &now);

// Test seam: `hook` runs with a file's path just before a replace run checks that file and puts its
// new copy in place, where another program might change it. An empty hook ends it.
void beforeGlobalReplaceRenameForTest(std::function<void(const QString &path)> hook);

// The report's file in a folder (ending in "/").
QString globalReplaceReportPath(const QString &folder);
// The eight header lines a replace run appends, each ending in CR LF.
QString globalReplaceReportHeader(const QString &findText, const QString &replaceText, const QDateTime &now);
// One file's report line: the count with a blank for its sign, three blanks and the path; for a
// file that was not written, three blanks and why in brackets.
QString globalReplaceReportLine(const GlobalReplaceFile &file);

// The result list's second column for a file, or "" when the file gets no row (nothing found).
QString globalReplaceRowText(const GlobalReplaceFile &file);
// The message a file's trouble shows during a run, or "" when it had none.
QString globalReplaceFileMessage(const GlobalReplaceFile &file);
// The closing message of a run. It says all files only when none failed, and that text was
// replaced only when some file did not fail; a stopped run says where it stopped.
QString globalReplaceClosingMessage(const GlobalReplaceRun &run, bool replace);

// True when `path` names the same file as one of `openPages`: links and "." or ".." steps are
// resolved, so a page open under another spelling of its path is recognised.
bool isOpenInEditor(const QString &path, const QStringList &openPages);
