#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTextEdit;

// The tip of the day: one line of tips.txt per start, in rotation. "Don't show this screen
// again" turns Miscellaneous/TipOfTheDay "off" when the window closes.
class DailyTip : public QDialog {
    Q_OBJECT
public:
    explicit DailyTip(QWidget *parent = nullptr);

    QLabel *Picture1 = nullptr;
    QLabel *Label1 = nullptr;
    QTextEdit *txtTips = nullptr;
    QCheckBox *Check1 = nullptr;
    QPushButton *cmdOK = nullptr;

    // Every way of closing (OK, Esc, the close box) passes here.
    void done(int result) override;
};

// Takes the next tip: reads Miscellaneous/DailyTipNumber, shows line N of tips.txt in the
// program folder (its last line when it is shorter), and stores N + 1. The numbers run 1 to
// 19 and start again; a stored value that is not a 16-bit whole number counts as 0.
QString TakeDailyTip();

// Shows the tip modally over `parent`; returns when it has closed.
void showDailyTip(QWidget *parent);
