/*
 * The start box shown when the program opens: four large picture buttons in a two by two grid and
 * a "don't show again" box. The two start buttons close the box, and the beginner start first sets
 * a flag in the shell state for later code to read. The two help buttons open a help topic and
 * leave the box open. `done` sees every close and saves the tick-box choice.
 */
#include "mainwindow/mainmenu.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "document/ToolsHelpMenus.h"
#include "mainwindow/LargeIcon.h"
#include "platform/CentreOnScreen.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "platform/WindowFrame.h"
#include "services/MainWindowHooks.h"

namespace {
QToolButton *pictureButton(QWidget *parent, const char *name, const QString &caption, const QString &iconKey) {
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    // The icon is painted at 48 pixels to match the icon size set next, so it isn't scaled.
    button->setIcon(QIcon(largeIconPicture(iconKey, 48)));
    button->setIconSize(QSize(48, 48));
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // A fixed size keeps all four buttons the same whatever their caption length.
    button->setFixedSize(180, 110);
    return button;
}
}  // namespace

mainmenu::mainmenu(QWidget *parent)
    : QDialog(parent) {
    setWindowFrame(this, WindowFrame::FixedDialog);
    setObjectName(QStringLiteral("mainmenu"));
    setWindowTitle(QStringLiteral("Pelorin Main Menu"));

    Command2 = pictureButton(this, "Command2", QStringLiteral("Start Pelorin"), QStringLiteral("Pelorin"));
    Command3 = pictureButton(this, "Command3", QStringLiteral("For beginners"), QStringLiteral("Special Effects"));
    Command1 = pictureButton(this, "Command1", QStringLiteral("HTML Tutorial"), QStringLiteral("Page"));
    Command4 = pictureButton(this, "Command4", QStringLiteral("How to use Pelorin"), QStringLiteral("Find"));
    Check1 = new QCheckBox(QStringLiteral("Don't show this screen again"), this);
    Check1->setObjectName(QStringLiteral("Check1"));

    auto *grid = new QGridLayout;
    // Grid order: the two start buttons on the top row, the two help buttons below.
    grid->addWidget(Command2, 0, 0);
    grid->addWidget(Command3, 0, 1);
    grid->addWidget(Command1, 1, 0);
    grid->addWidget(Command4, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(Check1);
    // Fixed to the layout's natural size, so the box can't be resized.
    setFixedSize(sizeHint());

    connect(Command1, &QToolButton::clicked, this, &mainmenu::Command1_Click);
    connect(Command2, &QToolButton::clicked, this, &mainmenu::Command2_Click);
    connect(Command3, &QToolButton::clicked, this, &mainmenu::Command3_Click);
    connect(Command4, &QToolButton::clicked, this, &mainmenu::Command4_Click);

    centreOnScreen(this);
}

// The help window opens beside the box, which stays open.
void mainmenu::Command1_Click() { showHelpTopicFor(this, HelpTutorial); }
void mainmenu::Command4_Click() { showHelpTopicFor(this, HelpHowToUse); }

// A plain start only closes the box; the beginner flag keeps whatever value it had.
void mainmenu::Command2_Click() { accept(); }

void mainmenu::Command3_Click() {
    // Set before closing, so the flag is in place by the time `exec` returns in `showStartBox`.
    shellState().BeginnerStartRequested = 1;
    accept();
}

void mainmenu::done(int result) {
    // Read on every close, including Esc and the close box, so the choice is kept however the box
    // is left.
    if (Check1->isChecked())
        SettingsStore::save(Section::Miscellaneous, Key::MainMenuBox, QStringLiteral("off"));
    QDialog::done(result);
}

void showStartBox(QWidget *parent) {
    // Modal and on the stack: the call returns only after a button or Esc has closed the box.
    mainmenu box(parent);
    box.exec();
}
