#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

#include <sys/stat.h>

// The report files the site tools leave in a user's folder. A report is never written through a
// symbolic link at its name: a downloaded site may hold one there, leading to any file of the
// user's, and the report's lines come from the site's pages.

// Writes a report whole: an earlier one at `path` is replaced whole or not at all, by a new file
// renamed over the name. A symbolic or hard link at the name is replaced by the report itself,
// and the file it led to (or shared its bytes with) stays as it was.
bool replaceReportFile(const QString &path, const QByteArray &bytes);

// A report a run appends to as it goes: each piece reaches the file at once, so a run cut short
// leaves every piece it wrote.
class AppendedReport {
public:
    // Opens `path` for appending, creating it when missing. A link, a folder or anything else but
    // a plain file at the name is refused and left alone, and so is a file with other hard links.
    explicit AppendedReport(const QString &path);
    // Opens the report at `path` as above, for reading too, and only when `accept` takes the file
    // as it is found (or made): a run completing another's report appends to no other file.
    AppendedReport(const QString &path, const std::function<bool(const struct stat &)> &accept);
    ~AppendedReport();
    AppendedReport(const AppendedReport &) = delete;
    AppendedReport &operator=(const AppendedReport &) = delete;

    // Appends the bytes; false when the report is not open or the write failed.
    bool append(const QByteArray &bytes);
    // The report's whole content; false when it is not open or cannot be read.
    bool readBack(QByteArray &bytes) const;
    // True while every piece so far reached the file.
    bool ok() const { return Failure.isEmpty(); }
    // Why the report is not whole, in words for the user; "" when it is.
    QString failure() const { return Failure; }
    // The file as it was when opened, before anything was appended.
    const struct stat &found() const { return Found; }

private:
    AppendedReport(const QString &path, int access, const std::function<bool(const struct stat &)> &accept);

    int Fd = -1;
    struct stat Found {};
    QString Failure;
};
