/*
 * Checks that PassScanner, built over a text and one LinkPass, yields each value lying between
 * that pass's opening pattern and its closing delimiter. valuesOf calls next() until it returns
 * false and joins each value to its endPosition with '@'. Each test compares that list with the
 * expected one. The cases cover both letter cases, an empty value, quoting that yields nothing, a
 * value spanning lines, an unclosed pattern ending the pass, and positions past 200,000
 * characters.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "site/PassScanner.h"
#include "support/QStringPrinting.h"

namespace {

// Every value a pass takes from `text`, with the 1-based position of its end delimiter.
QStringList valuesOf(const QString &text, LinkPass pass) {
    QStringList out;
    PassScanner scanner(text, pass);
    // The loop ends on the first false from next(), so anything after an unclosed pattern is never
    // reached.
    while (scanner.next())
        out << scanner.value() + QLatin1Char('@') + QString::number(scanner.endPosition());
    return out;
}

// One text, the pass run over it, and its expected "value@position" list; an empty list means the
// pass finds nothing.
struct ScanCase {
    const char *text;
    LinkPass pass;
    QStringList expected;
};

TEST(PassScanner, TakesEachValueBetweenPatternAndDelimiter) {
    // Positions point at the delimiter's first character: in "<TITLE> Home </title>" the seven tag
    // characters plus " Home " end at 13, so the '<' of "</title>" gives 14.
    const ScanCase cases[] = {
        {"<a href=\"one.htm\"><A HREF=\"two.htm\">", LinkPass::Link, {"one.htm@17", "two.htm@35"}},
        {"<TITLE> Home </title>", LinkPass::Title, {" Home @14"}},
        {"<IMG SRC=\"a.gif\"><img alt=\"x\" src=\"b.gif\">", LinkPass::Image, {"a.gif@16"}},
        {"<IFRAME SRC=\"f.htm\"><frame src=\"g.htm\">", LinkPass::FrameSource, {"f.htm@19", "g.htm@38"}},
        {"<BODY BACKGROUND=\"bg.gif\">", LinkPass::Background, {"bg.gif@25"}},
        {"<A HREF=\"\">", LinkPass::Link, {"@10"}},
        {"<A HREF='single'><A HREF=plain><A HREF = \"blank\">", LinkPass::Link, {}},
        {"<A HREF=\"a\r\nb\">", LinkPass::Link, {"a\r\nb@14"}},  // a value may span lines
        // Two characters after a delimiter are passed over before the next search.
        {"HREF=\"a\"HREF=\"b\"", LinkPass::Link, {"a@8"}},
        {"HREF=\"a\"..HREF=\"b\"", LinkPass::Link, {"a@8", "b@18"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(valuesOf(QString::fromLatin1(c.text), c.pass), c.expected) << c.text;
}

TEST(PassScanner, APatternWithoutItsDelimiterEndsThePass) {
    // The second HREF has no closing quote, so only the first value, closed at 13, comes out.
    EXPECT_EQ(valuesOf(QStringLiteral("<A HREF=\"one\"> <A HREF=\"never closed"), LinkPass::Link), QStringList{"one@13"});
    EXPECT_EQ(valuesOf(QStringLiteral("<TITLE>no end"), LinkPass::Title), QStringList{});
}

TEST(PassScanner, FindsValuesFarBeyondThirtyTwoThousandCharacters) {
    QString text(100000, QLatin1Char(' '));
    text += QStringLiteral("<A HREF=\"far.htm\">");
    text += QString(100000, QLatin1Char(' '));
    text += QStringLiteral("<A HREF=\"farther.htm\">");
    // Traced: 100000 spaces plus the 9 characters of <A HREF=" and the 7 of far.htm put its quote
    // at 100017; the 18-character tag and the next 100000 spaces bring the base to 200018, and 9
    // plus 11 more give 200039.
    EXPECT_EQ(valuesOf(text, LinkPass::Link), (QStringList{"far.htm@100017", "farther.htm@200039"}));
}

}  // namespace
