#pragma once
#include <QDialog>

class Pulldown;
class QLineEdit;
class QPushButton;
class QToolButton;

// "Specify Menu item and URL": adds an entry to the jump menu builder's lists or edits the
// selected one, as the builder's PulldownEditMode says.
class PulldownURL : public QDialog {
    Q_OBJECT
public:
    explicit PulldownURL(Pulldown *builder);

    QLineEdit *txtMenuItem = nullptr;
    QLineEdit *txtMenuItemURL = nullptr;
    QToolButton *cmdBrowseURL = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    void cmdBrowseURL_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void Form_Load();
    Pulldown *builder;
};
