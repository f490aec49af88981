#pragma once

// The openers of the special effects on the active page; with no page open nothing happens.

// Registers the wizard of every built-in effect with its number (EffectWizards.h).
void installEffectWizards();
// The special-effects chooser.
void showSpecialEffects();
