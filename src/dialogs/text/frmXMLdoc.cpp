/*
 * Asks for the XML version, a style sheet and the standalone flag, then replaces the whole text of
 * the active editor with what xmlDocumentText builds from them. showNewXmlDocumentDialog runs the
 * dialog modally on the stack and reports whether OK closed it.
 */
#include "dialogs/text/frmXMLdoc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/text/XmlDocumentText.h"
#include "platform/ButtonRow.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"

frmXMLdoc::frmXMLdoc(QWidget *parent) : QDialog(parent) {
    setObjectName("frmXMLdoc");
    setWindowTitle("New XML document");
    // A title and close button only, without the context-help button the other dialogs use.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    cboVersion = new QComboBox(this);
    cboVersion->setObjectName("cboVersion");
    cboVersion->setEditable(true);
    // A typed version is used as the combo box text but is never added to the list.
    cboVersion->setInsertPolicy(QComboBox::NoInsert);
    cboVersion->addItem("1.0");
    cboVersion->setEditText("1.0");
    txtStyleSheetFilename = new QLineEdit(this);
    txtStyleSheetFilename->setObjectName("txtStyleSheetFilename");
    chkStandalone = new QCheckBox("Standalone", this);
    chkStandalone->setObjectName("chkStandalone");
    const ButtonRow buttons = makeButtonRow(this, "cmdOK", "cmdCancel");
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel("XML version:", this), 0, 0);
    grid->addWidget(cboVersion, 0, 1);
    grid->addWidget(new QLabel("Stylesheet:", this), 1, 0);
    grid->addWidget(txtStyleSheetFilename, 1, 1);
    grid->addWidget(chkStandalone, 2, 1);
    grid->addLayout(buttons.line(), 3, 0, 1, 2);

    connect(cmdOK, &QPushButton::clicked, this, &frmXMLdoc::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmXMLdoc::cmdOK_Click() {
    // With no active editor nothing is written, yet the dialog still closes as accepted.
    if (RichTextBox *ed = activeEditor())
        ed->setText(xmlDocumentText(cboVersion->currentText(), chkStandalone->isChecked(),
                                    txtStyleSheetFilename->text()));
    accept();
}

bool showNewXmlDocumentDialog(QWidget *parent) {
    frmXMLdoc dialog(parent);
    // The dialog lives on the stack and is destroyed when this returns.
    return dialog.exec() == QDialog::Accepted;
}
