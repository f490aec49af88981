/*
 * Sets up the shown main window for benchmarks: settings reset before the frame exists, the 10 MB
 * page written beside it, the frame shown and awaited active, open pages closed at the end.
 */
#include "ShownMainWindow.h"

#include <QApplication>
#include <QtTest/QTest>
#include <benchmark/benchmark.h>

#include "document/DocumentTable.h"
#include "platform/FileText.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "support/BenchPages.h"

ShownMainWindow::FreshSettings::FreshSettings() {
    resetSettingsForTest();
    resetServiceStateForTest();
    LoadSettings();
    resetDocumentTableForTest();
}

// dir precedes pagePath in declaration, so its path is ready here.
ShownMainWindow::ShownMainWindow(benchmark::State &state) : pagePath(dir.path() + QStringLiteral("/big.htm")) {
    writeTextFile(pagePath, cachedHtmlPage(10 << 20), TextFileFormat{});
    frame.resize(1400, 900);
    frame.show();
    frame.activateWindow();
    ready = QTest::qWaitForWindowActive(&frame);
    if (!ready)
        state.SkipWithError("the main window did not become active");
}

ShownMainWindow::~ShownMainWindow() {
    resetDocumentTableForTest();
    QApplication::processEvents();
}
