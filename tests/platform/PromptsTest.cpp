#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

#include "platform/Prompts.h"
#include "support/ModalAnswers.h"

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

// A question whose No gives something up has a third way out, "Ask me later", and Esc or closing
// the box takes it, never No.
TEST(Prompts, EscAndClosingTheBoxAskLaterWhereTheBoxOffersIt) {
    struct Case {
        const char *name;
        std::function<void(QMessageBox *)> leave;
    };
    const Case cases[] = {
        {"Esc", [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); }},
        {"closed", [](QMessageBox *box) { box->close(); }},
    };
    for (const Case &c : cases) {
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QAbstractButton *button : box->buttons())
                buttons << button->text();
            c.leave(box);
        });
        Prompts *scripted = &prompts();
        setPrompts(nullptr);
        const Prompts::Answer answer = prompts().ask(QStringLiteral("Put it back?"), Prompts::YesNoLater);
        setPrompts(scripted);
        EXPECT_EQ(answer, Prompts::Later) << c.name;
        EXPECT_EQ(answer, escapeAnswer(Prompts::YesNoLater)) << c.name;
        EXPECT_EQ(buttons.size(), 3) << c.name;
        EXPECT_TRUE(buttons.contains(QStringLiteral("Ask me later"))) << c.name;
    }
}

// A question whose Yes does harm has No for its default: the keyboard is on No, so Return answers
// No, and Esc does too.
TEST(Prompts, ReturnAndEscAnswerNoWhereNoIsTheDefault) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QString focused;
        ModalAnswers modals;
        modals.next([&](QDialog &box) {
            // The box's own keyboard, whether or not the window system has made it active yet.
            QWidget *keys = box.focusWidget() ? box.focusWidget() : &box;
            if (auto *button = qobject_cast<QAbstractButton *>(keys))
                focused = button->text();
            QTest::keyClick(keys, key);
            // A key that found no box leaves it open: closed here, it fails the test, not the run.
            if (box.isVisible())
                box.done(QMessageBox::Ok);
        });
        Prompts *scripted = &prompts();
        setPrompts(nullptr);
        const Prompts::Answer answer =
            prompts().ask(QStringLiteral("Write it all the same?"), Prompts::YesNoDefaultNo, Prompts::Warning);
        setPrompts(scripted);
        EXPECT_EQ(focused, QStringLiteral("&No")) << key;
        EXPECT_EQ(answer, Prompts::No) << key;
    }
    EXPECT_EQ(escapeAnswer(Prompts::YesNoDefaultNo), Prompts::No);
}

}  // namespace
