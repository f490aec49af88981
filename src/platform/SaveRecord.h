#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The record an in-place write (platform/InPlaceWrite) keeps beside the whole copy of the old bytes
// it made first: the page being written and what its old and new bytes were, so that a later look
// (platform/SaveRecovery) can tell whether the page is whole. A record is there from before its copy
// is made until the write is settled, and is locked while its write runs.
struct SaveRecord {
    QString page;
    qint64 oldSize = 0, newSize = 0;
    QByteArray oldDigest, newDigest;
};

// The record's file as written, and read back; false for a record cut short or not ours.
QByteArray recordText(const SaveRecord &record);
bool parseRecord(const QByteArray &text, SaveRecord &record);
// The digest a record keeps of some bytes.
QByteArray recordDigest(QByteArrayView bytes);

// How a record's name ends: it is the copy's name with "." before it and this after.
extern const QString kRecordEnd;
// Opens and locks a record; -1 when it is gone or a write of another instance holds it.
int lockedRecord(const QString &record);
// Removes a kept copy and its record: the save they were kept for is settled.
void removeKeptCopy(const QString &copy, const QString &record);
