/*
 * Drives a two-path wizard over five panels: validate the active page, or write a cleaned copy of
 * its saved file. Panel 0 holds the choice, panel 1 the validation result, panel 2 the cleaning
 * settings, panel 3 the output file name, and panel 4 the cleaning result. ChangePage maps the
 * counter and the chosen path to one of these. Validating runs at step 2 and closes at step 3.
 * Cleaning shows settings at 2, the file name at 3, runs at 4 and closes at 5. Refusals lower the
 * counter by one so the same step repeats. Both runs go through the HtmlTidy member; validation
 * results reach the main window through the error-list hook.
 */
#include "site/frmValidate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/CentreOnScreen.h"
#include "platform/DialogSize.h"
#include "platform/DialogHelp.h"
#include "platform/FileText.h"
#include "platform/NamedControl.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/UpDown.h"
#include "services/ActiveDocument.h"
#include "services/CFile.h"
#include "site/SiteToolHooks.h"
#include "site/WizardFrame.h"

namespace {

// Help topic number registered for this dialog's Help button.
constexpr int kHelpTopic = 83;

// This heading and text are shared by the file step and by a failed cleaning run, which restores
// them.
const QString kFileStepHeading = QStringLiteral("Step 3: Specify a filename for your cleaned HTML page");
const QString kFileStepText =
    QStringLiteral("In the box below, specify the filename where you wish to save the cleaned HTML.");

// Creates a named check box, so every settings control gets a lookup name in one call.
QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption) {
    return named(new QCheckBox(caption, parent), name);
}

}  // namespace

