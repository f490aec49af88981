#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <benchmark/benchmark.h>
#include <iterator>

#include "ShownMainWindow.h"
#include "document/DocumentFiles.h"
#include "document/DocumentTable.h"
#include "mainwindow/MDIForm1.h"
#include "services/ColorizeSession.h"
#include "platform/LongWork.h"
#include "services/ServiceState.h"
#include "support/BenchPages.h"
#include "support/EscWaits.h"

namespace {
// Esc pressed while the 10 MB page opens in the main window, at a different moment in each
// iteration, sent as the window system sends a key: to the main window's window, from where
// Qt's key routing takes it to whatever has the focus (the main window passes keys it is given
// to the page being opened). The wait runs from the moment the key was due until the open
// returns. Keys pressed before the colouring's "Press Esc to cancel" status message (while the
// file is read and goes into its window, which stops the open) are counted apart from those
// pressed after it (which stop the colouring). Keys due after the open ended are left out.
void BM_EscWhileOpeningInMainWindow10MB(benchmark::State &state) {
    ShownMainWindow window(state);
    if (!window.ready)
        return;
    MDIForm1 &frame = window.frame;
    const int delaysMs[] = {1, 20, 40, 60, 80, 100, 125, 150, 175, 200, 250, 300, 350, 400, 450, 500, 600};
    EscWaits beforeMessage, afterMessage;
    QElapsedTimer clock;
    qint64 messageNs = 0;
    setColorizeStatusHook([&](const QString &text, QObject *) {
        if (text == QLatin1String(kColorizeStartMessage) && !messageNs)
            messageNs = clock.nsecsElapsed();
    });
    int n = 0;
    for (auto _ : state) {
        const int due = delaysMs[n++ % std::size(delaysMs)];
        bool pressed = false;
        QTimer esc;
        esc.setSingleShot(true);
        esc.setTimerType(Qt::PreciseTimer);
        QObject::connect(&esc, &QTimer::timeout, [&] {
            // Answered only while the page still goes in or is coloured.
            pressed = LongWork::any();
            QTest::keyClick(frame.windowHandle(), Qt::Key_Escape);
        });
        messageNs = 0;
        clock.start();
        esc.start(due);
        OpenDocumentFile(window.pagePath);
        const qint64 returnedNs = clock.nsecsElapsed();
        esc.stop();
        state.PauseTiming();
        if (pressed) {
            const bool early = !messageNs || due * 1000000LL < messageNs;
            (early ? beforeMessage : afterMessage).add((returnedNs - due * 1000000LL) / 1e6);
        }
        resetDocumentTableForTest();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    setColorizeStatusHook(nullptr);
    beforeMessage.report(state, "before_msg_");
    afterMessage.report(state, "after_msg_");
}
BENCHMARK(BM_EscWhileOpeningInMainWindow10MB)->Iterations(34)->Unit(benchmark::kMillisecond);
}  // namespace
