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

// One letter typed in the middle of the coloured 10 MB page as a user types it: the page opened
// through File > Open into a document window of the shown main window, the key sent to the main
// window's window and routed by Qt to the focused editor, through the typing aids, the page's
// Change (modified flag, Save button, the status bar's size and line panels) and the colouring
// of what is typed, until the window has painted. The Backspace after it is not timed.
void BM_KeystrokeInMainWindow10MB(benchmark::State &state) {
    resetSettingsForTest();
    resetServiceStateForTest();
    LoadSettings();
    resetDocumentTableForTest();
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/big.htm");
    writeTextFile(path, cachedHtmlPage(k10M), TextFileFormat{});
    MDIForm1 frame;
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
    RichTextBox *editor = activeForm2()->RichTextBox1;
    editor->setFocus();
    editor->setSelStart(editor->textLength() / 2);
    editor->centerCursor();
    paintPending(editor->viewport());
    if (QApplication::focusWidget() != editor) {
        state.SkipWithError("the page's editor has not the focus");
        return;
    }
    timeTypedLetters(state, editor, frame.windowHandle());
    if (frame.statusPanelText(3) != signedNumberText(editor->textLength()) + QStringLiteral(" bytes"))
        state.SkipWithError("the status bar does not show the page's size");
    resetDocumentTableForTest();
    QApplication::processEvents();
}
BENCHMARK(BM_KeystrokeInMainWindow10MB)->Unit(benchmark::kMillisecond);
}  // namespace
