/*
 * Builds a jump menu from two parallel lists: List1 holds the entries' texts and List2 their URLs,
 * row for row. Every add, remove and move here changes both lists at the same position, and the
 * row handlers keep their current rows equal. Adding and editing open the modal PulldownURL, which
 * reads PulldownEditMode and selectedRow and writes into both lists itself. Done turns choices()
 * into code with jumpMenuCode, stores it as the pending head and body code, and hands it over as
 * EffectJumpMenu. Form_Load clears that pending code first.
 */
#include "effects/Pulldown.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "effects/EffectHandOver.h"
#include "effects/EffectWizards.h"
#include "effects/PulldownURL.h"
#include "platform/ButtonRow.h"
#include "platform/DialogHelp.h"
#include "platform/DialogSize.h"
#include "platform/FormUnits.h"
#include "platform/HeadingBand.h"
#include "platform/NamedControl.h"
#include "platform/Prompts.h"
#include "services/ServiceState.h"

namespace {

// Gives the tool button its name and tip through named, then sets its arrow in place of text.
QToolButton *arrowButton(Qt::ArrowType arrow, const char *name, const char *tip, QWidget *parent) {
    auto *button = named(new QToolButton(parent), name, tip);
    button->setArrowType(arrow);
    return button;
}

}  // namespace

Pulldown::Pulldown(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Pulldown"));
    setWindowTitle(QStringLiteral("Dropdown Menu"));
    // Topic 53 is also the item dialog's topic, so both windows open the same help.
    setHelpTopic(this, 53);

    lblHeaderBkg = new HeadingBand(QString(), QString(), this);
    lblHeaderBkg->setObjectName(QStringLiteral("lblHeaderBkg"));
    lblHeading = lblHeaderBkg->lblHeading;
    lblSubHeading = lblHeaderBkg->lblSubHeading;

    List1 = named(new QListWidget(this), "List1");
    List2 = named(new QListWidget(this), "List2");
    Command1 = named(new QPushButton(QStringLiteral("&Add Menu item..."), this), "Command1", "Click here to insert menu items");
    Command3 = named(new QPushButton(QStringLiteral("Add &separator"), this), "Command3", "Click here to insert a menu separator bar");
    cmdEdit = named(new QPushButton(QStringLiteral("&Edit Menu item..."), this), "cmdEdit", "Click here to edit an existing menu item");
    cmdMoveUp = arrowButton(Qt::UpArrow, "cmdMoveUp", "Move Up", this);
    cmdMoveDown = arrowButton(Qt::DownArrow, "cmdMoveDown", "Move Down", this);
    Command2 = named(new QPushButton(QStringLiteral("&Remove Menu item"), this), "Command2", "Click here to remove a menu item");
    // The column of buttons is never narrower than its longest caption; the style's own hint
    // leaves a long caption touching the frame, where its last letter is cut.
    for (QPushButton *b : {Command1, Command3, cmdEdit, Command2}) {
        b->setAutoDefault(false);
        // Example: a hint of 120 px with an average character of 7 px gives a minimum of 134 px,
        // two characters of room beyond the style's hint.
        b->setMinimumWidth(b->sizeHint().width() + 2 * b->fontMetrics().averageCharWidth());
    }

    auto *properties = new QGroupBox(QStringLiteral("Properties"), this);
    cboTarget = named(new QComboBox(properties), "cboTarget", "This is the name of the target frame that will display the Web page");
    // Editable, so a frame name that is not in the list can be typed.
    cboTarget->setEditable(true);
    Option1[0] = named(new QRadioButton(QStringLiteral("Display as a dropdown menu"), properties), "Option1(0)",
                       "This will display the menu as a one-line dropdown menu");
    Option1[1] = named(new QRadioButton(QStringLiteral("Display all menu items"), properties), "Option1(1)",
                       "This will display all the menu items in long form");
    auto *props = new QGridLayout(properties);
    props->addWidget(new QLabel(QStringLiteral("Target frame (optional, only if using Frames):"), properties), 0, 0);
    props->addWidget(cboTarget, 1, 0);
    props->addWidget(Option1[0], 0, 1);
    props->addWidget(Option1[1], 1, 1);

    cmdDone = named(new QPushButton(QStringLiteral("&Done"), this), "cmdDone");
    cmdDone->setAutoDefault(false);
    const ButtonRow row = makeButtonRow(this, nullptr, "Command5", "Command6", QStringLiteral("Click here for help"),
                                        EnterKey::PressesNothing);
    Command5 = row.cancel;
    Command6 = row.help;

    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Menu items:"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Link to this URL:"), this), 0, 1);
    lists->addWidget(List1, 1, 0);
    lists->addWidget(List2, 1, 1);
    auto *actions = new QVBoxLayout;
    actions->addWidget(Command1);
    actions->addWidget(Command3);
    actions->addWidget(cmdEdit);
    auto *moves = new QHBoxLayout;
    moves->addWidget(cmdMoveUp);
    moves->addWidget(cmdMoveDown);
    moves->addStretch();
    actions->addLayout(moves);
    actions->addWidget(Command2);
    actions->addStretch();
    lists->addLayout(actions, 1, 2);
    lists->setContentsMargins(12, 8, 12, 0);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 8);
    buttons->addWidget(Command6);
    buttons->addStretch();
    buttons->addWidget(cmdDone);
    buttons->addWidget(Command5);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblHeaderBkg);
    layout->addLayout(lists, 1);
    auto *propsRow = new QHBoxLayout;
    propsRow->setContentsMargins(12, 0, 12, 0);
    propsRow->addWidget(properties);
    layout->addLayout(propsRow);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &Pulldown::Command1_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &Pulldown::cmdEdit_Click);
    connect(Command3, &QPushButton::clicked, this, &Pulldown::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &Pulldown::Command2_Click);
    connect(cmdMoveUp, &QToolButton::clicked, this, &Pulldown::cmdMoveUp_Click);
    connect(cmdMoveDown, &QToolButton::clicked, this, &Pulldown::cmdMoveDown_Click);
    connect(cmdDone, &QPushButton::clicked, this, &Pulldown::cmdDone_Click);
    connect(Command5, &QPushButton::clicked, this, &Pulldown::Command5_Click);
    connect(Command6, &QToolButton::clicked, this, &Pulldown::Command6_Click);
    // A click in either list selects the same entry in the other.
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (List2->currentRow() != row)
            List2->setCurrentRow(row);
    });
    connect(List2, &QListWidget::currentRowChanged, this, [this](int row) {
        if (List1->currentRow() != row)
            List1->setCurrentRow(row);
    });
    // A double-click takes the same path as Edit, with the same separator, empty and selection
    // checks.
    connect(List1, &QListWidget::itemDoubleClicked, this, &Pulldown::cmdEdit_Click);
    connect(List2, &QListWidget::itemDoubleClicked, this, &Pulldown::cmdEdit_Click);

    Form_Load();
}

void Pulldown::Form_Load() {
    lblHeading->setText(QStringLiteral("Dropdown Menu"));
    lblSubHeading->setText(QStringLiteral("Create dropdown menus with menu items that link to other Web pages.  Get started "
                                          "by clicking the 'Add Menu Item' button below."));
    cboTarget->addItems({QStringLiteral("blank - Open in new window"), QStringLiteral("parent"), QStringLiteral("self"),
                         QStringLiteral("top")});
    // Index 2 is "self", the preselected target.
    cboTarget->setCurrentIndex(2);
    Option1[0]->setChecked(true);
    // Edit, move and remove stay off until the first entry or separator is added.
    disableButtons();
    // Nothing is pending until Done writes the menu's own code, so no earlier effect's code
    // lingers while the builder is open.
    services().PendingHeadHtml.clear();
    services().PendingBodyHtml.clear();
    // The size is given in form units converted by px and fitted to the screen by fitDialogSize.
    fitDialogSize(this, QSize(px(6930), px(7020)));
}

void Pulldown::enableButtons() {
    for (QWidget *b : std::initializer_list<QWidget *>{cmdEdit, cmdMoveUp, cmdMoveDown, Command2})
        b->setEnabled(true);
}

void Pulldown::disableButtons() {
    for (QWidget *b : std::initializer_list<QWidget *>{cmdEdit, cmdMoveUp, cmdMoveDown, Command2})
        b->setEnabled(false);
}

int Pulldown::selectedRow() const {
    const int row = List1->currentRow();
    // A list can have a current row that is not selected; such a row counts as no selection, so
    // Edit, Remove and the moves act only on an entry the user can see highlighted.
    return row >= 0 && List1->item(row)->isSelected() ? row : -1;
}

void Pulldown::selectRow(int row) {
    // Clears both the current row and the highlight in both lists; setting the current row to -1
    // alone would leave the old highlight visible.
    if (row < 0 || row >= List1->count()) {
        List1->setCurrentRow(-1);
        List2->setCurrentRow(-1);
        List1->clearSelection();
        List2->clearSelection();
        return;
    }
    List1->setCurrentRow(row);
    List2->setCurrentRow(row);
}

JumpMenuChoices Pulldown::choices() const {
    JumpMenuChoices c;
    for (int i = 0; i < List1->count(); ++i) {
        c.items << List1->item(i)->text();
        // A missing URL row gives an empty URL, so items and urls always come out the same length.
        c.urls << (List2->item(i) ? List2->item(i)->text() : QString());
    }
    // The target is passed as shown, including the text of a built-in entry such as "blank - Open
    // in new window".
    c.target = cboTarget->currentText();
    // The second radio button means all entries are shown; otherwise the menu is a one-line
    // dropdown.
    c.showAllItems = Option1[1]->isChecked();
    return c;
}

