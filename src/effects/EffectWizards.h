#pragma once
#include <functional>

class QDialog;

// The effect numbers the clock, jump menu and greeting wizards leave for the previewer.
enum ScriptEffectNumber { EffectDigitalClock = 4, EffectJumpMenu = 15, EffectPersonalGreeting = 32 };

// The end of a wizard: PendingEffectId takes the effect's number, the wizard hides itself (it
// stays loaded with every entry) and the previewer shows the pending code modally.
void handOverEffect(QDialog *wizard, int effectId);
// Closes a wizard for good: the next opening starts afresh.
void unloadEffectWizard(QDialog *wizard);

// Shows the wizard modally over the active page: the one still loaded and hidden from an earlier
// opening, as it was left, or a new one.
void showDigitalClockWizard();
void showPersonalGreetingWizard();
void showJumpMenuWizard();
