// The find engine against a plain scan: the same occurrence in either direction, and Replace
// All's occurrences ascending and apart.
#include "FuzzInput.h"

#include "services/TextSearch.h"

namespace {
// A match counts only when it neither starts nor ends between a CR and its LF. An empty find, or
// one longer than the text, gives -1. Forwards starts at max(0, from); backwards starts at
// min(from, n - m).
qint32 plainScan(QStringView text, QStringView find, qint32 from, bool forwards) {
    const qint32 n = qint32(text.size()), m = qint32(find.size());
    if (m == 0 || m > n)
        return -1;
    // For example, in "a\r\nb" position 2 splits the line end.
    const auto splits = [&](qint32 at) { return at > 0 && at < n && text[at - 1] == '\r' && text[at] == '\n'; };
    const auto whole = [&](qint32 k) { return text.mid(k, m) == find && !splits(k) && !splits(k + m); };
    if (forwards) {
        for (qint32 k = qMax(0, from); k <= n - m; ++k)
            if (whole(k))
                return k;
    } else {
        for (qint32 k = qMin(from, n - m); k >= 0; --k)
            if (whole(k))
                return k;
    }
    return -1;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const auto [find, text] = splitAtNul(fuzzText(data, size));
    // Bytes 1 and 2 give a start from -1 to text.size() + 1, so starts before and past the text
    // are tried. For text size 5 and value 10: 10 % 8 - 1 = 1.
    const qint32 from = size > 2 ? qint32(data[1] | (data[2] << 8)) % (qint32(text.size()) + 3) - 1 : 0;
    for (const bool forwards : {true, false})
        FUZZ_REQUIRE(findOccurrence(text, find, from, forwards) == plainScan(text, find, from, forwards));

    // The second byte's low three bits fill the three option fields in order.
    const FindOptions options{size > 1 && (data[1] & 1), size > 1 && (data[1] & 2), size > 1 && (data[1] & 4)};
    const QString searched = searchedForm(text, options.matchCase);
    const QList<qint32> hits = findAllHits(searched, find, qMax(0, from), options);
    for (qsizetype i = 0; i < hits.size(); ++i) {
        FUZZ_REQUIRE(hits[i] >= 0 && hits[i] + find.size() <= text.size());
        // Each hit begins at or after the previous hit's end, so hits never overlap.
        if (i > 0)
            FUZZ_REQUIRE(hits[i] >= hits[i - 1] + find.size());
    }
    return 0;
}
