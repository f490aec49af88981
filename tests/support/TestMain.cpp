#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/ModalWatchdog.h"
#include "support/UnexpectedBoxes.h"

namespace {
// A program run as one share of its tests (ctest runs each program in shares) starts itself again
// for a test's second process; that process must run the one test it names, not a share of it.
// Google Test has chosen this run's share by the time the program starts its tests.
class ShareReadOnce : public ::testing::EmptyTestEventListener {
    void OnTestProgramStart(const ::testing::UnitTest &) override {
        qunsetenv("GTEST_TOTAL_SHARDS");
        qunsetenv("GTEST_SHARD_INDEX");
    }
};

// Start-up moves the program into the file browser's folder, in a test often one of the test's
// own that goes with it. Each test starts where the program started: a test process started from
// a removed folder cannot run.
class WorkingFolderKept : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override { QDir::setCurrent(started); }
    const QString started = QDir::currentPath();
};
}  // namespace

// Every test program runs with a private HOME and XDG folders, so no test touches the
// user's settings, and headless unless told otherwise.
int main(int argc, char **argv) {
    QTemporaryDir home;
    const QByteArray h = home.path().toUtf8();
    qputenv("HOME", h);
    qputenv("XDG_CONFIG_HOME", h + "/.config");
    qputenv("XDG_DATA_HOME", h + "/.local/share");
    qputenv("XDG_CACHE_HOME", h + "/.cache");
    qputenv("XDG_RUNTIME_DIR", h + "/run");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The effect previewer's browser engine draws in software here and, as root (as in CI),
    // runs without its sandbox; both are read when the engine starts.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Pelorin");
    QApplication::setApplicationName("Pelorin");
    UnexpectedPrompts prompts;
    UnexpectedDialogs dialogs;
    setPrompts(&prompts);
    setCommonDialogs(&dialogs);
    ModalWatchdog watchdog;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ShareReadOnce);
    ::testing::UnitTest::GetInstance()->listeners().Append(new WorkingFolderKept);
    const int result = RUN_ALL_TESTS();
    setPrompts(nullptr);
    setCommonDialogs(nullptr);
    return result;
}
