/*
 * Collects the settings for one embedded sound or multimedia object and turns them into
 * PendingBodyHtml through embedHtml. Browse fills the file box with a name relative to the active
 * page, and Play is enabled only when a .wav file is chosen. Play turns that name back into a
 * path, passing the browsed folder, or the working directory when nothing was browsed, as the
 * folder for an untitled page. Form_Load clears both pending strings, so a cancelled dialog leaves
 * nothing to insert, and done() resets EditTagMode however the dialog closes.
 */
#include "media/frmEmbed.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "media/BrowsedFile.h"
#include "media/EmbedHtml.h"
#include "platform/ButtonRow.h"
#include "platform/DialogHelp.h"
#include "platform/FormUnits.h"
#include "platform/HeadingBand.h"
#include "platform/NamedControl.h"
#include "platform/Prompts.h"
#include "services/CFile.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "services/SoundPlayer.h"

namespace {

// Makes a named tool button with a short text face and a tool tip.
QToolButton *pictureButton(QWidget *parent, const char *name, const char *text, const char *tip) {
    auto *b = named(new QToolButton(parent), name, tip);
    b->setText(QLatin1String(text));
    return b;
}
}  // namespace

frmEmbed::frmEmbed(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmEmbed"));
    setHelpTopic(this, 22);
    // HeadingBand provides the two heading labels, which are kept here under the dialog's own
    // field names.
    lblHeadingBkg = new HeadingBand(QString(), QString(), this);
    lblHeading = lblHeadingBkg->lblHeading;
    lblHeadingText = lblHeadingBkg->lblSubHeading;
    lblHeadingText->setObjectName(QStringLiteral("lblHeadingText"));

    Text1 = named(new QLineEdit(this), "Text1");
    cmdBrowse = pictureButton(this, "cmdBrowse", "...", "Browse for sound/multimedia file...");
    cmdPlay = pictureButton(this, "cmdPlay", ">", "Play the sound");
    Text4 = named(new QLineEdit(this), "Text4");
    auto *layoutBox = new QGroupBox(QStringLiteral("Layout"), this);
    Text2 = named(new QLineEdit(layoutBox), "Text2");
    Text3 = named(new QLineEdit(layoutBox), "Text3");
    Combo1 = named(new QComboBox(layoutBox), "Combo1");
    Combo2 = named(new QComboBox(layoutBox), "Combo2");
    auto *gl = new QGridLayout(layoutBox);
    gl->addWidget(new QLabel(QStringLiteral("Width (pixels):"), layoutBox), 0, 0);
    gl->addWidget(Text2, 0, 1);
    gl->addWidget(new QLabel(QStringLiteral("Height (pixels):"), layoutBox), 1, 0);
    gl->addWidget(Text3, 1, 1);
    gl->addWidget(new QLabel(QStringLiteral("Controls:"), layoutBox), 0, 2);
    gl->addWidget(Combo1, 0, 3);
    gl->addWidget(new QLabel(QStringLiteral("Align:"), layoutBox), 1, 2);
    gl->addWidget(Combo2, 1, 3);
    auto *propertiesBox = new QGroupBox(QStringLiteral("Properties"), this);
    Check1 = named(new QCheckBox(QStringLiteral("Autostart"), propertiesBox), "Check1");
    Check2 = named(new QCheckBox(QStringLiteral("Loop the sound"), propertiesBox), "Check2");
    auto *pl = new QVBoxLayout(propertiesBox);
    pl->addWidget(Check1);
    pl->addWidget(Check2);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(Text1, 1);
    fileRow->addWidget(cmdBrowse);
    fileRow->addWidget(cmdPlay);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(layoutBox, 2);
    boxes->addWidget(propertiesBox, 1);
    auto *fields = new QVBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("Filename of sound/multimedia object:"), this));
    fields->addLayout(fileRow);
    fields->addWidget(new QLabel(QStringLiteral("ALTernative text:"), this));
    fields->addWidget(Text4);
    fields->addLayout(boxes);
    const ButtonRow buttons = makeButtonRow(this, "cmdOK", "cmdCancel", "cmdHelp", kHelpTip);
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    cmdHelp = buttons.help;
    layOutBandedDialog(this, lblHeadingBkg, fields, buttons);

    connect(cmdBrowse, &QToolButton::clicked, this, &frmEmbed::cmdBrowse_Click);
    connect(cmdPlay, &QToolButton::clicked, this, &frmEmbed::cmdPlay_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmEmbed::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QToolButton::clicked, this, [this] { sendHelpKey(this); });

    Form_Load();
}

void frmEmbed::Form_Load() {
    resize(px(7350), px(4320));
    lblHeading->setText(QStringLiteral("Embed Sound/Multimedia object"));
    lblHeadingText->setText(
        QStringLiteral("Use this feature to insert multimedia files such as sounds, videos and Flash movies."));
    Combo1->addItems({QStringLiteral("Hidden"), QStringLiteral("Small"), QStringLiteral("Normal")});
    // No entry is selected, so currentText() stays empty until the user picks one, and an empty
    // value reaches embedHtml.
    Combo1->setCurrentIndex(-1);
    Combo2->addItems({QStringLiteral("Top"), QStringLiteral("Middle"), QStringLiteral("Bottom")});
    Combo2->setCurrentIndex(-1);
    // Play stays off until a browse picks a WAV file.
    cmdPlay->setEnabled(false);
    services().PendingBodyHtml.clear();
    services().PendingHeadHtml.clear();
}

void frmEmbed::cmdBrowse_Click() {
    CFile file;
    file.BrowseForFile(CFile::Multimedia);
    if (!file.Filename().isEmpty()) {
        Text1->setText(relativeToActivePage(file));
        browsedFolder = file.Path();
    }
    // This runs after every browse, so a cancelled browse (empty name) or a non-WAV file turns
    // Play off. The test ignores case, so "RING.WAV" enables it.
    cmdPlay->setEnabled(file.Filename().toLower().endsWith(QLatin1String(".wav")));
    Text1->setFocus();
}

void frmEmbed::cmdPlay_Click() {
    // A file typed rather than browsed leaves browsedFolder empty, and the working directory is
    // used instead.
    const QString untitledFolder = browsedFolder.isEmpty() ? settings().WorkingDirectory : browsedFolder;
    const QString path = embedFilePath(Text1->text(), activePageCaption(), untitledFolder);
    // An empty path means nothing could be resolved, and nothing is played.
    if (!path.isEmpty())
        soundPlayer().play(path);
}

void frmEmbed::cmdOK_Click() {
    // The message is the only feedback; the dialog stays open with its fields unchanged.
    if (Text1->text().isEmpty()) {
        prompts().message(QStringLiteral("Please enter object to be embedded in the box below."));
        return;
    }
    EmbedChoices c;
    c.src = Text1->text();
    c.alt = Text4->text();
    // Width and height go through as typed, with no check that they are numbers.
    c.width = Text2->text();
    c.height = Text3->text();
    c.controls = Combo1->currentText();
    c.align = Combo2->currentText();
    c.autostart = Check1->isChecked();
    c.loop = Check2->isChecked();
    // Upper-case tags are chosen when TagCaseUpper equals 1; the head part is cleared because the
    // tag needs nothing there.
    services().PendingBodyHtml = embedHtml(c, settings().TagCaseUpper == 1);
    services().PendingHeadHtml.clear();
    accept();
}

void frmEmbed::done(int result) {
    // Edit-tag mode ends on OK, Cancel or close alike.
    services().EditTagMode = 0;
    QDialog::done(result);
}
