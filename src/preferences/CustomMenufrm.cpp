/*
 * Builds the Custom Menu dialog: five check boxes in a bold group box with OK and Cancel below. On
 * OK it writes each box's state as "on" or "off" into five fields of the settings object and
 * closes. The constructor never reads those fields, so an OK sets all five from this showing
 * alone, and only in memory.
 */
#include "preferences/CustomMenufrm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ButtonRow.h"
#include "platform/CentreOnScreen.h"
#include "platform/NamedControl.h"
#include "platform/ProgramFolder.h"
#include "services/Settings.h"

CustomMenufrm::CustomMenufrm(QWidget *parent) : QDialog(parent) {
    setObjectName("CustomMenufrm");
    setWindowTitle("Custom Menu Settings");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *frame = new QGroupBox("Include these items in your Custom menus", this);
    QFont bold = frame->font();
    bold.setBold(true);
    frame->setFont(bold);
    // Every box starts cleared, whatever the switches hold.
    Check2 = named(new QCheckBox("Structure Tags", frame), "Check2");
    Check8 = named(new QCheckBox("Tables", frame), "Check8");
    Check7 = named(new QCheckBox("Forms", frame), "Check7");
    Check10 = named(new QCheckBox("Special Effects", frame), "Check10");
    Check11 = named(new QCheckBox("Java/JavaScript", frame), "Check11");
    // Children inherit the group box's bold font, so each box is set back to the dialog's plain
    // font and only the frame's title stays bold.
    QFont plain = font();
    for (QCheckBox *c : {Check2, Check8, Check7, Check10, Check11})
        c->setFont(plain);
    // Two columns: Structure Tags, Tables and Forms on the left, Special Effects and
    // Java/JavaScript on the right.
    auto *grid = new QGridLayout(frame);
    grid->addWidget(Check2, 0, 0);
    grid->addWidget(Check8, 1, 0);
    grid->addWidget(Check7, 2, 0);
    grid->addWidget(Check10, 0, 1);
    grid->addWidget(Check11, 1, 1);
    const ButtonRow buttons = makeButtonRow(this, "Command1", "Command2");
    Command1 = buttons.ok;
    Command2 = buttons.cancel;
    // Cancel does not become the default button when it takes focus, so Enter keeps going to the
    // default button.
    Command2->setAutoDefault(false);
    auto *column = new QVBoxLayout(this);
    column->addWidget(frame);
    column->addLayout(buttons.line());
    setFixedSize(twipsToPixelsX(5160), twipsToPixelsY(2700));
    centreOnScreen(this);
    connect(Command1, &QPushButton::clicked, this, &CustomMenufrm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &CustomMenufrm::Command2_Click);
}

void CustomMenufrm::Command1_Click() {
    SettingVariables &s = settings();
    const auto word = [](QCheckBox *c) { return c->isChecked() ? QStringLiteral("on") : QStringLiteral("off"); };
    // Fields are matched by label, not by control number: Check7 (Forms) goes to FormsMenuSetting,
    // Check10 (Special Effects) to IEMenuSetting.
    s.StructMenuSetting = word(Check2);
    s.FormsMenuSetting = word(Check7);
    s.TablesMenuSetting = word(Check8);
    s.IEMenuSetting = word(Check10);
    s.JavaMenuSetting = word(Check11);
    accept();
}

// Closing without OK leaves all five settings as they were.
void CustomMenufrm::Command2_Click() { reject(); }

void showCustomMenu(QWidget *owner) {
    // The dialog lives on the stack; exec() blocks until it closes, and the dialog is destroyed on
    // return.
    CustomMenufrm dialog(owner);
    dialog.exec();
}
