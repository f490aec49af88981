#include <QApplication>
#include <QEvent>
#include <QStatusBar>
#include <benchmark/benchmark.h>

#include "ShownMainWindow.h"
#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "platform/RichTextBox.h"
#include "support/BenchPages.h"

namespace {
struct LayoutRequests : QObject {
    qint64 count = 0;
    bool eventFilter(QObject *, QEvent *event) override {
        count += event->type() == QEvent::LayoutRequest;
        return false;
    }
};

// A line typed into a new page of the shown main window, until the window has painted: the size
// and line panels of the status bar change their text each time. Counter: the layout passes the
// status bar asked for per line typed (0 when the bar keeps its layout, as it should: a relayout
// of the bar at every key costs the typing its time).
void BM_TypingBesideTheStatusBar(benchmark::State &state) {
    ShownMainWindow window(state);
    if (!window.ready)
        return;
    NewUntitledDocument();
    Form2 *page = activeForm2();
    if (!page) {
        state.SkipWithError("no new page");
        return;
    }
    RichTextBox *editor = page->RichTextBox1;
    editor->setSelText(QStringLiteral("a"));
    paintPending(editor->viewport());
    LayoutRequests requests;
    window.frame.statusBar()->installEventFilter(&requests);
    qint64 lines = 0;
    for (auto _ : state) {
        editor->setSelText(QStringLiteral("\r\n0123456789"));
        paintPending(editor->viewport());
        ++lines;
    }
    window.frame.statusBar()->removeEventFilter(&requests);
    state.counters["status_bar_layouts_per_line"] = lines ? double(requests.count) / double(lines) : 0.0;
    documentStateOf(page)->Modified = 0;
}
BENCHMARK(BM_TypingBesideTheStatusBar)->Unit(benchmark::kMillisecond);
}  // namespace
