/*
 * Runs the numbered list dialog. Each Add appends the item box's text as one LI line to
 * ListItemsHtml. Done checks the start number, takes any text still in the box as a last item, and
 * inserts the OL list. The item box opens with the active editor's selected text, and the number
 * type opens on the list's first entry.
 */
#include "dialogs/text/Numbered.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/text/ListHtml.h"
#include "platform/Prompts.h"
#include "platform/UpDown.h"
#include "services/Settings.h"

Numbered::Numbered(QWidget *parent) : ListDialog("Numbered", QStringLiteral("Numbered (Ordered) List"), 61, parent) {
    txtListItem = new QPlainTextEdit(this);
    txtListItem->setObjectName(QStringLiteral("txtListItem"));
    txtListItem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *frame = new QGroupBox(QStringLiteral("Number Type"), this);
    cmbNumberType = new QComboBox(frame);
    cmbNumberType->setObjectName(QStringLiteral("cmbNumberType"));
    // The list is editable, so a typed type that is not in the list reaches numberedList and
    // writes no TYPE.
    cmbNumberType->setEditable(true);
    txtStartNumber = new QLineEdit(QStringLiteral("1"), frame);
    txtStartNumber->setObjectName(QStringLiteral("txtStartNumber"));
    // The up-down range is 1 to 32767, but Done still checks whatever text is in the box with
    // numberedStartRefused.
    UpDown1 = new UpDown(txtStartNumber, 1, 32767, frame);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    SubmitOL = new QPushButton(QStringLiteral("&Add a List Item"), this);
    SubmitOL->setObjectName(QStringLiteral("SubmitOL"));

    auto *grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Number type:"), frame), 0, 0);
    grid->addWidget(cmbNumberType, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Start with the number:"), frame), 1, 0);
    auto *start = new QHBoxLayout;
    start->addWidget(txtStartNumber);
    start->addWidget(UpDown1);
    grid->addLayout(start, 1, 1);
    auto *fields = new QVBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("Enter text for each Numbered list item:"), this));
    fields->addWidget(txtListItem);
    fields->addWidget(frame);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttonColumn(SubmitOL));
    txtListItem->setFocus();  // the dialog opens on its first box, not on Cancel

    connect(SubmitOL, &QPushButton::clicked, this, &Numbered::SubmitOL_Click);
    connect(cmdDone, &QPushButton::clicked, this, &Numbered::cmdDone_Click);

    ListItemsHtml.clear();
    // The selection's CR LF breaks become LF for the box, so a multi-line selection starts out as
    // the first item.
    setBoxText(txtListItem, selectedText());
    cmbNumberType->addItems(numberTypes());
    cmbNumberType->setCurrentText(numberTypes().first());
    // Sized with the number types in the list, so the longest one shows whole.
    setFixedSize(sizeHint());
}

void Numbered::SubmitOL_Click() {
    // An empty box is refused, but a box holding only blanks or line breaks is accepted as an
    // item.
    if (txtListItem->toPlainText().isEmpty()) {
        prompts().message(QStringLiteral("Please enter text for a Numbered List item."));
        txtListItem->setFocus();
        return;
    }
    // boxText turns the box's LF breaks back into CR LF; a TagCaseUpper of 1 selects upper-case
    // tags.
    ListItemsHtml += numberedItem(boxText(txtListItem), settings().TagCaseUpper == 1);
    txtListItem->clear();
    txtListItem->setFocus();
    cmdDone->setEnabled(true);
}

void Numbered::cmdDone_Click() {
    // The start number is checked first, so a refused start adds nothing and leaves the dialog
    // open with its items intact.
    if (numberedStartRefused(txtStartNumber->text())) {
        prompts().message(QStringLiteral("The Start value must be equal to or greater than 1."));
        return;
    }
    // Text left in the box becomes the final item, so the last item needs no separate Add.
    if (!txtListItem->toPlainText().isEmpty())
        ListItemsHtml += numberedItem(boxText(txtListItem), settings().TagCaseUpper == 1);
    insertList(numberedList(ListItemsHtml, cmbNumberType->currentText(), txtStartNumber->text(),
                            settings().TagCaseUpper == 1));
}
