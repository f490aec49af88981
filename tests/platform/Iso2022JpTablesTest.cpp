#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "platform/TextCoding.h"
#include "support/BrowserCharsets.h"

// ISO-2022-JP's writer and reader against the standard's decoder written out in the tests (see
// support/BrowserCharsets.h): every character in every set and habit, and every escape.
namespace {

using browser_charsets::browserRead;
using browser_charsets::browserShows;

QString hex(const QByteArray &bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }

std::u32string ucs4(const QString &text) {
    const QList<uint> codes = text.toUcs4();
    return std::u32string(codes.begin(), codes.end());
}

const TextCoding &iso2022jp() {
    static const TextCoding coding = TextCoding::named("iso-2022-jp");
    return coding;
}

// Every way a page can write: each of the three habits on or off.
std::vector<CharsetForms> everyHabit() {
    std::vector<CharsetForms> all;
    for (int bits = 0; bits < 8; ++bits) {
        CharsetForms forms;
        forms.olderJisEscape = bits & 1;
        forms.romanLeftAtOnce = bits & 2;
        forms.endsOutsideAscii = bits & 4;
        all.push_back(forms);
    }
    return all;
}

std::string habitName(const CharsetForms &f) {
    return std::string(f.olderJisEscape ? "ESC $ @" : "ESC $ B") + (f.romanLeftAtOnce ? ", Roman left at once" : "") +
           (f.endsOutsideAscii ? ", ends outside ASCII" : "");
}

}  // namespace

// Every character of the first plane, and some beyond, written in each habit after a character
// of each set (so in each state) and before ASCII and the end, reads back in browsers as itself,
// as bytes or as a reference; and the reader takes what the writer wrote and writes it back the same.
TEST(Iso2022JpTables, EveryCharacterWrittenInEveryStateAndHabitReadsBackAsItself) {
    const QString before[] = {"", "a", QString::fromUtf8("¥"), QString::fromUtf8("ｱ"), QString::fromUtf8("日")};
    std::vector<char32_t> codes;
    for (char32_t c = 0; c < 0x10000; ++c)
        if (!QChar::isSurrogate(c))
            codes.push_back(c);
    for (const char32_t c : {0x10000u, 0x1F600u, 0x20B9Fu, 0x10FFFFu})
        codes.push_back(c);
    // The habits change only how bytes are written: beyond the page's own way, the characters
    // written as bytes, and a few references.
    std::vector<char32_t> asBytes = {0xE9, 0x2212, 0x1F600};
    for (const char32_t c : codes)
        if (!iso2022jp().encode(browser_charsets::qstring(std::u32string(1, c))).contains("&#"))
            asBytes.push_back(c);
    for (const CharsetForms &habit : everyHabit()) {
        SCOPED_TRACE(habitName(habit));
        QStringList wrong;
        const bool newPage = !habit.olderJisEscape && !habit.romanLeftAtOnce && !habit.endsOutsideAscii;
        for (const char32_t c : newPage ? codes : asBytes) {
            const QString character = browser_charsets::qstring(std::u32string(1, c));
            for (const QString &first : before) {
                for (const QString &text : {first + character, first + character + "a"}) {
                    const QByteArray bytes = iso2022jp().encode(text, nullptr, &habit);
                    if (browserShows("ISO-2022-JP", bytes) != text) {
                        wrong << QString("U+%1 in \"%2\" as %3").arg(uint(c), 4, 16, QChar('0')).arg(text, hex(bytes));
                        continue;
                    }
                    QString read;
                    CharsetForms forms;
                    if (!iso2022jp().decodeExactly(bytes, read, &forms) || iso2022jp().encode(read, nullptr, &forms) != bytes)
                        wrong << QString("U+%1 in \"%2\": %3 not taken back").arg(uint(c), 4, 16, QChar('0')).arg(text, hex(bytes));
                }
            }
            if (wrong.size() > 20)
                break;
        }
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join("\n").toStdString();
        // A page of every set is written in the habit, and read back so.
        const QByteArray page = iso2022jp().encode(QString::fromUtf8("¥a ｱ日"), nullptr, &habit);
        QString read;
        CharsetForms forms;
        ASSERT_TRUE(iso2022jp().decodeExactly(page, read, &forms)) << hex(page).toStdString();
        EXPECT_EQ(habitName(forms), habitName(habit)) << hex(page).toStdString();
    }
}

