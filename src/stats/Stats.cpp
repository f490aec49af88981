/*
 * Runs the two-page statistics wizard: an introduction page, then a page where the user names a
 * visitor log on the local disk. The constructor builds both pages in a stacked widget, under a
 * heading band and above a button bar, then calls Form_Load to size the dialog and show the first
 * page. Next and Previous move between the pages and keep CurrentPage, the Next caption, the
 * Previous button's state and the headings in step. Next on the second page runs viewStatistics.
 * It opens the log through openLog, counts it, writes the report into the user data folder and
 * asks the shell to open it.
 */
#include "stats/Stats.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

#include "platform/ButtonRow.h"
#include "platform/CentreOnScreen.h"
#include "platform/Conversions.h"
#include "platform/DialogHelp.h"
#include "platform/DialogSize.h"
#include "platform/FileText.h"
#include "platform/FileWriteCalls.h"
#include "platform/HeadingBand.h"
#include "platform/NamedControl.h"
#include "platform/PlainFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/RegularFile.h"
#include "services/CFile.h"
#include "services/ExternalPrograms.h"
#include "stats/StatisticsReport.h"
#include "stats/VisitorLog.h"

namespace {

constexpr int kHelpTopic = 47;

// Each page label wraps, so its height follows the width the layout gives it.
QLabel *textLabel(QWidget *parent, const char *name, const QString &text) {
    auto *label = named(new QLabel(text, parent), name);
    label->setWordWrap(true);
    return label;
}

// One line of the etched rule above the buttons.
QFrame *ruleLine(QWidget *parent, const char *name, const QColor &colour) {
    // The strip is painted only because auto-fill is on; without it the palette's Window colour
    // would not show and the parent would show through.
    auto *line = named(new QFrame(parent), name);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, colour);
    line->setPalette(p);
    return line;
}

// The first page's picture: a small bar chart in the report's colours.
QPixmap chartPicture() {
    // The size is given in twips and converted, like the dialog's other measures. The margin is a
    // tenth of the width and is used on all four sides.
    QPixmap picture(twipsToPixelsX(2910), twipsToPixelsY(2940));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const int w = picture.width(), h = picture.height(), margin = w / 10;
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(margin, margin, margin, h - margin);
    painter.drawLine(margin, h - margin, w - margin, h - margin);
    const int shares[] = {35, 60, 45, 80, 55, 70};
    // The inner width splits into six equal slots. Each bar is half a slot wide and starts a
    // quarter slot in, so it sits centred in its slot. The heights are fixed figures, not counts
    // from any log; 80 fills 80 per cent of the inner height.
    const int slot = (w - 2 * margin) / 6;
    for (int i = 0; i < 6; ++i) {
        const int barHeight = (h - 2 * margin) * shares[i] / 100;
        // The fill is the same blue as the second colour of the report's bar picture.
        painter.fillRect(margin + i * slot + slot / 4, h - margin - barHeight, slot / 2, barHeight, QColor(0x3F, 0x6F, 0xD0));
    }
    return picture;
}

// What the user is told of a path that cannot be read as a visitor log for what it is: a folder,
// a named pipe or device, a link that leads round in a loop, a file too long to read.
QString notALogNotice(const QString &path, const FileError &error) {
    return path + QLatin1Char(' ') + unreadablePathCause(error) + QStringLiteral(".  It cannot be read as a visitor log.");
}

// Opens the log for reading; says why when it cannot. A named pipe, socket or device is refused
// unread: a pipe no program writes to would hold the window for ever, and a device such as
// /dev/zero never ends.
bool openLog(PlainFile &log) {
    const QString path = log.fileName();
    if (path.isEmpty()) {
        prompts().message(QStringLiteral("Can't open file: \r\nNo file name."), Prompts::Warning);
        return false;
    }
    // A result of 0 means the log is open. Any other value is an errno code, which the checks
    // below sort into a message.
    const int code = log.openToRead();
    if (code == 0)
        return true;
    const mode_t found = log.found().st_mode;
    // EINVAL with a non-zero mode from found() means something other than a regular file lay at
    // the path, and the error records whether it was a folder. Every other code is mapped from the
    // code and the path.
    const FileError error =
        code == EINVAL && found != 0 ? notRegularFileError(S_ISDIR(found)) : refusedReadError(code, path);
    // A cause in words means the path is the wrong kind of thing rather than a missing file, so it
    // gets the not-a-log notice.
    if (!unreadablePathCause(error).isEmpty()) {
        prompts().message(notALogNotice(path, error), Prompts::Warning);
        return false;
    }
    // Only a missing file whose folder exists gets this prompt, of the default prompt kind. A
    // missing folder falls through to the system's message for the code.
    if (code == ENOENT && QFileInfo(QFileInfo(path).absolutePath()).isDir()) {
        prompts().message(QStringLiteral("File not found.  Please enter the correct path and filename in the box below."));
        return false;
    }
    prompts().message(QStringLiteral("Can't open file: ") + path + QStringLiteral("\r\n") + qt_error_string(code),
                      Prompts::Warning);
    return false;
}

}  // namespace

