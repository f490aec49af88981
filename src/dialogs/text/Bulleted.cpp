/*
 * Bulleted list dialog built on ListDialog. Each Add turns the box text into an item with
 * bulletedItem, appends it to ListItemsHtml and enables Done. Done adds any text still in the box
 * as a last item, wraps all items with bulletedList and the chosen bullet type, and passes the
 * result to insertList. The constructor clears ListItemsHtml and seeds the box with the selected
 * text. Every close goes through done, which resets services().EditTagMode.
 */
#include "dialogs/text/Bulleted.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/text/ListHtml.h"
#include "platform/Prompts.h"
#include "services/ServiceState.h"
#include "services/Settings.h"

Bulleted::Bulleted(QWidget *parent) : ListDialog("Bulleted", QStringLiteral("Bulleted (Unordered) List"), 62, parent) {
    txtListItem = new QPlainTextEdit(this);
    txtListItem->setObjectName(QStringLiteral("txtListItem"));
    auto *frame = new QGroupBox(QStringLiteral("Bullet type"), this);
    auto *options = new QHBoxLayout(frame);
    auto *group = new QButtonGroup(this);
    const char *const captions[] = {"Disc", "Circle", "Square"};
    for (int i = 0; i < 3; ++i) {
        optBulletType[i] = new QRadioButton(QLatin1String(captions[i]), frame);
        optBulletType[i]->setObjectName(QStringLiteral("optBulletType(%1)").arg(i));
        // The button id equals the index into optBulletType, which is the bullet type that Done
        // passes on. The group keeps at most one bullet type checked.
        group->addButton(optBulletType[i], i);
        options->addWidget(optBulletType[i]);
    }
    cmdAddListItem = new QPushButton(QStringLiteral("&Add a List Item"), this);
    cmdAddListItem->setObjectName(QStringLiteral("cmdAddListItem"));

    auto *fields = new QVBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("Enter text for each bulleted list item:"), this));
    fields->addWidget(txtListItem);
    fields->addWidget(frame);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttonColumn(cmdAddListItem));
    txtListItem->setFocus();  // the dialog opens on its first box, not on Cancel
    setFixedSize(sizeHint());

    connect(cmdAddListItem, &QPushButton::clicked, this, &Bulleted::cmdAddListItem_Click);
    connect(cmdDone, &QPushButton::clicked, this, &Bulleted::cmdDone_Click);

    // Clearing here means an earlier dialog's items never carry over into this list.
    ListItemsHtml.clear();
    setBoxText(txtListItem, selectedText());
}

void Bulleted::cmdAddListItem_Click() {
    // An empty box adds nothing and leaves the list as it was.
    if (txtListItem->toPlainText().isEmpty()) {
        prompts().message(QStringLiteral("Please enter text for a Bulleted List item."));
        txtListItem->setFocus();
        return;
    }
    // Items added with Add pass false as the second argument, while the item Done takes from the
    // box passes true.
    ListItemsHtml += bulletedItem(boxText(txtListItem), false, settings().TagCaseUpper == 1);
    txtListItem->clear();
    txtListItem->setFocus();
    cmdDone->setEnabled(true);
}

void Bulleted::cmdDone_Click() {
    // The type stays -1 when no bullet option is checked, and -1 is passed to bulletedList as it
    // is.
    int type = -1;
    for (int i = 0; i < 3; ++i) {
        if (optBulletType[i]->isChecked())
            type = i;
    }
    // Text left in the box becomes the final item; an empty box adds nothing, and only the items
    // added before are inserted.
    if (!txtListItem->toPlainText().isEmpty())
        ListItemsHtml += bulletedItem(boxText(txtListItem), true, settings().TagCaseUpper == 1);
    insertList(bulletedList(ListItemsHtml, type, settings().TagCaseUpper == 1));
}

void Bulleted::done(int result) {
    services().EditTagMode = 0;
    ListDialog::done(result);
}
