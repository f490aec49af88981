#pragma once
#include <QList>
#include <QtGlobal>

// The work a reading does, on the calling thread and on every thread it starts (a crawl's
// read-ahead, a pool's workers): the instructions they run in user space where the machine counts
// them for a program, a count no load can change; else their CPU time in nanoseconds. Threads
// that ran before the reading began (Qt's own, a test runner's) are left out, as is all that
// other programs run.
class ReadingWork {
public:
    ReadingWork();
    ~ReadingWork();
    ReadingWork(const ReadingWork &) = delete;
    ReadingWork &operator=(const ReadingWork &) = delete;

    bool countsInstructions() const { return Counter >= 0; }

    // Marks the start of a reading; `spent` then gives what it has cost so far.
    void start();
    qint64 spent() const;

private:
    struct OtherThread {
        int id;
        qint64 start;
    };
    qint64 now() const;
    int Counter = -1;  // the instruction counter, when the machine gives one
    qint64 Start = 0;
    QList<OtherThread> Others;  // the process's other threads when the reading began
};

// The CPU time this process has spent, in milliseconds: the clock the growth check waits by, as
// its work is CPU time or instructions. A loaded machine makes a reading wait for a processor;
// that waiting is no work, and on the wall clock a linear reader's one slowed reading outran the
// patience meant for a reader that does too much.
qint64 processCpuMs();
