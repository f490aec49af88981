#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "ChangedCounters.h"
#include "platform/FileWriteCalls.h"
#include "platform/HelpWindow.h"
#include "platform/ProgramFolder.h"
#include "services/MainWindowHooks.h"
#include "stats/BarPicture.h"
#include "stats/StatisticsReport.h"
#include "stats/Stats.h"
#include "stats/VisitorLog.h"
#include "support/FailingDisk.h"
#include "support/NonRegularFiles.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"

namespace {

const QByteArray kLog = "14   3   05  2024-05-07  Mozilla/4.0 (compatible; MSIE 5.5; Windows 98)  dialup12.example.net\n"
                        "09   2   06  2024-06-03  Mozilla/4.7 [en] (Win95; I)  www-proxy.aol.com\n";

const QString kEmptyPathMessage = QStringLiteral("Please enter the Access Log path and filename.");
const QString kWebAddressMessage =
    QStringLiteral("Please enter the path and filename of the Access Log found on your computer's hard drive.");
const QString kNotFoundMessage = QStringLiteral("File not found.  Please enter the correct path and filename in the box below.");

QByteArray statsFileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The wizard as a user meets it, with scripted message boxes and file dialogs, a launcher that
// records what the desktop would open, and an empty data folder.
class StatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir(userDataFolder()).removeRecursively();
        logPath = dir.filePath("accesslog.txt");
        writeLog(kLog);
    }

    void writeLog(const QByteArray &bytes) const {
        QFile f(logPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QString reportPath() { return userDataFolder() + QStringLiteral("/accessstats.html"); }
    static QByteArray reportOf(const QByteArray &log) {
        QByteArray bytes = log;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        return statisticsReportText(CountVisitorLog(buffer));
    }
    // Next, the path typed into the box, then "View statistics", each found by its name.
    static void view(Stats &wizard, const QString &typed) {
        auto *next = wizard.findChild<QPushButton *>("Command1");
        if (wizard.CurrentPage == 0)
            next->click();
        wizard.findChild<QLineEdit *>("Text1")->setText(typed);
        next->click();
    }

    ScriptedPrompts prompts;
    ScriptedDialogs dialogs;
    RecordingLauncher launcher;
    QTemporaryDir dir;
    QString logPath;
};

}  // namespace

TEST_F(StatsTest, OpensOnItsFirstPageWithEveryControlNamed) {
    Stats wizard;
    for (const char *name : {"lblHeadingBkg", "lblHeading", "lblHeadingText", "Picture1(0)", "Picture1(1)", "Picture3",
                             "Line3", "Line4", "Command4", "Command1", "Command2", "Command8", "Picture2", "Label4",
                             "Label5(0)", "Label5(6)", "Label6", "Label7", "Label2", "Label1", "Text1", "Command3", "Label8"})
        EXPECT_TRUE(wizard.findChild<QWidget *>(QLatin1String(name))) << name;
    EXPECT_EQ(wizard.CurrentPage, 0);
    EXPECT_EQ(wizard.pages->currentWidget(), wizard.findChild<QWidget *>("Picture1(0)"));
    EXPECT_EQ(wizard.findChild<QLabel *>("lblHeading")->text(), "Web page statistics");
    EXPECT_EQ(wizard.findChild<QLabel *>("lblHeadingText")->text(), "Pelorin allows you to analyze traffic to your Web page.");
    EXPECT_EQ(wizard.findChild<QPushButton *>("Command1")->text(), "&Next >>");
    EXPECT_FALSE(wizard.findChild<QPushButton *>("Command4")->isEnabled());
    EXPECT_TRUE(wizard.findChild<QLineEdit *>("Text1")->text().isEmpty());
    EXPECT_EQ(wizard.findChild<QLabel *>("Label5(4)")->text(), "- Breakdown of visits by operating system (Win95, Mac, etc.)");
    EXPECT_TRUE(wizard.windowTitle().isEmpty());
}

