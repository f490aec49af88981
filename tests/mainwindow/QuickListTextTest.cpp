/*
 * Feeds ReadObjectItems hand-made text and checks how it turns object and item blocks into entries
 * of a CObjectItems collection. It also checks which object names come back, and how the parser
 * treats case, repeats, bad types and unclosed tags.
 */
#include <gtest/gtest.h>

#include "mainwindow/CObjectItems.h"
#include "mainwindow/QuickListText.h"
#include "support/QStringPrinting.h"

namespace {
// The six entries are: the Response object, its Write, Buffer and Status items, and OnStart as
// both object and item. WRITE and the second response object repeat keys when case is ignored, so
// they are dropped and the name list skips them too.
TEST(QuickListText, ReadObjectItemsFillsTheCollection) {
    const QString text =
        "ignored <OBJECT><name>Response</name><desc>Output</desc>"
        "<item><type>2</type><name>Write</name><desc>Writes</desc><syntax>(value)</syntax></item>"
        "<Item><type>1</type><name>Buffer</name><syntax>= True</syntax></item>"
        "<item><type>2</type><name>WRITE</name><desc>a duplicate in other case</desc></item>"
        "<item><type>x</type><name>Status</name></item>"
        "</object> between <object><name>response</name><desc>again</desc></object>"
        "<object><item><type>3</type><name>OnStart</name></item><name>Late</name></object>";
    CObjectItems items;
    EXPECT_EQ(ReadObjectItems(text, items), (QStringList{"Response", "OnStart"}));
    ASSERT_EQ(items.Count(), 6);
    const CObjectItem *write = items.Item("response.write");
    ASSERT_TRUE(write);
    EXPECT_EQ(write->strParentObject, "Response");
    EXPECT_EQ(write->intType, 2);
    EXPECT_EQ(write->strDescription, "Writes");  // the first of the two stays
    EXPECT_EQ(write->strSyntax, "(value)");
    // Index 1 is the object's own entry, with type 0 and the object's description.
    EXPECT_EQ(items.Item(1)->strDescription, "Output");
    EXPECT_EQ(items.Item(1)->intType, 0);
    EXPECT_EQ(items.Item("Response.Status")->intType, 1);  // a type that is no number: a property
    // The object's name must come before its items, or the first item's name is taken.
    EXPECT_TRUE(items.Item("OnStart.OnStart"));
    // An index past the six entries gives nothing.
    EXPECT_FALSE(items.Item(7));
    EXPECT_FALSE(items.Item("Late"));
}

// A block with no closing tag runs to the end of the text, so its item is still read.
TEST(QuickListText, UnclosedBlocksRunToTheEnd) {
    CObjectItems items;
    EXPECT_EQ(ReadObjectItems("<object><name>A</name><item><name>b</name>", items), QStringList{"A"});
    EXPECT_TRUE(items.Item("A.b"));
}
}  // namespace
