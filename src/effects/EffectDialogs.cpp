/*
 * Links each built-in effect's number to a factory that creates its wizard dialog, and opens the
 * special-effects chooser as a modal dialog.
 */
#include "effects/EffectDialogs.h"

#include "effects/BGSound.h"
#include "effects/EffectHandOver.h"
#include "effects/EffectWizards.h"
#include "effects/Marquee.h"
#include "effects/Pulldown.h"
#include "effects/frmDateTime.h"
#include "effects/frmFlyingText.h"
#include "effects/frmIframe.h"
#include "effects/frmPersonalize.h"
#include "effects/frmSpecialEffects.h"
#include "services/ModalDialog.h"

namespace {
// The registered lambda builds a new wizard of the given type each time it is called, parented to
// the widget it is given.
template <class Wizard>
void registerWizard(int effectId) {
    registerEffectWizard(effectId, [](QWidget *parent) { return new Wizard(parent); });
}
}  // namespace

void installEffectWizards() {
    // Seven wizards are registered here; an effect number not listed gets no wizard from this
    // function.
    registerWizard<BGSound>(EffectBackgroundSound);
    registerWizard<frmIframe>(EffectInlineFrame);
    registerWizard<Marquee>(EffectMarquee);
    registerWizard<frmFlyingText>(EffectFlyingText);
    registerWizard<frmDateTime>(EffectDigitalClock);
    registerWizard<Pulldown>(EffectJumpMenu);
    registerWizard<frmPersonalize>(EffectPersonalGreeting);
}

void showSpecialEffects() { showModal<frmSpecialEffects>(); }
