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
    if (!window.ready)
        return;
    const QString path = window.dir.path() + QStringLiteral("/page.htm");
    writeTextFile(path, htmlPage(100 << 10), TextFileFormat{});
    if (!OpenDocumentFile(path) || !activeForm2()) {
        state.SkipWithError("the page did not open");
        return;
    }
    Form2 *page = activeForm2();
    RichTextBox *editor = page->RichTextBox1;
    for (auto _ : state)
        selectAllTenThousandTimes(page);
    if (editor->SelLength() != editor->textLength())
        state.SkipWithError("Select All did not select the page");
}
BENCHMARK(BM_SelectAllThroughTheCommandGate)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace
