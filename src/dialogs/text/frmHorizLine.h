#pragma once
#include <QDialog>

#include "dialogs/text/HorizLineHtml.h"

class ColorSwatchLabel;
class HeadingBand;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class UpDown;

// The horizontal line dialog: one HR tag from thickness, length, shading, alignment and colour,
// left in PendingBodyHtml for the command that opened it.
class frmHorizLine : public QDialog {
    Q_OBJECT
public:
    explicit frmHorizLine(QWidget *parent = nullptr);

    HeadingBand *lblHeadingBkg = nullptr;
    QLineEdit *Text1 = nullptr;  // thickness
    UpDown *UpDown1 = nullptr;
    QLineEdit *Text2 = nullptr;  // length
    QCheckBox *Check1 = nullptr;  // no shading
    QComboBox *cmbAlign = nullptr;
    ColorSwatchLabel *lblColor = nullptr;
    QPushButton *Command1 = nullptr;  // OK
    QPushButton *Command2 = nullptr;  // Cancel
    QToolButton *Command8 = nullptr;  // Help

    void lblColor_Click();
    void Command1_Click();
    void Command8_Click();

    // Edit Tag has filled the boxes from `tag` (the selected HR tag, "<" through ">"): OK then
    // leaves that tag with only what was changed since written into it.
    void editTag(const QString &tag);
    HorizLineChoices choices() const;

    void done(int result) override;

private:
    QString chosenColor;  // "#RRGGBB" once a colour was picked
    QString editedTag;
    HorizLineChoices filled;
};
