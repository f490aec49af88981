#pragma once
#include <QtGlobal>

// The work the calling thread has done so far: the instructions it ran in user space where the
// machine counts them for a program, a count no load can change; else its CPU time in
// nanoseconds, to which only this thread's own running adds. Work done on other threads is not
// in either.
class ThreadWork {
public:
    ThreadWork();
    ~ThreadWork();
    ThreadWork(const ThreadWork &) = delete;
    ThreadWork &operator=(const ThreadWork &) = delete;

    qint64 now() const;
    bool countsInstructions() const { return Counter >= 0; }

private:
    int Counter = -1;  // the instruction counter, when the machine gives one
};