TEST_F(StatsTest, NextAndPreviousChangePagesAndKeepThePath) {
    Stats wizard;
    wizard.show();
    auto *next = wizard.findChild<QPushButton *>("Command1");
    auto *previous = wizard.findChild<QPushButton *>("Command4");
    auto *path = wizard.findChild<QLineEdit *>("Text1");

    next->click();
    EXPECT_EQ(wizard.CurrentPage, 1);
    EXPECT_EQ(wizard.pages->currentWidget(), wizard.findChild<QWidget *>("Picture1(1)"));
    EXPECT_EQ(wizard.lblHeading->text(), "Analyzing your Web page statistics");
    EXPECT_EQ(wizard.lblHeadingText->text(),
              "Follow the instructions below to analyze your collected Web page visitor data.  The resulting statistics "
              "will be presented to you in a series of charts in your Web browser.");
    EXPECT_EQ(next->text(), "View statistics");
    EXPECT_TRUE(previous->isEnabled());
    EXPECT_EQ(wizard.focusWidget(), path);

    path->setText("/somewhere/accesslog.txt");
    previous->click();
    EXPECT_EQ(wizard.CurrentPage, 0);
    EXPECT_EQ(wizard.pages->currentWidget(), wizard.findChild<QWidget *>("Picture1(0)"));
    EXPECT_EQ(wizard.lblHeading->text(), "Web page statistics");
    EXPECT_EQ(next->text(), "&Next >>");
    EXPECT_FALSE(previous->isEnabled());
    next->click();
    EXPECT_EQ(path->text(), "/somewhere/accesslog.txt");
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(launcher.opened.isEmpty());
}

// Each path a user may type, and what the run makes of it. "%1" stands for a temporary folder
// that holds accesslog.txt.
TEST_F(StatsTest, ChecksThePathBeforeReadingTheLog) {
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const struct {
        const char *typed;
        QString message;  // the message's start; empty when the report opens
        bool focusToBox;
    } cases[] = {
        {"", kEmptyPathMessage, true},
        {"http://www.example.com/accesslog.txt", kWebAddressMessage, false},
        {"HTTP://WWW.EXAMPLE.COM/ACCESSLOG.TXT", kWebAddressMessage, false},
        {"hTtP://www.example.com/accesslog.txt", kWebAddressMessage, false},
        // Only that prefix is refused; the rest fail to open.
        {"https://www.example.com/accesslog.txt", "Can't open file: https://www.example.com/accesslog.txt\r\n", false},
        {"ftp://www.example.com/accesslog.txt", "Can't open file: ", false},
        {"   ", "Can't open file: \r\n", false},
        {"%1/missing.txt", kNotFoundMessage, false},
        {"%1/no-such-folder/accesslog.txt", "Can't open file: %1/no-such-folder/accesslog.txt\r\n", false},
        {"%1/plain/accesslog.txt", "Can't open file: %1/plain/accesslog.txt\r\n", false},
        // Spaces around the path are not part of it.
        {"  %1/accesslog.txt  ", QString(), false},
        {"%1/accesslog.txt", QString(), false},
    };
    for (const auto &c : cases) {
        const QString typed = QString::fromLatin1(c.typed).replace("%1", dir.path());
        SCOPED_TRACE(typed.toStdString());
        QFile::remove(reportPath());
        prompts.shown.clear();
        launcher.opened.clear();
        Stats wizard;
        wizard.show();
        wizard.Command1->click();
        wizard.Text1->setText(typed);
        wizard.Command4->setFocus();  // where the focus was when the button was pressed
        wizard.Command1->click();

        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(wizard.CurrentPage, 1);
        EXPECT_EQ(wizard.Text1->text(), typed);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join(" / ").toStdString();
            EXPECT_EQ(launcher.opened, QStringList{reportPath()});
            EXPECT_EQ(statsFileBytes(reportPath()), reportOf(kLog));
            continue;
        }
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_TRUE(prompts.shown[0].startsWith(QString(c.message).replace("%1", dir.path())))
            << prompts.shown[0].toStdString();
        EXPECT_EQ(prompts.titles[0], kAppTitle);
        EXPECT_EQ(wizard.focusWidget(), c.focusToBox ? static_cast<QWidget *>(wizard.Text1) : wizard.Command4);
        EXPECT_TRUE(launcher.opened.isEmpty());
        EXPECT_FALSE(QFile::exists(reportPath()));
    }
}

