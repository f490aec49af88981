/*
 * Checks that takeWholeAttribute and wholeAttributeValue match an attribute only where its name
 * stands whole, outside any other attribute's quoted or unquoted value. Both return the value
 * without quotes. takeWholeAttribute also hands back the tag text with that attribute removed.
 */
#include <gtest/gtest.h>

#include "support/TestDocument.h"
#include "styles/TagAttributes.h"

namespace {

struct WholeNameCase {
    const char *tag, *name, *value, *rest;
};
// Names match regardless of case, and a leading blank in the asked name changes nothing. When the
// name is not found, the value is empty and the rest is the tag unchanged. An unquoted value such
// as go();text=1 runs to the next blank, so the text=1 inside it is skipped, and a quote left open
// hides everything after it.
const WholeNameCase kWholeNameCases[] = {
    {" vlink=\"red\" link=\"blue\"", "LINK=", "blue", " vlink=\"red\" "},
    {" vlink=\"red\" link=\"blue\"", " LINK=", "blue", " vlink=\"red\" "},
    {" data-text=\"x\" text=\"#000000\"", "TEXT=", "#000000", " data-text=\"x\" "},
    {" data-text=\"x\"", "TEXT=", "", " data-text=\"x\""},
    {" xbgcolor=red", "BGCOLOR=", "", " xbgcolor=red"},
    {"bgcolor=red text=blue", "BGCOLOR=", "red", "text=blue"},
    {" Content='5; URL=a.htm'", "Content=", "5; URL=a.htm", " "},
    {" http-equiv=\"x\" content=\"y\"", "CONTENT=", "y", " http-equiv=\"x\" "},
    {" a=1 bgcolor=\"red\" b=2", "BGCOLOR=", "red", " a=1 b=2"},  // one of the blanks goes with it
    {"bgcolor=\"red\" b=2", "BGCOLOR=", "red", "b=2"},
    // Text inside another attribute's value is no attribute.
    {" onload=\"x=1; text=2\" text=\"navy\"", "TEXT=", "navy", " onload=\"x=1; text=2\" "},
    {" name=\"a id=b\" id=\"c\"", "ID=", "c", " name=\"a id=b\" "},
    {" title='say text=no' text=red", "TEXT=", "red", " title='say text=no' "},
    {" onclick=go();text=1 text=2", "TEXT=", "2", " onclick=go();text=1 "},
    {" alt=\"text=x", "TEXT=", "", " alt=\"text=x"},
};

// Both functions are checked against the same rows, and the remaining text comes back through the
// pointer.
TEST(TagAttributes, NamesMatchOnlyAsWholeNames) {
    for (const auto &c : kWholeNameCases) {
        QString rest;
        EXPECT_EQ(takeWholeAttribute(c.tag, c.name, &rest), c.value) << c.tag << " / " << c.name;
        EXPECT_EQ(rest, c.rest) << c.tag << " / " << c.name;
        EXPECT_EQ(wholeAttributeValue(c.tag, c.name), c.value) << c.tag;
    }
}

}  // namespace