// ASCII typed after a Roman character stays ASCII: "\" and "~" leave the Roman set in every
// habit, other ASCII stays in it only where the page writes it so.
TEST(Iso2022JpTables, AsciiAfterTheRomanCharactersIsWrittenAsAscii) {
    const struct { CharsetForms habit; QString text; QByteArray bytes; } cases[] = {
        {{}, QString::fromUtf8("¥~\\a"), "\x1B(J\\\x1B(B~\\a"},
        {{}, QString::fromUtf8("‾a~"), "\x1B(J~a\x1B(B~"},
        {{{}, false, true, false}, QString::fromUtf8("¥a~"), "\x1B(J\\\x1B(Ba~"},
        {{{}, false, true, true}, QString::fromUtf8("¥"), "\x1B(J\\"},
    };
    for (const auto &c : cases) {
        const QByteArray bytes = iso2022jp().encode(c.text, nullptr, &c.habit);
        EXPECT_EQ(hex(bytes), hex(c.bytes)) << c.text.toStdString();
        EXPECT_EQ(browserShows("ISO-2022-JP", bytes), c.text);
    }
}

// Every escape the standard's decoder takes, from every set, followed by each kind of text its
// set holds, in pages that write one way: each is read as browsers read it and written back
// byte for byte. Pages that break the one way (an escape that changes nothing, both JIS X 0208
// escapes, a character in two forms, ASCII written after ESC ( J) are bytes of text a save could
// not keep; raw shift and escape bytes are no text.
TEST(Iso2022JpTables, EveryEscapeInAPageOfOneHabitWritesBackByteForByte) {
    struct Run {
        const char *escape;  // "" for the ASCII the page starts in
        int set;  // 0 ASCII, 1 Roman, 2 Katakana, 3 JIS X 0208 (ESC $ B), 4 JIS X 0208 (ESC $ @)
        QByteArray text;
    };
    const std::vector<Run> starts = {{"", 0, "x"},          {"\x1B(J", 1, "\\"},   {"\x1B(J", 1, "~x"},
                                     {"\x1B(I", 2, "1"},     {"\x1B$B", 3, "F|"}, {"\x1B$@", 4, "F|-z"}};
    const std::vector<Run> escapes = {{"\x1B(B", 0, "a"},  {"\x1B(B", 0, "\\"}, {"\x1B(J", 1, "\\"},
                                      {"\x1B(J", 1, "~a"}, {"\x1B(I", 2, "6"},  {"\x1B$B", 3, "K\\"},
                                      {"\x1B$@", 4, "K\\"}, {"\x1B$B", 3, "-z"}};
    QStringList wrong;
    int pages = 0;
    for (const Run &start : starts) {
        for (const Run &next : escapes) {
            if (start.set == next.set || (start.set >= 3 && next.set >= 3))
                continue;  // no change of set, or two ways into JIS X 0208
            if (start.text == "~x" && next.set == 0 && next.text == "a")
                continue;  // ASCII written on after ESC ( J, then the Roman set left at once for it
            for (const bool endInAscii : {true, false}) {
                const QByteArray bytes = "<p>" + QByteArray(start.escape) + start.text + next.escape + next.text +
                                         (endInAscii && next.set ? "\x1B(B" : "");
                const std::optional<std::u32string> browser = browserRead("ISO-2022-JP", bytes);
                ++pages;
                QString text;
                CharsetForms forms;
                CharsetMisfit misfit;
                if (!browser)
                    wrong << hex(bytes) + ": no text to browsers";
                else if (!iso2022jp().decodeExactly(bytes, text, &forms, &misfit))
                    wrong << hex(bytes) + QString(": not taken, at %1").arg(misfit.at);
                else if (ucs4(text) != *browser)
                    wrong << hex(bytes) + ": read as " + text;
                else if (const QByteArray written = iso2022jp().encode(text, nullptr, &forms); written != bytes)
                    wrong << hex(bytes) + ": written back as " + hex(written);
            }
        }
    }
    EXPECT_GT(pages, 60);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join("\n").toStdString();

    const struct { const char *why; QByteArray bytes; bool isText; qsizetype at; } refused[] = {
        {"an escape that changes nothing", "a\x1B(Bb", true, 1},
        {"ESC $ @ and ESC $ B", "\x1B$@F|\x1B(Ba\x1B$BK\\\x1B(B", true, 9},
        {"a character in two forms", "\x1B$B\"h-z\x1B(B", true, 5},
        {"ASCII written after ESC ( J", "\x1B(Jab\x1B(B", true, 0},
        {"Roman left at once, then not", "\x1B(J\\\x1B(Ba\x1B(J\\b", true, 12},
        {"an escape to JIS X 0208 at the end", "a\x1B$B", true, 1},
        {"two escapes in a row", "\x1B$B\x1B(B", false, 3},
        {"a raw shift out", "a\x0E", false, 1},
        {"a raw escape byte", "a\x1B" "b", false, 1},
        {"an escape cut short", "a\x1B(", false, 1},
        {"a lead byte alone", "\x1B$BF\x1B(B", false, 3},
        {"an empty pair", "\x1B$B)!\x1B(B", false, 3},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(browserRead("ISO-2022-JP", r.bytes).has_value(), r.isText);
        QString text;
        CharsetMisfit misfit;
        EXPECT_FALSE(iso2022jp().decodeExactly(r.bytes, text, nullptr, &misfit));
        EXPECT_EQ(misfit.isText, r.isText);
        EXPECT_EQ(misfit.at, r.at);
    }
}