// Passing true gives this wizard a Help button, tied to the topic set on the next line.
frmValidate::frmValidate(QWidget *parent) : WizardFrame("frmValidate", true, parent) {
    setHelpTopic(this, kHelpTopic);
    // Panels 0 to 4 are all used; the panel numbers are one lower than the step numbers of the
    // choice panel.
    for (int i = 0; i <= 4; ++i)
        picPage[i] = addPage(QStringLiteral("picPage(%1)").arg(i));

    // Step 1: validate or clean.
    QWidget *p0 = picPage[0];
    Option1[0] = new QRadioButton(QStringLiteral("Validate your HTML"), p0);
    Option1[1] = new QRadioButton(QStringLiteral("Clean up your Web page"), p0);
    for (int i = 0; i < 2; ++i) {
        Option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        QFont bold = Option1[i]->font();
        bold.setBold(true);
        Option1[i]->setFont(bold);
    }
    Label1 = wrappedLabel(p0, "Label1",
                     QStringLiteral("Pelorin will validate the HTML in your Web page and output errors and warnings when it "
                                    "finds them."));
    Label2 = wrappedLabel(p0, "Label2",
                     QStringLiteral("Pelorin will fix errors, reformat your HTML and clean up your Web page so you have "
                                    "picture perfect HTML."));
    Picture1 = named(new QLabel(p0), "Picture1");
    Picture1->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(32));
    Picture2 = named(new QLabel(p0), "Picture2");
    Picture2->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32));
    // The descriptions and icons are watched, so clicking them selects their option just like the
    // radio buttons.
    for (QLabel *l : {Label1, Label2, Picture1, Picture2})
        l->installEventFilter(this);
    auto *choice = new QGridLayout(p0);
    choice->addWidget(Picture1, 0, 0, 2, 1, Qt::AlignTop);
    choice->addWidget(Option1[0], 0, 1);
    choice->addWidget(Label1, 1, 1);
    choice->addWidget(Picture2, 2, 0, 2, 1, Qt::AlignTop);
    choice->addWidget(Option1[1], 2, 1);
    choice->addWidget(Label2, 3, 1);
    choice->setRowStretch(4, 1);

    // After validating.
    Label3 = wrappedLabel(picPage[1], "Label3",
                     QStringLiteral("Please close this window and view the errors and warnings listed at the bottom of the "
                                    "Pelorin screen."));
    auto *done1 = new QVBoxLayout(picPage[1]);
    done1->addWidget(Label3);
    done1->addStretch();

    // Step 2 of cleaning: the settings.
    QWidget *p2 = picPage[2];
    chkFormatXHTML = checkBox(p2, "chkFormatXHTML", QStringLiteral("Format as XHTML"));
    chkCRLFbeforeBR = checkBox(p2, "chkCRLFbeforeBR", QStringLiteral("Output line break before <BR> tags"));
    chkIndentAttrib = checkBox(p2, "chkIndentAttrib", QStringLiteral("Wrap attributes"));
    chkAltText = checkBox(p2, "chkAltText", QStringLiteral("Add the following default AltText to images:"));
    txtAltText = named(new QLineEdit(p2), "txtAltText");
    chkWrap = checkBox(p2, "chkWrap", QStringLiteral("Word Wrap lines of code.  Wrap after:"));
    txtWrapChars = named(new QLineEdit(p2), "txtWrapChars");
    UpDownWrap = named(new UpDown(txtWrapChars, 0, 9999, p2), "UpDownWrap");
    Label7 = named(new QLabel(QStringLiteral("characters"), p2), "Label7");
    chkIndent = checkBox(p2, "chkIndent", QStringLiteral("Indent the beginning of each line of code by:"));
    txtIndentSpaces = named(new QLineEdit(p2), "txtIndentSpaces");
    UpDownIndent = named(new UpDown(txtIndentSpaces, 0, 99, p2), "UpDownIndent");
    cboIndentUnits = named(new QComboBox(p2), "cboIndentUnits");
    chkConvertCase = checkBox(p2, "chkConvertCase", QStringLiteral("Convert HTML tags to uppercase"));
    chkDropParagraphs = checkBox(p2, "chkDropParagraphs", QStringLiteral("Convert <P> tags to <BR> tags"));
    chkFONTtoCSS = checkBox(p2, "chkFONTtoCSS", QStringLiteral("Convert FONT tags to CSS Style tags"));
    // The value boxes start disabled; each check box's click handler enables its own box only
    // while it is ticked.
    for (QWidget *w : {static_cast<QWidget *>(txtAltText), static_cast<QWidget *>(txtWrapChars),
                       static_cast<QWidget *>(UpDownWrap), static_cast<QWidget *>(txtIndentSpaces),
                       static_cast<QWidget *>(UpDownIndent), static_cast<QWidget *>(cboIndentUnits)})
        w->setEnabled(false);
    txtWrapChars->setMaximumWidth(60);
    txtIndentSpaces->setMaximumWidth(60);
    auto *settingsGrid = new QGridLayout(p2);
    settingsGrid->addWidget(chkFormatXHTML, 0, 0);
    settingsGrid->addWidget(chkCRLFbeforeBR, 1, 0);
    settingsGrid->addWidget(chkIndentAttrib, 2, 0);
    auto *alt = new QHBoxLayout;
    alt->addWidget(chkAltText);
    alt->addWidget(txtAltText, 1);
    settingsGrid->addLayout(alt, 3, 0, 1, 2);
    auto *wrapLine = new QHBoxLayout;
    wrapLine->addWidget(chkWrap);
    wrapLine->addWidget(txtWrapChars);
    wrapLine->addWidget(UpDownWrap);
    wrapLine->addWidget(Label7);
    wrapLine->addStretch();
    settingsGrid->addLayout(wrapLine, 4, 0, 1, 2);
    auto *indentLine = new QHBoxLayout;
    indentLine->addWidget(chkIndent);
    indentLine->addWidget(txtIndentSpaces);
    indentLine->addWidget(UpDownIndent);
    indentLine->addWidget(cboIndentUnits);
    indentLine->addStretch();
    settingsGrid->addLayout(indentLine, 5, 0, 1, 2);
    settingsGrid->addWidget(chkConvertCase, 0, 1);
    settingsGrid->addWidget(chkDropParagraphs, 1, 1);
    settingsGrid->addWidget(chkFONTtoCSS, 2, 1);
    settingsGrid->setRowStretch(6, 1);

    // Step 3 of cleaning: the output file.
    QWidget *p3 = picPage[3];
    Label5 = wrappedLabel(p3, "Label5", QStringLiteral("Specify filename that you wish to save the cleaned code to:"));
    txtFileName = named(new QLineEdit(p3), "txtFileName");
    cmdBrowseForFileName = named(new QToolButton(p3), "cmdBrowseForFileName", "Browse for local Web page...");
    cmdBrowseForFileName->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    auto *fileLine = new QHBoxLayout;
    fileLine->addWidget(txtFileName, 1);
    fileLine->addWidget(cmdBrowseForFileName);
    auto *fileStep = new QVBoxLayout(p3);
    fileStep->addWidget(Label5);
    fileStep->addLayout(fileLine);
    fileStep->addStretch();

    // After cleaning.
    Label6 = wrappedLabel(picPage[4], "Label6", QStringLiteral("Cleaning is complete!"));
    auto *done4 = new QVBoxLayout(picPage[4]);
    done4->addWidget(Label6);
    done4->addStretch();

    connect(chkWrap, &QCheckBox::clicked, this, &frmValidate::chkWrap_Click);
    connect(chkIndent, &QCheckBox::clicked, this, &frmValidate::chkIndent_Click);
    connect(chkAltText, &QCheckBox::clicked, this, &frmValidate::chkAltText_Click);
    connect(cmdBrowseForFileName, &QToolButton::clicked, this, &frmValidate::cmdBrowseForFileName_Click);
    Form_Load();
}

