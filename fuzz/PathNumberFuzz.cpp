// The path and number helpers on any text: relative folders, site links, attribute values,
// leading and whole numbers and their conversions.
#include "FuzzInput.h"

#include "platform/Conversions.h"
#include "services/FileUtilities.h"
#include "services/RelativePaths.h"

// Each run tests the path, number and text helpers on the same fuzzed text, and fails through
// FUZZ_REQUIRE when a result breaks its rule.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // splitAtNul is applied twice, which yields the three strings that the one- to three-argument
    // helpers below take.
    const auto [first, rest] = splitAtNul(fuzzText(data, size));
    const auto [second, third] = splitAtNul(rest);

    GetRelativeFolderUrl(first, second);
    ResolveSiteLink(first, second, third);
    QString remaining;
    const QString value = TakeAttributeValue(first, second, &remaining);
    // Taking an attribute value must give the same value as reading it, and the text it leaves
    // behind can never be longer than the input.
    FUZZ_REQUIRE(value == GetAttributeValue(first, second));
    FUZZ_REQUIRE(remaining.size() <= first.size());
    dialogFilter(first);
    // The argument moves with the input size: size 0 gives -100000 and size 13 gives 2947, so both
    // negative and positive times are tested.
    SplitDownloadTime(qint64(size) * 7919 - 100000);

    const double v = leadingNumber(first);
    if (const std::optional<qint32> t = truncatedInt32(v))
        FUZZ_REQUIRE(fitsInt32(double(*t)));
    if (const std::optional<double> w = wholeNumber(first))
        FUZZ_REQUIRE(*w == roundHalfEven(*w));
    roundedInt32(v);
    // A qint64 holds at most about 9.22e18, so values beyond ±9e18 become 0 before the conversion.
    signedNumberText(qint64(v > 9e18 || v < -9e18 ? 0 : v));
    FUZZ_REQUIRE(trimSpaces(first).size() <= first.size());
    return 0;
}
