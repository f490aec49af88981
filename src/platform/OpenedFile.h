#pragma once
#include <QString>

#include <sys/stat.h>

// One look at the file at a path: opened once as a plain file (openPlainFile) and its status
// taken once from what was opened. Whatever an open decides of the file (whether it is a page,
// whether it is there, how large it is) and its read go by this one look: looks taken one after
// another could each see another file, as when a program cuts it short or replaces it meanwhile.
class OpenedFile {
public:
    explicit OpenedFile(const QString &path);
    ~OpenedFile();
    OpenedFile(const OpenedFile &) = delete;
    OpenedFile &operator=(const OpenedFile &) = delete;

    const QString &path() const { return Path; }
    bool isOpen() const { return Fd >= 0; }
    int descriptor() const { return Fd; }
    // What was opened; where the open was refused, what stood at the path (st_mode 0: nothing).
    const struct stat &status() const { return Status; }
    // The size the look found; 0 when nothing was opened.
    qint64 size() const { return isOpen() ? qint64(Status.st_size) : 0; }
    // The errno of the refused open; 0 when the file is open.
    int openErrno() const { return Errno; }
    // What the user is told, before any read, of a path that can never be read as a page, as
    // noPageNotice (platform/RegularFile) tells it, from this look.
    QString noPageNotice() const;
    // Looks again, as after the file at the path was put back from a copy.
    void lookAgain();

private:
    void close();
    QString Path;
    int Fd = -1;
    int Errno = 0;
    struct stat Status {};
};
