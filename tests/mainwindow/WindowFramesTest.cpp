#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

#include "dialogs/text/DateTime.h"
#include "dialogs/text/frmFindReplace.h"
#include "document/DocumentTable.h"
#include "mainwindow/AboutFrm.h"
#include "mainwindow/DailyTip.h"
#include "mainwindow/FileFunct.h"
#include "mainwindow/Templates.h"
#include "mainwindow/frmNewFolder.h"
#include "mainwindow/frmPicViewer.h"
#include "mainwindow/frmSaveWarning.h"
#include "mainwindow/mainmenu.h"
#include "media/FrameMaker.h"
#include "platform/Prompts.h"
#include "site/SiteMngr.h"
#include "styles/BGCOLOR.h"
#include "styles/Metatags.h"
#include "styles/frmCSS.h"
#include "styles/frmCSSManager.h"
#include "support/MenuWalkFixture.h"

// The frame each window asks the window system for: the buttons of its kind and no others, a size
// the user cannot change where the window is fixed, and, for a window the main window owns, a
// place above the main window while it is open.
namespace {

enum class Kind { FixedDialog, ToolWindow };

struct FrameCase {
    const char *window;
    Kind kind;
    std::function<QWidget *(QWidget *owner)> make;
};

const FrameCase kFrameCases[] = {
    {"start box", Kind::FixedDialog, [](QWidget *o) -> QWidget * { return new mainmenu(o); }},
    {"Tip of the Day", Kind::FixedDialog, [](QWidget *o) -> QWidget * { return new DailyTip(o); }},
    {"About", Kind::FixedDialog, [](QWidget *o) -> QWidget * { return new AboutFrm(o); }},
    {"Templates", Kind::FixedDialog, [](QWidget *o) -> QWidget * { return new Templates(o); }},
    {"save warning", Kind::FixedDialog, [](QWidget *o) -> QWidget * { return new frmSaveWarning(o); }},
    {"file operation", Kind::FixedDialog, [](QWidget *o) -> QWidget * { return new FileFunct(o); }},
    {"Create Folder", Kind::FixedDialog, [](QWidget *o) -> QWidget * { return new frmNewFolder(o); }},
    {"META Tags", Kind::FixedDialog, [](QWidget *o) -> QWidget * { return new Metatags(o); }},
    {"Web Page Properties", Kind::FixedDialog, [](QWidget *o) -> QWidget * { return new BGCOLOR(o); }},
    {"Frame Wizard", Kind::FixedDialog, [](QWidget *o) -> QWidget * { return new FrameMaker(o); }},
    {"Insert Inline Style", Kind::FixedDialog,
     [](QWidget *o) -> QWidget * {
         auto *d = new frmCSS(o);
         d->SetCSSmode(4);
         return d;
     }},
    {"Add Style", Kind::FixedDialog,
     [](QWidget *o) -> QWidget * {
         auto *d = new frmCSS(o);
         d->SetCSSmode(1);
         return d;
     }},
    {"Insert Date and Time Stamp", Kind::FixedDialog, [](QWidget *o) -> QWidget * { return new DateTime(o); }},
    {"Style Manager", Kind::FixedDialog, [](QWidget *o) -> QWidget * { return new frmCSSManager(o); }},
    {"Image Viewer", Kind::ToolWindow, [](QWidget *o) -> QWidget * { return new frmPicViewer(o); }},
};

// What the window asks the window system for, as text: its kind, the buttons, whether its size is
// fixed, and the window it stays above.
std::string frameOf(QWidget *w) {
    const Qt::WindowFlags f = w->windowFlags();
    std::string s = w->windowType() == Qt::Dialog ? "dialog" : w->windowType() == Qt::Tool ? "tool window" : "other";
    if (f & Qt::WindowMinimizeButtonHint)
        s += ", minimise";
    if (f & Qt::WindowMaximizeButtonHint)
        s += ", maximise";
    if (f & Qt::WindowCloseButtonHint)
        s += ", close";
    s += w->minimumSize() == w->maximumSize() ? ", fixed" : ", sizable";
    return s;
}

class WindowFrames : public MenuWalkTest {
protected:
    // True when `w` is kept above the main window by the window system: a dialog or tool window
    // whose window belongs to the main window's.
    bool staysAboveMainWindow(QWidget *w) const {
        return w && (w->windowType() == Qt::Dialog || w->windowType() == Qt::Tool) && w->windowHandle() &&
               w->windowHandle()->transientParent() == frame->windowHandle();
    }
};

TEST_F(WindowFrames, EachWindowShowsOnlyTheButtonsOfItsKind) {
    for (const FrameCase &c : kFrameCases) {
        SCOPED_TRACE(c.window);
        QPointer<QWidget> w = c.make(frame);
        w->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(frameOf(w), c.kind == Kind::FixedDialog ? "dialog, close, fixed" : "tool window, close, sizable");
        EXPECT_TRUE(staysAboveMainWindow(w));
        delete w;
    }
}

TEST_F(WindowFrames, AMessageBoxIsAFixedDialog) {
    // The program's own message boxes, not the test programs' stand-ins.
    Prompts *standIn = &prompts();
    setPrompts(nullptr);
    std::string frame;
    bool above = false;
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        ASSERT_TRUE(box);
        frame = frameOf(box);
        above = staysAboveMainWindow(box);
        box->close();
    });
    prompts().message(QStringLiteral("Document is already open."));
    setPrompts(standIn);
    EXPECT_EQ(frame, "dialog, close, fixed");
    EXPECT_TRUE(above);
}

// The modeless windows the main window owns stay above it while they are open, however the user
// clicks on the main window: the site window as the tool windows do.
TEST_F(WindowFrames, ModelessWindowsStayAboveTheMainWindow) {
    Form2 *page = newPage(kPage);
    const struct {
        const char *item;
        std::function<QWidget *()> opened;
    } cases[] = {
        {"mnuSiteTarvish", [] { return static_cast<QWidget *>(SiteMngr::openWindow()); }},
        {"mnuSFind", [] { return static_cast<QWidget *>(frmFindReplace::current()); }},
        {"mnuChars", [this] { return frame->findChild<QWidget *>(QStringLiteral("Vowels")); }},
        {"mnuGlobalReplace", [this] { return frame->findChild<QWidget *>(QStringLiteral("GlobalReplace")); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        QAction *action = item(page, QLatin1String(c.item));
        ASSERT_TRUE(action);
        action->trigger();
        QPointer<QWidget> w;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (w = c.opened()) && w != frame && w->isVisible(); }, 5000));
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->isModal());
        EXPECT_TRUE(staysAboveMainWindow(w)) << frameOf(w) << " " << w->objectName().toStdString();
        // A click on the main window leaves it open above it.
        frame->activateWindow();
        frame->raise();
        QCoreApplication::processEvents();
        EXPECT_TRUE(w && w->isVisible());
        if (w)
            w->close();
        QCoreApplication::processEvents();
    }
    QPointer<QWidget> viewer = showPicViewer();
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(staysAboveMainWindow(viewer)) << frameOf(viewer);
    viewer->close();
}

}  // namespace
