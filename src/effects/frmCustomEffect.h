#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

// One custom effect from an fx*.dat file: its name, author, copyright and description, and
// Insert, which puts its head code into the page's HEAD and its body code at the caret.
class frmCustomEffect : public QDialog {
    Q_OBJECT
public:
    explicit frmCustomEffect(QWidget *parent = nullptr);

    QLabel *lblEffectName = nullptr;
    QLabel *lblAuthor = nullptr;
    QLabel *lblAuthorName = nullptr;
    QLabel *lblCopyright = nullptr;
    QGroupBox *fraDescription = nullptr;
    QLabel *lblDescription = nullptr;
    QPushButton *cmdInsert = nullptr;
    QPushButton *cmdCancel = nullptr;

    QString strHeadCode;
    QString strBodyCode;

    // Shows the effect of a file; false when the file cannot be read.
    bool LoadEffect(const QString &strFilename);
    void cmdInsert_Click();
    void cmdCancel_Click();
};

// Shows the effect of a custom effect file modally over the active page, or says that the file
// could not be read.
void showCustomEffect(const QString &file);
