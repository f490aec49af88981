// The RTF reader on any text, and the writer and reader together: what one write and read leaves
// comes back unchanged from the next.
#include "FuzzInput.h"

#include "platform/RichTextBox.h"

namespace {
bool sameRuns(const QList<RtfRun> &a, const QList<RtfRun> &b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].text != b[i].text || a[i].color != b[i].color || a[i].bold != b[i].bold)
            return false;
    return true;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString rtf = fuzzText(data, size);
    const QList<RtfRun> first = parseRtf(rtf);
    for (const RtfRun &r : first)
        FUZZ_REQUIRE(!r.text.isEmpty() && r.color >= 0 && r.color <= 0xFFFFFF);
    const QList<RtfRun> settled = parseRtf(runsToRtf(first, QStringLiteral("F{o}n;t\\"), 20));
    FUZZ_REQUIRE(sameRuns(parseRtf(runsToRtf(settled)), settled));
    return 0;
}
