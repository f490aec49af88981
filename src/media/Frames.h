#pragma once
#include <QDialog>

class QGroupBox;
class QPushButton;

// The frame chooser: the do-it-yourself frame wizard or the custom-made templates. It only
// records the choice; its opener shows the chosen wizard once the chooser has closed.
class Frames : public QDialog {
    Q_OBJECT
public:
    enum Choice { NoChoice, DoItYourself, CustomMade };

    explicit Frames(QWidget *parent = nullptr);

    QGroupBox *Frame1 = nullptr;
    QPushButton *Command1 = nullptr;  // Do-it-yourself
    QPushButton *Command2 = nullptr;  // Custom-made Frames templates
    Choice choice = NoChoice;

    void Command1_Click();
    void Command2_Click();
};
