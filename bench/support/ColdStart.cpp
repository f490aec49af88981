#include "support/ColdStart.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <QAction>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "mainwindow/MDIForm1.h"
#include "mainwindow/ProgramWiring.h"
#include "platform/CommonDialogs.h"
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

qint64 cpuNs() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The peak of this program's own memory. Not getrusage's: its peak carries over from the parent
// it was forked from (the benchmark process, holding its generated pages) through exec.
long peakRssKb() { return long(statusKilobytes("VmHWM:")); }

// Reports what the parent reads and leaves at once: tearing down a large page is no part of
// what is measured, and a start dialog may still be waiting for a click.
[[noreturn]] void reportAndQuit(qint64 shownNs, qint64 paintedNs, bool coloured, qint64 openNs = 0,
                                qint64 openCpuNs = 0) {
    std::printf("%s %lld\n%s %lld\n%s %ld\n%s %d\n%s %lld\n%s %lld\n", kColdShown, static_cast<long long>(shownNs),
                kColdPainted, static_cast<long long>(paintedNs), kColdRssKb, peakRssKb(), kColdColoured,
                coloured ? 1 : 0, kColdOpenAsked, static_cast<long long>(openNs), kColdOpenCpu,
                static_cast<long long>(openCpuNs));
    std::fflush(stdout);
    _exit(0);
}

// The page counts as whole and coloured when its first and its last character (the ends of its
// first and last tags) are in the tag colour.
bool wholeAndColoured(RichTextBox *editor) {
    editor->setSelStart(1);
    const bool first = editor->SelColor() == settings().HTMLTagColor;
    editor->setSelStart(editor->textLength());
    return first && editor->SelColor() == settings().HTMLTagColor;
}

// The Open dialog, answered with the page at once.
class PageChosen : public CommonDialogs {
public:
    explicit PageChosen(const QString &page) : page_(page) {}
    QStringList openFiles(const QString &, const QString &, const QString &, bool, int) override { return {page_}; }
    QString saveFile(const QString &, const QString &, const QString &, const QString &, int) override { return {}; }
    bool color(QColor &) override { return false; }
    bool font(QFont &) override { return false; }
    QString folder(const QString &, const QString &) override { return {}; }

private:
    QString page_;
};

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
    // Asked to, the child starts without a page and opens it with File > Open, as a user does in
    // a running program; else the page is named on the command line.
    const bool fromMenu = argc > 3 && std::strcmp(argv[3], kColdFromMenu) == 0;
    // What the program's main() does, with the page named on the command line.
    if (!fromMenu && commandLineNamesLargeFile(argc, argv, 2))
        restartWithLargeMemoryPages(argv);
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Pelorin");
    QApplication::setApplicationName("Pelorin");
    const QString page = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    MDIForm1 frame;
    FirstPaint firstPaint(&frame, page.isEmpty());
    app.installEventFilter(&firstPaint);
    connectProgramFeatures(&frame);
    frame.Form_Load(fromMenu ? QString() : page);
    PageChosen chosen(page);
    QTimer::singleShot(0, [&] {
        qint64 openNs = 0, openCpu = 0;
        if (fromMenu) {
            paintPending(&frame);
            setCommonDialogs(&chosen);
            openNs = nowNs();
            openCpu = cpuNs();
            frame.findChild<QAction *>(QStringLiteral("FileOpen"))->trigger();
        }
        RichTextBox *editor = activeEditor();
        if (!editor)
            reportAndQuit(firstPaint.ns, nowNs(), false);
        paintPending(editor->viewport());
        const qint64 painted = nowNs();
        if (fromMenu)
            openCpu = cpuNs() - openCpu;
        reportAndQuit(firstPaint.ns, painted, wholeAndColoured(editor), openNs, openCpu);
    });
    return app.exec();
}