// Every widget is built before Form_Load runs, because it measures the heading band's layout and
// shows both pages in turn.
Stats::Stats(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Stats"));
    setWindowTitle(QString());
    // Only a title bar and a close button are asked for, with the fixed-size hint for Windows.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setHelpTopic(this, kHelpTopic);

    lblHeadingBkg = new HeadingBand(QString(), QString(), this);
    // The band's own labels are kept, so writeHeadings changes the text inside the band.
    lblHeading = lblHeadingBkg->lblHeading;
    lblHeadingText = named(lblHeadingBkg->lblSubHeading, "lblHeadingText");

    pages = new QStackedWidget(this);
    // Index 0 is the introduction and index 1 the log page, the same numbering CurrentPage uses.
    Picture1[0] = named(new QWidget(pages), "Picture1(0)");
    Picture1[1] = named(new QWidget(pages), "Picture1(1)");
    pages->addWidget(Picture1[0]);
    pages->addWidget(Picture1[1]);

    // Page 1: what the statistics cover.
    QWidget *p1 = Picture1[0];
    Picture2 = named(new QLabel(p1), "Picture2");
    Picture2->setPixmap(chartPicture());
    Picture2->setAlignment(Qt::AlignTop);
    Label4 = textLabel(p1, "Label4",
                       QStringLiteral("By inserting a line of HTML code into your Web page and a CGI script on your Web server, "
                                      "Pelorin is able to gather information about visitors to your Web page.  This "
                                      "information includes:"));
    const char *const items[] = {
        "- Number of hits on your Web page.",
        "- Breakdown of visits by month",
        "- Breakdown of visits by day",
        "- Breakdown of visits by hour",
        "- Breakdown of visits by operating system (Win95, Mac, etc.)",
        "- Breakdown of visits by Web browser (IE, Netscape, etc.)",
        "- Breakdown of visits by domain (.com, .net, .org)",
    };
    auto *list = new QVBoxLayout;
    list->setContentsMargins(22, 6, 0, 0);
    for (int i = 0; i < 7; ++i) {
        // Each label is made with no name and then named with its index, since all seven share one
        // base name.
        Label5[i] = textLabel(p1, "", QLatin1String(items[i]));
        Label5[i]->setObjectName(QStringLiteral("Label5(%1)").arg(i));
        list->addWidget(Label5[i]);
    }
    Label6 = textLabel(p1, "Label6",
                       QStringLiteral("Click the Help button below to learn how to implement the script for gathering page "
                                      "statistics."));
    auto *about = new QVBoxLayout;
    about->addWidget(Label4);
    about->addLayout(list);
    about->addStretch();
    auto *top1 = new QHBoxLayout;
    top1->addWidget(Picture2);
    top1->addLayout(about, 1);
    auto *l1 = new QVBoxLayout(p1);
    l1->setContentsMargins(16, 8, 16, 4);
    l1->addLayout(top1);
    l1->addWidget(Label6);

    // Page 2: the visitor log.
    QWidget *p2 = Picture1[1];
    Label7 = textLabel(p2, "Label7",
                       QStringLiteral("1.  The Access Log text file (accesslog.txt) contains all the data about your Web page "
                                      "traffic.  Download the Access Log text file (accesslog.txt) from your Web server onto "
                                      "your computer's hard drive."));
    Label2 = textLabel(p2, "Label2",
                       QStringLiteral("2.  In the box below, type the path and filename of the Access Log text file "
                                      "(accesslog.txt)."));
    Label1 = named(new QLabel(QStringLiteral("AccessLog path and filename:"), p2), "Label1");
    Text1 = named(new QLineEdit(p2), "Text1", "This is the path and filename of the accesslog.txt file");
    Command3 = named(new QToolButton(p2), "Command3", "Browse for file...");
    Command3->setText(QStringLiteral("..."));
    Label1->setBuddy(Text1);
    Label8 = textLabel(p2, "Label8",
                       QStringLiteral("3.  Click the 'View Statistics' button to view the Web page statistics in your default "
                                      "Web browser."));
    auto *pathRow = new QHBoxLayout;
    pathRow->setContentsMargins(40, 0, 0, 0);
    pathRow->addWidget(Label1);
    pathRow->addWidget(Text1, 1);
    pathRow->addWidget(Command3);
    auto *l2 = new QVBoxLayout(p2);
    l2->setContentsMargins(32, 24, 32, 8);
    l2->setSpacing(18);
    l2->addWidget(Label7);
    l2->addWidget(Label2);
    l2->addLayout(pathRow);
    l2->addWidget(Label8);
    l2->addStretch();

    // The button bar under its etched rule.
    Picture3 = named(new QWidget(this), "Picture3");
    Line3 = ruleLine(Picture3, "Line3", QColor(128, 128, 128));
    Line4 = ruleLine(Picture3, "Line4", Qt::white);
    Command4 = named(new QPushButton(QStringLiteral("<< &Previous"), Picture3), "Command4");
    Command1 = named(new QPushButton(QStringLiteral("&Next >>"), Picture3), "Command1");
    Command1->setDefault(true);
    // Next takes the longer caption "View statistics" on the second page; neither button moves.
    const int stepWidth = std::max(twipsToPixelsX(1200), QPushButton(QStringLiteral("View statistics")).sizeHint().width());
    Command4->setMinimumWidth(stepWidth);
    Command1->setMinimumWidth(stepWidth);
    // Cancel and Help come from the shared button-row helper. The dialog decides what Enter does,
    // and its default button is Next.
    const ButtonRow closing =
        makeButtonRow(Picture3, nullptr, "Command2", "Command8", QStringLiteral("Help"), EnterKey::DialogDecides);
    Command2 = closing.cancel;
    Command8 = closing.help;
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command4);
    buttons->addWidget(Command1);
    // The gap sets the step buttons apart from Cancel and Help; like every spacing here it is in
    // twips converted to pixels.
    buttons->addSpacing(twipsToPixelsX(1110));
    buttons->addWidget(Command2);
    buttons->addSpacing(twipsToPixelsX(105));
    buttons->addWidget(Command8);
    auto *bar = new QVBoxLayout(Picture3);
    bar->setContentsMargins(12, 0, 12, 10);
    bar->setSpacing(0);
    bar->addWidget(Line3);
    bar->addWidget(Line4);
    bar->addSpacing(10);
    bar->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblHeadingBkg);
    layout->addWidget(pages, 1);
    layout->addWidget(Picture3);

    connect(Command1, &QPushButton::clicked, this, &Stats::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &Stats::Command4_Click);
    connect(Command2, &QPushButton::clicked, this, &Stats::Command2_Click);
    connect(Command3, &QToolButton::clicked, this, &Stats::Command3_Click);
    connect(Command8, &QToolButton::clicked, this, &Stats::Command8_Click);

    Form_Load();
}

