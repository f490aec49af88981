/*
 * Collects the properties of an inline frame and hands an IFRAME element built by iframeHtml to
 * the previewer as body code with no head part. The source URL can be typed, picked from the
 * favourite URLs in settings, browsed to as a local page made relative to the active document, or
 * taken from the favourites browser. OK checks the URL, width and height before anything is built;
 * the spacing, alignment, alternative text and switches may stay as they are. The constructor
 * clears the shared pending head and body strings, so nothing left by an earlier wizard is handed
 * on.
 */
#include "effects/frmIframe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "effects/EffectHandOver.h"
#include "effects/EffectWizards.h"
#include "effects/IframeHtml.h"
#include "platform/ButtonRow.h"
#include "platform/DialogHelp.h"
#include "platform/HeadingBand.h"
#include "platform/NamedControl.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/UpDown.h"
#include "services/ActiveDocument.h"
#include "services/CFile.h"
#include "services/FavoriteUrls.h"
#include "services/RelativePaths.h"
#include "services/ServiceState.h"
#include "services/Settings.h"

frmIframe::frmIframe(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmIframe"));
    setHelpTopic(this, 34);
    lblHeadingBkg = new HeadingBand(QStringLiteral("Inline Frame"),
                                    QStringLiteral("An Inline Frame is a frame that floats on your Web page.  The frame "
                                                   "contains any Web page of your choice.  Only Internet Explorer "
                                                   "supports Inline Frames."),
                                    this);
    lblHeading = lblHeadingBkg->lblHeading;
    lblHeadingText = lblHeadingBkg->lblSubHeading;
    lblHeadingText->setObjectName(QStringLiteral("lblHeadingText"));

    auto *required = new QGroupBox(QStringLiteral("Required Frame Properties"), this);
    Combo1 = named(new QComboBox(required), "Combo1");
    Combo1->setEditable(true);
    // Typed URLs are not added to the list, so it holds only the favourites.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // Entries 1 to 20 are read, so entry 0 of FavoriteURLs is never offered.
    for (size_t i = 1; i <= 20; ++i)
        Combo1->addItem(settings().FavoriteURLs[i]);
    // Clearing the edit text makes the box start empty instead of showing the first favourite,
    // which lets OK catch a URL that was never chosen.
    Combo1->setEditText(QString());
    cmdBrowse = named(new QToolButton(required), "cmdBrowse", "Browse for local Web page...");
    cmdBrowse->setText(QStringLiteral("..."));
    cmdFavorites = named(new QToolButton(required), "cmdFavorites", "Browse Internet Explorer Favorites...");
    cmdFavorites->setText(QStringLiteral("*"));
    Text1 = named(new QLineEdit(required), "Text1");
    Text2 = named(new QLineEdit(required), "Text2");
    Text6 = named(new QLineEdit(required), "Text6");
    auto *r = new QGridLayout(required);
    r->addWidget(new QLabel(QStringLiteral("Source URL:"), required), 0, 0);
    r->addWidget(Combo1, 0, 1, 1, 3);
    r->addWidget(cmdBrowse, 0, 4);
    r->addWidget(cmdFavorites, 0, 5);
    r->addWidget(new QLabel(QStringLiteral("Width:"), required), 1, 0);
    r->addWidget(Text1, 1, 1);
    r->addWidget(new QLabel(QStringLiteral("pixels or %"), required), 1, 2);
    r->addWidget(new QLabel(QStringLiteral("Height:"), required), 2, 0);
    r->addWidget(Text2, 2, 1);
    r->addWidget(new QLabel(QStringLiteral("pixels or %"), required), 2, 2);
    r->addWidget(new QLabel(QStringLiteral("Alternative text:"), required), 3, 0);
    r->addWidget(Text6, 3, 1, 1, 5);

    auto *layoutBox = new QGroupBox(QStringLiteral("Layout"), this);
    Text3 = named(new QLineEdit(layoutBox), "Text3");
    Text4 = named(new QLineEdit(layoutBox), "Text4");
    UpDown1 = named(new UpDown(Text3, 0, 999, layoutBox), "UpDown1");
    UpDown2 = named(new UpDown(Text4, 0, 999, layoutBox), "UpDown2");
    Combo2 = named(new QComboBox(layoutBox), "Combo2");
    // Combo2's current text, None by default, goes to the generator as it stands.
    Combo2->addItems({QStringLiteral("None"), QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right"),
                      QStringLiteral("Top"), QStringLiteral("Bottom")});
    Check1 = named(new QCheckBox(QStringLiteral("Scroll bars"), layoutBox), "Check1");
    Check2 = named(new QCheckBox(QStringLiteral("Frame Border:"), layoutBox), "Check2");
    auto *l = new QGridLayout(layoutBox);
    l->addWidget(new QLabel(QStringLiteral("Horizontal Space:"), layoutBox), 0, 0);
    l->addWidget(Text3, 0, 1);
    l->addWidget(UpDown1, 0, 2);
    l->addWidget(new QLabel(QStringLiteral("pixels"), layoutBox), 0, 3);
    l->addWidget(new QLabel(QStringLiteral("Vertical Space:"), layoutBox), 1, 0);
    l->addWidget(Text4, 1, 1);
    l->addWidget(UpDown2, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("pixels"), layoutBox), 1, 3);
    l->addWidget(new QLabel(QStringLiteral("Alignment:"), layoutBox), 2, 0);
    l->addWidget(Combo2, 2, 1, 1, 3);
    l->addWidget(Check1, 0, 4);
    l->addWidget(Check2, 1, 4);

    const ButtonRow buttons = makeButtonRow(this, "cmdOK", "cmdCancel", "cmdHelp");
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    cmdHelp = buttons.help;
    auto *fields = new QVBoxLayout;
    fields->addWidget(required);
    fields->addWidget(layoutBox);
    layOutBandedDialog(this, lblHeadingBkg, fields, buttons);
    // In each direction the dialog is fixed at the larger of the layout's size hint and the
    // converted twip size.
    setFixedSize(sizeHint().expandedTo(QSize(twipsToPixelsX(6270), twipsToPixelsY(5820))));

    connect(cmdBrowse, &QToolButton::clicked, this, &frmIframe::cmdBrowse_Click);
    connect(cmdFavorites, &QToolButton::clicked, this, &frmIframe::cmdFavorites_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmIframe::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmIframe::cmdCancel_Click);
    connect(cmdHelp, &QToolButton::clicked, this, &frmIframe::cmdHelp_Click);

    services().PendingHeadHtml.clear();
    services().PendingBodyHtml.clear();
}