// A path that is there but can never be read as a log is refused unread, in one form that names
// it and says why, and no report is written: a named pipe no program writes to would hold the
// window until something wrote to it, a device or a file of /proc that says it is empty may never
// end, a file larger than the most Pelorin reads would take minutes, and a link in a loop leads
// nowhere.
TEST_F(StatsTest, APathThatCanBeNoLogIsRefusedUnreadSayingWhy) {
    const QString pipePath = dir.filePath("pipe.log");
    PipeTrap pipe(pipePath);
    ASSERT_TRUE(pipe.ok());
    const QString linkToPipe = dir.filePath("link.log");
    ASSERT_TRUE(QFile::link(pipePath, linkToPipe));
    const QString socketPath = dir.filePath("socket.log");
    BoundSocket socket(socketPath);
    ASSERT_TRUE(socket.ok);
    const QString large = dir.filePath("large.log");
    ASSERT_TRUE(makeSparseFile(large, kLargestFileRead + 1));
    const QString loop = dir.filePath("loop.log");
    ASSERT_TRUE(makeLinkLoop(loop));
    const struct {
        QString typed;
        const char *cause;
    } cases[] = {
        {pipePath, "is not a regular file"},
        {linkToPipe, "is not a regular file"},
        {socketPath, "is not a regular file"},
        // /dev/null and not /dev/zero: a wizard that read a device would never end reading that one.
        {QStringLiteral("/dev/null"), "is not a regular file"},
        {dir.path(), "is a folder"},
        {endlessFile(), "holds more than its size says"},
        {sizelessFile(), "holds more than its size says"},
        {large, "is larger than 256 MB"},
        {loop, "is a symbolic link that leads round in a loop"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        prompts.shown.clear();
        Stats wizard;
        wizard.show();
        view(wizard, c.typed);
        EXPECT_EQ(prompts.shown, QStringList{c.typed + QLatin1Char(' ') + QLatin1String(c.cause) +
                                             QStringLiteral(".  It cannot be read as a visitor log.")});
        EXPECT_EQ(wizard.CurrentPage, 1);
        EXPECT_TRUE(launcher.opened.isEmpty());
        EXPECT_FALSE(QFile::exists(reportPath()));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(pipe.opened(), 0) << "the pipe was opened to be read";
}

// The report's bar picture is left alone when it is already in place; a named pipe put at its
// name is never opened to find out, and the report is not written over it.
TEST_F(StatsTest, APipeAtTheBarPicturesNameIsNeverWaitedOn) {
    ASSERT_TRUE(QDir().mkpath(userDataFolder()));
    PipeTrap pipe(userDataFolder() + QLatin1Char('/') + QLatin1String(kBarPictureName));
    ASSERT_TRUE(pipe.ok());
    Stats wizard;
    wizard.show();
    view(wizard, logPath);
    EXPECT_EQ(pipe.opened(), 0) << "the pipe was opened to be read";
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].contains(QStringLiteral("The statistics report could not be written")))
        << prompts.shown[0].toStdString();
    EXPECT_TRUE(launcher.opened.isEmpty());
}

TEST_F(StatsTest, ViewStatisticsWritesTheReportAndOpensItEachRunFromZero) {
    Stats wizard;
    wizard.show();
    view(wizard, logPath);
    EXPECT_EQ(launcher.opened, QStringList{reportPath()});
    EXPECT_EQ(statsFileBytes(reportPath()), reportOf(kLog));
    EXPECT_EQ(statsFileBytes(userDataFolder() + "/percntbar.gif"), percentageBarPicture());

    // Again: the same report, not twice the counts.
    wizard.Command1->click();
    EXPECT_EQ(launcher.opened, (QStringList{reportPath(), reportPath()}));
    EXPECT_EQ(statsFileBytes(reportPath()), reportOf(kLog));

    // An emptied log replaces the full report with the empty one.
    writeLog(QByteArray());
    wizard.Command1->click();
    EXPECT_EQ(statsFileBytes(reportPath()), statisticsReportText(VisitorLogCounts{}));
    EXPECT_EQ(launcher.opened.size(), 3);
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(wizard.CurrentPage, 1);
    EXPECT_TRUE(wizard.isVisible());
}

