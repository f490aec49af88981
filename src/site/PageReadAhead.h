#pragma once
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// Reads the pages a crawl will scan next while it scans the current one, so that a crawl from a
// cold disk cache does not wait for the disk one file at a time. A thread of its own asks the
// system to fetch the pages well ahead from the disk (which then works on many at once), and
// loads the next few, as loadSitePage does, into memory. What it asks for and what it holds are
// bounded in pages and in bytes; a page too large for the bounds, or anything but a plain file,
// is left for the crawl to read itself.
//
// The crawl adds each page as it queues it and takes the pages in that same order.
class PageReadAhead {
public:
    struct Bounds {
        int askedPages = 0;   // pages ahead of the crawl fetched from the disk
        qint64 askedBytes = 0;
        int heldPages = 0;    // pages ahead of the crawl read into memory
        qint64 heldBytes = 0; // also the largest page read ahead
    };
    explicit PageReadAhead(const Bounds &bounds);
    // Waits for a read under way (one page, at most heldBytes long) and drops the rest.
    ~PageReadAhead();
    PageReadAhead(const PageReadAhead &) = delete;
    PageReadAhead &operator=(const PageReadAhead &) = delete;

    // Queues `path`, whose size on the disk is `size` (-1 when unknown).
    void add(const QString &path, qint64 size);
    // The oldest page added and not yet taken, which must be `path`: as loadSitePage gives it,
    // read now when it was not read ahead. False (and `text` untouched) when it cannot be read.
    bool take(const QString &path, QString &text);

private:
    enum class State { Waiting, Reading, Read, LeftToCrawl };
    struct Slot {
        QString path;
        qint64 size = 0;
        State state = State::Waiting;
        bool asked = false;
        bool loaded = false;
        QString text;
    };
    void work();
    // Whether the next page not yet asked for may be asked for now.
    bool canAsk() const;
    // The number of the first page asked for and not yet read, when it may be read now; else -1.
    qint64 nextToRead() const;
    // The slot added as number `number`, or null once it has been taken.
    Slot *slot(qint64 number);

    const Bounds Limits;
    std::mutex Lock;
    std::condition_variable Changed;
    std::deque<Slot> Slots;  // in crawl order; the first is the next to be taken
    qint64 Taken = 0;        // slots taken so far: the first slot's number
    qint64 Asked = 0;        // slots asked for so far, from the first added
    qint64 AskedBytes = 0;   // of the slots asked for and not yet taken
    qint64 HeldBytes = 0;    // of the slots being read or read and not yet taken
    bool Stopping = false;
    std::thread Worker;
};
