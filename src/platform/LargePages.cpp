#include "platform/LargePages.h"

#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char kTunables[] = "GLIBC_TUNABLES";
const char kLargePages[] = "glibc.malloc.hugetlb=1";
// What the environment held before the restart: "-" for nothing, else "=" and the old value.
const char kBefore[] = "PELORIN_TUNABLES_BEFORE";

constexpr off_t kLargeFile = 4 << 20;

bool kernelGivesLargePagesOnRequest() {
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(setting, modes);
    return modes.find("[always]") != std::string::npos || modes.find("[madvise]") != std::string::npos;
}
}

void restartWithLargeMemoryPages(char **argv) {
    if (const char *before = std::getenv(kBefore)) {
        // The restarted program: the C library has read its setting; put the old one back.
        if (before[0] == '=')
            setenv(kTunables, before + 1, 1);
        else
            unsetenv(kTunables);
        unsetenv(kBefore);
        return;
    }
    const char *tunables = std::getenv(kTunables);
    const std::string current = tunables ? tunables : "";
    if (current.find("glibc.malloc.hugetlb") != std::string::npos || !kernelGivesLargePagesOnRequest())
        return;
    setenv(kBefore, tunables ? ("=" + current).c_str() : "-", 1);
    setenv(kTunables, (current.empty() ? std::string(kLargePages) : current + ":" + kLargePages).c_str(), 1);
    // The program file itself, not the kernel's link to it: a process takes its name from the
    // file it runs, and the link would rename this one "exe" in every process list.
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length > 0) {
        self[length] = '\0';
        execv(self, argv);
    }
    // No restart: go on as this program, with the environment as it was.
    if (tunables)
        setenv(kTunables, current.c_str(), 1);
    else
        unsetenv(kTunables);
    unsetenv(kBefore);
}

bool commandLineNamesLargeFile(int argc, char **argv, int first) {
    std::string path;
    for (int i = first; i < argc; ++i)
        path += (i > first ? " " : "") + std::string(argv[i]);
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= kLargeFile;
}

void returnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