// A Web server's own access log gives figures of nonsense (November empty for a log of November,
// hours read from addresses): the counts stay as the counter gives them, but the user is told, in
// a message and in the report, how many lines are not written as the counter writes them.
TEST_F(StatsTest, ALogOfAnotherFormatIsToldAsSuch) {
    QFile apache(QStringLiteral(PELORIN_TEST_DATA "/stats/apache-combined-log.txt"));
    ASSERT_TRUE(apache.open(QIODevice::ReadOnly));
    const QByteArray log = apache.readAll();
    writeLog(log);
    Stats wizard;
    wizard.show();
    view(wizard, logPath);

    const QString told = "5 of the 5 lines in this log are not in the page counter's format (hour, weekday and month in "
                         "fixed columns at the start of the line), so these statistics do not show them rightly.  A Web "
                         "server's own access log is written in another format.";
    EXPECT_EQ(prompts.shown, QStringList{told});
    EXPECT_EQ(launcher.opened, QStringList{reportPath()});
    const QByteArray report = statsFileBytes(reportPath());
    EXPECT_TRUE(report.contains("Total Hits:  5<BR><BR>\r\n<B>" + told.toLatin1() + "</B><BR><BR>\r\n"));
    EXPECT_TRUE(report.contains("<TR>    <TD><FONT SIZE=2>November</FONT></TD>\r\n    <TD align=center><FONT SIZE=2> 0<"))
        << "the counts are the counter's";

    // One stray line in a log of the counter's own is told as one.
    prompts.shown.clear();
    writeLog(kLog + log.left(log.indexOf('\n') + 1));
    wizard.Command1->click();
    EXPECT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown.value(0).startsWith("1 of the 3 lines in this log is not in the page counter's format"))
        << prompts.shown.value(0).toStdString();
}

// The counter's own logs put "|" between the fields, and an unresolved host leaves the line
// ending in "|": such a log is read as the counter wrote it, so nothing is said beside its figures.
TEST_F(StatsTest, TheCountersOwnLogWithBarsBetweenTheFieldsGetsNoNote) {
    const QByteArray log = statsFileBytes(QStringLiteral(PELORIN_TEST_DATA "/stats/counter-log.txt"));
    ASSERT_TRUE(log.startsWith("09 | 3 | 01 | "));
    writeLog(log);
    Stats wizard;
    wizard.show();
    view(wizard, logPath);

    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join(" / ").toStdString();
    EXPECT_EQ(launcher.opened, QStringList{reportPath()});
    const QByteArray report = statsFileBytes(reportPath());
    EXPECT_TRUE(report.contains("Total Hits:  8<BR><BR>\r\n<TABLE ")) << "no note under the total";
    EXPECT_EQ(report.count("\r\n"), 353) << "no line more than the report's own";
    EXPECT_TRUE(report.contains("<TR>    <TD><FONT SIZE=2>January</FONT></TD>\r\n    <TD align=center><FONT SIZE=2> 3<"));
    EXPECT_TRUE(report.contains("<TR>    <TD><FONT SIZE=2>Unresolved</FONT></TD>\r\n    <TD align=center><FONT SIZE=2> 2<"));
}

// A disk that fails part way through the log: the figures are those of the lines read before the
// failure, and the user is told so, in a message and in the report, with the device's reason.
TEST_F(StatsTest, ALogThatStopsAtAReadErrorIsToldAsSuch) {
    constexpr int kLines = 10000;
    QByteArray log;
    for (int i = 0; i < kLines; ++i)
        log += QByteArray::number(i % 24).rightJustified(2, '0') +
               " | 3 | 01 | Mozilla/4.0 (compatible; MSIE 5.0; Windows 98) | gw.example.net\n";
    FailingDisk disk("accesslog.txt", log);
    if (!disk.ok)
        GTEST_SKIP() << disk.why.toStdString();
    Stats wizard;
    wizard.show();
    view(wizard, disk.path());

    EXPECT_EQ(launcher.opened, QStringList{reportPath()});
    const QByteArray report = statsFileBytes(reportPath());
    const qsizetype total = report.indexOf("Total Hits:  ") + 13;
    const qint64 read = report.mid(total, report.indexOf('<', total) - total).toLongLong();
    EXPECT_GT(read, 0);
    EXPECT_LT(read, kLines);
    const QString told = QStringLiteral("This log could not be read to its end (%1), so these statistics show only the "
                                        "%2 lines before the read error.")
                             .arg(qt_error_string(EIO))
                             .arg(read);
    EXPECT_EQ(prompts.shown, QStringList{told});
    EXPECT_TRUE(report.contains("<BR><BR>\r\n<B>" + told.toLatin1() + "</B><BR><BR>\r\n<TABLE ")) << report.left(600).toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// With no browser or no launcher on the desktop the report cannot be shown: the user is told so,
// offered the settings where the browser is named, and told where the report was written; the
// wizard stays for another run.
TEST_F(StatsTest, AReportNoBrowserCanShowIsToldWithTheSettingsOnOffer) {
    launcher.openFails = true;
    int preferences = 0;
    mainWindowHooks().showPreferences = [&] { ++preferences; };
    prompts.answers << Prompts::No << Prompts::Ok << Prompts::Yes;
    Stats wizard;
    wizard.show();
    view(wizard, logPath);
    wizard.Command1->click();
    mainWindowHooks().showPreferences = nullptr;
    EXPECT_EQ(launcher.opened, (QStringList{reportPath(), reportPath()}));
    const QString noBrowser = "Could not locate browser using the specified path/filename found in the settings.  Check "
                              "your Preference settings.  Would you like to view your settings now?";
    const QString where = "The statistics report was written to:\r\n" + reportPath();
    EXPECT_EQ(prompts.shown, (QStringList{noBrowser, where, noBrowser, where}));
    EXPECT_EQ(prompts.titles, (QStringList{"Incorrect Browser path/filename", kAppTitle, "Incorrect Browser path/filename",
                                           kAppTitle}));
    EXPECT_EQ(preferences, 1);
    EXPECT_EQ(statsFileBytes(reportPath()), reportOf(kLog));
    EXPECT_EQ(wizard.CurrentPage, 1);
    EXPECT_TRUE(wizard.isVisible());
}

// The write goes to a data folder that cannot exist, below a regular file: for root as well.
TEST_F(StatsTest, AFailedReportWriteOpensNothingAndSaysWhy) {
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dir.filePath("plain/share").toUtf8());
    const QString report = reportPath();
    Stats wizard;
    wizard.show();
    view(wizard, logPath);
    qputenv("XDG_DATA_HOME", dataHome);

    EXPECT_TRUE(launcher.opened.isEmpty());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].startsWith("Error# ")) << prompts.shown[0].toStdString();
    EXPECT_TRUE(prompts.shown[0].contains("The statistics report could not be written: " + report))
        << prompts.shown[0].toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(wizard.isVisible());
}