// Validation is preselected, so pressing Next at once takes the validate path. Index 0 of the
// units combo is Tabs.
void frmValidate::Form_Load() {
    cboIndentUnits->addItems({QStringLiteral("Tabs"), QStringLiteral("Spaces")});
    cboIndentUnits->setCurrentIndex(0);
    CurrentPage = 1;
    Option1[0]->setChecked(true);
    showFirstStep();
    fitDialogSize(this, QSize(twipsToPixelsX(7425), twipsToPixelsY(5190)));
}

// Previous is disabled here because step 1 has nothing before it.
void frmValidate::showFirstStep() {
    setHeadings(QStringLiteral("Step 1: Validate and Clean your HTML"),
                QStringLiteral("Choose whether you wish to validate your HTML and find errors or if you want Pelorin to "
                               "clean/reformat your HTML."));
    cmdNext->setText(QStringLiteral("&Next >>"));
    cmdPrevious->setEnabled(false);
    bringToFront(picPage[0]);
}

void frmValidate::showFileStep() {
    setHeadings(kFileStepHeading, kFileStepText);
    bringToFront(picPage[3]);
    txtFileName->setFocus();
}

// The event is still passed on to the base class, so selecting an option does not swallow the
// click.
bool frmValidate::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Label1 || watched == Picture1)
            Option1[0]->setChecked(true);
        else if (watched == Label2 || watched == Picture2)
            Option1[1]->setChecked(true);
    }
    return WizardFrame::eventFilter(watched, event);
}

// Each tick resets the width to 80, so any earlier value is replaced.
void frmValidate::chkWrap_Click() {
    const bool on = chkWrap->isChecked();
    txtWrapChars->setEnabled(on);
    UpDownWrap->setEnabled(on);
    if (on) {
        txtWrapChars->setText(QStringLiteral("80"));
        txtWrapChars->setFocus();
    }
}

// Each tick resets the indent count to 1 and enables the units combo together with it.
void frmValidate::chkIndent_Click() {
    const bool on = chkIndent->isChecked();
    txtIndentSpaces->setEnabled(on);
    UpDownIndent->setEnabled(on);
    cboIndentUnits->setEnabled(on);
    if (on) {
        txtIndentSpaces->setText(QStringLiteral("1"));
        txtIndentSpaces->setFocus();
    }
}

void frmValidate::chkAltText_Click() {
    txtAltText->setEnabled(chkAltText->isChecked());
    if (chkAltText->isChecked())
        txtAltText->setFocus();
}

// The box takes the file object's path and name after browsing; the browse call's own return value
// is not used.
void frmValidate::cmdBrowseForFileName_Click() {
    CFile file;
    file.BrowseForFile(CFile::WebPages);
    txtFileName->setText(file.PathAndFilename());
    txtFileName->setFocus();
}

// Called with CurrentPage by reference, so steps that refuse can lower the wizard's counter
// directly.
void frmValidate::ChangePage(qint16 &intCurrentPage) {
    const bool validate = Option1[0]->isChecked();
    switch (intCurrentPage) {
    case 1: showFirstStep(); break;
    case 2:
        cmdPrevious->setEnabled(true);
        if (validate) {
            validationRun();
        } else {
            setHeadings(QStringLiteral("Step 2: Specify settings for HTML cleaning"),
                        QStringLiteral("Specify the settings below to indicate how your HTML will be cleaned and "
                                       "reformatted."));
            bringToFront(picPage[2]);
        }
        break;
    // On the validate path, Done at counter 3 closes the dialog; on the clean path, this step
    // shows the file name panel.
    case 3:
        if (validate)
            accept();
        else
            showFileStep();
        break;
    // The validate path never reaches 4, because step 3 closes the dialog first.
    case 4:
        if (!validate)
            cleaningRun(intCurrentPage);
        break;
    // Counter 5 follows a successful cleaning run and closes the dialog; values below 1 fall here
    // too and do nothing.
    default:
        if (intCurrentPage >= 5 && !validate)
            accept();
        break;
    }
}

