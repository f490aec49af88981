#include "support/ColdStart.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "mainwindow/MDIForm1.h"
#include "mainwindow/ProgramWiring.h"
#include "platform/LargePages.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/Settings.h"
#include "support/BenchPages.h"
#include "support/ColdStartRun.h"
#include "support/ProcessMemory.h"

namespace {
qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The peak of this program's own memory. Not getrusage's: its peak carries over from the parent
// it was forked from (the benchmark process, holding its generated pages) through exec.
long peakRssKb() { return long(statusKilobytes("VmHWM:")); }

// Reports what the parent reads and leaves at once: tearing down a large page is no part of
// what is measured, and a start dialog may still be waiting for a click.
[[noreturn]] void reportAndQuit(qint64 shownNs, qint64 paintedNs, bool coloured) {
    std::printf("%s %lld\n%s %lld\n%s %ld\n%s %d\n", kColdShown, static_cast<long long>(shownNs), kColdPainted,
                static_cast<long long>(paintedNs), kColdRssKb, peakRssKb(), kColdColoured, coloured ? 1 : 0);
    std::fflush(stdout);
    _exit(0);
}

// Notes the first paint of anything in the main window. Without a page to open, that is the
// moment measured, and the child ends there.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget *frame, bool endHere) : frame_(frame), endHere_(endHere) {}
    qint64 ns = 0;
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (!ns && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == frame_) {
            ns = nowNs();
            if (endHere_)
                reportAndQuit(ns, ns, false);
        }
        return false;
    }

private:
    QWidget *frame_;
    bool endHere_;
};
}

bool isColdStartChild(int argc, char **argv) { return argc >= 2 && std::strcmp(argv[1], kColdStartFlag) == 0; }

int runColdStartChild(int argc, char **argv) {
    // What the program's main() does, with the page named on the command line.
    if (commandLineNamesLargeFile(argc, argv, 2))
        restartWithLargeMemoryPages(argv);
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Pelorin");
    QApplication::setApplicationName("Pelorin");
    const QString page = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    MDIForm1 frame;
    FirstPaint firstPaint(&frame, page.isEmpty());
    app.installEventFilter(&firstPaint);
    connectProgramFeatures(&frame);
    frame.Form_Load(page);
    QTimer::singleShot(0, [&] {
        RichTextBox *editor = activeEditor();
        if (!editor)
            reportAndQuit(firstPaint.ns, nowNs(), false);
        paintPending(editor->viewport());
        const qint64 painted = nowNs();
        // The page counts as coloured when its first tag is in the tag colour.
        editor->setSelStart(1);
        reportAndQuit(firstPaint.ns, painted, editor->SelColor() == settings().HTMLTagColor);
    });
    return app.exec();
}
