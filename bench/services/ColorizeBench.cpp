#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include "platform/RichTextBox.h"
#include "services/ColorizeEditor.h"
#include "services/ColorizeHtmlToRtf.h"
#include "services/ServiceState.h"
#include "services/Settings.h"

namespace {
// A page of the given size: head, a long table with attributes, links, comments, a server block.
QString htmlPage(int bytes) {
    QString page = QStringLiteral("<HTML>\r\n<HEAD><TITLE>Big page</TITLE>\r\n<SCRIPT>var a = \"x\";</SCRIPT>\r\n"
                                  "</HEAD>\r\n<BODY BGCOLOR=\"#FFFFFF\">\r\n<TABLE BORDER=\"1\">\r\n");
    for (int i = 0; page.size() < bytes; ++i)
        page += QStringLiteral("<TR><TD CLASS=\"c%1\">Cell %1 &nbsp;text</TD><TD><A HREF=\"page%1.html\">Link %1</A>"
                               "</TD><!-- row %1 --><% =n %></TR>\r\n").arg(i);
    return page + QStringLiteral("</TABLE>\r\n</BODY>\r\n</HTML>\r\n");
}

void useColourSettings() {
    SettingVariables &s = settings();
    s.EditorFontName = QStringLiteral("Courier New");
    s.EditorFontSize = 10;
    s.HTMLTagColor = 3277055;
    s.QuoteTagColor = 0xFF0000;
    s.CommentTagColor = 0x008000;
    s.TableTagColor = 0x800080;
    s.ASPTagColor = 0x0080FF;
    s.CommentColorTagsOn = s.TableColorTagsOn = s.ASPColorTagsOn = s.QuoteColorTagsOn = 1;
}

void BM_ColorizeHtmlToRtf100K(benchmark::State &state) {
    useColourSettings();
    const QString snippet = htmlPage(100 * 1024);
    for (auto _ : state)
        benchmark::DoNotOptimize(ColorizeHtmlToRtf(snippet));
    state.SetBytesProcessed(state.iterations() * snippet.size());
}
BENCHMARK(BM_ColorizeHtmlToRtf100K)->Unit(benchmark::kMillisecond);

// The scan alone, without the editor.
void BM_HtmlColorRuns(benchmark::State &state) {
    useColourSettings();
    const QString page = htmlPage(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(htmlColorRuns(page, {1, 2, 3, 4, 5}));
    state.counters["runs"] = double(htmlColorRuns(page, {1, 2, 3, 4, 5}).size());
}
BENCHMARK(BM_HtmlColorRuns)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

// The whole recolouring of a shown editor in a window, until it is painted again.
void BM_ColorizeEditor(benchmark::State &state) {
    useColourSettings();
    static QWidget *window = nullptr;  // kept past the QApplication, as the editor's pages are big
    if (!window) {
        window = new QWidget;
        window->resize(800, 600);
    }
    auto *editor = new RichTextBox(window);
    editor->resize(800, 600);
    editor->setText(htmlPage(int(state.range(0))));
    window->show();
    QApplication::processEvents();
    const SettingVariables &s = settings();
    for (auto _ : state) {
        ColorizeEditor(editor, s.HTMLTagColor, s.CommentTagColor, s.TableTagColor, s.ASPTagColor, s.QuoteTagColor);
        editor->viewport()->repaint();
    }
    state.SetBytesProcessed(state.iterations() * editor->textLength());
    delete editor;
}
BENCHMARK(BM_ColorizeEditor)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
}  // namespace
