#pragma once
#include <QDialog>
#include <array>

#include "effects/DigitalClockCode.h"

class ColorSwatchLabel;
class HeadingBand;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class UpDown;

// The digital clock wizard: what to show, the date format, the time format and the clock's
// colours, font and padding, on up to four pages. Done hands the clock script to the previewer.
class frmDateTime : public QDialog {
    Q_OBJECT
public:
    explicit frmDateTime(QWidget *parent = nullptr);

    qint16 intPageNum = 1;  // the page in front, 1 to 4
    qint16 intStepNum = 1;  // the step in the heading: the pages visited so far
    QString strBGColor;     // "#RRGGBB" or empty
    QString strFontColor;

    HeadingBand *lblHeaderBkg = nullptr;
    QLabel *lblHeading = nullptr;
    QLabel *lblSubHeading = nullptr;
    QStackedWidget *pages = nullptr;
    std::array<QWidget *, 4> picPage{};
    std::array<QRadioButton *, 3> optDateTime{};
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QListWidget *lstDateTimeFormat = nullptr;
    QCheckBox *chkDayOfWeek = nullptr;
    QCheckBox *chkShowSeconds = nullptr;
    QCheckBox *chkShowAMPM = nullptr;
    QCheckBox *chkMilitaryTime = nullptr;
    QCheckBox *chkShowTimeBeforeDate = nullptr;
    ColorSwatchLabel *lblBGColor = nullptr;
    ColorSwatchLabel *lblFontColor = nullptr;
    QComboBox *cboFont = nullptr;
    QPushButton *cmdMoreFonts = nullptr;
    QComboBox *cboFontSize = nullptr;
    QComboBox *cboFontStyle = nullptr;
    QLineEdit *txtPadding = nullptr;
    UpDown *UpDown1 = nullptr;
    QPushButton *cmdPrevious = nullptr;
    QPushButton *cmdNext = nullptr;
    QPushButton *cmdCancel = nullptr;
    QToolButton *cmdHelp = nullptr;

    // Shows page 1 to 4; page 5 builds the code and hands it to the previewer.
    void ChangePage(qint16 intPageNumIN);
    // The wizard's choices as the generator takes them.
    ClockChoices choices() const;
    // Fills the hand-over strings from the current choices.
    void CreateCode();

    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdMoreFonts_Click();
    void lblBGColor_Click();
    void lblFontColor_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    bool dateFormatMissing() const;
};
