#pragma once
#include <QDialog>

class HeadingBand;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

// The statistics wizard: a page that tells what the statistics cover, then a page that asks for
// the visitor log on the local disk. "View statistics" reads the log, writes the report and shows
// it in the Web browser. Nothing is kept between openings.
class Stats : public QDialog {
    Q_OBJECT
public:
    explicit Stats(QWidget *parent = nullptr);

    qint16 CurrentPage = 0;  // 0 while page 1 shows, 1 while page 2 shows

    HeadingBand *lblHeadingBkg = nullptr;
    QLabel *lblHeading = nullptr;
    QLabel *lblHeadingText = nullptr;
    QStackedWidget *pages = nullptr;  // holds the two page panels, one in front
    QWidget *Picture1[2] = {};
    QWidget *Picture3 = nullptr;  // the button bar
    QFrame *Line3 = nullptr;
    QFrame *Line4 = nullptr;
    QPushButton *Command4 = nullptr;  // << Previous
    QPushButton *Command1 = nullptr;  // Next >> / View statistics
    QPushButton *Command2 = nullptr;  // Cancel
    QToolButton *Command8 = nullptr;  // Help

    // Page 1.
    QLabel *Picture2 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5[7] = {};
    QLabel *Label6 = nullptr;

    // Page 2.
    QLabel *Label7 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QToolButton *Command3 = nullptr;  // browse
    QLabel *Label8 = nullptr;

private:
    void Form_Load();
    void writeHeadings();
    void Command1_Click();
    void Command4_Click();
    void Command2_Click();
    void Command3_Click();
    void Command8_Click();
    void viewStatistics();
};

// Shows the wizard modally over `owner` and returns when it closes.
void showStatisticsWizard(QWidget *owner);