void Stats::Form_Load() {
    // The smallest size the dialog is fitted to, in twips.
    const QSize least(twipsToPixelsX(8475), twipsToPixelsY(5745));
    // The band keeps one height on both pages: room for the second page's longer sub-heading at
    // the narrowest the wizard can be.
    pages->setCurrentWidget(Picture1[1]);
    writeHeadings();
    const QMargins band = lblHeadingBkg->layout()->contentsMargins();
    // heightForWidth gives the wrapped sub-heading's height at the least width, minus the band's
    // side margins. As a minimum height it keeps the band from shrinking when page 1's shorter
    // text goes in.
    lblHeadingText->setMinimumHeight(lblHeadingText->heightForWidth(least.width() - band.left() - band.right()));
    // This runs while page 2 and its headings are current, before page 1 is put back.
    fitDialogSize(this, least);
    pages->setCurrentWidget(Picture1[0]);
    CurrentPage = 0;
    Command4->setEnabled(false);
    // The headings are written again now that page 1 is current, because writeHeadings picks its
    // text by the current page, not by CurrentPage.
    writeHeadings();
    centreOnScreen(this);
}

void Stats::writeHeadings() {
    if (pages->currentWidget() == Picture1[0]) {
        lblHeading->setText(QStringLiteral("Web page statistics"));
        lblHeadingText->setText(QStringLiteral("Pelorin allows you to analyze traffic to your Web page."));
    } else {
        lblHeading->setText(QStringLiteral("Analyzing your Web page statistics"));
        lblHeadingText->setText(QStringLiteral("Follow the instructions below to analyze your collected Web page visitor "
                                               "data.  The resulting statistics will be presented to you in a series of "
                                               "charts in your Web browser."));
    }
}

