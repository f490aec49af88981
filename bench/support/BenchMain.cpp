#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "support/CancelDialogs.h"
#include "support/ColdStart.h"
#include "platform/LargePages.h"
#include "support/OkPrompts.h"

namespace {
OkPrompts *g_prompts = nullptr;
}

OkPrompts &benchPrompts() { return *g_prompts; }

// The benchmarks' main: widgets need a QApplication (headless unless told otherwise), no
// benchmark may touch the user's settings, so HOME and the XDG folders are private, and no
// message box or file dialog may wait for a click. Started as a cold-start child, it is the
// program instead (see support/ColdStart.h).
int main(int argc, char **argv) {
    if (isColdStartChild(argc, argv))
        return runColdStartChild(argc, argv);
    // Memory as the program gets it (see platform/LargePages.h).
    restartWithLargeMemoryPages(argv);
    QTemporaryDir home;
    const QByteArray h = home.path().toUtf8();
    qputenv("HOME", h);
    qputenv("XDG_CONFIG_HOME", h + "/.config");
    qputenv("XDG_DATA_HOME", h + "/.local/share");
    qputenv("XDG_CACHE_HOME", h + "/.cache");
    qputenv("XDG_RUNTIME_DIR", h + "/run");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Pelorin");
    QApplication::setApplicationName("Pelorin");
    OkPrompts prompts;
    CancelDialogs dialogs;
    g_prompts = &prompts;
    setPrompts(&prompts);
    setCommonDialogs(&dialogs);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    setPrompts(nullptr);
    setCommonDialogs(nullptr);
    return 0;
}
