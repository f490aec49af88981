#pragma once
#include <QString>

class QDialog;

// The effect numbers the clock, jump menu and greeting wizards leave for the previewer.
enum ScriptEffectNumber { EffectDigitalClock = 4, EffectJumpMenu = 15, EffectPersonalGreeting = 32 };

// The end of a wizard: the code goes into the hand-over strings and the wizard hides itself,
// staying loaded with every entry, so the previewer can show the code.
void handOverEffect(QDialog *wizard, int effectId, const QString &headHtml, const QString &bodyHtml);
