#pragma once
#include <QDialog>

class HeadingBand;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// The e-mail link dialog: a link that opens the visitor's mail program, by default with the
// address kept out of the page's text. Leaves its result in PendingHeadHtml and PendingBodyHtml.
class frmMailTo : public QDialog {
    Q_OBJECT
public:
    explicit frmMailTo(QWidget *parent = nullptr);

    HeadingBand *lblHeadingBkg = nullptr;
    QLineEdit *Email = nullptr;
    QLineEdit *txtSubject = nullptr;
    QLineEdit *MailToText = nullptr;
    QLineEdit *txtImage = nullptr;
    QToolButton *cmdBrowse = nullptr;
    QCheckBox *chkAntiSpam = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QToolButton *cmdHelp = nullptr;

    void cmdBrowse_Click();
    void cmdOK_Click();
    void cmdHelp_Click();

    // Every way of closing clears EditTagMode.
    void done(int result) override;
};
