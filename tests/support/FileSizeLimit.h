#pragma once
#include <csignal>
#include <sys/resource.h>

// Caps the size of any file this process writes for the rest of a scope, so a write fails half
// way as it would on a full disk, for root too. A write past the cap fails (EFBIG) instead of
// ending the process. `ok` is false when the cap could not be set.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        saved = getrlimit(RLIMIT_FSIZE, &before) == 0;
        if (!saved)
            return;
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = before;
        capped.rlim_cur = bytes;
        ok = setrlimit(RLIMIT_FSIZE, &capped) == 0;
    }
    ~FileSizeLimit() {
        if (!saved)
            return;
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool ok = false;

private:
    bool saved = false;
    rlimit before{};
    void (*oldHandler)(int) = SIG_DFL;
};
