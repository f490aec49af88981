#include "effects/PulldownURL.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "effects/Pulldown.h"
#include "platform/ButtonRow.h"
#include "platform/DialogHelp.h"
#include "platform/DialogSize.h"
#include "platform/NamedControl.h"
#include "platform/Prompts.h"
#include "services/ActiveDocument.h"
#include "services/CFile.h"
#include "services/RelativePaths.h"

// The builder is both the parent and the target of every change, so it must outlive this dialog.
PulldownURL::PulldownURL(Pulldown *builder) : QDialog(builder), builder(builder) {
    setObjectName(QStringLiteral("PulldownURL"));
    setWindowTitle(QStringLiteral("Specify Menu item and URL"));
    setHelpTopic(this, 53);

    txtMenuItem = named(new QLineEdit(this), "txtMenuItem", "This is the text to be displayed in the pulldown menu");
    txtMenuItemURL = named(new QLineEdit(this), "txtMenuItemURL",
                           "This is the Web page URL (address) to be displayed when the menu item is selected");
    cmdBrowseURL = named(new QToolButton(this), "cmdBrowseURL", "Browse for URL...");
    cmdBrowseURL->setText(QStringLiteral("..."));
    const ButtonRow row = makeButtonRow(this, "cmdOK", "cmdCancel");
    cmdOK = row.ok;
    cmdCancel = row.cancel;

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Menu item text:"), this), 0, 0, 1, 2);
    fields->addWidget(txtMenuItem, 1, 0, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Link menu item to this Web page:"), this), 2, 0, 1, 2);
    fields->addWidget(txtMenuItemURL, 3, 0);
    fields->addWidget(cmdBrowseURL, 3, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(row.line());

    connect(cmdBrowseURL, &QToolButton::clicked, this, &PulldownURL::cmdBrowseURL_Click);
    connect(cmdOK, &QPushButton::clicked, this, &PulldownURL::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &PulldownURL::cmdCancel_Click);

    Form_Load();
}

void PulldownURL::Form_Load() {
    if (builder->PulldownEditMode == -1) {
        const int row = builder->selectedRow();
        // item() returns null for a row of -1, so with no selection the fields stay empty.
        if (const QListWidgetItem *item = builder->List1->item(row))
            txtMenuItem->setText(item->text());
        if (const QListWidgetItem *url = builder->List2->item(row))
            txtMenuItemURL->setText(url->text());
    }
    fitDialogSize(this, QSize(380, 0));
}

void PulldownURL::cmdBrowseURL_Click() {
    CFile file;
    // An empty result means the file dialog was cancelled; the URL field then keeps its text.
    if (!file.BrowseForFile(CFile::WebPages).isEmpty()) {
        QWidget *page = activeDocumentWindow();
        // The path is measured from the active document window's title; with no document window an
        // empty string is passed.
        const QString prefix = GetRelativeFolderUrl(page ? page->windowTitle() : QString(), file.Path());
        txtMenuItemURL->setText(prefix + file.Filename());
    }
    // The URL field gets focus whether or not a file was chosen.
    txtMenuItemURL->setFocus();
}

void PulldownURL::cmdOK_Click() {
    // Each empty field stops OK and takes focus; the text is checked before the URL.
    if (txtMenuItem->text().isEmpty()) {
        prompts().message(QStringLiteral("Enter menu item text in the text input box or click Cancel."));
        txtMenuItem->setFocus();
        return;
    }
    if (txtMenuItemURL->text().isEmpty()) {
        prompts().message(QStringLiteral("Enter a Web page URL in the text input box or click Cancel."));
        txtMenuItemURL->setFocus();
        return;
    }
    if (txtMenuItemURL->text().left(4).toLower() == QLatin1String("www."))
        txtMenuItemURL->setText(QStringLiteral("http://") + txtMenuItemURL->text());
    QListWidget *items = builder->List1;
    QListWidget *urls = builder->List2;
    if (builder->PulldownEditMode == -1) {
        // Read again at OK time; the builder's Edit checks have already made sure it is not -1.
        const int row = builder->selectedRow();
        // Each list's item is taken out, deleted and a new one inserted at the same row, so the
        // entry keeps its position in both lists.
        delete items->takeItem(row);
        items->insertItem(row, txtMenuItem->text());
        delete urls->takeItem(row);
        urls->insertItem(row, txtMenuItemURL->text());
        // After an edit nothing is selected, so a following Edit or Remove needs a new choice.
        builder->selectRow(-1);
    } else {
        // A new entry goes to the end of both lists together.
        items->addItem(txtMenuItem->text());
        urls->addItem(txtMenuItemURL->text());
    }
    // Enables edit, move and remove, since the list now has at least this entry.
    builder->enableButtons();
    accept();
}

void PulldownURL::cmdCancel_Click() { reject(); }
