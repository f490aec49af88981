/*
 * Builds and runs the four-page digital clock wizard: what to show, the date format, the time
 * format, and the clock's colours, font and padding. Next and Previous move intPageNum and skip
 * the page that the chosen option does not use, while intStepNum counts the pages actually
 * visited, so the heading's step can trail the page number. ChangePage will not leave the date
 * page without a format. Page 5 collects every control through choices(), has the generator fill
 * the shared pending head and body strings, and hands them over. The constructor calls Form_Load
 * last because it fills and selects the controls built before it.
 */
#include "effects/frmDateTime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "effects/EffectHandOver.h"
#include "effects/EffectWizards.h"
#include "effects/WizardPages.h"
#include "platform/CommonDialogs.h"
#include "platform/DialogHelp.h"
#include "platform/DialogSize.h"
#include "platform/FormUnits.h"
#include "platform/HeadingBand.h"
#include "platform/NamedControl.h"
#include "platform/Prompts.h"
#include "platform/UpDown.h"
#include "services/ColorSwatchLabel.h"
#include "services/ServiceState.h"

namespace {

const char *const kFonts[] = {"Arial", "Courier", "Courier New", "Terminal", "MS Serif", "MS Sans Serif", "Symbol",
                              "Modern", "Times New Roman", "Wingdings"};
// The seventh, 12 points, is the one offered first.
const char *const kFontSizes[] = {"6", "7", "8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"};
// cmdMoreFonts_Click maps the font dialog's bold and italic flags back to exactly these four
// texts, and Form_Load picks Normal by index 0.
const char *const kFontStyles[] = {"Normal", "Bold", "Italic", "Bold Italic"};

// Indexed by page number minus one; each heading starts with ": " because ChangePage appends it
// after "Digital Clock - Step N".
struct PageText { const char *heading, *subHeading; };
const PageText kPages[] = {
    {": Select Date and/or Time",
     "From the choices below, select the item you wish to be displayed on your Web page: date only, time only or both."},
    {": Set Date format", "Select the date format you wish to be displayed on your Web page."},
    {": Set Time format", "Set the format you wish the time to be displayed on your Web page."},
    {": Set clock properties", "Set the font and background properties of your date/time special effect."},
};

QLabel *optionLabel(const char *name, const QString &text, QWidget *parent) {
    auto *label = named(new QLabel(text, parent), name);
    label->setWordWrap(true);
    return label;
}

}  // namespace

