#pragma once
#include <QDialog>

#include "dialogs/text/FormatTextHtml.h"

class ColorSwatchLabel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// Format Text: a FONT tag from a face, colour and size, with physical and logical styles and
// sub- or superscript nested inside, wrapped around the selection. Edit Tag pre-fills Combo3,
// Combo1 and Text1 after construction and selects the old FONT start tag.
class FormatChar : public QDialog {
    Q_OBJECT
public:
    explicit FormatChar(QWidget *parent = nullptr);

    QComboBox *Combo3 = nullptr;  // font face
    QToolButton *Command1 = nullptr;  // "more"
    QLineEdit *Text1 = nullptr;   // colour, RRGGBB
    ColorSwatchLabel *lblColor = nullptr;
    QComboBox *Combo1 = nullptr;  // size
    QComboBox *Combo2 = nullptr;  // position
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr, *Check4 = nullptr, *Check5 = nullptr;
    QCheckBox *Check7 = nullptr, *Check9 = nullptr, *Check10 = nullptr, *Check12 = nullptr, *Check13 = nullptr,
              *Check14 = nullptr;
    QGroupBox *Frame3 = nullptr;  // "Example"
    QLabel *Label6 = nullptr;
    QPushButton *Command3 = nullptr;  // OK
    QPushButton *Command2 = nullptr;  // Cancel
    QToolButton *Command5 = nullptr;  // Help

    // Edit Tag has filled the boxes from `tag` (the selected FONT start tag, "<" through ">"):
    // OK then writes into that tag only what was changed since.
    void editTag(const QString &tag);
    FormatTextChoices choices() const;

    void done(int result) override;

private:
    // The re-edited FONT start tag `font` in place of the selected one, with any styles ticked
    // nested inside the element.
    void writeEditedFontTag(const QString &font, const QString &closeForRepeat);
    QString editedTag;
    FormatTextChoices filled;
    void Form_Load();
    void Combo1_Change(const QString &text);
    void Combo3_Change(const QString &text);
    void Combo3_Click(const QString &text);
    void Command1_Click();
    void lblColor_Click();
    void Command3_Click();
    void Command2_Click();
    void setPreviewFont(const QFont &font);
};
