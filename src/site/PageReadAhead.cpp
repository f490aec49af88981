#include "site/PageReadAhead.h"

#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "platform/FileWriteCalls.h"
#include "site/SitePage.h"

namespace {
// At most this many pages are asked for at once, so the crawl waits little for its next page.
constexpr int kAskedAtOnce = 64;

// Asks the system to start reading the file into its disk cache and returns at once. False when
// the path names no plain file: a pipe or a device is never read ahead, as a read could wait on
// it for ever.
bool askForFile(const QString &path) {
    const int fd = openPlainFile(path, O_RDONLY);
    if (fd < 0)
        return false;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
    ::close(fd);
    return true;
}
}

PageReadAhead::PageReadAhead(const Bounds &bounds) : Limits(bounds), Worker([this] { work(); }) {}

PageReadAhead::~PageReadAhead() {
    {
        std::lock_guard<std::mutex> guard(Lock);
        Stopping = true;
    }
    Changed.notify_all();
    Worker.join();
}

PageReadAhead::Slot *PageReadAhead::slot(qint64 number) {
    return number >= Taken ? &Slots[std::size_t(number - Taken)] : nullptr;
}

void PageReadAhead::add(const QString &path, qint64 size) {
    {
        std::lock_guard<std::mutex> guard(Lock);
        Slot added;
        added.path = path;
        added.size = std::max<qint64>(size, 0);
        if (Limits.askedPages <= 0 || added.size > Limits.heldBytes)
            added.state = State::LeftToCrawl;
        Slots.push_back(std::move(added));
    }
    Changed.notify_all();
}

bool PageReadAhead::take(const QString &path, QString &text) {
    Slot taken;
    {
        std::unique_lock<std::mutex> lock(Lock);
        Q_ASSERT(!Slots.empty() && Slots.front().path == path);
        Changed.wait(lock, [this] { return Slots.front().state != State::Reading; });
        taken = std::move(Slots.front());
        Slots.pop_front();
        ++Taken;
        Asked = std::max(Asked, Taken);
        if (taken.asked)
            AskedBytes -= taken.size;
        if (taken.state == State::Read)
            HeldBytes -= taken.size;
    }
    Changed.notify_all();
    // A page not read yet is read here rather than waited for.
    if (taken.state != State::Read)
        return loadSitePage(path, text);
    if (taken.loaded)
        text = std::move(taken.text);
    return taken.loaded;
}

bool PageReadAhead::canAsk() const {
    if (Asked - Taken >= std::min<qint64>(qint64(Slots.size()), Limits.askedPages))
        return false;
    const Slot &next = Slots[std::size_t(Asked - Taken)];
    // A page the crawl reads itself takes no share of the bounds.
    return next.state != State::Waiting || AskedBytes + next.size <= Limits.askedBytes;
}

qint64 PageReadAhead::nextToRead() const {
    const qint64 window = std::min<qint64>({qint64(Slots.size()), Limits.heldPages, Asked - Taken});
    for (qint64 i = 0; i < window; ++i) {
        const Slot &s = Slots[std::size_t(i)];
        if (s.state == State::Waiting && s.asked)
            return HeldBytes + s.size <= Limits.heldBytes ? Taken + i : -1;
    }
    return -1;
}

void PageReadAhead::work() {
    std::unique_lock<std::mutex> lock(Lock);
    for (;;) {
        Changed.wait(lock, [this] { return Stopping || canAsk() || nextToRead() >= 0; });
        if (Stopping)
            return;
        // The disk is asked for a batch of pages ahead; then the first page asked for and not yet
        // read is read into memory, and so on, so the crawl finds its next page ready as often as
        // the disk allows.
        std::vector<std::pair<qint64, QString>> toAsk;
        while (int(toAsk.size()) < kAskedAtOnce && canAsk()) {
            Slot &s = *slot(Asked++);
            if (s.state != State::Waiting)
                continue;
            s.asked = true;
            AskedBytes += s.size;
            toAsk.emplace_back(Asked - 1, s.path);
        }
        const qint64 toRead = toAsk.empty() ? nextToRead() : -1;
        QString path;
        if (toRead >= 0) {
            Slot &s = *slot(toRead);
            s.state = State::Reading;
            HeldBytes += s.size;
            path = s.path;
        }
        lock.unlock();
        std::vector<qint64> notPlain;
        for (const auto &[number, asked] : toAsk)
            if (!askForFile(asked))
                notPlain.push_back(number);
        QString text;
        bool loaded = false;
        if (toRead >= 0)
            loaded = loadSitePage(path, text);
        lock.lock();
        for (qint64 number : notPlain)
            if (Slot *s = slot(number); s && s->state == State::Waiting)
                s->state = State::LeftToCrawl;
        if (toRead >= 0) {
            Slot &s = *slot(toRead);
            s.loaded = loaded;
            s.text = std::move(text);
            s.state = State::Read;
        }
        Changed.notify_all();
    }
}