// JIS X 0208 pairs and half-width katakana are ASCII bytes: text before a page's META could
// spell markup that hides it ("<!--") or declares another charset. What a save writes declares
// what the text declares, and reads back in browsers as the text.
TEST(Iso2022JpTables, TextBeforeTheMetaDoesNotChangeWhatThePageDeclares) {
    const std::optional<std::u32string> spelt = browserRead("ISO-2022-JP", "\x1B$B<META/CHARSET=UTF-8>\x1B(B");
    ASSERT_TRUE(spelt);
    const QString titles[] = {QString::fromUtf8("次⑬"), QString::fromUtf8("ｼ｡ｭｭ"),
                              browser_charsets::qstring(*spelt)};
    for (const QString &title : titles) {
        for (const char *meta : {"<meta charset=\"iso-2022-jp\">", "<?xml version=\"1.0\" encoding=\"iso-2022-jp\"?>"}) {
            const bool xml = QByteArray(meta).startsWith("<?xml");
            const QString text = (xml ? QString(meta) : QString()) + "<html><head><title>" + title + "</title>" +
                                 (xml ? QString() : QString(meta)) + "</head><body>" + title + "</body></html>\r\n";
            SCOPED_TRACE(text.toStdString());
            WrittenReferences references;
            const QByteArray bytes = iso2022jp().encode(text, &references);
            EXPECT_EQ(TextCoding::declaredIn(bytes).name(), "ISO-2022-JP") << bytes.toStdString();
            EXPECT_EQ(browserShows("ISO-2022-JP", bytes), text);
            EXPECT_EQ(bytes.count("&#"), references.count);
            // Only before the META: the body keeps its bytes. (Browsers look for a META in the
            // whole start of the page before they take an XML declaration.)
            if (!xml)
                EXPECT_FALSE(bytes.mid(bytes.indexOf("<body>")).contains("&#")) << bytes.toStdString();
        }
    }
}
