/*
 * Builds the special-effects chooser: a heading band over a list, with Next and Cancel beneath.
 * Form_Load lists the built-in effects first, then one row for each readable custom effect file,
 * up to kMostCustomEffects, and records each custom row in CustomEffects so that row minus
 * kBuiltInCount indexes it. cmdNext_Click turns the selected row into a built-in wizard, matched
 * by its text, or into a custom effect, matched by its position. It runs that, closes the dialog,
 * and gives the focus back to the active editor.
 */
#include "effects/frmSpecialEffects.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "effects/CustomEffectFile.h"
#include "effects/EffectHandOver.h"
#include "effects/EffectWizards.h"
#include "effects/frmCustomEffect.h"
#include "platform/HeadingBand.h"
#include "platform/ProgramFolder.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/SaveWarning.h"

namespace {
// The built-in effects in list order, each with the number of its wizard.
struct BuiltInEffect {
    const char *text;
    int effectId;
};
// The order matters: cmdNext_Click treats each row from kBuiltInCount on as a custom effect.
const BuiltInEffect kBuiltInEffects[] = {
    {"Background Sound", EffectBackgroundSound}, {"Digital Clock", EffectDigitalClock},
    {"Dropdown/Jumpto Menu", EffectJumpMenu},    {"Inline Frame", EffectInlineFrame},
    {"Scrolling Marquee", EffectMarquee},        {"Personal Greeting", EffectPersonalGreeting},
    {"Flying Text", EffectFlyingText},
};
constexpr int kBuiltInCount = int(std::size(kBuiltInEffects));
}  // namespace

frmSpecialEffects::frmSpecialEffects(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSpecialEffects"));
    lblHeadingBkg = new HeadingBand(QStringLiteral("Special Effects"),
                                    QStringLiteral("Select a special effect from the list below.  Click the 'Next >>' "
                                                   "button to continue."),
                                    this);
    // These labels are made and owned by the band; the dialog only keeps pointers to them.
    lblHeading = lblHeadingBkg->lblHeading;
    lblHeadingText = lblHeadingBkg->lblSubHeading;
    lblHeadingText->setObjectName(QStringLiteral("lblHeadingText"));

    lstSpecialEffects = new QListWidget(this);
    lstSpecialEffects->setObjectName(QStringLiteral("lstSpecialEffects"));
    cmdNext = new QPushButton(QStringLiteral("&Next >>"), this);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdNext->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 8);
    buttons->addStretch();
    buttons->addWidget(cmdNext);
    buttons->addWidget(cmdCancel);
    auto *list = new QVBoxLayout;
    list->setContentsMargins(12, 8, 12, 8);
    list->addWidget(lstSpecialEffects);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblHeadingBkg);
    layout->addLayout(list, 1);
    layout->addLayout(buttons);
    setFixedSize(twipsToPixelsX(5655), twipsToPixelsY(4140));

    connect(cmdNext, &QPushButton::clicked, this, &frmSpecialEffects::cmdNext_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSpecialEffects::cmdCancel_Click);
    // A double-click goes through the same path as Next.
    connect(lstSpecialEffects, &QListWidget::itemDoubleClicked, this, &frmSpecialEffects::cmdNext_Click);
    Form_Load();
}

void frmSpecialEffects::Form_Load() {
    for (const BuiltInEffect &effect : kBuiltInEffects)
        lstSpecialEffects->addItem(QString::fromLatin1(effect.text));
    CustomEffects.clear();
    // AddCustomEffectToList also returns false for an unreadable file, so the size check tells the
    // cases apart: an unreadable file is skipped, and a full list ends the scan.
    for (const QString &file : customEffectFiles(customEffectFolders()))
        if (!AddCustomEffectToList(file) && CustomEffects.size() >= kMostCustomEffects)
            break;
}

bool frmSpecialEffects::AddCustomEffectToList(const QString &strFilename) {
    // Checked again here so that a direct call cannot grow the list past the limit.
    if (CustomEffects.size() >= kMostCustomEffects)
        return false;
    CustomEffect effect;
    if (!readCustomEffect(strFilename, effect))
        return false;
    CustomEffects.append({effect.name, strFilename});
    lstSpecialEffects->addItem(effect.name);
    return true;
}

void frmSpecialEffects::cmdNext_Click() {
    const int row = lstSpecialEffects->currentRow();
    QListWidgetItem *item = lstSpecialEffects->currentItem();
    // A current item can exist without being selected; that case is treated as no choice.
    const QString text = item && item->isSelected() ? item->text() : QString();
    // A value of 0 means no built-in name matched, so the choice falls through to the
    // custom-effect branch.
    int effectId = 0;
    if (item && item->isSelected())
        for (const BuiltInEffect &effect : kBuiltInEffects)
            if (text == QLatin1String(effect.text)) {
                effectId = effect.effectId;
                break;
            }
    // The chooser waits beneath the wizard, then closes.
    if (effectId == EffectBackgroundSound)
        showSaveWarningIfWanted(false);
    if (effectId != 0)
        runEffectWizard(effectId);
    else if (item && item->isSelected() && row >= kBuiltInCount && row - kBuiltInCount < CustomEffects.size())
        showCustomEffect(CustomEffects.at(row - kBuiltInCount).file);
    // This runs even when nothing was chosen, so Next with no selection just closes the chooser.
    accept();
    if (RichTextBox *editor = activeEditor())
        editor->setFocus();
}

void frmSpecialEffects::cmdCancel_Click() { reject(); }
