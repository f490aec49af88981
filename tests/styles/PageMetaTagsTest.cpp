#include <gtest/gtest.h>

#include "support/TestDocument.h"
#include "styles/PageMetaTags.h"

namespace {

struct RefreshCase {
    const char *content, *seconds, *url;
};
const RefreshCase kRefreshCases[] = {
    {"5;URL=next.htm", "5", "next.htm"},
    {"5; URL=next.htm", "5", "next.htm"},   // the common way of writing it
    {"5 ; url = next.htm", "5", "next.htm"},
    {" 10;Url=http://x.org/a?b=c", "10", "http://x.org/a?b=c"},
    {"5", "5", ""},                          // a delay without an address
    {"5; ", "5", ""},
    // The address follows a ";", a "," or blanks, with or without "url=", its quotes taken off.
    {"5;next.htm", "5", "next.htm"},
    {"5, url=a.htm", "5", "a.htm"},
    {"5 a.htm", "5", "a.htm"},
    {"5;url='a.htm'", "5", "a.htm"},
    {"5; URL = \"a b.htm\" ", "5", "a b.htm"},
    {"5;'a.htm'", "5", "a.htm"},
    {"5;url='a.htm'x.htm", "5", "a.htm"},   // the quote's partner ends it
    {"5;url='a.htm", "5", "a.htm"},         // without one, the end does
    {"5;urls.htm", "5", "urls.htm"},        // only a whole "url=" is taken off
    {"5;url a.htm", "5", "url a.htm"},
    // The delay is the leading digits; a fraction after them is dropped.
    {"2.5; url=a.htm", "2", "a.htm"},
    {"007;a.htm", "007", "a.htm"},
    {".5;a.htm", "0", "a.htm"},
    // The address runs to the end, a second "url=" and all.
    {"5;URL=a.htm;URL=b.htm", "5", "a.htm;URL=b.htm"},
    {"5;URL=a.htm;b=c", "5", "a.htm;b=c"},
    // No refresh to a browser: what stands before the first ";" shows as the delay.
    {"", "", ""},
    {"abc", "abc", ""},
    {"5x;URL=a.htm", "5x", "a.htm"},
    {" soon ; url=a.htm", "soon", "a.htm"},
    // A browser's blanks are tab, LF, FF, CR and space alone: a no-break space is text to it.
    {"\u00A05;url=a", "\u00A05", "a"},
    {"5;a\u00A0", "5", "a\u00A0"},
    {"5;url=\u3000a\u2028", "5", "\u3000a\u2028"},
    {"\t5\f;\r\nurl=a\n", "5", "a"},
};

TEST(PageMetaTags, RefreshContentSplitsIntoDelayAndAddress) {
    for (const auto &c : kRefreshCases) {
        QString seconds = "old", url = "old";
        splitRefreshContent(c.content, &seconds, &url);
        EXPECT_EQ(seconds, c.seconds) << c.content;
        EXPECT_EQ(url, c.url) << c.content;
    }
}

TEST(PageMetaTags, ReadsDescriptionKeywordsAndRefreshByWholeNames) {
    const QString page = "<HTML><HEAD>\r\n"
                         "<META NAME=\"Description-Long\" CONTENT=\"not this\">\r\n"
                         "<META NAME=\"Description\" data-content=\"no\" CONTENT=\"A page\">\r\n"
                         "<meta name=\"keywords\" content=\"a, b\">\r\n"
                         "<meta http-equiv=\"Refresh\" content=\"5; URL=next.htm\">\r\n"
                         "</HEAD></HTML>";
    MetaTagStrings s;
    s.MetaRefresh = "kept";
    readMetaTagsFromPage(page, s);
    EXPECT_EQ(s.MetaDescription, "A page");
    EXPECT_EQ(s.MetaKeywords, "a, b");
    EXPECT_EQ(s.SplashSeconds, "5");
    EXPECT_EQ(s.SplashURL, "next.htm");
    EXPECT_EQ(s.MetaRefresh, "kept");

    readMetaTagsFromPage("<HTML><HEAD></HEAD></HTML>", s);
    EXPECT_EQ(s.MetaDescription, "");
    EXPECT_EQ(s.MetaKeywords, "");
    EXPECT_EQ(s.SplashSeconds, "");
    EXPECT_EQ(s.SplashURL, "");
}

TEST(PageMetaTags, LettersWhoseLowerCaseIsLongerMoveNoTag) {
    const QString page = QStringLiteral("<HTML><HEAD><TITLE>") + QString(30, QChar(0x130)) +
                         "</TITLE>\r\n<META NAME=\"keywords\" CONTENT=\"a, b\">\r\n</HEAD></HTML>";
    MetaTagStrings s;
    readMetaTagsFromPage(page, s);
    EXPECT_EQ(s.MetaKeywords, "a, b");
    const QString written = applyStyleTextEdits(
        page, headTagEdits(page, metaNameTag("keywords", "c", false), PageMeta::Keywords, false));
    readMetaTagsFromPage(written, s);
    EXPECT_EQ(s.MetaKeywords, "c");
}

TEST(PageMetaTags, TagTextsInEitherCase) {
    EXPECT_EQ(metaNameTag("description", "My \"best\" page", true),
              "<META Name=\"description\" Content=\"My &quot;best&quot; page\">");
    EXPECT_EQ(metaNameTag("keywords", "a,b", false), "<meta name=\"keywords\" Content=\"a,b\">");
    EXPECT_EQ(metaNameTag("keywords", "", false), "");
    EXPECT_EQ(metaRefreshTag(" 5 ", "next.htm", true), "<META HTTP-EQUIV=\"Refresh\" Content=\"5;URL=next.htm\">");
    EXPECT_EQ(metaRefreshTag("5", "next.htm", false), "<meta http-equiv=\"Refresh\" Content=\"5;URL=next.htm\">");
    EXPECT_EQ(metaRefreshTag("5", " next.htm\t", false), "<meta http-equiv=\"Refresh\" Content=\"5;URL=next.htm\">");
    EXPECT_EQ(metaRefreshTag("5", "", false), "<meta http-equiv=\"Refresh\" Content=\"5\">") << "the page reloads itself";
    EXPECT_EQ(metaRefreshTag("", "x.htm", false), "");
    EXPECT_EQ(metaRefreshTag("5", "a\u00A0", false), "<meta http-equiv=\"Refresh\" Content=\"5;URL=a\u00A0\">")
        << "a no-break space is part of the address, as it is read";
}

struct HeadTagCase {
    const char *what, *page, *tag, *expected;
};
const HeadTagCase kHeadTagCases[] = {
    {"replaced", "<HEAD>\r\n\t<META name=\"description\" content=\"old\">\r\n</HEAD>", "<meta new>",
     "<HEAD>\r\n\t<meta new>\r\n</HEAD>"},
    // A tag alone on its line takes the line, so no empty line or lone tab is left.
    {"deleted from a line of its own, the line goes", "<HEAD>\r\n\t<META name=\"description\" content=\"old\">\r\n</HEAD>", "",
     "<HEAD>\r\n</HEAD>"},
    {"deleted beside other markup, the tag goes", "<HEAD><TITLE>t</TITLE>\t<META name=\"description\" content=\"old\">\r\n</HEAD>",
     "", "<HEAD><TITLE>t</TITLE>\t\r\n</HEAD>"},
    {"deleted from the last line, the line break before it goes", "<HEAD>\r\n  <meta name=\"description\" content=\"old\"> ", "",
     "<HEAD>"},
    {"lines ended by LF alone", "<HEAD>\n<meta name=\"description\" content=\"old\">\n</HEAD>", "", "<HEAD>\n</HEAD>"},
    // A browser takes the next description once the first is gone: emptied, none is left.
    {"deleted, every one of its kind goes",
     "<HEAD>\r\n<meta name=\"description\" content=\"a\">\r\n<TITLE>t</TITLE>\r\n\t<meta content=b name=Description>\r\n</HEAD>", "",
     "<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>"},
    {"replaced, only the first, the one a browser takes",
     "<HEAD>\r\n<meta name=\"description\" content=\"a\">\r\n<meta name=\"description\" content=\"b\">\r\n</HEAD>", "<meta new>",
     "<HEAD>\r\n<meta new>\r\n<meta name=\"description\" content=\"b\">\r\n</HEAD>"},
    {"added after the HEAD tag", "<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>", "<meta new>",
     "<HEAD>\r\n\t<meta new>\r\n<TITLE>t</TITLE>\r\n</HEAD>"},
    {"HEAD tag with attributes", "<head profile=\"x\">\r\n</head>", "<meta new>",
     "<head profile=\"x\">\r\n\t<meta new>\r\n</head>"},
    {"a longer name is another tag", "<HEAD><meta name=\"description2\" content=\"x\"></HEAD>", "<meta new>",
     "<HEAD>\r\n\t<meta new><meta name=\"description2\" content=\"x\"></HEAD>"},
    {"no HEAD: one is made after HTML", "<HTML>\r\n<BODY></BODY></HTML>", "<meta new>",
     "<HTML>\r\n<head>\r\n\t<meta new>\r\n</head>\r\n<BODY></BODY></HTML>"},
    {"no HEAD and no HTML: at the start", "<BODY></BODY>", "<meta new>", "<head>\r\n\t<meta new>\r\n</head>\r\n<BODY></BODY>"},
    {"nothing to delete", "<HEAD></HEAD>", "", "<HEAD></HEAD>"},
    {"in a HEAD tag left open before it, the tag the page is read from is replaced",
     "<HEAD\r\n\t<META name=\"description\" content=\"old\">\r\n</HEAD>", "<meta new>", "<HEAD\r\n\t<meta new>\r\n</HEAD>"},
    // A browser drops a tag the page never closes: it is no description, and the new one comes first.
    {"a tag that never closes is none", "<HEAD><meta name=\"description\" content=\"x\"", "<meta new>",
     "<HEAD>\r\n\t<meta new><meta name=\"description\" content=\"x\""},
};

TEST(PageMetaTags, HeadTagEditsReplaceDeleteOrAdd) {
    for (const auto &c : kHeadTagCases) {
        const QString text = c.page;
        const auto edits = headTagEdits(text, c.tag, PageMeta::Description, false);
        EXPECT_EQ(applyStyleTextEdits(text, edits), QString(c.expected)) << c.what;
    }
}

}  // namespace