frmDateTime::frmDateTime(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDateTime"));
    setWindowTitle(QStringLiteral("Digital Clock"));

    // The helper builds the band, the four-page stack and the navigation buttons; the members
    // below only keep pointers to them, and each page's controls are parented to its picPage
    // entry.
    const WizardPages wizard = makeWizardPages(this, 4, "picPage");
    lblHeaderBkg = wizard.band;
    lblHeading = lblHeaderBkg->lblHeading;
    lblSubHeading = lblHeaderBkg->lblSubHeading;
    pages = wizard.stack;
    std::copy(wizard.pages.begin(), wizard.pages.end(), picPage.begin());
    cmdPrevious = wizard.previous;
    cmdNext = wizard.next;
    cmdCancel = wizard.cancel;
    cmdHelp = wizard.help;

    // Page 1: what to show.
    static const char *const kOptions[] = {"Show the Date", "Show the Time", "Show both the Date and Time"};
    auto *page1 = new QGridLayout(picPage[0]);
    // The buttons share picPage[0] as parent, so Qt's auto-exclusivity keeps exactly one checked
    // once Form_Load checks the first; their names run from optDateTime(0) to optDateTime(2).
    for (size_t i = 0; i < optDateTime.size(); ++i) {
        optDateTime[i] = new QRadioButton(QLatin1String(kOptions[i]), picPage[0]);
        optDateTime[i]->setObjectName(QStringLiteral("optDateTime(%1)").arg(i));
    }
    Label8 = optionLabel("Label8", QStringLiteral("Display the date on your Web page in a format like: \"Monday, April 3, 2001\""), picPage[0]);
    Label9 = optionLabel("Label9", QStringLiteral("Display the time on your Web page in a format like: \"12:31 pm\""), picPage[0]);
    Label10 = optionLabel("Label10",
                          QStringLiteral("Display both the date and time on your Web page in a format like: \"Monday, April 3, 2001  12:31 pm\""),
                          picPage[0]);
    const std::array<QLabel *, 3> optionLabels{Label8, Label9, Label10};
    // Option i sits in row 2i and its description in row 2i+1, so rows 0 to 5 are used and row 6
    // takes the spare height. The filter installed on each label lets a click on the text pick the
    // option.
    for (int i = 0; i < 3; ++i) {
        page1->addWidget(optDateTime[size_t(i)], i * 2, 0);
        page1->addWidget(optionLabels[size_t(i)], i * 2 + 1, 0);
        optionLabels[size_t(i)]->installEventFilter(this);
        optionLabels[size_t(i)]->setContentsMargins(20, 0, 0, 8);
    }
    page1->setRowStretch(6, 1);

    // Page 2: the date format.
    lstDateTimeFormat = named(new QListWidget(picPage[1]), "lstDateTimeFormat");
    chkDayOfWeek = named(new QCheckBox(QStringLiteral("Show the day of the week (Monday, Tuesday, etc.)"), picPage[1]), "chkDayOfWeek");
    auto *page2 = new QVBoxLayout(picPage[1]);
    page2->addWidget(new QLabel(QStringLiteral("Date format:"), picPage[1]));
    page2->addWidget(lstDateTimeFormat, 1);
    page2->addWidget(chkDayOfWeek);

    // Page 3: the time format.
    chkShowSeconds = named(new QCheckBox(QStringLiteral("Show seconds"), picPage[2]), "chkShowSeconds");
    chkShowAMPM = named(new QCheckBox(QStringLiteral("Show AM/PM"), picPage[2]), "chkShowAMPM");
    chkMilitaryTime = named(new QCheckBox(QStringLiteral("24 hour clock (military time)"), picPage[2]), "chkMilitaryTime");
    chkShowTimeBeforeDate = named(new QCheckBox(QStringLiteral("Show Time before Date"), picPage[2]), "chkShowTimeBeforeDate");
    auto *page3 = new QVBoxLayout(picPage[2]);
    for (QCheckBox *box : {chkShowSeconds, chkShowAMPM, chkMilitaryTime, chkShowTimeBeforeDate})
        page3->addWidget(box);
    page3->addStretch();

    // Page 4: colours, font and padding.
    lblBGColor = named(new ColorSwatchLabel(QStringLiteral("Click to Select Color"), picPage[3]), "lblBGColor",
                       "Click here to select a color");
    lblFontColor = named(new ColorSwatchLabel(QStringLiteral("Click to Select Color"), picPage[3]), "lblFontColor",
                         "Click here to select a color");
    // The captions stay clear of the swatches' boxes.
    lblBGColor->setMargin(2);
    lblFontColor->setMargin(2);
    cboFont = named(new QComboBox(picPage[3]), "cboFont");
    // Editable, so a family not in the list can be typed; choices() and cmdMoreFonts_Click read
    // the edit text, not an index.
    cboFont->setEditable(true);
    cmdMoreFonts = named(new QPushButton(QStringLiteral("more..."), picPage[3]), "cmdMoreFonts");
    cmdMoreFonts->setAutoDefault(false);
    cboFontSize = named(new QComboBox(picPage[3]), "cboFontSize");
    cboFontSize->setEditable(true);
    cboFontStyle = named(new QComboBox(picPage[3]), "cboFontStyle");
    txtPadding = named(new QLineEdit(picPage[3]), "txtPadding");
    UpDown1 = named(new UpDown(txtPadding, 0, 100, picPage[3]), "UpDown1");
    auto *page4 = new QGridLayout(picPage[3]);
    page4->addWidget(new QLabel(QStringLiteral("Background color:"), picPage[3]), 0, 0);
    page4->addWidget(lblBGColor, 0, 1, 1, 2);
    page4->addWidget(new QLabel(QStringLiteral("Font color:"), picPage[3]), 1, 0);
    page4->addWidget(lblFontColor, 1, 1, 1, 2);
    page4->addWidget(new QLabel(QStringLiteral("Font:"), picPage[3]), 2, 0);
    page4->addWidget(cboFont, 2, 1);
    page4->addWidget(cmdMoreFonts, 2, 2);
    page4->addWidget(new QLabel(QStringLiteral("Font size:"), picPage[3]), 3, 0);
    page4->addWidget(cboFontSize, 3, 1);
    page4->addWidget(new QLabel(QStringLiteral("Font style:"), picPage[3]), 4, 0);
    page4->addWidget(cboFontStyle, 4, 1);
    auto *padding = new QHBoxLayout;
    padding->addWidget(txtPadding);
    padding->addWidget(UpDown1);
    padding->addStretch();
    page4->addWidget(new QLabel(QStringLiteral("Padding:"), picPage[3]), 5, 0);
    page4->addLayout(padding, 5, 1);
    page4->setRowStretch(6, 1);
    page4->setColumnStretch(1, 1);

    connect(cmdNext, &QPushButton::clicked, this, &frmDateTime::cmdNext_Click);
    connect(cmdPrevious, &QPushButton::clicked, this, &frmDateTime::cmdPrevious_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDateTime::cmdCancel_Click);
    connect(cmdHelp, &QToolButton::clicked, this, &frmDateTime::cmdHelp_Click);
    connect(cmdMoreFonts, &QPushButton::clicked, this, &frmDateTime::cmdMoreFonts_Click);
    connect(lblBGColor, &ColorSwatchLabel::clicked, this, &frmDateTime::lblBGColor_Click);
    connect(lblFontColor, &ColorSwatchLabel::clicked, this, &frmDateTime::lblFontColor_Click);

    Form_Load();
}

