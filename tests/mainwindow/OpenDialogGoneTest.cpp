#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "mainwindow/ProgramWiring.h"
#include "platform/CommonDialogs.h"
#include "platform/LongWork.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/UserKeys.h"

// File > Open through the real file dialog: the dialog has gone from the screen before the page
// is read, however long the reading takes.
namespace {

// What the program's windows were like when a page's window first showed, which follows its
// reading with no turn of the event loop between.
class AtPageShow : public QObject {
public:
    bool seen = false;
    bool dialogShown = true;

protected:
    bool eventFilter(QObject *object, QEvent *event) override {
        if (!seen && event->type() == QEvent::Show && qobject_cast<Form2 *>(object)) {
            seen = true;
            dialogShown = false;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<QFileDialog *>(w) && w->isVisible())
                    dialogShown = true;
        }
        return false;
    }
};

class OpenDialogGone : public MainWindowFixture {};

TEST_F(OpenDialogGone, TheOpenDialogIsGoneBeforeThePageIsRead) {
    ScriptedPrompts prompts;
    // The program's own file dialogs, not the test programs' stand-ins.
    CommonDialogs *standIn = &commonDialogs();
    setCommonDialogs(nullptr);
    const auto restore = qScopeGuard([standIn] { setCommonDialogs(standIn); });
    showFrame();
    connectProgramFeatures(frame);
    ASSERT_TRUE(waitUntilActive(frame));
    const QString path = dir.filePath(QStringLiteral("notes.htm"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body><p>Notes</p></body></html>\r\n");
    file.close();

    // The user picks the page in the dialog and presses Open.
    QPointer<QFileDialog> dialog;
    AtPageShow at;
    bool handledBeforeRead = false;
    std::function<void()> answer = [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible())
                dialog = d;
        if (!dialog) {
            QTimer::singleShot(20, answer);
            return;
        }
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
        // Stands for what the window system asks once the dialog goes: its unmapping, the
        // repaint of the windows it covered.
        QTimer::singleShot(0, [&at, &handledBeforeRead] { handledBeforeRead = !at.seen; });
    };
    QTimer::singleShot(0, answer);
    qApp->installEventFilter(&at);
    frame->findChild<QAction *>(QStringLiteral("FileOpen"))->trigger();
    EXPECT_TRUE(QTest::qWaitFor([] { return !LongWork::any() && activeForm2(); }, 30000));
    qApp->removeEventFilter(&at);

    ASSERT_TRUE(at.seen) << "the page did not open";
    EXPECT_EQ(activeForm2()->Caption(), path);
    EXPECT_FALSE(at.dialogShown);
    EXPECT_TRUE(dialog.isNull()) << "the dialog is deleted";
    EXPECT_TRUE(handledBeforeRead) << "what the dialog's going asked for waited until the page was read";
}

}  // namespace
