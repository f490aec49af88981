#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "document/Printing.h"
#include "platform/RichTextBox.h"
#include "services/ColorizeEditor.h"
#include "services/Settings.h"
#include "support/BenchPages.h"

namespace {
// The coloured 1 MB page printed with one-inch margins into a PDF file: every page laid out in
// the page's colours and drawn, what a preview of the print shows. Goal: under 1 s.
void BM_Print1MB(benchmark::State &state) {
    useColourSettings();
    RichTextBox editor;
    editor.resize(800, 600);
    editor.setText(cachedHtmlPage(1 << 20));
    const SettingVariables &s = settings();
    ColorizeEditor(&editor, s.HTMLTagColor, s.CommentTagColor, s.TableTagColor, s.ASPTagColor, s.QuoteTagColor);
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
        pages = PrintRichText(&editor, printer, 1440, 1440, 1440, 1440);
        if (pages == 0) {
            state.SkipWithError("nothing was printed");
            break;
        }
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_Print1MB)->Unit(benchmark::kMillisecond);
}  // namespace
