#pragma once
#include <QStringList>

#include "platform/Launcher.h"

// Records the programs and desktop opens that would run, without running anything.
class RecordingLauncher : public Launcher {
public:
    RecordingLauncher() { setLauncher(this); }
    ~RecordingLauncher() override { setLauncher(nullptr); }

    struct Start { QString program; QStringList arguments; };
    QList<Start> started;
    QStringList opened;
    QString registeredBrowser;  // what the desktop names as its Web browser
    QStringList unstartable;    // programs that fail to start
    bool startFails = false;    // every program start fails, as a wrong path does
    bool openFails = false;     // the desktop opens nothing, as with no browser or launcher

    bool startProgram(const QString &program, const QStringList &arguments) override {
        started.append({program, arguments});
        return !startFails && !unstartable.contains(program);
    }
    bool openWithDesktop(const QString &target) override {
        opened << target;
        return !openFails;
    }
    QString defaultWebBrowser() override { return registeredBrowser; }
};
