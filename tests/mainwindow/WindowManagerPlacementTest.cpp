#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

#include "document/Form2.h"
#include "document/NewPages.h"
#include "mainwindow/ProgramWiring.h"
#include "platform/HelpWindow.h"
#include "platform/WindowPlacement.h"
#include "site/SiteManagerState.h"
#include "site/SiteMngr.h"
#include "support/EventsSettled.h"
#include "support/FrameTestFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/StepProcess.h"
#include "support/VirtualScreen.h"
#include "WindowManagerRoundTrip.h"

// Where the program's windows land under a real window manager, which draws each frame only
// after the window shows and may move the window as it does. Each start runs in a process of its
// own (this test program again, on the X display of a virtual screen), as a user's start does.
namespace {

const char *const kStep = "PELORIN_WM_STEP";
const char *const kSettingsCopy = "PELORIN_WM_SETTINGS";
const char *const kFolder = "PELORIN_WM_FOLDER";
const QSize kScreen = VirtualScreen::defaultSize();
// Pictures for the image map wizard: one the screen shows whole, two it does not.
const QSize kPictures[] = {{904, 679}, {1400, 900}, {3000, 2400}};
// The wizard's inner size after Next where the screen is large enough: the picture's height plus
// 1500 twips and its width plus 2480, 15 twips to a pixel.
QSize drawingPageSize(const QSize &picture) { return picture + QSize(165, 100); }

QString sizeText(const QSize &s) { return QStringLiteral("%1,%2").arg(s.width()).arg(s.height()); }
QSize sizeFrom(const QString &text) {
    return QSize(text.section(QLatin1Char(','), 0, 0).toInt(), text.section(QLatin1Char(','), 1, 1).toInt());
}
QString pictureName(const QSize &s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

// Runs one step of this test program on `screen`; its report lines by window.
StepReports runOnScreen(const VirtualScreen &screen, const char *step, const QString &settings = QString()) {
    QProcessEnvironment env = screen.environment();
    env.insert(QLatin1String(kStep), QLatin1String(step));
    env.insert(QLatin1String(kSettingsCopy), settings);
    env.insert(QLatin1String(kFolder), screen.folderPath());
    return runStepProcess(QStringLiteral("WindowManagerStep"), env, QLatin1String(step));
}

// ---- The steps, run only in the processes the tests start ----

bool underWindowManager() { return qEnvironmentVariable(kStep).startsWith(QLatin1String("wm-")); }

bool placed(QWidget *w) {
    const QWindow *handle = w->windowHandle();
    // Under a window manager a window is placed once it has its frame.
    return handle && handle->isExposed() && (!underWindowManager() || !handle->frameMargins().isNull()) &&
           w->screen()->availableGeometry().contains(w->frameGeometry());
}

// A round trip through the display: through its window manager where there is one, else to the
// display alone, which then places windows as it is asked at once.
bool displayRoundTrip() {
    if (!underWindowManager()) {
        QGuiApplication::sync();
        return true;
    }
    return WindowManagerRoundTrip().run();
}

// Where `w` lies once shown and placed, and once the window manager and the program have done all
// they do with it: a round trip through the window manager and the events it brought leave the
// window where it was. A late move of the window manager shows so, and a window moved off the
// screen and not put back.
void reportPlace(const char *name, QWidget *w) {
    (void)QTest::qWaitFor([w] { return placed(w); }, 30000);
    for (QDeadlineTimer hang(30000); !hang.hasExpired();) {
        const QRect frame = w->frameGeometry(), inside = w->geometry();
        if (!displayRoundTrip() || !eventsSettled() || (w->frameGeometry() == frame && w->geometry() == inside))
            break;
    }
    QWidget *main = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->inherits("MDIForm1"))
            main = top;
    printReport(name, QStringList{QStringLiteral("frame=") + rectText(w->frameGeometry()), QStringLiteral("inside=") + rectText(w->geometry()),
                                  QStringLiteral("area=") + rectText(w->screen()->availableGeometry())} +
                          (underWindowManager() ? frameHints(w, main) : QStringList()));
}

// Hands each modal dialog `action` opens (a watch from outside their event loops) to `inside`,
// then closes what is still open.
void whileModal(const std::function<void()> &action, const std::function<void(QWidget *)> &inside) {
    auto handled = std::make_shared<QList<QPointer<QWidget>>>();
    auto running = std::make_shared<bool>(true);
    std::function<void()> watch = [=, &watch] {
        if (!*running)
            return;
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (modal && !handled->contains(modal)) {
            *handled << modal;
            inside(modal);
            if (auto *d = qobject_cast<QDialog *>(modal.data()); d && d->isVisible())
                d->reject();
        }
        QTimer::singleShot(20, watch);
    };
    QTimer::singleShot(0, watch);
    action();
    *running = false;
}

// How far the user can see `picture` in its window: the size its scroll area shows plus how far
// that scrolls, and the scrolling alone; "none" where the picture lies in no scroll area.
void reportPicture(const QString &window, QWidget *picture) {
    QAbstractScrollArea *view = nullptr;
    for (QWidget *w = picture->parentWidget(); w && !view; w = w->parentWidget())
        view = qobject_cast<QAbstractScrollArea *>(w);
    if (!view) {
        printReport(qPrintable(window), {QStringLiteral("reach=none")});
        return;
    }
    const QSize scroll(view->horizontalScrollBar()->maximum(), view->verticalScrollBar()->maximum());
    printReport(qPrintable(window), {QStringLiteral("reach=") + sizeText(view->viewport()->size() + scroll),
                                     QStringLiteral("scroll=") + sizeText(scroll)});
}

// The image map wizard, through its menu item, on each of kPictures: picked on the first page,
// then on the drawing page.
void reportImageMapWizard(const QString &folder) {
    ScriptedDialogs dialogs;
    NewUntitledDocument();
    for (const QSize &size : kPictures) {
        const QString name = pictureName(size);
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(qRgb(40, 120, 200));
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        ASSERT_TRUE(picture.save(path, "PNG"));
        QAction *action = activeForm2()->findChild<QAction *>(QStringLiteral("mnuImageMap"));
        ASSERT_NE(action, nullptr);
        whileModal([action] { action->trigger(); },
                   [&](QWidget *dialog) {
                       if (dialog->objectName() != QLatin1String("Usemap"))  // the warning that the page is not saved
                           return;
                       // The user picks the picture once the wizard is on the screen.
                       reportPlace(qPrintable(QStringLiteral("opened") + name), dialog);
                       const QString picked = QStringLiteral("picked") + name, drawing = QStringLiteral("drawing") + name;
                       dialogs.openAnswers << QStringList{path};
                       dialog->findChild<QToolButton *>(QStringLiteral("Command7"))->click();
                       reportPlace(qPrintable(picked), dialog);
                       reportPicture(picked, dialog->findChild<QWidget *>(QStringLiteral("Picture5")));
                       dialog->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("map"));
                       dialog->findChild<QPushButton *>(QStringLiteral("Command4"))->click();
                       reportPlace(qPrintable(drawing), dialog);
                       reportPicture(drawing, dialog->findChild<QWidget *>(QStringLiteral("Picture1")));
                   });
    }
}

