/*
 * Runs the descriptive list dialog on top of ListDialog. Each Add turns the current topic and text
 * into one item via descriptiveItem, appends it to ListItemsHtml, and empties the boxes for the
 * next pair. Done adds any pair still in the boxes and passes the whole list, wrapped by
 * descriptiveList, to insertList. Tag case for both comes from settings().TagCaseUpper being 1.
 */
#include "dialogs/text/Descriptive.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/text/ListHtml.h"
#include "platform/Prompts.h"
#include "services/Settings.h"

namespace {
QToolButton *styleButton(QWidget *parent, const char *name, const char *text) {
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QLatin1String(text));
    return b;
}
}  // namespace

Descriptive::Descriptive(QWidget *parent) : ListDialog("Descriptive", QStringLiteral("Descriptive List"), 27, parent) {
    txtListTopic = new QLineEdit(this);
    txtListTopic->setObjectName(QStringLiteral("txtListTopic"));
    cmdBold = styleButton(this, "cmdBold", "B");
    cmdItalic = styleButton(this, "cmdItalic", "I");
    cmdUnderline = styleButton(this, "cmdUnderline", "U");
    txtListDescription = new QPlainTextEdit(this);
    txtListDescription->setObjectName(QStringLiteral("txtListDescription"));
    cmdAddListItem = new QPushButton(QStringLiteral("&Add a List Item"), this);
    cmdAddListItem->setObjectName(QStringLiteral("cmdAddListItem"));

    auto *topic = new QHBoxLayout;
    topic->addWidget(txtListTopic);
    topic->addWidget(cmdBold);
    topic->addWidget(cmdItalic);
    topic->addWidget(cmdUnderline);
    auto *fields = new QVBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("List Topic:"), this));
    fields->addLayout(topic);
    fields->addWidget(new QLabel(QStringLiteral("Text to follow List Topic:"), this));
    fields->addWidget(txtListDescription);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttonColumn(cmdAddListItem));
    txtListTopic->setFocus();  // the dialog opens on its first box, not on Cancel
    // Fixed at the size the finished layout asks for, so this must follow every addWidget call.
    setFixedSize(sizeHint());

    connect(cmdAddListItem, &QPushButton::clicked, this, &Descriptive::cmdAddListItem_Click);
    connect(cmdDone, &QPushButton::clicked, this, &Descriptive::cmdDone_Click);
    connect(cmdBold, &QToolButton::clicked, this, [this] { wrapTopicIn(QStringLiteral("B")); });
    connect(cmdItalic, &QToolButton::clicked, this, [this] { wrapTopicIn(QStringLiteral("I")); });
    connect(cmdUnderline, &QToolButton::clicked, this, [this] { wrapTopicIn(QStringLiteral("U")); });

    // Each dialog starts with no items.
    ListItemsHtml.clear();
}

void Descriptive::cmdAddListItem_Click() {
    // Add needs both a topic and a text. Focus goes to the empty box so it can be filled at once.
    if (txtListTopic->text().isEmpty()) {
        prompts().message(QStringLiteral("Please enter text for a Descriptive list Topic."));
        txtListTopic->setFocus();
        return;
    }
    if (txtListDescription->toPlainText().isEmpty()) {
        prompts().message(QStringLiteral("Please enter text for the Descriptive list Text."));
        txtListDescription->setFocus();
        return;
    }
    ListItemsHtml += descriptiveItem(txtListTopic->text(), boxText(txtListDescription), settings().TagCaseUpper == 1);
    txtListTopic->clear();
    txtListDescription->clear();
    txtListTopic->setFocus();
    // Done becomes usable once at least one item has been added.
    cmdDone->setEnabled(true);
}

void Descriptive::cmdDone_Click() {
    // Unlike Add, Done takes a half-filled pair: a topic without text, or text without a topic,
    // still becomes an item. Both boxes empty adds nothing.
    if (!txtListTopic->text().isEmpty() || !txtListDescription->toPlainText().isEmpty())
        ListItemsHtml += descriptiveItem(txtListTopic->text(), boxText(txtListDescription), settings().TagCaseUpper == 1);
    insertList(descriptiveList(ListItemsHtml, settings().TagCaseUpper == 1));
}

// The whole current topic is rewrapped, and focus returns to the topic box so typing can go on.
void Descriptive::wrapTopicIn(const QString &tag) {
    txtListTopic->setText(wrapTopic(txtListTopic->text(), tag));
    txtListTopic->setFocus();
}
