#include <QApplication>
#include <QWindow>
#include <benchmark/benchmark.h>

#include "ShownMainWindow.h"
#include "document/DocumentFiles.h"
#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "platform/Conversions.h"
#include "platform/RichTextBox.h"
#include "support/BenchPages.h"

namespace {
// The shown main window with the 10 MB page opened through File > Open into a document window,
// the caret in the middle of the page and the editor focused; `editor` is null (the benchmark
// skipped) when that could not be done.
struct OpenPage {
    explicit OpenPage(benchmark::State &state) : window(state) {
        if (!window.ready)
            return;
        if (!OpenDocumentFile(window.pagePath) || !activeForm2()) {
            state.SkipWithError("the page did not open");
            return;
        }
        editor = activeForm2()->RichTextBox1;
        editor->setFocus();
        editor->setSelStart(editor->textLength() / 2);
        editor->centerCursor();
        paintPending(editor->viewport());
        if (QApplication::focusWidget() != editor) {
            state.SkipWithError("the page's editor has not the focus");
            editor = nullptr;
        }
    }
    // The status bar shows the page's size as it now is.
    void checkStatusBar(benchmark::State &state) const {
        if (window.frame.statusPanelText(3) != signedNumberText(editor->textLength()) + QStringLiteral(" bytes"))
            state.SkipWithError("the status bar does not show the page's size");
    }

    ShownMainWindow window;
    RichTextBox *editor = nullptr;
};

// One letter typed in the middle of the coloured 10 MB page as a user types it: the key sent to
// the main window's window and routed by Qt to the focused editor, through the typing aids, the
// page's Change (modified flag, Save button, the status bar's size and line panels) and the
// colouring of what is typed, until the window has painted. The Backspace after it is not timed.
void BM_KeystrokeInMainWindow10MB(benchmark::State &state) {
    OpenPage page(state);
    if (!page.editor)
        return;
    timeTypedLetters(state, page.editor, page.window.frame.windowHandle());
    page.checkStatusBar(state);
}
BENCHMARK(BM_KeystrokeInMainWindow10MB)->Unit(benchmark::kMillisecond);

// The same for the Backspace that takes the letter away again, the letter not timed.
void BM_BackspaceKeystrokeInMainWindow10MB(benchmark::State &state) {
    OpenPage page(state);
    if (!page.editor)
        return;
    timeBackspaces(state, page.editor, page.window.frame.windowHandle());
    page.checkStatusBar(state);
}
BENCHMARK(BM_BackspaceKeystrokeInMainWindow10MB)->Unit(benchmark::kMillisecond);
}  // namespace
