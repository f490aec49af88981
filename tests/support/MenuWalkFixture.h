#pragma once
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <memory>

#include "document/DocumentTable.h"
#include "mainwindow/ProgramWiring.h"
#include "support/MenuWindowFixture.h"
#include "support/UserKeys.h"

// A wired program whose every menu item and toolbar button can be walked, each dialog they open
// handed to the test once it is active and closed afterwards.
class MenuWalkTest : public MenuWindowTest {
protected:
    void SetUp() override {
        MenuWindowTest::SetUp();
        connectProgramFeatures(frame);
    }
    void TearDown() override {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != frame && w->isVisible() && !w->inherits("MDIForm1"))
                w->close();
        MenuWindowTest::TearDown();
    }
    // What a watch over the modal dialogs shares with the timer calls that outlive its start: the
    // last call may come after `whileModal` has returned, so nothing of its frame is reached.
    struct ModalWatch {
        QStringList names;
        QList<QPointer<QWidget>> handled;
        bool running = true;
        std::function<void(QWidget *)> inside;
    };
    static void watchModals(const std::shared_ptr<ModalWatch> &w) {
        if (!w->running)
            return;
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (modal && !w->handled.contains(modal)) {
            w->handled << modal;
            w->names << modal->objectName();
            (void)waitUntilActive(modal);
            if (modal)
                w->inside(modal);
            if (modal && modal->isVisible()) {
                if (auto *d = qobject_cast<QDialog *>(modal.data()))
                    d->reject();
                else
                    modal->close();
            }
        }
        QTimer::singleShot(20, [w] { watchModals(w); });
    }
    // Triggers `action` and hands each modal dialog it opens to `inside` once the dialog is active;
    // a dialog still open afterwards is closed. The names of the dialogs handed over.
    QStringList whileModal(QAction *action, const std::function<void(QWidget *)> &inside) {
        return whileModal([action] { action->trigger(); }, inside);
    }
    QStringList whileModal(const std::function<void()> &open, const std::function<void(QWidget *)> &inside) {
        auto watch = std::make_shared<ModalWatch>();
        watch->inside = inside;
        QTimer::singleShot(0, [watch] { watchModals(watch); });
        open();
        watch->running = false;
        QCoreApplication::processEvents();
        return watch->names;
    }
    static QString defaultButton(QWidget *dialog) {
        for (QPushButton *b : dialog->findChildren<QPushButton *>())
            if (b->isDefault() && b->isVisible())
                return b->objectName();
        return QString();
    }
    // A page with a head and a body, the caret at the start of its text.
    inline static const QString kPage = QStringLiteral("<HTML><HEAD><TITLE>T</TITLE></HEAD><BODY>|text</BODY></HTML>");
    // The names of the main window's menu items and toolbar buttons, each once. Items that end the
    // program or its page, or print on paper, are left out: they open no window to type in.
    QStringList menuAndToolbarItems() const {
        const QStringList skipped = {"FileExit", "FileClose", "FilePrint", "tbrFile_Print"};
        QStringList actions;
        std::function<void(QMenu *)> collect = [&](QMenu *menu) {
            for (QAction *a : menu->actions()) {
                if (a->menu())
                    collect(a->menu());
                else if (!a->isSeparator() && !a->objectName().isEmpty())
                    actions << a->objectName();
            }
        };
        for (QAction *top : frame->menuBar()->actions())
            if (top->menu())
                collect(top->menu());
        for (QToolBar *bar : frame->findChildren<QToolBar *>())
            for (QAction *a : bar->actions()) {
                if (!a->isSeparator() && !a->objectName().isEmpty())
                    actions << a->objectName();
                if (a->menu())  // a button's drop-down list of kinds
                    collect(a->menu());
            }
        actions.removeDuplicates();
        for (const QString &name : skipped)
            actions.removeAll(name);
        return actions;
    }
    // The item `name` of the active page, else of the main window, when it can be chosen; a page
    // is opened first when none is.
    QAction *usableItem(const QString &name) {
        if (openDocumentWindows().isEmpty())
            newPage(kPage);
        QAction *action = frame->findChild<QAction *>(name);
        if (Form2 *page = activeForm2(); page && item(page, name)) {
            action = item(page, name);
            // Nothing selected: the find windows take a selection into their box as it stands.
            page->RichTextBox1->setSelStart(page->RichTextBox1->SelStart());
        }
        return action && action->isEnabled() && action->isVisible() ? action : nullptr;
    }
    // The item `name` of a new page holding `page` ("|" marks the caret): the page's own, else the
    // main window's.
    QAction *itemOnNewPage(const char *page, const char *name) {
        Form2 *w = newPage(QString::fromUtf8(page));
        QAction *action = item(w, QLatin1String(name));
        return action ? action : frame->findChild<QAction *>(QLatin1String(name));
    }
    // Closes every page without asking to save it.
    static void closePages() {
        for (Form2 *page : openDocumentWindows()) {
            if (DocumentState *state = documentStateOf(page))
                state->Modified = 0;
            page->close();
        }
    }
};
