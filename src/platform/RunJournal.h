#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <mutex>
#include <sys/types.h>

struct FileIdentity;

// A run's list, in the user's data folder, of what it is about to do to a user's files, kept
// while the run goes on. Every temporary copy the run makes beside a user's file is listed before
// anyone can see it (see platform/TemporaryFiles), and the run adds entries of its own before it
// changes anything. A run that ends removes its journal; one cut short (killed, crashed) leaves
// it, and the next run of its kind finishes from it what the cut-short run left undone. Clean-up
// removes only what a journal lists, never a file found by its name, and only a name of the
// temporary files' pattern reached with no symbolic link or ".." on the way: a journal in the
// user's data folder may be hand-edited or corrupt.
//
// A journal is locked while its run lives, so a run never takes over one that still goes on, in
// this program or another instance of it.
class RunJournal {
public:
    using Entry = QStringList;  // fields of any text, line breaks and all

    // Starts the journal of a run of `kind` (a word: the journal's file name starts with it) and
    // makes it the one temporary copies are listed in until it ends.
    explicit RunJournal(const QString &kind);
    ~RunJournal();  // ends the run: the journal is removed
    RunJournal(const RunJournal &) = delete;
    RunJournal &operator=(const RunJournal &) = delete;

    // False when the journal could not be made or a write to it failed: nothing is listed then,
    // and no temporary copy is made.
    bool ok() const { return Fd >= 0 && Whole; }
    // The errno of what failed when not ok().
    int cause() const { return Cause; }
    // Where the journal is kept.
    QString path() const { return Path; }
    // Appends the entries in one write; safe from several threads at once.
    bool add(const QList<Entry> &entries);
    // Lists a temporary copy that is, or is about to be, at `path`, made as the file `identity`
    // tells: clean-up after a run cut short removes what is at `path` only while it is surely that
    // file, never where the file system gave no more of it than its device and inode. False when
    // it could not be listed.
    bool addTemporaryFile(const QString &path, const FileIdentity &identity);
    // Lists the name `path` a temporary copy is about to be made under, before the file can be
    // told by its identity: until it is (addTemporaryFile), clean-up removes at `path` only an
    // empty file of this user with mode 0, as the copy is made. False when it could not be listed.
    bool addTemporaryName(const QString &path);
    // Makes what was added so far last through a power cut.
    void sync();

    // The journal of the run going on, in which temporary copies are listed; null when none.
    static RunJournal *current();

    // While one lives, the writes made are no part of the run going on: one its event loop lets
    // in (the auto-save's) keeps a journal of its own, which the next write finishes if it is cut
    // short, and first removes what writes cut short left, as any single write does.
    class Outside {
    public:
        Outside();
        ~Outside();
        Outside(const Outside &) = delete;
        Outside &operator=(const Outside &) = delete;

    private:
        RunJournal *Run;
    };

private:
    int Fd = -1;
    bool Whole = true;
    int Cause = 0;
    QString Path;
    RunJournal *Outer = nullptr;  // the run this one started within, if any
    std::mutex Writing;
};

// Finishes the runs of `kind` that were cut short, one journal at a time: `finish` gets its
// entries, then the temporary copies it lists that are still the files made are removed, and the
// journal goes. Journals of runs that still go on are left alone. Returns how many were finished.
int finishCutShortRuns(const QString &kind, const std::function<void(const QList<RunJournal::Entry> &)> &finish);

// The folder the journals are kept in.
QString runJournalFolder();
