// The image-map drawing and its area lines: any run of shape choices and clicks (fractions, huge
// and negative positions included) keeps the drawing state in its bounds, every finished shape's
// area line reads back as the outlines that were drawn for it, and drawing those outlines twice
// gives the picture back. Any text read as an area line gives a bounded list of outlines.
//
// Input: byte 0 the tag case (bit 0) and the length of the link (the rest), then the link and
// target as UTF-8 split at a NUL, then clicks of nine bytes each: an action byte (bit 2: choose
// shape bits 0-1 first; bit 3: far positions) and x and y as 32-bit numbers.
#include "FuzzInput.h"

#include <QImage>
#include <cstring>

#include "media/AreaLine.h"
#include "media/HotspotDrawing.h"
#include "media/InvertOutline.h"

namespace {
qint32 int32At(const uint8_t *p) {
    qint32 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Whether every point of the outlines lies near enough to the picture to be worth painting.
bool drawable(const QList<Outline> &outlines) {
    constexpr int kNear = 100000;
    for (const Outline &o : outlines)
        if (std::abs(qint64(o.a.x())) > kNear || std::abs(qint64(o.a.y())) > kNear || std::abs(qint64(o.b.x())) > kNear ||
            std::abs(qint64(o.b.y())) > kNear || std::abs(qint64(o.radius)) > kNear)
            return false;
    return true;
}

void requireDrawnTwiceGivesThePictureBack(const QList<Outline> &outlines) {
    if (!drawable(outlines))
        return;
    QImage picture(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 7, y * 11, (x * y) & 0xFF));
    const QImage before = picture;
    for (int round = 0; round < 2; ++round)
        for (const Outline &o : outlines)
            drawInverted(picture, o);
    FUZZ_REQUIRE(picture == before);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    ensureCoreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Any text as an area line: at most the nine points a line may hold, as edges.
    FUZZ_REQUIRE(areaOutlines(fuzzText(data, size)).size() <= 9);
    if (size < 2)
        return 0;
    const bool upper = data[0] & 1;
    const size_t linkBytes = std::min<size_t>(data[1], size - 2);
    const auto [url, target] = splitAtNul(QString::fromUtf8(reinterpret_cast<const char *>(data + 2), qsizetype(linkBytes)));

    MapState s;
    qint16 vertex = 0;
    QList<Outline> drawn;  // the outlines of the shape under way
    for (size_t at = 2 + linkBytes; at + 9 <= size; at += 9) {
        const uint8_t action = data[at];
        if (action & 4) {
            const bool chosen = chooseShape(s, action & 3);
            FUZZ_REQUIRE(chosen == (s.MapClickState == 1));
        }
        const double scale = action & 8 ? 1e4 : 1.0 / 16;
        const double x = int32At(data + at + 1) * scale;
        const double y = int32At(data + at + 5) * scale;
        const int shape = s.MapShapeCode;
        const HotspotStep step = hotspotClick(s, vertex, x, y);
        FUZZ_REQUIRE(s.MapClickState >= 1 && s.MapClickState <= 8);
        FUZZ_REQUIRE(vertex >= 0 && vertex <= 6);
        drawn += step.outlines;
        if (!step.finished)
            continue;
        // The area line the link dialog writes reads back as what was drawn.
        const QString line = areaLine(s, url, target, upper);
        FUZZ_REQUIRE(line.startsWith(upper ? QStringLiteral("<AREA SHAPE=") : QStringLiteral("<area shape=")));
        FUZZ_REQUIRE(line.endsWith(QStringLiteral(">\r\n")));
        const QList<Outline> read = areaOutlines(line);
        FUZZ_REQUIRE(read == drawn);
        if (shape == 1)
            FUZZ_REQUIRE(read.size() == 1 && read[0].radius >= 0);
        requireDrawnTwiceGivesThePictureBack(drawn);
        // The link dialog closes: the next click starts a new shape.
        s.MapPoints = {};
        s.MapClickState = 1;
        drawn.clear();
    }
    return 0;
}
