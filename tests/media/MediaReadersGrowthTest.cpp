#include <gtest/gtest.h>

#include "media/AreaLine.h"
#include "media/ImageHtml.h"
#include "support/ReaderGrowth.h"

namespace {

const QString kClock = QStringLiteral("37235.4375115741");  // names a picture img1157

// The pages, and one that already names pictures as the dialog would name the next: img1157,
// img1157_2, img1157_3 and so on.
const HostileShape kTakenIdentifiers{"many picture identifiers taken", [](int n) {
                                         return hostilePages::headAnd("<img name=\"img1157\" src=\"a.gif\">\r\n" +
                                                                      hostilePages::filled("<img name=\"img1157_%1\" src=\"a.gif\">\r\n", n));
                                     }};

// Insert Image with a mouse-over: the picture's identifier, new in the page.
const PageReader kImageIdentifier{"the picture identifier",
                                  [](const QString &page, const MeasuredPart &measured) { measured([&] { imageIdentifier(kClock, page); }); }};

std::vector<HostileShape> identifierShapes() {
    std::vector<HostileShape> shapes(std::begin(kHostilePages), std::end(kHostilePages));
    shapes.push_back(kTakenIdentifiers);
    return shapes;
}

class ImageIdentifierGrowth : public ::testing::TestWithParam<HostileShape> {};

TEST_P(ImageIdentifierGrowth, WorkGrowsAsThePage) { expectWorkToGrowAsThePage(kImageIdentifier, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Media, ImageIdentifierGrowth, ::testing::ValuesIn(identifierShapes()),
                         [](const ::testing::TestParamInfo<HostileShape> &info) {
                             return growthCaseName(::testing::TestParamInfo<GrowthCase>(GrowthCase{kImageIdentifier, info.param}, info.index));
                         });

// The image-map wizard's area lines, as its reader is handed them: a polygon of many vertices,
// one whose coordinates never end, and a circle of a very long number.
const HostileShape kHostileAreaLines[] = {
    {"a polygon of many vertices",
     [](int n) { return "<AREA SHAPE=\"Poly\" COORDS=\"" + hostilePages::filled("%1,%1 ", n) + "\" HREF=\"x.htm\">\r\n"; }},
    {"a polygon whose coordinates never end", [](int n) { return "<AREA SHAPE=\"Poly\" COORDS=\"" + hostilePages::filled("1,2 ", n); }},
    {"a circle of a long radius", [](int n) { return "<AREA SHAPE=\"Circle\" COORDS=\"10,10 " + hostilePages::filled("9", n) + "\">\r\n"; }},
};

const PageReader kAreaReader{"the image-map's area line reader",
                             [](const QString &line, const MeasuredPart &measured) { measured([&] { areaOutlines(line); }); }};

class AreaLineGrowth : public ::testing::TestWithParam<HostileShape> {};

TEST_P(AreaLineGrowth, WorkGrowsAsTheLine) { expectWorkToGrowAsThePage(kAreaReader, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Media, AreaLineGrowth, ::testing::ValuesIn(kHostileAreaLines),
                         [](const ::testing::TestParamInfo<HostileShape> &info) {
                             return growthCaseName(::testing::TestParamInfo<GrowthCase>(GrowthCase{kAreaReader, info.param}, info.index));
                         });

}  // namespace
