#include <gtest/gtest.h>

#include "dialogs/text/ScriptTagsHtml.h"
#include "dialogs/text/TestDocument.h"

namespace {

struct ScriptCase {
    const char *language, *source;
    bool runAtServer, upper;
    const char *attributes;  // between LANGUAGE and ">"
    const char *type;
};
const ScriptCase kScriptCases[] = {
    {"JavaScript", "", false, true, "", "text/JavaScript"},
    {"JavaScript1.2", "", true, true, "", "text/JavaScript"},  // RUNAT only counts for JScript and VBScript
    {"JScript", "", true, true, " RUNAT=\"Server\"", "text/JScript"},
    {"VBScript", "", true, false, " runat=\"Server\"", "text/VBScript"},
    {"JavaScript1.1", "  lib/a.js ", false, false, " src=\"lib/a.js\"", "text/JavaScript"},
    {"JScript", "a\".js", true, true, " RUNAT=\"Server\" SRC=\"a&quot;.js\"", "text/JScript"},
};

TEST(ScriptTagsHtml, EmptyBlockForEachLanguage) {
    for (const auto &c : kScriptCases) {
        const TagPair t = scriptTags(c.language, c.source, c.runAtServer, c.upper);
        EXPECT_EQ(t.open, QStringLiteral("\r\n\r\n<SCRIPT TYPE=\"%1\" LANGUAGE=\"%2\"%3>\r\n<!--\r\n").arg(c.type, c.language, c.attributes))
            << c.language;
        EXPECT_EQ(t.close, "\r\n\r\n//-->\r\n</SCRIPT>\r\n\r\n");
    }
}

}  // namespace
