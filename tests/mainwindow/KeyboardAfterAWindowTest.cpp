#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QtTest/QTest>
#include <utility>
#include <gtest/gtest.h>

#include "platform/HelpWindow.h"
#include "services/ColorizeYield.h"
#include "support/EventsSettled.h"
#include "support/MenuWalkFixture.h"
#include "support/UserKeys.h"

// Every window a menu item or toolbar button puts up leaves the keyboard, as it goes, in the page:
// the one the command made (File > New, a template, a wizard), else the one it acted on. A letter
// typed then, through the program's own key routing, goes into that page.
namespace {

enum class Closing { ByOk, ByEsc };

class KeyboardAfterAWindow : public MenuWalkTest {
protected:
    // Closes a window as the user does: OK is its default button, else Return where the keyboard
    // is; Esc where the keyboard is.
    static void close(QWidget *window, Closing how) {
        QWidget *focus = QApplication::focusWidget();
        QWidget *to = focus && window->isAncestorOf(focus) ? focus : window;
        if (how == Closing::ByOk) {
            for (QPushButton *b : window->findChildren<QPushButton *>())
                if (b->isDefault() && b->isVisible() && b->isEnabled()) {
                    b->click();
                    return;
                }
            QTest::keyClick(to, Qt::Key_Return);
        } else {
            QTest::keyClick(to, Qt::Key_Escape);
        }
    }
    // The windows of the program on the screen other than the main window.
    static QList<QWidget *> windowsUp() {
        QList<QWidget *> up;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !w->inherits("MDIForm1") && !w->inherits("QMenu"))
                up << w;
        return up;
    }
    // Runs `name` and closes every window it put up; false when it put up none.
    bool runAndClose(const QString &name, Closing how) {
        QAction *action = usableItem(name);
        if (!action)
            return false;
        const QList<QWidget *> before = windowsUp();
        const QStringList modal = whileModal(action, [how](QWidget *dialog) { close(dialog, how); });
        bool opened = !modal.isEmpty();
        // Tool windows and modeless dialogs stay up after the item returns.
        for (QWidget *w : windowsUp()) {
            if (before.contains(w) || qobject_cast<HelpWindow *>(w))
                continue;
            const QPointer<QWidget> up(w);
            opened = true;
            (void)waitUntilActive(up);
            if (up)
                close(up, how);
            QCoreApplication::processEvents();
            if (up && up->isVisible())
                up->close();
        }
        delete HelpWindow::instance();
        return opened;
    }
};

TEST_F(KeyboardAfterAWindow, ALetterTypedAfterAWindowGoesIntoThePage) {
    settings().HRPropsDialogOn = 1;  // the line item opens its dialog
    newPage(kPage);  // the menu bar holds the page's menus
    const QStringList items = menuAndToolbarItems();
    ASSERT_GT(items.size(), 50);
    QStringList lost, reached;
    for (const QString &name : items)
        for (const Closing how : {Closing::ByOk, Closing::ByEsc}) {
            closePages();
            newPage(kPage);
            if (!runAndClose(name, how))
                continue;
            const QString row = name + (how == Closing::ByOk ? QStringLiteral(" by OK") : QStringLiteral(" by Esc"));
            reached << row;
            EXPECT_TRUE(eventsSettled()) << row.toStdString();
            Form2 *page = activeForm2();
            if (!page) {
                lost << row + QStringLiteral(" (no page left)");
                continue;
            }
            const qsizetype before = page->RichTextBox1->Text().count(QLatin1Char('q'));
            queueKey(Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
            EXPECT_TRUE(eventsSettled()) << row.toStdString();
            if (activeForm2() != page || page->RichTextBox1->Text().count(QLatin1Char('q')) != before + 1) {
                QWidget *focus = QApplication::focusWidget();
                lost << row + QStringLiteral(" (the keyboard was in ") +
                            (focus ? QLatin1String(focus->metaObject()->className()) + QLatin1Char(' ') + focus->objectName()
                                   : QStringLiteral("nothing")) +
                            QLatin1Char(')');
            }
        }
    EXPECT_TRUE(lost.isEmpty()) << "the letter missed the page after: " << lost.join(QStringLiteral(", ")).toStdString();
    // The walk reached File > New's list, the page kinds and the tool windows alike.
    const QString all = reached.join(QLatin1Char(' '));
    for (const char *item : {"mnuNewFile by OK", "tbrFile_New_XML by Esc", "mnuFrameMaker by OK", "mnuSFind by Esc"})
        EXPECT_TRUE(all.contains(QLatin1String(item))) << item << " not reached; reached: " << all.toStdString();
}

// The keys typed right after the Return that closes a dialog go on to the page, also while its OK
// still works with the dialog up: HyperLink's colours the link it inserts, letting the event loop
// turn (at every step here), and a key handled then would go to the dialog about to close.
TEST_F(KeyboardAfterAWindow, KeysTypedAfterTheClosingReturnGoIntoThePageWhileItsOkWorks) {
    settings().ColorTagsOn = 1;
    Form2 *page = savedPage(QStringLiteral("a.htm"), kPage);  // no question before the link
    QAction *action = usableItem(QStringLiteral("mnuHypertext"));
    ASSERT_NE(action, nullptr);
    const qint64 interval = std::exchange(g_colorizeYieldIntervalMs, 0);
    const QStringList opened = whileModal(action, [](QWidget *dialog) {
        // The link's text, Tab to its address after "http://", Return for OK and a letter for the
        // page, typed at once.
        QWindow *to = dialog->windowHandle();
        queueText(QStringLiteral("go"), to);
        queueKey(Qt::Key_Tab, Qt::NoModifier, QString(), to);
        queueKey(Qt::Key_End, Qt::NoModifier, QString(), to);
        queueText(QStringLiteral("x.test\rq"), to);
        QCoreApplication::processEvents();
    });
    g_colorizeYieldIntervalMs = interval;
    EXPECT_EQ(opened, QStringList{QStringLiteral("frmHyperlink")});
    EXPECT_TRUE(eventsSettled());
    EXPECT_EQ(activeForm2(), page);
    const QString text = page->RichTextBox1->Text();
    EXPECT_TRUE(text.contains(QLatin1String("http://x.test\">go</A>qtext"), Qt::CaseInsensitive)) << text.toStdString();
}

}  // namespace
