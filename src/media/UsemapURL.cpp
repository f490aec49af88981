/*
 * Asks for the URL, and an optional target frame, of the hotspot just outlined in the image-map
 * wizard. On OK it builds an area line from the shared mapState() and the two texts, appends it to
 * the list it was given, and clears the placed points. The override of done() sets MapClickState
 * back to 1 on OK, Cancel or close, so the wizard is always ready for a new shape afterwards.
 */
#include "media/UsemapURL.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "media/AreaLine.h"
#include "media/BrowsedFile.h"
#include "media/MapState.h"
#include "platform/ButtonRow.h"
#include "platform/DialogHelp.h"
#include "platform/NamedControl.h"
#include "platform/Prompts.h"
#include "services/CFile.h"
#include "services/FavoriteUrls.h"
#include "services/Settings.h"

// areaLines may be null; OK then still clears the points and closes, but appends nothing.
UsemapURL::UsemapURL(QStringList *areaLines, QWidget *parent) : QDialog(parent), m_lines(areaLines) {
    setObjectName(QStringLiteral("UsemapURL"));
    setWindowTitle(QStringLiteral("Specify URL to link to"));
    setHelpTopic(this, 25);
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->setEditable(true);
    // Typed text is not added to the list, so the items stay as Form_Load set them.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Command4 = named(new QToolButton(this), "Command4", "Browse for local Web page...");
    Command4->setText(QStringLiteral("..."));
    Command3 = named(new QToolButton(this), "Command3", "Browse Internet Explorer Favorites...");
    Command3->setText(QStringLiteral("*"));
    Combo2 = named(new QComboBox(this), "Combo2");
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    const ButtonRow buttons = makeButtonRow(this, "Command1", "Command2");
    Command1 = buttons.ok;
    Command2 = buttons.cancel;

    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Link the hotspot to this URL:"), this), 0, 0, 1, 3);
    g->addWidget(Combo1, 1, 0);
    g->addWidget(Command4, 1, 1);
    g->addWidget(Command3, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("If using Frames, type the name of the frame you wish to target:"), this), 2, 0, 1, 3);
    g->addWidget(Combo2, 3, 0);
    g->addLayout(buttons.line(), 4, 0, 1, 3);
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));

    connect(Command1, &QPushButton::clicked, this, &UsemapURL::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &UsemapURL::Command2_Click);
    connect(Command3, &QToolButton::clicked, this, &UsemapURL::Command3_Click);
    connect(Command4, &QToolButton::clicked, this, &UsemapURL::Command4_Click);

    // Form_Load
    Combo1->addItem(QStringLiteral("http://"));
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    Combo2->addItems({QStringLiteral("_blank"), QStringLiteral("_parent"), QStringLiteral("_self"), QStringLiteral("_top")});
    Combo2->setCurrentIndex(-1);
    Combo2->setEditText(QString());
    Combo1->setFocus();
}

void UsemapURL::Command1_Click() {
    // An empty URL keeps the dialog open, and the shape stays under way.
    if (Combo1->currentText().isEmpty()) {
        prompts().message(QStringLiteral("Enter URL to link image area to."));
        Combo1->setFocus();
        return;
    }
    MapState &s = mapState();
    if (m_lines)
        m_lines->append(areaLine(s, Combo1->currentText(), Combo2->currentText(), settings().TagCaseUpper == 1));
    // Points are cleared only after areaLine has read them.
    s.MapPoints = {};
    accept();
}

void UsemapURL::Command2_Click() { reject(); }

void UsemapURL::Command3_Click() {
    // A cancelled browse keeps the URL that was typed.
    const QString url = BrowseFavoritesForUrl();
    if (!url.isEmpty())
        Combo1->setEditText(url);
    Combo1->setFocus();
}

void UsemapURL::Command4_Click() {
    CFile file;
    file.BrowseForFile(CFile::WebPages);
    // The relative name is worked out before the cancel test, but it is used only when a file was
    // chosen.
    const QString relative = relativeToActivePage(file);
    if (!file.Filename().isEmpty())
        Combo1->setEditText(relative);
    Combo1->setFocus();
}

// Runs for accept, reject and the window's close alike, so no path leaves the wizard with a shape
// still under way.
void UsemapURL::done(int result) {
    mapState().MapClickState = 1;
    QDialog::done(result);
}
