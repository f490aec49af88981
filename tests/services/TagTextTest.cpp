#include <functional>
#include <random>
#include <gtest/gtest.h>

#include "services/TagText.h"
#include "support/QStringPrinting.h"

namespace {

// Tags as people write them: every one reads back exactly as written.
const char *const kWritten[] = {
    "<IMG SRC='a b.gif' ALT='it\"s' data-x=\"1\" class=pic width=10>",
    "<hr noshade size=3 class=\"sep\" color=\"red\">",
    "<font face='Arial, Helvetica' size=+1 color=navy>",
    "<a href=page.html target=_top>",
    "<BODY bgcolor = \"#FFFFFF\"\ttext=#000000\r\n  link='blue' >",
    "<img src=a.gif />",
    "<img src=a.gif/>",
    "<hr/>",
    "<br>",
    "<img alt=\"open>",
    "<p / class=x>",
    "<img =odd src=\"\" alt>",
    "<IMG\r\n\tSRC=\"x.gif\"\r\n\tWIDTH=\"5\"\r\n>",
    "<param name=\"a\" value=\"say &quot;go&quot;\">",
};

TEST(TagText, ReadsBackExactlyAsWritten) {
    for (const char *tag : kWritten)
        EXPECT_EQ(readTag(QString::fromUtf8(tag)).text(), QString::fromUtf8(tag));
}

struct ValueCase {
    const char *tag;
    const char *attribute;
    const char *value;
    bool has;
};

TEST(TagText, ReadsValuesAsABrowserDoes) {
    const ValueCase cases[] = {
        {"<IMG SRC='a b.gif' ALT='it\"s' data-x=\"1\" class=pic width=10>", "src", "a b.gif", true},
        {"<IMG SRC='a b.gif' ALT='it\"s' data-x=\"1\" class=pic width=10>", "ALT", "it\"s", true},
        {"<IMG SRC='a b.gif' ALT='it\"s' data-x=\"1\" class=pic width=10>", "Width", "10", true},
        {"<IMG SRC='a b.gif' ALT='it\"s' data-x=\"1\" class=pic width=10>", "x", "", false},
        // Whole names only: SRC is not the tail of LOWSRC, nor text in another value.
        {"<IMG LOWSRC=lo.gif ALT=\"SRC=no\" SRC=hi.gif>", "SRC", "hi.gif", true},
        {"<img lowsrc=lo.gif>", "src", "", false},
        {"<hr noshade size=3>", "size", "3", true},
        {"<hr noshade size=3>", "NOSHADE", "", true},
        {"<a href = \"x y.htm\" target=main>", "href", "x y.htm", true},
        {"<a href='x.htm' >", "HREF", "x.htm", true},
        {"<img src=a.gif\r\nalt=b>", "src", "a.gif", true},
        {"<img src=a.gif\r\nalt=b>", "alt", "b", true},
        {"<img src=\"open>", "src", "open", true},
        {"<img src=>", "src", "", true},
        {"<img src=a.gif/>", "src", "a.gif/", true},  // a browser reads the slash into a bare value
        {"<img alt=\"Caf&eacute; &amp; &lt;b&gt; &#39;q&#x27; &quot;\">", "alt", "Caf\u00e9 & <b> 'q' \"", true},
        {"<img alt=\"a &amp b &#xZZ; &;\">", "alt", "a & b &#xZZ; &;", true},
        {"<font color=#FF0000>", "color", "#FF0000", true},
        {"<img src=a.gif src=b.gif>", "src", "a.gif", true},  // the first of two counts
        // Names match by ASCII letter case alone: a long s or a Kelvin sign is no "s" or "k".
        {"<img \u017Frc=\"evil.gif\" src=\"good.gif\">", "src", "good.gif", true},
        {"<img \u017Frc=\"evil.gif\">", "SRC", "", false},
        {"<form \u212Aey=a key=b>", "KEY", "b", true},
    };
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(c.tag);
        const TagText tag = readTag(QString::fromUtf8(c.tag));
        EXPECT_EQ(tag.value(QString::fromUtf8(c.attribute)), QString::fromUtf8(c.value)) << c.attribute;
        EXPECT_EQ(tag.has(QString::fromUtf8(c.attribute)), c.has) << c.attribute;
        // The one pass that keeps no attribute reads the same, several names at once.
        const QString name = asciiLower(QString::fromUtf8(c.attribute));
        const QList<std::optional<QString>> values = TagText::valuesOf(QString::fromUtf8(c.tag), {name, u"alt"});
        EXPECT_EQ(values.at(0).has_value(), c.has) << c.attribute;
        EXPECT_EQ(values.at(0).value_or(QString()), QString::fromUtf8(c.value)) << c.attribute;
        EXPECT_EQ(values.at(1).has_value(), tag.has(QStringLiteral("alt")));
        EXPECT_EQ(values.at(1).value_or(QString()), tag.value(QStringLiteral("alt")));
    }
}

