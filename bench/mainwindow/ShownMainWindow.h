#pragma once
#include <QString>
#include <QTemporaryDir>

#include "mainwindow/MDIForm1.h"

namespace benchmark {
class State;
}

// The main window as a new user starts it, shown and active, with the generated 10 MB page
// written to a file beside it (not opened). `ready` is false, and the benchmark skipped, when
// the window did not become active. Pages left open are closed at the end.
struct ShownMainWindow {
    explicit ShownMainWindow(benchmark::State &state);
    ~ShownMainWindow();

    // A new user's settings, before the main window reads them.
    struct FreshSettings {
        FreshSettings();
    } fresh;
    QTemporaryDir dir;
    QString pagePath;
    MDIForm1 frame;
    bool ready = false;
};
