#pragma once
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

// One applet parameter. Add appends its PARAM line to the applet dialog's list; opened by Edit
// Tag over a PARAM tag (no list), the line takes the selected tag's place in the page.
class Parametr : public QDialog {
    Q_OBJECT
public:
    explicit Parametr(QListWidget *parameterList, QWidget *parent = nullptr);

    QLineEdit *Text1 = nullptr;  // name
    QLineEdit *Text2 = nullptr;  // value
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
    QToolButton *Command22 = nullptr;

    void Command1_Click();
    // Edit Tag has filled the boxes from `tag` (the selected PARAM tag, "<" through ">"): Add
    // then writes into that tag only what was changed since.
    void editTag(const QString &tag);
    void done(int result) override;

private:
    QListWidget *parameterList;
    QString editedTag, filledName, filledValue;
};
