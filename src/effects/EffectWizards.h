#pragma once
#include <QString>
#include <functional>

class QDialog;
class QWidget;

// The effect wizards and the cycle they run through the previewer. A wizard is made on first
// use and stays loaded (hidden, with all its entries) until its Cancel or the previewer's
// Insert unloads it, so Edit and a later opening in the same run show it as it was left.
//
// A wizard keeps two rules: its finishing handler calls handOverEffect, and its Cancel (or close
// box) rejects the dialog. Everything else (previewer, insertion, unloading, Edit) is done here.

using EffectWizardMaker = std::function<QDialog *(QWidget *parent)>;

// Adds or replaces the wizard of an effect number (EffectHandOver.h).
void registerEffectWizard(int effectId, EffectWizardMaker make);

// Shows the effect's wizard modally and runs the cycle: the wizard hands over, the previewer
// shows the code; Insert places it and unloads the wizard (not the jump menu's), Edit shows the
// wizard again, the previewer's close box leaves the wizard loaded and hidden. Returns when the
// cycle ends; with no page open, or no wizard for the number, nothing is shown.
void runEffectWizard(int effectId);

// The wizard's finishing step: leaves the code in the hand-over strings and the number in
// PendingEffectId, then ends the wizard's modal show so the previewer opens.
void handOverEffect(QDialog *wizard, int effectId, const QString &headHtml, const QString &bodyHtml);

// The loaded wizard of an effect, or nullptr.
QDialog *loadedEffectWizard(int effectId);
// Unloads every wizard (tests, and the end of the program).
void unloadEffectWizards();