struct ChangeCase {
    const char *tag;
    std::function<void(TagText &)> change;
    const char *written;
};

TEST(TagText, AChangeRewritesOnlyTheAttributeItNames) {
    const ChangeCase cases[] = {
        // The same value, however it was written, leaves the text alone.
        {"<IMG SRC='a b.gif' ALT='it\"s'>", [](TagText &t) { t.set("src", "a b.gif"); t.set("alt", "it\"s"); },
         "<IMG SRC='a b.gif' ALT='it\"s'>"},
        {"<a title=\"&quot;x&quot;\">", [](TagText &t) { t.set("TITLE", "\"x\""); }, "<a title=\"&quot;x&quot;\">"},
        // A changed value keeps its name's case, its "=" and its quotes.
        {"<IMG SRC='a b.gif' class=pic width=10>", [](TagText &t) { t.set("width", "20"); },
         "<IMG SRC='a b.gif' class=pic width=20>"},
        {"<IMG SRC='a b.gif' class=pic width=10>", [](TagText &t) { t.set("SRC", "it's.gif"); },
         "<IMG SRC='it&#39;s.gif' class=pic width=10>"},
        {"<a href = \"x.htm\">", [](TagText &t) { t.set("href", "say \"<hi>\""); },
         "<a href = \"say &quot;&lt;hi&gt;&quot;\">"},
        // A bare value that would need quotes gets double ones.
        {"<font face=Arial size=+1>", [](TagText &t) { t.set("face", "Arial, Helvetica"); },
         "<font face=\"Arial, Helvetica\" size=+1>"},
        {"<font face=Arial size=+1>", [](TagText &t) { t.set("size", "+2"); }, "<font face=Arial size=\"+2\">"},
        // A new attribute goes after the last one, before any blank, slash or line break that ends the tag.
        {"<hr size=3 />", [](TagText &t) { t.set("width", "50%"); }, "<hr size=3 width=\"50%\" />"},
        {"<IMG\r\n\tSRC=x.gif\r\n>", [](TagText &t) { t.set("ALT", "a"); }, "<IMG\r\n\tSRC=x.gif ALT=\"a\"\r\n>"},
        {"<br>", [](TagText &t) { t.set("class", "x"); }, "<br class=\"x\">"},
        // A flag given a value, flags added and taken away.
        {"<img alt src=a>", [](TagText &t) { t.set("alt", "A"); }, "<img alt=\"A\" src=a>"},
        {"<hr size=3>", [](TagText &t) { t.setFlag("noshade", true); }, "<hr size=3 noshade>"},
        {"<hr NOSHADE\tsize=3>", [](TagText &t) { t.setFlag("noshade", true); }, "<hr NOSHADE\tsize=3>"},
        {"<hr NOSHADE\tsize=3>", [](TagText &t) { t.setFlag("noshade", false); }, "<hr\tsize=3>"},
        {"<img src=a width=1 alt=b>", [](TagText &t) { t.remove("WIDTH"); }, "<img src=a alt=b>"},
        {"<img width=1>", [](TagText &t) { t.remove("width"); t.remove("height"); }, "<img>"},
        // A box written back: unchanged, emptied, filled; new names in the tag case asked for.
        {"<img Width=1>", [](TagText &t) { t.change("width", "1", "1"); }, "<img Width=1>"},
        {"<img Width=1 alt=x>", [](TagText &t) { t.change("width", "1", ""); }, "<img alt=x>"},
        {"<img Width=1>", [](TagText &t) { t.setNewNameCase(true); t.change("height", "", "2"); t.change("width", "1", "3"); },
         "<img Width=3 HEIGHT=\"2\">"},
        {"<IMG>", [](TagText &t) { t.setNewNameCase(false); t.setFlag("ISMAP", true); }, "<IMG ismap>"},
        {"<a target=_top>", [](TagText &t) { t.set("target", "_blank"); }, "<a target=_blank>"},
        {"<img \u017Frc=\"evil.gif\" src=\"good.gif\">", [](TagText &t) { t.set("SRC", "new.gif"); },
         "<img \u017Frc=\"evil.gif\" src=\"new.gif\">"},
        // An unclosed quote is closed once the value is changed.
        {"<img alt=\"open>", [](TagText &t) { t.set("alt", "shut"); }, "<img alt=\"shut\">"},
    };
    for (const ChangeCase &c : cases) {
        TagText tag = readTag(QString::fromUtf8(c.tag));
        c.change(tag);
        EXPECT_EQ(tag.text(), QString::fromUtf8(c.written)) << c.tag;
    }
}

