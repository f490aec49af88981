/*
 * Tests mapHtml, which joins a map's area lines between the map's open and close tags and then
 * writes the image tag that uses the map, in upper or lower case.
 */
#include <gtest/gtest.h>

#include "media/MapHtml.h"
#include "support/QStringPrinting.h"

namespace {

TEST(MapHtml, JoinsTheAreasAndTheImageThatUsesThem) {
    const QStringList areas = {"<AREA SHAPE=\"Rect\" COORDS=\"10,12 200,90\" HREF=\"contact.htm\">\r\n"};
    // The area lines go in as given, so the AREA line stays upper case under lower-case tags, and
    // every tag line ends with CR LF.
    EXPECT_EQ(mapHtml("shapes", areas, "images/menu.gif", QSize(320, 200), true),
              "<MAP NAME=\"shapes\">\r\n"
              "<AREA SHAPE=\"Rect\" COORDS=\"10,12 200,90\" HREF=\"contact.htm\">\r\n"
              "</MAP>\r\n"
              "<IMG SRC=\"images/menu.gif\" WIDTH=\"320\" HEIGHT=\"200\" BORDER=\"0\" USEMAP=\"#shapes\" />\r\n");
    EXPECT_EQ(mapHtml("shapes", areas, "images/menu.gif", QSize(320, 200), false),
              "<map name=\"shapes\">\r\n"
              "<AREA SHAPE=\"Rect\" COORDS=\"10,12 200,90\" HREF=\"contact.htm\">\r\n"
              "</map>\r\n"
              "<img src=\"images/menu.gif\" width=\"320\" height=\"200\" border=\"0\" usemap=\"#shapes\" />\r\n");
}

TEST(MapHtml, AnEmptyMapAndQuotesInNames) {
    // No areas give the open and close tags with nothing between, and a quote in the map name
    // becomes &quot; in both name and usemap.
    EXPECT_EQ(mapHtml("a\"b", {}, "x.gif", QSize(1, 2), false),
              "<map name=\"a&quot;b\">\r\n</map>\r\n"
              "<img src=\"x.gif\" width=\"1\" height=\"2\" border=\"0\" usemap=\"#a&quot;b\" />\r\n");
}

}  // namespace
