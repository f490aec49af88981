#include <QStringList>
#include <gtest/gtest.h>

#include "site/PercentEscapes.h"
#include "site/LinkedPages.h"
#include "site/PageReferences.h"
#include "support/QStringPrinting.h"

namespace {

// Every value a pass takes from `text`, with the 1-based position of the character ending it.
QStringList valuesOf(const QString &text, LinkPass pass) {
    QStringList out;
    for (const PageReference &r : readPageReferences(text).of(pass))
        out << r.raw + QLatin1Char('@') + QString::number(r.end);
    return out;
}

struct ReadCase {
    const char *text;
    LinkPass pass;
    QStringList expected;
};

TEST(PageReferences, TakesEachValueFromTheStartTagThatHoldsIt) {
    const ReadCase cases[] = {
        {"<a href=\"one.htm\"><A HREF=\"two.htm\">", LinkPass::Link, {"one.htm@17", "two.htm@35"}},
        {"<TITLE> Home </title>", LinkPass::Title, {" Home @14"}},
        {"<title lang=en>A</title><TITLE>B</TITLE>", LinkPass::Title, {"A@17", "B@33"}},
        {"<IMG SRC=\"a.gif\"><img alt=\"x\" src=\"b.gif\">", LinkPass::Image, {"a.gif@16", "b.gif@41"}},
        {"<IFRAME SRC=\"f.htm\"></iframe><frame src=\"g.htm\">", LinkPass::FrameSource, {"f.htm@19", "g.htm@47"}},
        {"<BODY BACKGROUND=\"bg.gif\"><td background=t.gif>", LinkPass::Background, {"bg.gif@25", "t.gif@47"}},
        {"<A HREF=\"\">", LinkPass::Link, {"@10"}},
        // A name without a value has the empty value, ended by the character after the name.
        {"<a href id=\"a\"><a href><A HREF/>", LinkPass::Link, {"@8", "@23", "@31"}},
        // Quotes of either kind, bare values and blanks around "=", as a browser takes them.
        {"<A HREF='single'><A HREF=plain><A HREF = \"blank\">", LinkPass::Link, {"single@16", "plain@31", "blank@48"}},
        {"<a href=list.asp?name=intro>", LinkPass::Link, {"list.asp?name=intro@28"}},
        {"<A HREF=\"a\r\nb\">", LinkPass::Link, {"a\r\nb@14"}},  // a value may span lines
        {"<A HREF=\"a\"HREF=\"b\">", LinkPass::Link, {"a@11"}},  // an attribute written twice: the first
        {"<a title=\"see href=x.htm\" href=\"y.htm\">", LinkPass::Link, {"y.htm@38"}},  // not inside another value
        {"<a title='a > b' href=\"y.htm\">", LinkPass::Link, {"y.htm@29"}},  // a quoted ">" ends no tag
        // Text, escaped examples, comments and the contents of scripts and styles hold no references.
        {"Write HREF=\"x.htm\" in the tag.", LinkPass::Link, {}},
        {"&lt;a href=\"/maps/imagemap1.map\"&gt;", LinkPass::Link, {}},
        {"<!-- <A HREF=\"y\"> --><A HREF=\"x\">", LinkPass::Link, {"x@32"}},
        {"<!--><A HREF=\"x\"><!---><A HREF=\"y\">", LinkPass::Link, {"x@16", "y@34"}},  // whole comments of 5 and 6
        {"<!--a<!--b-->2--><A HREF=\"x\">", LinkPass::Link, {"x@28"}},  // no nesting
        {"<A HREF=\"x\"><!-- never closed <A HREF=\"y\">", LinkPass::Link, {"x@11"}},
        {"<script>document.write('<a href=\"s.htm\">')</script><a href=\"t.htm\">", LinkPass::Link, {"t.htm@66"}},
        {"<SCRIPT type=x>var a = '</scripture>'; <a href=\"s\"></SCRIPT ><a href=u>", LinkPass::Link, {"u@71"}},
        {"<style>a[href=\"s.htm\"] {}</style><link href=\"c.css\">", LinkPass::Link, {"c.css@51"}},
        {"<textarea><a href=\"s\"></textarea><a href=\"t\">", LinkPass::Link, {"t@44"}},
        {"<!DOCTYPE html><?xml x?></p href=\"s\"><a href=\"t\">", LinkPass::Link, {"t@48"}},
        {"a < b and <3 <a href=\"t\">", LinkPass::Link, {"t@24"}},
        {"<A HREF=\"one\"> <A HREF=\"never closed", LinkPass::Link, {"one@13"}},  // a tag never closed is none
        {"<TITLE>no end", LinkPass::Title, {"no end@14"}},  // the rest of the page is the title's text
        {"<img src=\"a.gif\"><image src=\"b.gif\"><input src=\"c.gif\">", LinkPass::Image, {"a.gif@16", "b.gif@35"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(valuesOf(QString::fromLatin1(c.text), c.pass), c.expected) << c.text;
}

// Where comments, scripts and end tags stop, as a browser's tokenizer stops them.
TEST(PageReferences, CommentsAndScriptsEndWhereABrowserEndsThem) {
    const ReadCase cases[] = {
        {"<!-- a --!><a href=\"x\">", LinkPass::Link, {"x@22"}},  // "--!>" ends a comment too
        {"<!-- a --!-><a href=\"x\"> --><a href=\"y\">", LinkPass::Link, {"y@39"}},
        // Inside "<!--" a "<script" holds the next "</script>" as text, up to its own end.
        {"<script><!--\ndocument.write('<script src=x.js></script><a href=\"s\">');\n//--></script><a href=\"t\">",
         LinkPass::Link, {"t@96"}},
        {"<script><!--<script>x</script>y--><a href=\"s\"></script><a href=\"t\">", LinkPass::Link, {"t@66"}},
        {"<script><!-- x </script><a href=\"t\">", LinkPass::Link, {"t@35"}},  // no inner "<script": it ends
        {"<script><!--><a href=\"s\"></script><a href=\"t\">", LinkPass::Link, {"t@45"}},  // "<!-->" opens nothing
        {"<script><!--<scripts></script><a href=\"t\">", LinkPass::Link, {"t@41"}},  // only "<script" nests
        // End tags match by ASCII letter case alone.
        {"<script>x</\u017Fcript><a href=\"s\"></SCRIPT><a href=\"t\">", LinkPass::Link, {"t@50"}},
        {"<style>x</\u017Ftyle><a href=\"s\"></style><a href=\"t\">", LinkPass::Link, {"t@47"}},
        {"<title>x</title", LinkPass::Title, {"x</title@16"}},  // an end tag the text cuts is text
        {"<title>x</title><a href=\"t\">", LinkPass::Title, {"x@9"}},
        {"<body bac\u212Aground=\"k.gif\" background=\"b.gif\">", LinkPass::Background, {"b.gif@43"}},
        {"<a hre\u017F=\"s\" href=\"t\">", LinkPass::Link, {"t@20"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(valuesOf(QString::fromUtf8(c.text), c.pass), c.expected) << c.text;
}

TEST(PageReferences, OfAttributesWrittenTwiceTheFirstCountsInATagOfThousands) {
    QString tag = QStringLiteral("<a href=\"first.htm\"");
    for (int i = 0; i < 5000; ++i)
        tag += QStringLiteral(" d%1=\"v\" href=\"later%1.htm\"").arg(i);
    tag += QStringLiteral("><img src=a.gif src=b.gif>");
    const PageReferences found = readPageReferences(tag);
    ASSERT_EQ(found.of(LinkPass::Link).size(), 1);
    EXPECT_EQ(found.of(LinkPass::Link).first().raw, QStringLiteral("first.htm"));
    ASSERT_EQ(found.of(LinkPass::Image).size(), 1);
    EXPECT_EQ(found.of(LinkPass::Image).first().raw, QStringLiteral("a.gif"));
}

TEST(PageReferences, FindsValuesFarBeyondThirtyTwoThousandCharacters) {
    QString text(100000, QLatin1Char(' '));
    text += QStringLiteral("<A HREF=\"far.htm\">");
    text += QString(100000, QLatin1Char(' '));
    text += QStringLiteral("<A HREF=\"farther.htm\">");
    EXPECT_EQ(valuesOf(text, LinkPass::Link), (QStringList{"far.htm@100017", "farther.htm@200039"}));
}

TEST(PageReferences, AnchorsAreIdsOfAnyElementAndNamesOfLinksOnly) {
    struct Case { const char *text, *anchor; bool found; };
    // The usual ways of writing anchors are in PageCheckRules; these are where a browser differs from a text search.
    const Case cases[] = {
        {"<a name = \"spaced\">", "spaced", true},  // blanks around "="
        {"<input name=\"q\"><meta name=\"top\">", "top", false},  // a NAME names an anchor only on a link
        {"<img name=top><form name=\"top\">", "top", false},
        {"<P ID=Top>", "top", true},
        // Only start tags define anchors: not a link's query, a script, a comment or text.
        {"<a href=list.asp?name=intro>", "intro", false},
        {"<script>var id='menu'</script>", "menu", false},
        {"<!-- <a name=\"hidden\"> -->", "hidden", false},
        {"id=\"plain\" in the text", "plain", false},
        // References are decoded and %XX escapes of a link's anchor read as UTF-8.
        {"<h2 id=\"caf&eacute;\">", "caf\xc3\xa9", true}, {"<h2 id=\"caf\xc3\xa9\">", "caf%C3%A9", true},
        {"<h2 id=\"a%20b\">", "a%20b", true},  // as written first
    };
    for (const auto &c : cases)
        EXPECT_EQ(textDefinesAnchor(QString::fromUtf8(c.text), QString::fromUtf8(c.anchor)), c.found) << c.text;
}

TEST(PageReferences, TitlesAreShownWithTheirReferencesDecoded) {
    EXPECT_EQ(titleOfText(u"<title> Tools &#8212; Caf&eacute; &amp; more </title>"), QString::fromUtf8("Tools \u2014 Caf\u00e9 & more"));
    EXPECT_EQ(titleOfText(u"<!-- <title>Hidden</title> --><p>"), QString());
}

TEST(CharacterReferences, PercentEscapesAreReadAsUtf8) {
    EXPECT_EQ(decodePercentEscapes(QStringLiteral("my%20folder/a%20b.html")), QStringLiteral("my folder/a b.html"));
    EXPECT_EQ(decodePercentEscapes(QStringLiteral("caf%C3%A9")), QString::fromUtf8("caf\u00e9"));
    EXPECT_EQ(decodePercentEscapes(QStringLiteral("100%.html")), QStringLiteral("100%.html"));
    EXPECT_EQ(decodePercentEscapes(QStringLiteral("%zz")), QStringLiteral("%zz"));
}

}  // namespace

namespace {

// A page read a piece at a time finds the anchors and the title the whole text gives, wherever
// its pieces are cut: inside a tag, a value, a comment, a script, a title or an end tag. The first
// piece is long enough to be read on its own, so markup its end cuts short is read again with
// the next.
TEST(PageAnchorsReaderTest, FindsWhatTheWholeTextGivesWhereverThePiecesAreCut) {
    const QString filler(1 << 18, QLatin1Char('x'));
    const char *const markup[] = {
        "<a id=\"cut-in-a-value\" name=two>",
        "<A NAME=bare>",
        "<!-- <a id=\"in-a-comment\"> --><h2 id=after-comment>",
        "<!-- a comment that never ends <a id=\"never\">",
        "<script>document.write('<a id=\"in-a-script\">')</script ><p id=after-script>",
        "<script><!--<script></script><a id=\"escaped\"></script>--></script><b id=after-escaped>",
        "<title>A &amp; B</title><i id=after-title>",
        "<title>never closed <a id=\"in-an-open-title\">",
        "</p id=\"end-tag\"><u id=after-end-tag>",
        "<!DOCTYPE html><s id=after-declaration>",
        "< a id=\"text\"> <em id=after-text>",
        "<plaintext><a id=\"plain\">",
        "<a id=\"a value that never closes>",
        "<",
    };
    for (const char *m : markup) {
        const QString text = filler + QString::fromLatin1(m) + QStringLiteral("<a id=\"last\">");
        const PageReferences whole = readPageReferences(text);
        const QList<PageReference> &titles = whole.of(LinkPass::Title);
        for (qsizetype cut = filler.size() - 2; cut <= text.size(); ++cut) {
            SCOPED_TRACE(std::string(m) + " cut at " + std::to_string(cut - filler.size()));
            PageAnchorsReader reader;
            reader.append(QStringView(text).first(cut));
            reader.append(QStringView(text).sliced(cut));
            reader.finish();
            EXPECT_EQ(reader.anchors, whole.anchors);
            EXPECT_EQ(reader.hasTitle, !titles.isEmpty());
            EXPECT_EQ(reader.title, titles.isEmpty() ? QString() : titles.first().raw);
        }
    }
}

// What was read before the text started again (a decoding that did not fit) is forgotten.
TEST(PageAnchorsReaderTest, ClearForgetsWhatWasRead) {
    PageAnchorsReader reader;
    reader.append(QString(1 << 18, QLatin1Char('x')) + QStringLiteral("<a id=first><title>One</title>"));
    reader.clear();
    reader.append(QStringLiteral("<a id=second>"));
    reader.finish();
    EXPECT_EQ(reader.anchors, QSet<QString>{QStringLiteral("second")});
    EXPECT_FALSE(reader.hasTitle);
}

}  // namespace
