#include <QApplication>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest/QTest>
#include <benchmark/benchmark.h>

#include "document/DocumentFiles.h"
#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "mainwindow/MDIForm1.h"
#include "platform/Conversions.h"
#include "platform/FileText.h"
#include "platform/RichTextBox.h"
#include "services/Settings.h"
#include "services/ServiceState.h"
#include "support/BenchPages.h"

namespace {
constexpr int k10M = 10 << 20;

// The shown main window with the 10 MB page opened through File > Open into a document window,
// the caret in the middle of the page and the editor focused; false (the benchmark skipped) when
// that could not be done.
struct OpenPage {
    explicit OpenPage(benchmark::State &state) {
        const QString path = dir.path() + QStringLiteral("/big.htm");
        writeTextFile(path, cachedHtmlPage(k10M), TextFileFormat{});
        frame.resize(1400, 900);
        frame.show();
        frame.activateWindow();
        if (!QTest::qWaitForWindowActive(&frame)) {
            state.SkipWithError("the main window did not become active");
            return;
        }
        if (!OpenDocumentFile(path) || !activeForm2()) {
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
    ~OpenPage() {
        resetDocumentTableForTest();
        QApplication::processEvents();
    }
    // The status bar shows the page's size as it now is.
    void checkStatusBar(benchmark::State &state) const {
        if (frame.statusPanelText(3) != signedNumberText(editor->textLength()) + QStringLiteral(" bytes"))
            state.SkipWithError("the status bar does not show the page's size");
    }

    // A new user's settings, before the main window reads them.
    struct FreshSettings {
        FreshSettings() {
            resetSettingsForTest();
            resetServiceStateForTest();
            LoadSettings();
            resetDocumentTableForTest();
        }
    } fresh;
    QTemporaryDir dir;
    MDIForm1 frame;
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
    timeTypedLetters(state, page.editor, page.frame.windowHandle());
    page.checkStatusBar(state);
}
BENCHMARK(BM_KeystrokeInMainWindow10MB)->Unit(benchmark::kMillisecond);

// The same for the Backspace that takes the letter away again, the letter not timed.
void BM_BackspaceKeystrokeInMainWindow10MB(benchmark::State &state) {
    OpenPage page(state);
    if (!page.editor)
        return;
    timeBackspaces(state, page.editor, page.frame.windowHandle());
    page.checkStatusBar(state);
}
BENCHMARK(BM_BackspaceKeystrokeInMainWindow10MB)->Unit(benchmark::kMillisecond);
}  // namespace
