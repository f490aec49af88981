/*
 * Keeps the one shared pending effect number and decides, from an effect number, where the
 * previewer's Insert places code and whether the wizard unloads.
 */
#include "effects/EffectHandOver.h"

EffectState &effects() {
    static EffectState state;
    return state;
}

void resetEffectStateForTest() { effects() = EffectState(); }

EffectInsertion effectInsertion(int effectId, const QString &headHtml, const QString &bodyHtml) {
    if (effectId == EffectPersonalGreeting || effectId == EffectMarquee)
        return {headHtml, bodyHtml};
    // A clock with head "A" and body "B" inserts "A\r\nB" at the caret and nothing in the HEAD.
    return {QString(), headHtml + QStringLiteral("\r\n") + bodyHtml};
}

bool effectWizardUnloadsOnInsert(int effectId) { return effectId != EffectJumpMenu; }

bool isKnownEffect(int effectId) {
    switch (effectId) {
    case EffectDigitalClock:
    case EffectJumpMenu:
    case EffectBackgroundSound:
    case EffectPersonalGreeting:
    case EffectInlineFrame:
    case EffectMarquee:
    case EffectFlyingText:
        return true;
    default:
        return false;
    }
}