class WindowManagerStep : public FrameTest {};

TEST_F(WindowManagerStep, DISABLED_Run) {
    const QString step = qEnvironmentVariable(kStep).section(QLatin1Char('-'), 1);
    const QString copy = qEnvironmentVariable(kSettingsCopy);
    if (!copy.isEmpty() && QFile::exists(copy)) {
        QDir().mkpath(QFileInfo(SettingsStore::fileName()).path());
        QFile::remove(SettingsStore::fileName());
        ASSERT_TRUE(QFile::copy(copy, SettingsStore::fileName()));
    }
    // The program's start, start box and tip of the day too.
    keepWindowsOnScreen();
    frame = new MDIForm1;
    connectProgramFeatures(frame);
    whileModal([this] { frame->Form_Load(QString()); },
               [](QWidget *dialog) { reportPlace(qPrintable(dialog->objectName()), dialog); });
    reportPlace("main", frame);
    if (step == "start") {
        if (!copy.isEmpty() && !QFile::exists(copy)) {
            // The settings a user leaves after a first start.
            frame->close();
            ASSERT_TRUE(QFile::copy(SettingsStore::fileName(), copy));
        }
        return;
    }
    if (step == "imagemap") {
        reportImageMapWizard(qEnvironmentVariable(kFolder));
        return;
    }
    ASSERT_EQ(step, "dialogs");
    // Each dialog as it opens (the warning that the page is not saved among them); the help
    // window that the HyperLink dialog's Help button opens beside it.
    const auto inside = [&](QWidget *dialog) {
        reportPlace(qPrintable(dialog->objectName()), dialog);
        if (dialog->objectName() == QLatin1String("frmHyperlink")) {
            dialog->findChild<QToolButton *>(QStringLiteral("Command8"))->click();
            // The Help button asks through the F1 key, which the window handles in its turn.
            ASSERT_TRUE(QTest::qWaitFor([] { return HelpWindow::instance() && HelpWindow::instance()->isVisible(); }, 10000));
            reportPlace("help", HelpWindow::instance());
            HelpWindow::instance()->close();
        }
    };
    NewUntitledDocument();
    for (const char *name : {"mnuHypertext", "mnuImageMap"}) {
        QAction *action = item(activeForm2(), QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        whileModal([action] { action->trigger(); }, inside);
    }
    // The site manager at its stored place, the screen's top left corner.
    siteManagerState().SiteMode = 1;
    siteManagerState().SkipPageAnalysis = 1;
    SiteMngr::showForSite(frame);
    SiteMngr *site = SiteMngr::openWindow();
    ASSERT_NE(site, nullptr);
    reportPlace("site", site);
    site->close();
}

// ---- The tests ----

// Each window's whole frame, title bar included, lies on the screen.
void expectOnScreen(const StepReports &reports, const QString &window, const QString &start) {
    ASSERT_TRUE(reports.contains(window)) << window.toStdString() << " in " << start.toStdString();
    const QRect frame = rectFrom(reports[window]["frame"]);
    const QRect area = rectFrom(reports[window]["area"]);
    EXPECT_EQ(area, QRect(QPoint(), kScreen)) << rectText(area).toStdString();
    EXPECT_TRUE(area.contains(frame)) << window.toStdString() << " in " << start.toStdString()
                                      << ": frame " << rectText(frame).toStdString();
}

// The main window at the first start covers the screen with its frame, and from saved settings
// comes back whole on it; so do the start box and the tip of the day shown over it. The window
// manager's frame arrives at a moment of its own, so the start is made again and again.
TEST(WindowManagerPlacement, TheMainWindowStartsWithItsWholeFrameOnTheScreen) {
    VirtualScreen screen(true);
    ASSERT_TRUE(screen.why.isEmpty()) << screen.why.toStdString();
    QTemporaryDir settings;
    const QString saved = settings.filePath(QStringLiteral("Pelorin.conf"));
    for (int start = 0; start < 8; ++start) {
        const QString name = QStringLiteral("first start %1").arg(start);
        // The first of them leaves its settings for the starts below.
        const auto reports = runOnScreen(screen, "wm-start", start == 0 ? saved : QString());
        expectOnScreen(reports, QStringLiteral("main"), name);
        EXPECT_EQ(reports["main"]["frame"], rectText(QRect(QPoint(), kScreen))) << name.toStdString();
        for (const char *dialog : {"mainmenu", "DailyTip"})
            expectOnScreen(reports, QLatin1String(dialog), name);
    }
    ASSERT_TRUE(QFile::exists(saved));
    for (int start = 0; start < 4; ++start)
        expectOnScreen(runOnScreen(screen, "wm-start", saved), QStringLiteral("main"), QStringLiteral("start from settings %1").arg(start));
}

// Dialogs, the help window and the site manager place themselves on the screen.
TEST(WindowManagerPlacement, DialogsAndToolWindowsOpenWithTheirWholeFrameOnTheScreen) {
    VirtualScreen screen(true);
    ASSERT_TRUE(screen.why.isEmpty()) << screen.why.toStdString();
    for (int start = 0; start < 3; ++start) {
        const QString name = QStringLiteral("start %1").arg(start);
        const auto reports = runOnScreen(screen, "wm-dialogs");
        for (const char *window : {"main", "frmHyperlink", "help", "Usemap", "site"})
            expectOnScreen(reports, QLatin1String(window), name);
    }
}

// Under a window manager each window asks for the buttons of its frame alone: the start box and
// the tip of the day are fixed dialogs that ask for no minimise or maximise button and are offered
// no maximising (openbox gives every dialog a minimise button whatever its hints say), and the site
// window, a full frame, belongs to the main window, which keeps it above it.
TEST(WindowManagerPlacement, EachWindowAsksForTheButtonsOfItsFrameAlone) {
    VirtualScreen screen(true);
    ASSERT_TRUE(screen.why.isEmpty()) << screen.why.toStdString();
    const auto reports = runOnScreen(screen, "wm-dialogs");
    for (const char *window : {"mainmenu", "DailyTip"}) {
        SCOPED_TRACE(window);
        ASSERT_TRUE(reports.contains(QLatin1String(window)));
        const auto &r = reports[QLatin1String(window)];
        EXPECT_EQ(r["asks"], "nothing");
        EXPECT_FALSE(r["offered"].contains("maximise")) << r["offered"].toStdString();
        EXPECT_EQ(r["owner"], "main");
    }
    ASSERT_TRUE(reports.contains("site"));
    EXPECT_EQ(reports["site"]["owner"], "main");
    EXPECT_EQ(reports["site"]["offered"], "minimise,maximise");
}

// The image map wizard keeps its size when a picture is picked on its first page, whose preview
// scrolls, and grows to the picture on its drawing page after Next, but never beyond the screen,
// so Next, Done and Cancel stay within reach; a picture the screen cannot show whole scrolls, so
// every pixel of it can still be seen and clicked.
TEST(WindowManagerPlacement, TheImageMapWizardKeepsItsWholeFrameOnTheScreenWhateverThePicture) {
    VirtualScreen screen(true);
    ASSERT_TRUE(screen.why.isEmpty()) << screen.why.toStdString();
    for (int start = 0; start < 2; ++start) {
        const QString name = QStringLiteral("start %1").arg(start);
        const auto reports = runOnScreen(screen, "wm-imagemap");
        for (const QSize &picture : kPictures) {
            const QString opened = QStringLiteral("opened") + pictureName(picture);
            expectOnScreen(reports, opened, name);
            EXPECT_EQ(sizeText(rectFrom(reports[QStringLiteral("picked") + pictureName(picture)]["inside"]).size()),
                      sizeText(rectFrom(reports[opened]["inside"]).size()))
                << pictureName(picture).toStdString() << " in " << name.toStdString();
            // The work area alone cuts the size of the drawing page, frame and all.
            const QString drawing = QStringLiteral("drawing") + pictureName(picture);
            const QRect frame = rectFrom(reports[drawing]["frame"]), inside = rectFrom(reports[drawing]["inside"]);
            const QSize room = rectFrom(reports[drawing]["area"]).size() - (frame.size() - inside.size());
            EXPECT_EQ(sizeText(inside.size()), sizeText(drawingPageSize(picture).boundedTo(room)))
                << drawing.toStdString() << " in " << name.toStdString();
            for (const char *page : {"picked", "drawing"}) {
                const QString window = QLatin1String(page) + pictureName(picture);
                expectOnScreen(reports, window, name);
                const QSize reach = sizeFrom(reports[window]["reach"]);
                EXPECT_TRUE(reach.width() >= picture.width() && reach.height() >= picture.height())
                    << window.toStdString() << " in " << name.toStdString() << ": reach "
                    << reports[window]["reach"].toStdString();
            }
        }
        // A picture that fits the screen is shown whole on the drawing page, with no scrolling.
        EXPECT_EQ(reports[QStringLiteral("drawing904x679")]["scroll"], QStringLiteral("0,0"));
    }
}

// With no window manager, nothing frames the window: the first start's window covers the screen.
TEST(WindowManagerPlacement, WithoutAWindowManagerTheFirstStartCoversTheScreen) {
    VirtualScreen screen(false);
    ASSERT_TRUE(screen.why.isEmpty()) << screen.why.toStdString();
    const auto reports = runOnScreen(screen, "bare-start");
    ASSERT_TRUE(reports.contains(QStringLiteral("main")));
    EXPECT_EQ(reports["main"]["inside"], rectText(QRect(QPoint(), kScreen)));
    EXPECT_EQ(reports["main"]["frame"], rectText(QRect(QPoint(), kScreen)));
}

}  // namespace