// A cancelled browse leaves an empty file name and changes nothing. Otherwise the folder part is
// made relative to the active page, identified by its window title; with no active page an empty
// title is passed. Focus returns to the URL box either way.
void frmIframe::cmdBrowse_Click() {
    CFile file;
    file.BrowseForFile(CFile::WebPages);
    if (!file.Filename().isEmpty()) {
        const QWidget *page = activeDocumentWindow();
        const QString prefix = GetRelativeFolderUrl(page ? page->windowTitle() : QString(), file.Path());
        Combo1->setEditText(prefix + file.Filename());
    }
    Combo1->setFocus();
}

// An empty result from the favourites browser keeps whatever URL was there; focus returns to the
// URL box either way.
void frmIframe::cmdFavorites_Click() {
    const QString url = BrowseFavoritesForUrl();
    if (!url.isEmpty())
        Combo1->setEditText(url);
    Combo1->setFocus();
}

// Width and height are both required, and either one missing sends focus to the width box; values
// such as 300 or 50% pass as plain text without further checks. The tag-case flag is true only
// when the TagCaseUpper setting is 1.
void frmIframe::cmdOK_Click() {
    if (Combo1->currentText().isEmpty()) {
        prompts().message(QStringLiteral("Please enter Source URL in the box below."));
        Combo1->setFocus();
        return;
    }
    if (Text1->text().isEmpty() || Text2->text().isEmpty()) {
        prompts().message(QStringLiteral("Please enter Frame width and height in the appropriate box below."));
        Text1->setFocus();
        return;
    }
    IframeChoices c;
    c.url = Combo1->currentText();
    c.width = Text1->text();
    c.height = Text2->text();
    c.alternativeText = Text6->text();
    c.hspace = Text3->text();
    c.vspace = Text4->text();
    c.align = Combo2->currentText();
    c.scrollBars = Check1->isChecked();
    c.frameBorder = Check2->isChecked();
    handOverEffect(this, EffectInlineFrame, QString(), iframeHtml(c, settings().TagCaseUpper == 1));
}

void frmIframe::cmdCancel_Click() { reject(); }

void frmIframe::cmdHelp_Click() { sendHelpKey(this); }
