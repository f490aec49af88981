#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

#include "document/Form2.h"
#include "mainwindow/MDIForm1.h"
#include "platform/Conversions.h"
#include "platform/RichTextBox.h"
#include "support/LoadingPageFixture.h"

// The status bar's size field while a large page goes into its window through File > Open: the
// page is read whole before its window comes, so the field shows its whole size from the first
// moment, the size it keeps once the page is in, never the empty window's "0 bytes" nor a size
// that climbs with the part put in so far.
namespace {

class StatusFiguresDuringLoad : public CommandsDuringLoad {};

TEST_F(StatusFiguresDuringLoad, TheSizeFieldShowsTheWholePageWhileItGoesIn) {
    auto *size = frame->findChild<QLabel *>(QStringLiteral("StatusPanel3"));
    auto *line = frame->findChild<QLabel *>(QStringLiteral("StatusPanel4"));
    ASSERT_TRUE(size && line);
    // Each text the field shows while the page goes in, once, and the line numbers then.
    QStringList shown;
    QStringList lines;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, frame, [&] {
        Form2 *page = loadingPage();
        if (!page || !page->RichTextBox1->isLoading())
            return;
        if (shown.isEmpty() || shown.last() != size->text())
            shown << size->text();
        if (lines.isEmpty() || lines.last() != line->text())
            lines << line->text();
    });
    watch.start();
    openPage();
    watch.stop();
    Form2 *page = activeForm2();
    ASSERT_TRUE(page && page->Caption() == path);
    const QString whole = signedNumberText(page->RichTextBox1->textLength()) + QStringLiteral(" bytes");
    EXPECT_EQ(size->text(), whole);
    ASSERT_GT(lines.size(), 2) << "the page did not go in piece by piece";
    EXPECT_EQ(shown, QStringList{whole}) << "while " << lines.join(QLatin1String(", ")).toStdString();
}

}  // namespace
