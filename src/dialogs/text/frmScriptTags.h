#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// The script tags dialog: an empty SCRIPT block around the selection or before the HEAD's end.
class frmScriptTags : public QDialog {
    Q_OBJECT
public:
    explicit frmScriptTags(QWidget *parent = nullptr);

    QComboBox *cmbLanguage = nullptr;
    QLineEdit *txtSrc = nullptr;
    QCheckBox *chkInsertIntoHead = nullptr;
    QCheckBox *chkRunAtServer = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QToolButton *cmdHelp = nullptr;

    void cmbLanguage_Click();
    void cmdOK_Click();
    void cmdHelp_Click();
};
