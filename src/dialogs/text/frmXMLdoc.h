#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// New XML document: replaces the whole text of the new page with the XML declaration and an
// optional style-sheet instruction.
class frmXMLdoc : public QDialog {
    Q_OBJECT
public:
    explicit frmXMLdoc(QWidget *parent = nullptr);

    QComboBox *cboVersion = nullptr;
    QLineEdit *txtStyleSheetFilename = nullptr;
    QCheckBox *chkStandalone = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void cmdOK_Click();
};

// Shows the dialog modally over the active page, as a new XML page does; true after OK.
bool showNewXmlDocumentDialog(QWidget *parent = nullptr);
