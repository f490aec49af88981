#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class RichTextBox;

// The quick view: shows the file SelectedFilePath names without opening it as a document. A GIF
// or JPEG picture is shown at its own size; any other file as the text QuickViewText, which the
// user may edit and save back over the file in its own encoding and line ends.
class QuickView : public QDialog {
    Q_OBJECT
public:
    explicit QuickView(QWidget *parent = nullptr);

    void Command2_Click();  // Save
    void Command1_Click();  // Close

    RichTextBox *Text1 = nullptr;
    QLabel *Picture1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Load();
};