// Resets both counters, picks Show the Date, and sets the defaults: Arial, size index 6 ("12"),
// Normal and padding 2. No date format is made current here, and dateFormatMissing checks for
// exactly that.
void frmDateTime::Form_Load() {
    intStepNum = 1;
    intPageNum = 1;
    optDateTime[0]->setChecked(true);
    for (const QString &format : clockDateFormats())
        lstDateTimeFormat->addItem(format);
    for (const char *font : kFonts)
        cboFont->addItem(QLatin1String(font));
    cboFont->setEditText(QStringLiteral("Arial"));
    for (const char *size : kFontSizes)
        cboFontSize->addItem(QLatin1String(size));
    cboFontSize->setCurrentIndex(6);
    for (const char *style : kFontStyles)
        cboFontStyle->addItem(QLatin1String(style));
    cboFontStyle->setCurrentIndex(0);
    txtPadding->setText(QStringLiteral("2"));
    ChangePage(1);
    fitDialogSize(this, QSize(px(6420), px(5625)));
}

void frmDateTime::ChangePage(qint16 intPageNumIN) {
    // Page 5 is Done: the code is built, then both counters are pulled back to the last page and
    // its step before the hand-over, so they match what is shown if the dialog stays open. With
    // date only, for example, pages 1, 2 and 4 are steps 1, 2 and 3; Done raises them to 5 and 4,
    // and this restores 4 and 3.
    if (intPageNumIN == 5) {
        CreateCode();
        intPageNum = 4;
        --intStepNum;
        handOverEffect(this, EffectDigitalClock, services().PendingHeadHtml, services().PendingBodyHtml);
        return;
    }
    if (intPageNumIN < 1 || intPageNumIN > 4)
        return;
    // Asking for page 3 or 4 while the date is shown and no format is chosen shows a message and
    // returns without switching the stack; the counters go back to page 2 and one step less, as
    // they were on page 2 before Next.
    if ((intPageNumIN == 3 || intPageNumIN == 4) && dateFormatMissing()) {
        prompts().message(QStringLiteral("Please select a Date format from the list below."));
        intPageNum = 2;
        --intStepNum;
        return;
    }
    const PageText &text = kPages[intPageNumIN - 1];
    lblHeading->setText(QStringLiteral("Digital Clock - Step ") + QString::number(intStepNum) + QLatin1String(text.heading));
    lblSubHeading->setText(QLatin1String(text.subHeading));
    // Previous is only touched on pages 1 to 3, since page 4 is reached from page 2 or 3, where it
    // is already enabled; pages 2 and 3 restore the Next caption after Done was shown on page 4.
    switch (intPageNumIN) {
    case 1: cmdPrevious->setEnabled(false); break;
    case 2:
        cmdPrevious->setEnabled(true);
        cmdNext->setText(QStringLiteral("&Next >>"));
        break;
    case 3:
        cmdPrevious->setEnabled(true);
        cmdNext->setText(QStringLiteral("&Next >>"));
        chkShowTimeBeforeDate->setVisible(optDateTime[2]->isChecked());
        break;
    case 4: cmdNext->setText(QStringLiteral("&Done")); break;
    }
    pages->setCurrentWidget(picPage[size_t(intPageNumIN - 1)]);
}

// True when the date is part of the display and no list item is current; time only never needs a
// format.
bool frmDateTime::dateFormatMissing() const {
    return !optDateTime[1]->isChecked() && !lstDateTimeFormat->currentItem();
}

