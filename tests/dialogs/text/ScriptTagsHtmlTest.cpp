#include <gtest/gtest.h>

#include "dialogs/text/ScriptTagsHtml.h"
#include "support/TestDocument.h"

namespace {

struct ScriptCase {
    const char *language, *source;
    bool runAtServer, upper;
    const char *attributes;  // between LANGUAGE and ">"
    const char *type, *languageValue;
};
// In lower case the program's own words (TYPE, LANGUAGE and RUNAT values) are small too; a typed
// file name keeps its case.
const ScriptCase kScriptCases[] = {
    {"JavaScript", "", false, true, "", "text/JavaScript", "JavaScript"},
    {"JavaScript", "", false, false, "", "text/javascript", "javascript"},
    {"JavaScript1.2", "", true, true, "", "text/JavaScript", "JavaScript1.2"},  // RUNAT only counts for JScript and VBScript
    {"JScript", "", true, true, " RUNAT=\"Server\"", "text/JScript", "JScript"},
    {"VBScript", "", true, false, " runat=\"server\"", "text/vbscript", "vbscript"},
    {"JavaScript1.1", "  lib/A.js ", false, false, " src=\"lib/A.js\"", "text/javascript", "javascript1.1"},
    {"JScript", "a\".js", true, true, " RUNAT=\"Server\" SRC=\"a&quot;.js\"", "text/JScript", "JScript"},
};

TEST(ScriptTagsHtml, EmptyBlockForEachLanguage) {
    for (const auto &c : kScriptCases) {
        const TagPair t = scriptTags(c.language, c.source, c.runAtServer, c.upper);
        EXPECT_EQ(t.open, QStringLiteral("\r\n\r\n<SCRIPT TYPE=\"%1\" LANGUAGE=\"%2\"%3>\r\n<!--\r\n").arg(c.type, c.languageValue, c.attributes))
            << c.language << (c.upper ? " upper" : " lower");
        EXPECT_EQ(t.close, "\r\n\r\n//-->\r\n</SCRIPT>\r\n\r\n");
    }
}

}  // namespace
