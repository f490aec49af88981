/*
 * Inserts an empty SCRIPT block for the chosen language. The language list comes from
 * scriptLanguages, and each change of language re-runs cmbLanguage_Click, which enables
 * RunAt=Server and the external file box only when the language allows them. OK refuses an empty
 * choice, can move the caret to just before the page's </HEAD>, and then inserts the pair from
 * scriptTags around the selection.
 */
#include "dialogs/text/frmScriptTags.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/text/ScriptTagsHtml.h"
#include "platform/ButtonRow.h"
#include "platform/DialogHelp.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/Insertion.h"
#include "services/Settings.h"

frmScriptTags::frmScriptTags(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmScriptTags"));
    setWindowTitle(QStringLiteral("Script tags"));
    setHelpTopic(this, 24);
    cmbLanguage = new QComboBox(this);
    cmbLanguage->setObjectName(QStringLiteral("cmbLanguage"));
    cmbLanguage->setToolTip(QStringLiteral("This is the language the script will be written in"));
    txtSrc = new QLineEdit(this);
    txtSrc->setObjectName(QStringLiteral("txtSrc"));
    chkInsertIntoHead = new QCheckBox(QStringLiteral("Insert script tags into HEAD section"), this);
    chkInsertIntoHead->setObjectName(QStringLiteral("chkInsertIntoHead"));
    chkInsertIntoHead->setToolTip(QStringLiteral("This specifies the scripting tags will be inserted into the HEAD section of the document"));
    chkRunAtServer = new QCheckBox(QStringLiteral("RunAt=Server"), this);
    chkRunAtServer->setObjectName(QStringLiteral("chkRunAtServer"));
    chkRunAtServer->setToolTip(QStringLiteral("This specifies that the script will be interpreted by the server (not the browser)"));
    // Stays off until cmbLanguage_Click has decided for the current language.
    chkRunAtServer->setEnabled(false);
    // The buttons are not bound to Enter and Esc.
    const ButtonRow buttons = makeButtonRow(this, "cmdOK", "cmdCancel", "cmdHelp", kHelpTip, EnterKey::PressesNothing);
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    cmdHelp = buttons.help;

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Language:"), this), 0, 0);
    grid->addWidget(cmbLanguage, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("External file:"), this), 1, 0);
    grid->addWidget(txtSrc, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("(optional)"), this), 1, 2);
    grid->addWidget(chkInsertIntoHead, 2, 0, 1, 3);
    grid->addWidget(chkRunAtServer, 3, 0, 1, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons.line());
    setFixedSize(sizeHint());

    cmbLanguage->addItems(scriptLanguages());
    cmbLanguage->setCurrentIndex(0);
    // Called directly so the first language's rules apply at once; the signal is connected only
    // afterwards, so filling the list does not also run it.
    cmbLanguage_Click();

    connect(cmbLanguage, &QComboBox::currentIndexChanged, this, &frmScriptTags::cmbLanguage_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmScriptTags::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmScriptTags::reject);
    connect(cmdHelp, &QToolButton::clicked, this, &frmScriptTags::cmdHelp_Click);
}

void frmScriptTags::cmbLanguage_Click() {
    const QString language = cmbLanguage->currentText();
    chkRunAtServer->setEnabled(scriptCanRunAtServer(language));
    const bool source = scriptCanHaveSource(language);
    if (!source)
        txtSrc->clear();
    txtSrc->setEnabled(source);
}

void frmScriptTags::cmdOK_Click() {
    const QString language = cmbLanguage->currentText();
    // An empty language list leaves the index at -1.
    if (cmbLanguage->currentIndex() < 0 || language.isEmpty()) {
        prompts().message(QStringLiteral("Please select a language."));
        return;
    }
    if (chkInsertIntoHead->isChecked()) {
        if (RichTextBox *editor = activeEditor()) {
            // Finds the first </HEAD> in any letter case; with no editor or no such tag the block
            // goes in at the current selection.
            const int head = editor->Text().indexOf(QLatin1String("</HEAD>"), 0, Qt::CaseInsensitive);
            if (head >= 0)
                editor->setSelStart(head);
        }
    }
    // RunAt=Server is read even when its box is disabled; it can be checked only while some
    // language allowed it.
    const TagPair tags = scriptTags(language, txtSrc->text(), chkRunAtServer->isChecked(), settings().TagCaseUpper == 1);
    InsertTagPair(tags.open, tags.close, false);
    accept();
}

void frmScriptTags::cmdHelp_Click() { sendHelpKey(this); }