void Pulldown::showItemDialog() {
    // The item dialog changes the lists itself before it closes, so its result is not needed here.
    PulldownURL dialog(this);
    dialog.exec();
}

void Pulldown::Command1_Click() {
    // 0 tells the item dialog to append a new entry.
    PulldownEditMode = 0;
    showItemDialog();
}

void Pulldown::cmdEdit_Click() {
    const int row = selectedRow();
    // Separators are recognised by their text alone, so an entry typed with the same text as
    // kMenuSeparator is refused here too.
    if (row >= 0 && List1->item(row)->text() == kMenuSeparator) {
        prompts().message(QStringLiteral("The separator can't be edited.  It can only be added or removed."));
        return;
    }
    if (List1->count() == 0) {
        prompts().message(QStringLiteral("The list of menu items is empty.  Please add a menu item before editing it."));
        return;
    }
    if (row < 0) {
        prompts().message(QStringLiteral("Select a menu item from the list in order to edit it."));
        return;
    }
    // -1 tells the item dialog to replace the entry at selectedRow.
    PulldownEditMode = -1;
    showItemDialog();
}

void Pulldown::Command3_Click() {
    List1->addItem(kMenuSeparator);
    // A separator gets an empty URL row, so the two lists stay the same length.
    List2->addItem(QString());
    // The list is no longer empty, so the buttons that need an entry are enabled.
    enableButtons();
}

void Pulldown::Command2_Click() {
    const int row = selectedRow();
    if (List1->count() == 0) {
        prompts().message(QStringLiteral("The list of Menu items is empty.  Please add a menu item before removing it."));
        return;
    }
    if (row < 0) {
        prompts().message(QStringLiteral("Select a menu item from the list in order to remove it."));
        return;
    }
    // takeItem hands the item over to the caller, so it is deleted here; both lists lose the same
    // row.
    delete List2->takeItem(row);
    delete List1->takeItem(row);
    // Selects the entry that moved up into the removed row. Example: with 3 entries, removing row
    // 2 calls selectRow(2) with a count of 2, so nothing is selected.
    selectRow(row);
    // Once the last entry is gone, edit, move and remove are disabled again.
    if (List1->count() == 0)
        disableButtons();
}

// After taking an item from `from`, the rows below it shift up one. Example: moveEntry(2, 3) takes
// row 2, the old row 3 moves to 2, and the item is put back at 3, so the two rows swap.
void Pulldown::moveEntry(int from, int to) {
    QListWidgetItem *text = List1->takeItem(from);
    QListWidgetItem *url = List2->takeItem(from);
    List1->insertItem(to, text);
    List2->insertItem(to, url);
}

void Pulldown::cmdMoveUp_Click() {
    const int row = selectedRow();
    // Rejects both no selection (-1) and the first row (0).
    if (row <= 0) {
        prompts().message(QStringLiteral("Select an item in the Menu item list.  You cannot move the first menu item upward."));
        return;
    }
    // Moves the entry above down into `row`, which leaves the selected entry at row - 1; the
    // selection follows it there.
    moveEntry(row - 1, row);
    selectRow(row - 1);
}

void Pulldown::cmdMoveDown_Click() {
    const int row = selectedRow();
    // Rejects no selection and the last row; an empty list gives count - 1 = -1, so any row is
    // refused.
    if (row < 0 || row >= List1->count() - 1) {
        prompts().message(QStringLiteral("Select an item in the Menu item list.  You cannot move the last menu item downward."));
        return;
    }
    // Moves the entry below up into `row`, which leaves the selected entry at row + 1, where the
    // selection follows it.
    moveEntry(row + 1, row);
    selectRow(row + 1);
}

void Pulldown::cmdDone_Click() {
    // Any row counts, so a list of separators alone passes this check.
    if (List1->count() == 0) {
        prompts().message(QStringLiteral("Please enter 1 or more menu items in the list below."));
        return;
    }
    const EffectCode code = jumpMenuCode(choices());
    services().PendingHeadHtml = code.head;
    services().PendingBodyHtml = code.body;
    // The dialog stays open here; handOverEffect receives the builder as well as the effect id and
    // the code just stored.
    handOverEffect(this, EffectJumpMenu, services().PendingHeadHtml, services().PendingBodyHtml);
}

// Cancel only closes; it does not touch the pending code.
void Pulldown::Command5_Click() { reject(); }

// Sends the help key, which opens topic 53 set in the constructor.
void Pulldown::Command6_Click() { sendHelpKey(this); }