TEST_F(StatsTest, EnterInThePathBoxViewsTheStatisticsAndEscCloses) {
    Stats wizard;
    wizard.show();
    QTest::keyClick(&wizard, Qt::Key_Return);  // Next is the default button
    ASSERT_EQ(wizard.CurrentPage, 1);
    wizard.Text1->setText(logPath);
    QTest::keyClick(wizard.Text1, Qt::Key_Return);
    EXPECT_EQ(launcher.opened, QStringList{reportPath()});
    EXPECT_TRUE(wizard.isVisible());

    QTest::keyClick(wizard.Text1, Qt::Key_Escape);
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
}

TEST_F(StatsTest, CancelCloses) {
    Stats wizard;
    wizard.show();
    wizard.findChild<QPushButton *>("Command2")->click();
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_TRUE(launcher.opened.isEmpty());
}

TEST_F(StatsTest, BrowseFillsThePathBoxAndCancelEmptiesIt) {
    Stats wizard;
    wizard.show();
    wizard.Command1->click();
    auto *browse = wizard.findChild<QToolButton *>("Command3");
    dialogs.openAnswers = {{logPath}};
    browse->click();
    EXPECT_EQ(wizard.Text1->text(), logPath);
    EXPECT_EQ(dialogs.askedFilters.value(0), "All Files (*);;Text Files (*.txt)");
    EXPECT_EQ(dialogs.askedFilterIndexes.value(0), 1);

    wizard.Command4->setFocus();
    browse->click();  // cancelled
    EXPECT_TRUE(wizard.Text1->text().isEmpty());
    EXPECT_EQ(wizard.focusWidget(), wizard.Text1);
}

TEST_F(StatsTest, HelpButtonShowsTheStatisticsPage) {
    installHelpKey();
    Stats wizard;
    wizard.show();
    wizard.findChild<QToolButton *>("Command8")->click();
    QApplication::processEvents();  // the button sends F1 as a key press
    HelpWindow *help = HelpWindow::instance();
    ASSERT_TRUE(help);
    EXPECT_EQ(help->topic(), 47);
    EXPECT_TRUE(help->txtHelp->toPlainText().contains("visitor log"));
    delete help;
}

TEST_F(StatsTest, EachOpeningStartsAfresh) {
    {
        Stats first;
        view(first, logPath);
    }
    Stats second;
    EXPECT_EQ(second.CurrentPage, 0);
    EXPECT_TRUE(second.Text1->text().isEmpty());
    EXPECT_EQ(second.Command1->text(), "&Next >>");
}
