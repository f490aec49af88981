#include "mainwindow/Templates.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/DocumentFiles.h"
#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "document/NewPages.h"
#include "platform/ButtonRow.h"
#include "platform/CentreOnScreen.h"
#include "platform/DialogHelp.h"
#include "platform/ProgramFolder.h"
#include "platform/RichTextBox.h"
#include "platform/WindowFrame.h"
#include "services/ServiceState.h"

QStringList templateFileNames(const QString &folder) {
    // QDir's name filters match without regard to case unless told otherwise.
    return QDir(folder).entryList({QStringLiteral("*.plt")}, QDir::Files | QDir::Hidden | QDir::System,
                                  QDir::Name | QDir::IgnoreCase);
}

QString templatePath(const QString &folder, const QString &fileName) {
    return folder.endsWith(QLatin1Char('/')) ? folder + fileName : folder + QLatin1Char('/') + fileName;
}

Templates::Templates(QWidget *parent)
    : QDialog(parent) {
    setWindowFrame(this, WindowFrame::FixedDialog);
    setObjectName(QStringLiteral("Templates"));
    setWindowTitle(QStringLiteral("Templates"));
    setHelpTopic(this, 44);

    Label1 = new QLabel(QStringLiteral("Select a template and click OK to open:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setSelectionMode(QAbstractItemView::SingleSelection);
    File1->addItems(templateFileNames(programFolder()));
    // No entry chosen, nor drawn as the current one: a list taking the focus makes its first
    // entry current unless told there is none, and Enter would then give the plain page though
    // that entry looks chosen.
    File1->setCurrentIndex(QModelIndex());
    File1->clearSelection();
    File1->setFixedSize(300, 180);
    const ButtonRow buttons = makeButtonRow(this, "Command1", "Command2");
    Command1 = buttons.ok;
    Command2 = buttons.cancel;

    auto *body = new QHBoxLayout;
    body->addWidget(File1);
    body->addLayout(buttons.column());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(body);
    setFixedSize(sizeHint());

    connect(Command1, &QPushButton::clicked, this, &Templates::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(File1, &QListWidget::itemDoubleClicked, this, &Templates::File1_DblClick);

    centreOnScreen(this);
}

void Templates::Command1_Click() {
    const QList<QListWidgetItem *> chosen = File1->selectedItems();
    if (chosen.isEmpty()) {
        NewDocumentOfKind(QStringLiteral("HTMLTemplate"));
        OpenedPage = activeForm2();
    } else
        openTemplate(chosen.first()->text());
    accept();
}

void Templates::File1_DblClick(QListWidgetItem *item) {
    if (item)
        openTemplate(item->text());
    accept();
}

// The dialog closes whatever the outcome: a missing or unreadable file has been reported.
void Templates::openTemplate(const QString &fileName) {
    services().TargetFilePath = templatePath(programFolder(), fileName);
    if (OpenDocumentFile(services().TargetFilePath))
        OpenedPage = activeForm2();
}

void showTemplatesDialog(QWidget *parent) {
    Templates dialog(parent);
    dialog.exec();
    // Closing the dialog hands the focus back to the page that had it before; the page just
    // opened belongs in front, with the keyboard in its editor (its window's inside takes no key).
    if (Form2 *page = dialog.OpenedPage) {
        documentArea()->setActiveSubWindow(page);
        page->raise();
        page->RichTextBox1->setFocus();
    }
}
