#include <benchmark/benchmark.h>

#include "ShownMainWindow.h"
#include "document/DocumentFiles.h"
#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "platform/Commands.h"
#include "platform/FileText.h"
#include "platform/RichTextBox.h"
#include "support/BenchPages.h"

namespace {
// `text` written to a page beside the shown window and opened through File > Open; null (the
// benchmark skipped) when the window or the page is not there.
Form2 *openedPage(const ShownMainWindow &window, benchmark::State &state, const QString &text) {
    if (!window.ready)
        return nullptr;
    const QString path = window.dir.path() + QStringLiteral("/page.htm");
    writeTextFile(path, text, TextFileFormat{});
    if (!OpenDocumentFile(path) || !activeForm2()) {
        state.SkipWithError("the page did not open");
        return nullptr;
    }
    return activeForm2();
}

// Kept a function of its own, so that an instruction count can take just this
// (valgrind --tool=callgrind --toggle-collect='*selectAllTenThousandTimes*').
[[gnu::noinline]] void selectAllTenThousandTimes(Form2 *page) {
    for (int i = 0; i < 10000; ++i)
        runCommand(CommandScope::DocumentWindow, QStringLiteral("mnuSelectAll"), page);
}

// Edit > Select All on a 100 KB page, 10,000 times, each through runCommand as a menu item, a
// toolbar button or a shortcut reaches its command: what every command pays to ask whether its
// page is whole. The run is fixed, so that instruction counts (callgrind) compare builds.
void BM_SelectAllThroughTheCommandGate(benchmark::State &state) {
    ShownMainWindow window(state);
    Form2 *page = openedPage(window, state, htmlPage(100 << 10));
    if (!page)
        return;
    RichTextBox *editor = page->RichTextBox1;
    for (auto _ : state)
        selectAllTenThousandTimes(page);
    if (editor->SelLength() != editor->textLength())
        state.SkipWithError("Select All did not select the page");
}
BENCHMARK(BM_SelectAllThroughTheCommandGate)->Unit(benchmark::kMillisecond)->Iterations(1);

// Kept a function of its own for the same reason (--toggle-collect='*boldTimes*').
[[gnu::noinline]] void boldTimes(Form2 *page, int times) {
    for (int i = 0; i < times; ++i)
        runCommand(CommandScope::DocumentWindow, QStringLiteral("mnuPhysicalStyles(0)"), page);
}

// Format > Bold through runCommand, as its menu item reaches it, the given number of times at
// the caret of a one-line page: each pair goes inside the last, so the line grows with every
// insert and is laid out again each time. The run is fixed, for instruction counts.
void BM_GateTagInsert(benchmark::State &state) {
    ShownMainWindow window(state);
    Form2 *page = openedPage(window, state, QStringLiteral("<p>A line of text.</p>"));
    if (!page)
        return;
    RichTextBox *editor = page->RichTextBox1;
    editor->setSelStart(3);
    const int times = static_cast<int>(state.range(0));
    for (auto _ : state)
        boldTimes(page, times);
    const QString text = editor->Text();
    if (text.count(QStringLiteral("<b>")) != times || text.count(QStringLiteral("</b>")) != times)
        state.SkipWithError("Bold did not insert its pairs into the line");
}
BENCHMARK(BM_GateTagInsert)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace
