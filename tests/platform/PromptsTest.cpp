#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/Prompts.h"

namespace {

// Shows a real message box through the program's prompts and measures it before closing it.
struct ShownBox {
    int width = 0;
    int titleWidth = 0;
};
ShownBox showAndMeasure(const QString &text, const QString &title) {
    ShownBox shown;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown.width = box->width();
        shown.titleWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
        box->done(QMessageBox::Ok);
    });
    setPrompts(nullptr);
    prompts().ask(text, Prompts::OkOnly, Prompts::Information, title);
    return shown;
}

TEST(Prompts, AShortMessageLeavesRoomForTheWholeTitle) {
    // A title wider than the box is cut by the window manager ("Pelo…005").
    for (const QString &title : {QString(), QStringLiteral("Site Manager - Link Check Results")}) {
        const ShownBox shown = showAndMeasure(QStringLiteral("Done."), title);
        ASSERT_GT(shown.width, 0) << "no box was shown";
        EXPECT_GE(shown.width, shown.titleWidth + 100) << title.toStdString();
    }
}

}  // namespace
