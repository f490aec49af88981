/*
 * Tests the keyed rule collection. Keys match without regard to case, and the first rule added
 * under a key is kept while a later Add returns null. Positions count from 1 in insertion order.
 * Remove, by key or by position, returns false for anything not there and frees the key of a rule
 * it removes.
 */
#include <gtest/gtest.h>

#include "styles/CSSStyleCollection.h"
#include "support/TestDocument.h"

namespace {

// Builds a rule with only its name set, so each test shows just the fields it checks.
CSSstyle named(const char *name) {
    CSSstyle r;
    r.StyleName = name;
    return r;
}

TEST(CSSStyleCollection, KeysIgnoreCaseAndTheFirstRuleWins) {
    CSSStyleCollection c;
    CSSstyle hover = named("A:hover");
    hover.Color = "FF0000";
    hover.Status = 1;
    auto added = c.Add(hover, "A:hover");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->Color, "FF0000");
    EXPECT_EQ(added->Status, 1);

    // "a:HOVER" matches "A:hover" once case is ignored, so Add refuses it and the count stays at
    // 1.
    EXPECT_EQ(c.Add(named("a:HOVER"), "a:HOVER"), nullptr);
    EXPECT_EQ(c.Count(), 1);
    ASSERT_TRUE(c.Item("A:HOVER"));
    EXPECT_EQ(c.Item("A:HOVER")->StyleName, "A:hover");
    EXPECT_EQ(c.Item("A:HOVER"), added);  // the same rule, not a copy
}

TEST(CSSStyleCollection, PositionsFollowInsertionAndUnkeyedRulesHaveNoKey) {
    CSSStyleCollection c;
    c.Add(named("H1"), "H1");
    c.Add(named("anonymous"));
    c.Add(named(".x"), ".x");
    EXPECT_EQ(c.Count(), 3);
    QStringList order;
    for (const auto &r : c)
        order << r->StyleName;
    EXPECT_EQ(order, QStringList({"H1", "anonymous", ".x"}));
    // Positions start at 1: of the three rules, 2 is the second one added, the unkeyed
    // "anonymous", and 0 and 4 lie outside and give null.
    EXPECT_EQ(c.Item(2)->StyleName, "anonymous");
    EXPECT_EQ(c.Item(QString()), nullptr);
    EXPECT_EQ(c.Item(0), nullptr);
    EXPECT_EQ(c.Item(4), nullptr);
    // An empty key may be used any number of times.
    EXPECT_TRUE(c.Add(named("another")));
}

TEST(CSSStyleCollection, RemoveByKeyOrPositionAndRefusesWhatIsNotThere) {
    CSSStyleCollection c;
    c.Add(named("H1"), "H1");
    c.Add(named("H2"), "H2");
    c.Add(named("H3"), "H3");
    EXPECT_FALSE(c.Remove("H4"));
    EXPECT_FALSE(c.Remove(0));
    EXPECT_FALSE(c.Remove(4));
    EXPECT_EQ(c.Count(), 3);
    EXPECT_TRUE(c.Remove("h2"));
    // After "h2" is removed from H1, H2, H3, the later rule moves down, so position 2 now holds
    // H3.
    EXPECT_EQ(c.Item(2)->StyleName, "H3");
    EXPECT_TRUE(c.Remove(1));
    EXPECT_EQ(c.Count(), 1);
    EXPECT_EQ(c.Item("H3")->StyleName, "H3");
    // The key of a removed rule is free again.
    EXPECT_TRUE(c.Add(named("H2"), "H2"));
}

}  // namespace
