#include "effects/EffectWizards.h"

#include <QDialog>
#include <QPointer>

#include "effects/Pulldown.h"
#include "effects/frmDateTime.h"
#include "effects/frmPersonalize.h"
#include "services/ActiveDocument.h"
#include "services/ModalDialog.h"

namespace {

// A wizard stays loaded while hidden, so its next opening shows it as the user left it.
template <class Wizard>
void showLoaded(QPointer<Wizard> &loaded) {
    if (!activeEditor())
        return;
    if (!loaded)
        loaded = new Wizard(dialogParent());
    loaded->exec();
}

QPointer<frmDateTime> clockWizard;
QPointer<frmPersonalize> greetingWizard;
QPointer<Pulldown> jumpMenuWizard;

}  // namespace

void handOverEffect(QDialog *wizard, int) {
    wizard->hide();
}

void unloadEffectWizard(QDialog *wizard) {
    wizard->done(QDialog::Rejected);
    wizard->deleteLater();
}

void showDigitalClockWizard() { showLoaded(clockWizard); }
void showPersonalGreetingWizard() { showLoaded(greetingWizard); }
void showJumpMenuWizard() { showLoaded(jumpMenuWizard); }
