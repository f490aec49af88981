#pragma once
#include <QString>

// The hand-over between the effect wizards and the previewer: a wizard leaves its code in
// services().PendingHeadHtml and PendingBodyHtml and its number in PendingEffectId; the
// previewer shows the code and, on Insert, places it by that number.

// The effect numbers. They are fixed values, not a range.
enum EffectId {
    EffectDigitalClock = 4,
    EffectJumpMenu = 15,
    EffectBackgroundSound = 16,
    EffectPersonalGreeting = 32,
    EffectInlineFrame = 41,
    EffectMarquee = 42,
    EffectFlyingText = 48,
};

struct EffectState {
    // The effect whose code waits in the hand-over strings; written only by the wizards.
    qint32 PendingEffectId = 0;
};
EffectState &effects();
void resetEffectStateForTest();

// What the previewer's Insert passes to InsertHtmlInPage.
struct EffectInsertion {
    QString head;
    QString body;
};
// The greeting and the marquee put their head code into the HEAD; every other effect puts head
// code, CR LF and body code together at the caret (the CR LF also when the head code is empty).
EffectInsertion effectInsertion(int effectId, const QString &headHtml, const QString &bodyHtml);
// False only for the jump menu, whose wizard stays loaded after Insert and shows its items again.
bool effectWizardUnloadsOnInsert(int effectId);
// True for the numbers the wizards set.
bool isKnownEffect(int effectId);