TEST(TagText, EndsATagAtTheFirstAngleOutsideQuotedValues) {
    const std::pair<const char *, int> cases[] = {
        {"<img alt=\"a>b\" src=x>after", 20},
        {"<img alt='a>b'>", 14},
        {"<img alt = \"a>b\">", 16},
        {"<img src=it's>x'>", 13},  // a quote inside a bare value opens nothing
        {"<img alt=\"never closed>", -1},
        {"<b>", 2},
        // A quote opens a value only where a value starts; inside a bare value "=" and quotes are text.
        {"<a href=x=\" title=\">\" class=y>", 29},
        {"<a href=x title=\">\">", 19},
        {"<a x\"y=\"1\" z>", 12},  // a quote inside a name is part of it
        {"<br/x=\"a>b\">", 11},
        {"<a href=>", 8},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TagText::endOf(QString::fromUtf8(c.first), 0), c.second) << c.first;
}

// Tags made of the characters that steer the reading, at random (the same ones every run): each
// reads back exactly as written, and the one pass reads the values the attribute list gives.
TEST(TagText, AnyTagReadsBackAndOnePassReadsTheSameValues) {
    std::mt19937 random(7);
    const QString characters = QStringLiteral("<>/=\"' \t\r\nabAB&#;x-");
    const QList<QStringView> names = {u"a", u"b", u"ab", u"x"};
    for (int n = 0; n < 20000; ++n) {
        QString source = QStringLiteral("<body");
        for (int i = int(random() % 24); i > 0; --i)
            source += characters.at(int(random() % characters.size()));
        if (random() % 2)
            source += QLatin1Char('>');
        const TagText tag = readTag(source);
        ASSERT_EQ(tag.text(), source);
        const QList<std::optional<QString>> values = TagText::valuesOf(source, names);
        for (qsizetype k = 0; k < names.size(); ++k) {
            const QString name = names.at(k).toString();
            ASSERT_EQ(values.at(k).has_value(), tag.has(name)) << source.toStdString() << " " << name.toStdString();
            ASSERT_EQ(values.at(k).value_or(QString()), tag.value(name)) << source.toStdString() << " " << name.toStdString();
        }
    }
}

}  // namespace