// Reads every control, including those on skipped pages. show becomes the checked option's index
// (0 date, 1 time, 2 both), dateFormat keeps its default when no item is current, and the colours
// stay empty until picked.
ClockChoices frmDateTime::choices() const {
    ClockChoices c;
    for (int i = 0; i < 3; ++i)
        if (optDateTime[size_t(i)]->isChecked())
            c.show = i;
    c.dayOfWeek = chkDayOfWeek->isChecked();
    if (const QListWidgetItem *item = lstDateTimeFormat->currentItem())
        c.dateFormat = item->text();
    c.militaryTime = chkMilitaryTime->isChecked();
    c.showSeconds = chkShowSeconds->isChecked();
    c.showAMPM = chkShowAMPM->isChecked();
    c.timeBeforeDate = chkShowTimeBeforeDate->isChecked();
    c.bgColor = strBGColor;
    c.fontColor = strFontColor;
    c.fontStyle = cboFontStyle->currentText();
    c.font = cboFont->currentText();
    c.fontSize = cboFontSize->currentText();
    c.padding = txtPadding->text();
    return c;
}

// The leading :: calls the free generator of the same name, not this member; ChangePage hands over
// the strings stored here.
void frmDateTime::CreateCode() {
    const EffectCode code = ::CreateCode(choices());
    services().PendingHeadHtml = code.head;
    services().PendingBodyHtml = code.body;
}

// Time only jumps from page 1 to 3 and date only from page 2 to 4, while the step still rises by
// one, so time only shows Step 2 on page 3. From page 4 the counter reaches 5, which ChangePage
// treats as Done.
void frmDateTime::cmdNext_Click() {
    ++intStepNum;
    ++intPageNum;
    if (optDateTime[1]->isChecked() && intPageNum == 2)
        intPageNum = 3;
    else if (optDateTime[0]->isChecked() && intPageNum == 3)
        intPageNum = 4;
    ChangePage(intPageNum);
}

// Mirrors the skips of cmdNext_Click: date only goes back from page 4 to 2, and time only from
// page 3 to 1.
void frmDateTime::cmdPrevious_Click() {
    --intStepNum;
    --intPageNum;
    if (optDateTime[0]->isChecked() && intPageNum == 3)
        intPageNum = 2;
    else if (optDateTime[1]->isChecked() && intPageNum == 2)
        intPageNum = 1;
    ChangePage(intPageNum);
}

void frmDateTime::cmdCancel_Click() { reject(); }

void frmDateTime::cmdHelp_Click() { sendHelpKey(this); }

// Seeds the font dialog from the three combos and writes the choice back unless the dialog is
// cancelled. The size is applied only when it parses as a positive integer, so "abc" or "0" leave
// QFont's default size; "Bold Italic" contains both words and sets both flags.
void frmDateTime::cmdMoreFonts_Click() {
    QFont font(cboFont->currentText());
    bool sized = false;
    const int points = cboFontSize->currentText().toInt(&sized);
    if (sized && points > 0)
        font.setPointSize(points);
    const QString style = cboFontStyle->currentText();
    font.setBold(style.contains(QLatin1String("Bold")));
    font.setItalic(style.contains(QLatin1String("Italic")));
    if (!commonDialogs().font(font))
        return;
    cboFont->setEditText(font.family());
    cboFontSize->setEditText(QString::number(font.pointSize()));
    const bool bold = font.bold(), italic = font.italic();
    cboFontStyle->setCurrentText(bold && italic ? QStringLiteral("Bold Italic")
                                 : bold        ? QStringLiteral("Bold")
                                 : italic      ? QStringLiteral("Italic")
                                               : QStringLiteral("Normal"));
}

// Only a confirmed pick changes strBGColor, as '#' plus the hex text; after a cancel the old
// value, possibly empty, stays.
void frmDateTime::lblBGColor_Click() {
    QString hex;
    if (lblBGColor->pickColor(&hex))
        strBGColor = QLatin1Char('#') + hex;
}

void frmDateTime::lblFontColor_Click() {
    QString hex;
    if (lblFontColor->pickColor(&hex))
        strFontColor = QLatin1Char('#') + hex;
}

// A mouse release on one of the page 1 descriptions checks the option at the same position in
// optDateTime; the event then goes on to QDialog's filter rather than being consumed here.
bool frmDateTime::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const std::array<QObject *, 3> labels{Label8, Label9, Label10};
        for (size_t i = 0; i < labels.size(); ++i)
            if (watched == labels[i])
                optDateTime[i]->setChecked(true);
    }
    return QDialog::eventFilter(watched, event);
}
