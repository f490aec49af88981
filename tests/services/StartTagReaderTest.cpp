#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

#include "services/StartTagReader.h"
#include "support/QStringPrinting.h"

namespace {

using Open = StartTagReader::OpenTags;

// The first start tag's attributes as "name=value".
QStringList attributesOfTheFirstTag(const QString &text, Open open) {
    StartTagReader reader(text, open);
    StartTag tag;
    QStringList out;
    if (reader.next(tag))
        for (const StartTagAttribute &a : tag.attributes)
            out << a.name + QLatin1Char('=') + a.raw;
    return out;
}

// Attributes "n0=0 n1=1 ..." from `first` up to `last`, as written and as read.
QString names(int first, int last) {
    QString out;
    for (int i = first; i <= last; ++i)
        out += QStringLiteral(" n%1=%1").arg(i);
    return out;
}
QStringList namesRead(int first, int last) {
    QStringList out;
    for (int i = first; i <= last; ++i)
        out << QStringLiteral("n%1=%1").arg(i);
    return out;
}

// Of an attribute written twice a browser keeps the first, however many names the tag holds
// and wherever the twin stands; names are ASCII letters in either case.
TEST(StartTagReader, OfAnAttributeWrittenTwiceKeepsTheFirstInEveryMode) {
    struct Case {
        const char *what;
        QString text;
        QStringList expected;
    };
    const Case cases[] = {
        {"a twin in a short tag", QStringLiteral("<a href=\"1\" HREF=\"2\">"), {"href=1"}},
        {"twins of either case", QStringLiteral("<a Id=x iD=y ID=z id=w>"), {"id=x"}},
        {"a non-ASCII letter makes another name", QStringLiteral("<a hre\u017F=1 href=2>"), {"hre\u017F=1", "href=2"}},
        {"twins of the first and the last of many names", "<a" + names(0, 19) + " N0=x n19=y z=1>", namesRead(0, 19) << "z=1"},
        {"twins written as the tag grows past a few names", "<a" + names(0, 7) + " n7=x" + names(8, 8) + " n8=y n0=z>",
         namesRead(0, 8)},
    };
    for (const Open open : {Open::AsABrowser, Open::EndAtTheNextTag})
        for (const Case &c : cases)
            EXPECT_EQ(attributesOfTheFirstTag(c.text, open), c.expected)
                << c.what << (open == Open::AsABrowser ? "" : ", tags left open ended");
}

// A reader asked for a few attributes of some tags keeps only those, the first of each written
// in any case, and reads every tag's place as it would with them all.
TEST(StartTagReader, KeepsOnlyTheAttributesAskedFor) {
    const QString text = "<a name=x><META Name=a" + names(0, 19) + " NAME=b Content=\"c>\" content=d http-equiv=r><b>";
    StartTagReader all(text);
    StartTagReader few(text);
    few.keepAttributesOnlyOf({QLatin1String("meta")}, {QLatin1String("name"), QLatin1String("content")});
    QStringList read;
    for (StartTag tag, whole; few.next(tag);) {
        ASSERT_TRUE(all.next(whole));
        EXPECT_EQ(tag.name, whole.name);
        EXPECT_EQ(tag.start, whole.start);
        EXPECT_EQ(tag.end, whole.end);
        QStringList kept;
        for (const StartTagAttribute &a : tag.attributes)
            kept << a.name + QLatin1Char('=') + a.raw;
        read << tag.name + QLatin1Char(':') + kept.join(QLatin1Char(' '));
    }
    EXPECT_EQ(read, QStringList({"a:", "meta:name=a content=c>", "b:"}));
}

}  // namespace

namespace {
// The end a search finds looking a window at a time, each window `length` characters from where
// the last one's search left off (longer while a window ends where it began).
qsizetype endFoundAWindowAtATime(const QString &text, ContentsEndSearch search, qsizetype length) {
    qsizetype from = 0, ahead = length;
    for (;;) {
        const QStringView window = QStringView(text).mid(from, ahead);
        const qsizetype end = search.find(window, 0, from + window.size() >= text.size());
        if (end >= 0)
            return from + end;
        const qsizetype next = from + search.resumeAt();
        ahead = next > from ? length : ahead * 2;
        from = next;
    }
}
}  // namespace

// The end of a comment or of raw contents looked for a window at a time, holding none of what was
// passed, is where the whole text puts it, wherever the windows end.
TEST(StartTagReader, AContentsEndFoundAWindowAtATimeIsTheWholeTextsEnd) {
    const auto comment = [] { return ContentsEndSearch::comment(); };
    const auto style = [] { return ContentsEndSearch::contentsOf(QStringLiteral("style")); };
    const auto script = [] { return ContentsEndSearch::contentsOf(QStringLiteral("script")); };
    const struct {
        const char *what;
        QString text;
        std::function<ContentsEndSearch()> search;
    } cases[] = {
        {"a comment after dashes that close nothing", "x - -- --! -!> --!x -->rest", comment},
        {"a comment closed by \"--!>\"", "a -!- --!>b", comment},
        {"a comment never closed", "a -- b --!", comment},
        {"a style after names that only begin as its end tag", "p{} </styles> </st </style>x", style},
        {"a style whose end tag the text cuts", "p{} </styles> </style", style},
        {"a style's end tag in capitals", "p{} </STYLE\t>", style},
        {"a script after an escaped stretch", "a <!-- <script> </script> b --> </script>x", script},
        {"a script's end tag in a stretch opened by \"<!--\"", "a <!-- b </script> -->", script},
        {"a script whose nested stretch never closes", "<!-- <script> </script> </script>", script},
    };
    for (const auto &c : cases) {
        const qsizetype whole = c.search().find(c.text, 0, true);
        for (qsizetype length = 1; length <= c.text.size() + 1; ++length)
            EXPECT_EQ(endFoundAWindowAtATime(c.text, c.search(), length), whole) << c.what << ", windows of " << length;
    }
}
