/*
 * Checks paragraphTags, which returns the open and close tags for an alignment, given the tag case
 * and whether DIV is used in place of P. Indent and None both give BLOCKQUOTE, whatever the DIV
 * flag. In lower case only the alignment word is lowered, so "Center" becomes "center".
 */
#include <gtest/gtest.h>

#include "dialogs/text/ParagraphHtml.h"
#include "support/TestDocument.h"

namespace {

struct ParagraphCase {
    ParagraphAlignment alignment;
    bool div, upper;
    const char *open, *close;
};
// Tags in upper case for the insertion to fold; the alignment word is part of the tag.
const ParagraphCase kParagraphCases[] = {
    {ParagraphAlignment::Left, true, true, "<DIV ALIGN=\"Left\">", "</DIV>"},
    {ParagraphAlignment::Center, false, true, "<P ALIGN=\"Center\">", "</P>"},
    {ParagraphAlignment::Center, false, false, "<P ALIGN=\"center\">", "</P>"},
    {ParagraphAlignment::Right, false, true, "<P ALIGN=\"Right\">", "</P>"},
    {ParagraphAlignment::Justify, true, false, "<DIV ALIGN=\"justify\">", "</DIV>"},
    {ParagraphAlignment::Indent, true, false, "<BLOCKQUOTE>", "</BLOCKQUOTE>"},
    {ParagraphAlignment::None, false, true, "<BLOCKQUOTE>", "</BLOCKQUOTE>"},
};

TEST(ParagraphHtml, AlignmentBlocksAndIndent) {
    for (const auto &c : kParagraphCases) {
        // The arguments go alignment, upper, div. The case struct lists div before upper, so the
        // order swaps here.
        const TagPair t = paragraphTags(c.alignment, c.upper, c.div);
        EXPECT_EQ(t.open, c.open);
        EXPECT_EQ(t.close, c.close);
    }
}

}  // namespace
