#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

#include "site/SiteManagerState.h"
#include "site/SiteMngr.h"
#include "support/FrameTestFixture.h"
#include "support/StepProcess.h"

// The screen's scale is read once, as a program starts: each step runs in a process of its own,
// this test program again, started at the scale the step needs. The steps share the settings
// file through a copy.
namespace {

const char *const kStep = "PELORIN_SCALE_STEP";
const char *const kSettingsCopy = "PELORIN_SCALE_SETTINGS";
const char *const kPages = "PELORIN_SCALE_PAGES";

// Runs one step at `scale`; its report lines by window.
StepReports runStep(const char *step, const char *scale, const QString &settings, const QString &pages = QString()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QLatin1String(scale));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QLatin1String(kStep), QLatin1String(step));
    env.insert(QLatin1String(kSettingsCopy), settings);
    env.insert(QLatin1String(kPages), pages);
    return runStepProcess(QStringLiteral("AnotherScaleStep"), env, QLatin1String(step));
}

void reportPlace(const char *window, QWidget *w) {
    printReport(window, {QStringLiteral("frame=") + rectText(w->frameGeometry()),
                         QStringLiteral("area=") + rectText(w->screen()->availableGeometry()),
                         QStringLiteral("maximized=") + QString::number(w->isMaximized() ? 1 : 0)});
}

// A step of the tests below, run only in the processes they start.
class AnotherScaleStep : public FrameTest {};

TEST_F(AnotherScaleStep, DISABLED_Run) {
    const QByteArray step = qgetenv(kStep);
    const QString copy = qEnvironmentVariable(kSettingsCopy);
    ASSERT_FALSE(step.isEmpty());
    const QRect work = QApplication::primaryScreen()->availableGeometry();
    if (step == "save") {
        // The main window and the site window near full screen, as a user leaves them.
        quietStart();
        start();
        frame->setGeometry(work.adjusted(4, 4, -4, -4));
        frame->close();
        siteManagerState().SiteMode = 1;
        siteManagerState().SkipPageAnalysis = 1;
        SiteMngr::showForSite(nullptr);
        SiteMngr *site = SiteMngr::openWindow();
        site->setGeometry(work.adjusted(4, 4, -4, -4));
        site->close();
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(SettingsStore::fileName(), copy));
    } else if (step == "restore") {
        QDir().mkpath(QFileInfo(SettingsStore::fileName()).path());
        QFile::remove(SettingsStore::fileName());
        ASSERT_TRUE(QFile::copy(copy, SettingsStore::fileName()));
        start();
        QCoreApplication::processEvents();
        reportPlace("main", frame);
        siteManagerState().SiteMode = 1;
        siteManagerState().SkipPageAnalysis = 1;
        SiteMngr::showForSite(nullptr);
        SiteMngr *site = SiteMngr::openWindow();
        QCoreApplication::processEvents();
        reportPlace("site", site);
        site->close();
    } else if (step == "check") {
        // The page check of the site manager over a page whose links and titles are long.
        const QString pages = qEnvironmentVariable(kPages);
        siteManagerState().SiteMode = 0;
        siteManagerState().SkipPageAnalysis = 0;
        services().SelectedFilePath = pages + QStringLiteral("/index.html");
        services().SelectedFolder = pages;
        settings().WorkingDirectory = pages;
        SiteMngr w;
        w.show();
        QCoreApplication::processEvents();
        const QTreeView *list = w.ListView1;
        const QFontMetrics metrics = list->fontMetrics();
        // The view's text and icon each keep a margin on both sides.
        const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        int rows = 0;
        for (int r = 0; r < list->model()->rowCount(); ++r, ++rows)
            for (int c : {0, 2}) {
                const QModelIndex cell = list->model()->index(r, c);
                const QString text = cell.data().toString();
                const bool icon = !cell.data(Qt::DecorationRole).isNull();
                const int needs = metrics.horizontalAdvance(text) + margins + (icon ? list->iconSize().width() + margins : 0);
                if (list->columnWidth(c) < needs)
                    printReport("cut", {QStringLiteral("column=%1").arg(c), QStringLiteral("width=%1").arg(list->columnWidth(c)),
                                        QStringLiteral("needs=%1").arg(needs),
                                        QStringLiteral("text=") + QString(text).replace(QLatin1Char(' '), QLatin1Char('_'))});
            }
        printReport("check", {QStringLiteral("rows=%1").arg(rows), QStringLiteral("width=%1").arg(w.width()),
                              QStringLiteral("area=") + rectText(w.screen()->availableGeometry())});
        w.close();
    }
}

// A window left near full screen at 96 DPI comes back at 144 DPI (half as large again) with its
// whole frame on the screen: the stored size no longer fits, so it comes back maximized.
TEST(AnotherScale, AWindowSavedNearFullScreenComesBackWithItsWholeFrameOnTheScreen) {
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("saved.conf"));
    runStep("save", "1.0", settings);
    ASSERT_TRUE(QFile::exists(settings));
    const auto restored = runStep("restore", "1.5", settings);
    for (const char *window : {"main", "site"}) {
        SCOPED_TRACE(window);
        ASSERT_TRUE(restored.contains(QLatin1String(window)));
        const QMap<QString, QString> r = restored.value(QLatin1String(window));
        const QRect frame = rectFrom(r.value(QStringLiteral("frame"))), area = rectFrom(r.value(QStringLiteral("area")));
        EXPECT_TRUE(area.contains(frame)) << r.value(QStringLiteral("frame")).toStdString() << " in "
                                          << r.value(QStringLiteral("area")).toStdString();
        EXPECT_EQ(r.value(QStringLiteral("maximized")), QStringLiteral("1"));
    }
}

// At 144 DPI the page check shows each link and each title whole, as its columns widen to them.
TEST(AnotherScale, ThePageCheckShowsWholeLinksAndTitles) {
    QTemporaryDir pages;
    const QString longName = QStringLiteral("a-page-whose-file-name-is-rather-long-for-the-links-column.html");
    const QString longTitle = QStringLiteral("A title long enough to need more room than the title column has");
    auto write = [&](const QString &name, const QByteArray &text) {
        QFile f(pages.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(QStringLiteral("index.html"), "<html><head><title>Home</title></head><body><a href=\"" + longName.toUtf8() +
                                            "\">one</a> <a href=\"short.html\">two</a></body></html>");
    write(longName, "<html><head><title>" + longTitle.toUtf8() + "</title></head><body></body></html>");
    write(QStringLiteral("short.html"), "<html><head><title>Short</title></head><body></body></html>");
    const auto shown = runStep("check", "1.5", QString(), pages.path());
    EXPECT_EQ(shown.value(QStringLiteral("check")).value(QStringLiteral("rows")), QStringLiteral("2"));
    EXPECT_FALSE(shown.contains(QStringLiteral("cut")))
        << "cut: column " << shown.value(QStringLiteral("cut")).value(QStringLiteral("column")).toStdString() << " "
        << shown.value(QStringLiteral("cut")).value(QStringLiteral("text")).toStdString() << " width "
        << shown.value(QStringLiteral("cut")).value(QStringLiteral("width")).toStdString() << " needs "
        << shown.value(QStringLiteral("cut")).value(QStringLiteral("needs")).toStdString();
}

}  // namespace
