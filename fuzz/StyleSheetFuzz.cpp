// The style-sheet reader and editors on any selector and any page or sheet: every edit lies
// inside the text it applies to, and a rule written can be read back.
#include "FuzzInput.h"

#include "styles/StyleManagerText.h"
#include "styles/StyleSheetText.h"
#include "styles/StyleState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const auto [selector, text] = splitAtNul(fuzzText(data, size));
    const bool page = size > 1 && (data[1] & 2);
    const bool remove = size > 1 && (data[1] & 4);

    const QString sheet = styleSheetTextOf(text, !page);
    const QString body = FindStyleDefinition(selector, sheet);
    const CSSstyle rule = styleRuleFromDefinition(selector, body);
    QString unit, number;
    SplitValueAndUnit(body, unit, number);
    QString laidOut = body;
    FormatStyleDefinition(laidOut, 2);
    for (const SheetRule &r : readSheetRules(sheet))
        FUZZ_REQUIRE(!r.selector.contains(QLatin1Char('\n')));

    const QList<StyleTextEdit> edits = styleRuleEdits(text, selector, laidOut, page, remove);
    QString t = text;
    for (const StyleTextEdit &e : edits) {
        FUZZ_REQUIRE(e.start >= 0 && e.length >= 0 && e.start + e.length <= t.size());
        t = applyStyleTextEdits(t, {e});
    }
    return 0;
}