// Results go to panel 1, and the Done caption makes the next Next press close the dialog at step
// 3.
void frmValidate::validationRun() {
    setHeadings(QStringLiteral("Validation complete!"), QStringLiteral("The validation of your HTML is complete!"));
    // The error file path is set before each run, so the file read below is the one this run
    // writes.
    HtmlTidyObject.settings.errorFile = tidyErrorFilePath();
    QString messages, reason;
    bool ran = true;
    // With no active editor, nothing is validated and ran stays true, so the list still receives
    // whatever the error file holds.
    if (RichTextBox *editor = activeEditor())
        ran = HtmlTidyObject.validateText(editor->Text(), messages, &reason);
    // The list shows the error file whole, as Tidy's run left it.
    QByteArray bytes;
    QString listed;
    if (readFileBytes(HtmlTidyObject.settings.errorFile, bytes))
        listed = toCrLf(QString::fromUtf8(bytes));
    // If the error file cannot be read, the list receives empty text; the hook is skipped when the
    // program has not filled it.
    if (siteToolHooks().showErrorList)
        siteToolHooks().showErrorList(listed);
    if (!ran)
        prompts().message(QStringLiteral("HTML Tidy could not validate the page.\r\n") + reason, Prompts::Warning);
    cmdNext->setText(QStringLiteral("&Done"));
    bringToFront(picPage[1]);
}

// Checks run in order: the output name, then the source's saved state, then the settings, then the
// cleaning itself. Each failure prompts, lowers the counter so Next retries step 4, and focuses
// the file box.
void frmValidate::cleaningRun(qint16 &intCurrentPage) {
    if (txtFileName->text().isEmpty()) {
        prompts().message(QStringLiteral("Please specify a filename to save the cleaned Web page."));
        --intCurrentPage;
        txtFileName->setFocus();
        return;
    }
    // A page that was never saved has no file for Tidy to read.
    QWidget *page = activeDocumentWindow();
    const QString source = page ? page->windowTitle() : QString();
    // The window title serves as the source path. Titles whose first eight letters spell UNTITLED
    // in any case, such as Untitled3, are refused, as are empty titles.
    if (source.isEmpty() || source.left(8).toUpper() == QLatin1String("UNTITLED")) {
        prompts().message(QStringLiteral("The page must be saved before it can be cleaned."));
        --intCurrentPage;
        txtFileName->setFocus();
        return;
    }
    // The success heading is set before running, so only the failure path below needs to put the
    // file step's heading back.
    setHeadings(QStringLiteral("HTML cleaning/reformatting is complete!"), kFileStepText);
    // The fields follow CleanChoices' declared order, so moving a control here means matching that
    // struct.
    const CleanChoices choices{chkAltText->isChecked(),      txtAltText->text(),          chkFONTtoCSS->isChecked(),
                               chkConvertCase->isChecked(),  chkCRLFbeforeBR->isChecked(), chkDropParagraphs->isChecked(),
                               chkFormatXHTML->isChecked(),  chkIndent->isChecked(),       txtIndentSpaces->text(),
                               chkIndentAttrib->isChecked(), chkWrap->isChecked(),         txtWrapChars->text()};
    QString reason;
    // The settings are applied before cleaning; when they fail, cleanFile is not called and the
    // reason becomes the too-large number message.
    bool cleaned = applyCleanChoices(HtmlTidyObject.settings, choices);
    if (!cleaned)
        reason = QStringLiteral("A number in the settings is too large.");
    else
        cleaned = HtmlTidyObject.cleanFile(source, txtFileName->text(), &reason);
    if (!cleaned) {
        // The file step stays in front with its own heading, and the failure is told.
        setHeadings(kFileStepHeading, kFileStepText);
        prompts().message(QStringLiteral("The page could not be cleaned.\r\n") + reason, Prompts::Warning);
        --intCurrentPage;
        txtFileName->setFocus();
        return;
    }
    // Success shows panel 4 with Done, so the next Next press makes the counter 5 and closes the
    // dialog.
    bringToFront(picPage[4]);
    cmdNext->setText(QStringLiteral("&Done"));
}

// The validator lives on the stack, so its HtmlTidy object goes with it when exec returns.
void showValidator(QWidget *owner) {
    frmValidate wizard(owner);
    centreOnScreen(&wizard);
    wizard.exec();
}
