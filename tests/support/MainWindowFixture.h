#pragma once
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "document/DialogMenus.h"
#include "document/DocumentFiles.h"
#include "document/DocumentTable.h"
#include "document/NewPages.h"
#include "mainwindow/MDIForm1.h"
#include "platform/SettingsStore.h"
#include "services/DocumentFilesHooks.h"
#include "services/MainWindowHooks.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "support/QStringPrinting.h"

// Runs `answer` from inside the event loop of the next modal dialog that shows. The dialog's
// show event comes before its event loop starts, so the answer is queued from there.
class ModalDialogWaiter : public QObject {
public:
    ModalDialogWaiter(QObject *owner, std::function<void()> answer) : QObject(owner), answer_(std::move(answer)) {
        QApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() && qobject_cast<QDialog *>(watched) &&
            static_cast<QWidget *>(watched)->isModal()) {
            QApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                const std::function<void()> answer = answer_;
                setParent(nullptr);  // answered: its owner no longer waits for it
                deleteLater();
                answer();
            });
        }
        return false;
    }

private:
    std::function<void()> answer_;
};

// What every test of the program's windows starts from: an empty settings store, settings and
// program state reset, no document open, every hook empty and a temporary folder. The fixtures
// built on it make the main window (`frame`) the way their tests need it; it is deleted after
// each test.
class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore::clearAll();
        resetSettingsForTest();
        resetServiceStateForTest();
        resetShellStateForTest();
        resetNewPageStateForTest();
        resetDocumentTableForTest();
        resetOpenFilterForTest();
        clearHooks();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        if (!waiters.children().isEmpty())
            ADD_FAILURE() << waiters.children().size() << " answer(s) found no modal dialog to answer";
        qDeleteAll(waiters.children());
        resetDocumentTableForTest();
        delete frame;
        frame = nullptr;
        clearHooks();
    }
    static void clearHooks() {
        mainWindowHooks() = MainWindowHooks();
        dialogMenuHooks() = DialogMenuHooks();
        documentFilesHooks() = DocumentFilesHooks();
    }
    // A main window, shown, without the start-up steps.
    void showFrame() {
        frame = new MDIForm1;
        frame->show();
    }

    // A menu item of a window by its name.
    static QAction *item(QWidget *window, const QString &name) { return window->findChild<QAction *>(name); }

    // Answers the next modal dialog from inside its event loop, recording its name in `shown`.
    // Building the dialog may turn the event loop before it shows (a colouring scan that runs
    // long on a busy machine yields): the answer then waits for the dialog to show.
    void whenDialogShows(std::function<void(QDialog &)> answer) {
        QTimer::singleShot(0, [this, answer] {
            if (qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                answerModalDialog(answer);
            else
                new ModalDialogWaiter(&waiters, [this, answer] { answerModalDialog(answer); });
        });
    }
    void answerModalDialog(const std::function<void(QDialog &)> &answer) {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        shown << d->objectName();
        answer(*d);
    }

    MDIForm1 *frame = nullptr;
    QTemporaryDir dir;
    QStringList shown;  // modal dialogs and hooks, in the order they showed
    QObject waiters;    // answers waiting for their dialog to show
};