// From page 1, Next raises CurrentPage to 1 and switches pages. From page 2 it raises it to 2,
// which is set back to 1, because the wizard stays on page 2 while the statistics are made.
void Stats::Command1_Click() {
    ++CurrentPage;
    if (CurrentPage == 1) {
        pages->setCurrentWidget(Picture1[1]);
        Command1->setText(QStringLiteral("View statistics"));
        Command4->setEnabled(true);
        // Focus goes to the box the user fills in next.
        Text1->setFocus();
        writeHeadings();
        return;
    }
    CurrentPage = 1;
    viewStatistics();
}

void Stats::Command4_Click() {
    // Returns to page 1 and undoes each change that Next made, whatever state the wizard was in.
    CurrentPage = 0;
    pages->setCurrentWidget(Picture1[0]);
    Command1->setText(QStringLiteral("&Next >>"));
    Command4->setEnabled(false);
    writeHeadings();
}

// Closes with a rejected result; the dialog keeps nothing.
void Stats::Command2_Click() { reject(); }

void Stats::Command3_Click() {
    // The box's text is replaced with whatever path the browse dialog reports.
    CFile file;
    file.BrowseForFile(CFile::Text);
    Text1->setText(file.PathAndFilename());
    Text1->setFocus();
}

void Stats::Command8_Click() { sendHelpKey(this); }

void Stats::viewStatistics() {
    const QString typed = Text1->text();
    if (typed.isEmpty()) {
        prompts().message(QStringLiteral("Please enter the Access Log path and filename."), Prompts::Warning);
        Text1->setFocus();
        return;
    }
    // The first seven characters are compared without regard to case. A Web address must first be
    // downloaded, as step 1 asks.
    if (typed.left(7).toLower() == QLatin1String("http://")) {
        prompts().message(
            QStringLiteral("Please enter the path and filename of the Access Log found on your computer's hard drive."),
            Prompts::Warning);
        return;
    }
    // Spaces around the path are not part of it.
    PlainFile log(trimSpaces(typed));
    // openLog has already told the user why the log could not be opened, so this returns without a
    // further message.
    if (!openLog(log))
        return;

    // Reading and writing do not yield to the window; the pointer shows the wait.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Counting goes to the end of the log or to a read error, and the log is closed either way. A
    // read error still yields a report, with a note shown later.
    const VisitorLogCounts counts = CountVisitorLog(log);
    // A file that reads on past its size (a device-like file that says it is empty) would never
    // end: its figures are no log's.
    if (log.readFailure() == kFileLongerThanItsSize) {
        // The cursor is restored before any message box, here and after writing, so no box appears
        // under the wait cursor.
        QApplication::restoreOverrideCursor();
        prompts().message(notALogNotice(log.fileName(), refusedReadError(kFileLongerThanItsSize, log.fileName())),
                          Prompts::Warning);
        return;
    }
    // The report and its picture go to the user's data folder, not beside the log.
    const QString folder = userDataFolder();
    FileError error;
    const bool written = WriteStatisticsReport(counts, folder, &error);
    QApplication::restoreOverrideCursor();

    // The path is built here for the messages; it is the same name WriteStatisticsReport writes
    // to.
    const QString report = folder + QLatin1Char('/') + QLatin1String(kStatisticsReportName);
    if (written) {
        // A log of another format, or one read only in part, still gives figures; they must not
        // be taken for the whole truth.
        if (const QStringList notes = logNotes(counts); !notes.isEmpty())
            prompts().message(notes.join(QStringLiteral("\r\n\r\n")), Prompts::Warning);
        // If the shell cannot open the page, the user is at least told where it is.
        if (!ShellOpenFile(this, report))
            prompts().message(QStringLiteral("The statistics report was written to:\r\n") + report);
        return;
    }
    // An older report left in the folder is not this log's; showing it would mislead.
    prompts().message(QStringLiteral("Error# ") + QString::number(error.number) +
                          QStringLiteral("\r\nThe statistics report could not be written: ") + report +
                          QStringLiteral("\r\n") + error.message,
                      Prompts::Warning);
}

// The dialog lives on the stack for one exec, so every opening starts on page 1 with an empty path
// box.
void showStatisticsWizard(QWidget *owner) {
    Stats wizard(owner);
    wizard.exec();
}
