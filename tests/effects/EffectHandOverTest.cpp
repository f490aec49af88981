/*
 * Checks how effectInsertion divides an effect's head and body code by effect number, which effect
 * wizards close on insert, and which numbers count as known effects.
 */
#include <gtest/gtest.h>

#include "effects/EffectHandOver.h"
#include "support/QStringPrinting.h"

// One effect number, the head and body expected from the inputs "H" and "B", and whether the
// wizard closes on insert.
struct PlacementCase {
    int effectId;
    const char *head, *body;  // what the previewer hands to the insertion
    bool unloadsWizard;
};
// Most effects get an empty head, with the head and body joined by CR LF in the body, e.g.
// "H\r\nB". Personal greeting and marquee keep the two apart, and only the jump menu wizard stays
// open.
const PlacementCase kPlacements[] = {
    {EffectDigitalClock, "", "H\r\nB", true},
    {EffectJumpMenu, "", "H\r\nB", false},
    {EffectBackgroundSound, "", "H\r\nB", true},
    {EffectPersonalGreeting, "H", "B", true},
    {EffectInlineFrame, "", "H\r\nB", true},
    {EffectMarquee, "H", "B", true},
    {EffectFlyingText, "", "H\r\nB", true},
};

TEST(EffectHandOver, PlacesEachEffectByItsNumber) {
    for (const auto &c : kPlacements) {
        const EffectInsertion code = effectInsertion(c.effectId, QStringLiteral("H"), QStringLiteral("B"));
        EXPECT_EQ(code.head, QString::fromLatin1(c.head)) << c.effectId;
        EXPECT_EQ(code.body, QString::fromLatin1(c.body)) << c.effectId;
        EXPECT_EQ(effectWizardUnloadsOnInsert(c.effectId), c.unloadsWizard) << c.effectId;
        EXPECT_TRUE(isKnownEffect(c.effectId)) << c.effectId;
    }
}

TEST(EffectHandOver, AnEffectWithoutHeadCodeStillStartsWithALineBreak) {
    // With an empty head the inline frame body still starts with CR LF, while the marquee body
    // gets nothing in front.
    EXPECT_EQ(effectInsertion(EffectInlineFrame, QString(), QStringLiteral("<IFRAME>")).body, QStringLiteral("\r\n<IFRAME>"));
    EXPECT_EQ(effectInsertion(EffectMarquee, QString(), QStringLiteral("<MARQUEE>")).body, QStringLiteral("<MARQUEE>"));
    EXPECT_FALSE(isKnownEffect(0));
    // Neither 0 nor 5 is a known effect number.
    EXPECT_FALSE(isKnownEffect(5));
}
