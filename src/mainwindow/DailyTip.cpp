/*
 * Picks and shows a rotating tip of the day. TakeDailyTip reads the stored tip number, fetches
 * that line of tips.txt through tipLine and stores the next number, so each call moves the
 * rotation on by one. The DailyTip dialog calls it once while it is being built. In done() it
 * writes the "don't show" choice before closing. showDailyTip builds the dialog on the stack and
 * runs it modally.
 */
#include "mainwindow/DailyTip.h"

#include <QCheckBox>
#include <QDir>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/ButtonRow.h"
#include "platform/CentreOnScreen.h"
#include "platform/Conversions.h"
#include "platform/FileText.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "platform/WindowFrame.h"

namespace {
constexpr int kTipsInRotation = 19;

qint16 storedTipNumber() {
    const std::optional<double> n =
        wholeNumber(SettingsStore::get(Section::Miscellaneous, Key::DailyTipNumber, QStringLiteral("1")));
    // When the setting is missing, the default "1" applies. A value that is not a whole number, or
    // that falls outside the 16-bit range, counts as 0.
    return n && fitsInt16(*n) ? static_cast<qint16>(*n) : 0;
}

// Line n of the file counted from 1, or its last line when it has fewer; empty for n < 1 or
// a file that cannot be read.
QString tipLine(const QString &path, int n) {
    QString text;
    TextFileFormat format;
    if (n < 1 || !readTextFile(path, text, format))
        return QString();
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // A final line break ends the last line; it does not start an empty one.
    const int count = lines.size() - (lines.size() > 1 && lines.last().isEmpty() ? 1 : 0);
    // Example: "a\nb\n" splits into "a", "b", "" so count is 2, and n = 5 reads index qMin(5, 2) -
    // 1 = 1, which is "b". An empty file gives a single empty line.
    return lines.value(qMin(n, count) - 1);
}
}  // namespace

QString TakeDailyTip() {
    qint16 n = storedTipNumber();
    if (n > kTipsInRotation) {
        n = 1;
        SettingsStore::save(Section::Miscellaneous, Key::DailyTipNumber, QStringLiteral("1"));
    }
    const QString tip = tipLine(QDir(programFolder()).filePath(QStringLiteral("tips.txt")), n);
    // This is stored on every call, even when tips.txt could not be read.
    SettingsStore::save(Section::Miscellaneous, Key::DailyTipNumber, QString::number(n + 1));
    return tip;
}

DailyTip::DailyTip(QWidget *parent)
    : QDialog(parent) {
    setWindowFrame(this, WindowFrame::FixedDialog);
    setObjectName(QStringLiteral("DailyTip"));
    setWindowTitle(QStringLiteral("Tip Of The Day"));

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    Label1 = new QLabel(QStringLiteral("Tip of the Day"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading(QStringLiteral("Times New Roman"), 18);
    heading.setStyleHint(QFont::Serif);
    Label1->setFont(heading);
    txtTips = new QTextEdit(this);
    txtTips->setObjectName(QStringLiteral("txtTips"));
    QFont body(QStringLiteral("MS Sans Serif"));
    body.setPointSizeF(9.75);
    body.setStyleHint(QFont::SansSerif);
    txtTips->setFont(body);
    txtTips->setAcceptRichText(false);
    // The tip is for reading; the keyboard stays with OK, so Enter closes the box.
    txtTips->setReadOnly(true);
    txtTips->setFocusPolicy(Qt::ClickFocus);
    txtTips->setFixedSize(360, 110);
    Check1 = new QCheckBox(QStringLiteral("Don't show this screen again"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    cmdOK = makeButtonRow(this, "cmdOK", nullptr).ok;

    auto *top = new QHBoxLayout;
    top->addWidget(Picture1);
    top->addWidget(Label1, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Check1);
    bottom->addStretch();
    bottom->addWidget(cmdOK);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(txtTips);
    layout->addLayout(bottom);
    // The size is taken once every widget is in the layouts, so the size hint covers them all.
    setFixedSize(sizeHint());

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // Building the dialog takes a tip, so every construction advances the stored number.
    txtTips->setPlainText(TakeDailyTip());
    cmdOK->setFocus();
    centreOnScreen(this);
}

void DailyTip::done(int result) {
    // Only a ticked box writes anything. An unticked one leaves TipOfTheDay as it was.
    if (Check1->isChecked())
        SettingsStore::save(Section::Miscellaneous, Key::TipOfTheDay, QStringLiteral("off"));
    QDialog::done(result);
}

void showDailyTip(QWidget *parent) {
    DailyTip tip(parent);
    tip.exec();
}
