#pragma once
#include <QIODevice>
#include <QString>

#include <sys/stat.h>

// A file a user or a page names, opened to be read as a device: opened through openPlainFile, so
// a named pipe, device, socket or folder at the path is never opened, and read by the rule of
// every read here (readWithinSize): no further than its size, which may not pass
// kLargestFileRead.
class PlainFile : public QIODevice {
public:
    explicit PlainFile(const QString &path) : Path(path) {}
    ~PlainFile() override { close(); }

    // Opens the file to read it; 0, or the errno of the refusal: EINVAL for what is no plain file
    // (found() says what stood there), kFileTooLarge for a file larger than kLargestFileRead.
    int openToRead();
    // What stood at the path when it was opened or refused (st_mode 0 when nothing was found).
    const struct stat &found() const { return Found; }
    // Once a read failed: its errno (kFileLongerThanItsSize for a file that went on past its
    // size), else 0.
    int readFailure() const { return Failure; }

    const QString &fileName() const { return Path; }
    qint64 size() const override { return isOpen() ? qint64(Found.st_size) : 0; }
    void close() override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QString Path;
    int Fd = -1;
    struct stat Found {};
    int Failure = 0;
};
