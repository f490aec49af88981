/*
 * Lays out, reads back, locks and removes the record kept beside an in-place save's copy:
 * recordText writes a heading and three lines, parseRecord accepts only that layout, and a caller
 * holds lockedRecord's descriptor while removeKeptCopy deletes copy and record.
 */
#include "platform/SaveRecord.h"

#include <QList>
#include <QUrl>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/FileStamp.h"
#include "platform/FileWriteCalls.h"

namespace {
const QByteArray kRecordHeading = "Pelorin in-place save\n";
}

const QString kRecordEnd = QStringLiteral(".record");

QByteArray recordDigest(QByteArrayView bytes) { return contentDigest(bytes).toHex(); }

QByteArray recordText(const SaveRecord &r) {
    // The page is percent-encoded with "/" kept, so a newline in a name cannot split the record's
    // lines: "a b/c" is written "a%20b/c".
    return kRecordHeading + "page " + QUrl::toPercentEncoding(r.page, "/") + "\nold " + QByteArray::number(r.oldSize) +
           ' ' + r.oldDigest + "\nnew " + QByteArray::number(r.newSize) + ' ' + r.newDigest + '\n';
}

bool parseRecord(const QByteArray &text, SaveRecord &r) {
    if (!text.startsWith(kRecordHeading) || !text.endsWith('\n'))
        return false;
    // With the heading cut off and the last newline chopped, exactly three lines must remain; one
    // more or one fewer fails.
    const QList<QByteArray> lines = text.mid(kRecordHeading.size()).chopped(1).split('\n');
    if (lines.size() != 3 || !lines[0].startsWith("page ") || !lines[1].startsWith("old ") || !lines[2].startsWith("new "))
        return false;
    r.page = QString::fromUtf8(QByteArray::fromPercentEncoding(lines[0].mid(5)));
    const QList<QByteArray> old = lines[1].mid(4).split(' '), now = lines[2].mid(4).split(' ');
    bool sized = old.size() == 2 && now.size() == 2, oldOk = false, newOk = false;
    if (sized) {
        r.oldSize = old[0].toLongLong(&oldOk);
        r.newSize = now[0].toLongLong(&newOk);
        r.oldDigest = old[1];
        r.newDigest = now[1];
    }
    return sized && oldOk && newOk && !r.page.isEmpty();
}

int lockedRecord(const QString &record) {
    const int fd = ::open(nativeName(record).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // LOCK_NB gives -1 at once for a record another instance holds, rather than waiting; a record
    // that will not open gives -1 from open itself.
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void removeKeptCopy(const QString &copy, const QString &record) {
    ::unlink(nativeName(copy).constData());
    ::unlink(nativeName(record).constData());
}
