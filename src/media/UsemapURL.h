#pragma once
#include <QDialog>

class QComboBox;
class QPushButton;
class QToolButton;

// The hotspot link dialog: the URL (and target frame) of the outline just drawn. OK appends its
// area line to the wizard's list; every way of closing ends the shape under way.
class UsemapURL : public QDialog {
    Q_OBJECT
public:
    // `areaLines` is the wizard's list of area lines.
    UsemapURL(QStringList *areaLines, QWidget *parent = nullptr);

    QComboBox *Combo1 = nullptr;
    QToolButton *Command4 = nullptr;
    QToolButton *Command3 = nullptr;
    QComboBox *Combo2 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void done(int result) override;

private:
    QStringList *m_lines;
};
