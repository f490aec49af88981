#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/charsets/DeclaredCharset.h"
#include "platform/charsets/TextCoding.h"
#include "support/BrowserCharsets.h"

// ISO-2022-JP's writer and reader against the standard's decoder written out in the tests (see
// support/BrowserCharsets.h): every character in every set and habit, and every escape.
namespace {

using browser_charsets::browserRead;
using browser_charsets::browserShows;
using browser_charsets::hex;
using browser_charsets::ucs4;

const TextCoding &iso2022jp() {
    static const TextCoding coding = TextCoding::named("iso-2022-jp");
    return coding;
}

using RomanLeft = CharsetForms::RomanLeft;

// Every way a page can write: each habit in each of its ways.
std::vector<CharsetForms> everyHabit() {
    std::vector<CharsetForms> all;
    for (int bits = 0; bits < 8; ++bits) {
        for (const RomanLeft left : {RomanLeft::OnlyForBackslashOrTilde, RomanLeft::AtOnce, RomanLeft::AtABlank}) {
            CharsetForms forms;
            forms.olderJisEscape = bits & 1;
            forms.romanLeft = left;
            forms.returnsToRoman = bits & 2;
            forms.endsOutsideAscii = bits & 4;
            all.push_back(forms);
        }
    }
    return all;
}

std::string habitName(const CharsetForms &f) {
    return std::string(f.olderJisEscape ? "ESC $ @" : "ESC $ B") +
           (f.romanLeft == RomanLeft::AtOnce     ? ", Roman left at once"
            : f.romanLeft == RomanLeft::AtABlank ? ", Roman left at a blank"
                                                 : "") +
           (f.returnsToRoman ? ", returns to Roman" : "") + (f.endsOutsideAscii ? ", ends outside ASCII" : "");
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
        const bool newPage = habitName(habit) == habitName(CharsetForms{});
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
        // A page of every set, with ASCII after the Roman and JIS X 0208 characters, is written in
        // the habit, and read back so.
        const QByteArray page = iso2022jp().encode(QString::fromUtf8("¥a b ｱ日b 日"), nullptr, &habit);
        QString read;
        CharsetForms forms;
        ASSERT_TRUE(iso2022jp().decodeExactly(page, read, &forms)) << hex(page).toStdString();
        EXPECT_EQ(habitName(forms), habitName(habit)) << hex(page).toStdString();
    }
}

// ASCII typed after a Roman character stays ASCII: "\" and "~" leave the Roman set in every
// habit, other ASCII stays in it only where the page writes it so. In a page that returns to the
// Roman set from JIS X 0208, Latin text goes there, but "\" and "~" to ASCII.
TEST(Iso2022JpTables, AsciiAfterTheRomanCharactersIsWrittenAsAscii) {
    const struct { CharsetForms habit; QString text; QByteArray bytes; } cases[] = {
        {{}, QString::fromUtf8("¥~\\a"), "\x1B(J\\\x1B(B~\\a"},
        {{}, QString::fromUtf8("‾a~"), "\x1B(J~a\x1B(B~"},
        {{{}, false, RomanLeft::AtOnce}, QString::fromUtf8("¥a~"), "\x1B(J\\\x1B(Ba~"},
        {{{}, false, RomanLeft::AtOnce, false, true}, QString::fromUtf8("¥"), "\x1B(J\\"},
        {{{}, false, RomanLeft::AtABlank}, QString::fromUtf8("¥1}\\2 3\t‾\r\n"), "\x1B(J\\1}\x1B(B\\2 3\t\x1B(J~\x1B(B\r\n"},
        {{{}, false, RomanLeft::AtABlank}, QString::fromUtf8("‾a~¥\x7F"), "\x1B(J~a\x1B(B~\x1B(J\\\x1B(B\x7F"},
        {{{}, false, RomanLeft::AtABlank}, QString::fromUtf8("¥→"), "\x1B(J\\\x1B$B\"*\x1B(B"},
        {{{}, false, {}, true}, QString::fromUtf8("日 a\\b~日¥c"), "\x1B$BF|\x1B(J a\x1B(B\\b~\x1B$BF|\x1B(J\\c"},
        {{{}, false, {}, true}, QString::fromUtf8("ｱ~a日"), "\x1B(I1\x1B(B~a\x1B$BF|\x1B(J"},
        {{{}, false, RomanLeft::AtOnce, true}, QString::fromUtf8("日ab"), "\x1B$BF|\x1B(Ja\x1B(Bb"},
        {{{}, false, RomanLeft::AtABlank, true}, QString::fromUtf8("日a b"), "\x1B$BF|\x1B(Ja\x1B(B b"},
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

// Pages that write ASCII in the Roman set their own way: glibc's, which stays in it for printable
// ASCII and leaves it at a blank, and older software's, which returns from JIS X 0208 to it for
// Latin text and at the end. Each is read as browsers read it, its way found, and written back
// byte for byte; a page that mixes ways is bytes of text a save could not keep.
TEST(Iso2022JpTables, PagesThatWriteAsciiInTheRomanSetKeepTheirWay) {
    const CharsetForms glibc = {{}, false, RomanLeft::AtABlank};
    const CharsetForms returning = {{}, false, {}, true};
    const CharsetForms returningOpen = {{}, false, {}, true, true};
    const struct { const char *why; QByteArray bytes; CharsetForms habit; } pages[] = {
        {"glibc: a price in a sentence", "\x1B$BCMCJ\x1B(B \x1B(J\\100\x1B(B \x1B$B$H\x1B(B", glibc},
        {"glibc: a price at the end of a line", "\x1B$BFC2A\x1B(J\\300\x1B(B\n\x1B$BL@F|\x1B(B", glibc},
        {"glibc: punctuation in the Roman set", "\x1B(J\\1,980-\x1B$B$G$9\x1B(B! \"\x1B(J~\"\x1B(B\t", glibc},
        {"\"¥\" alone before a blank: taken as left at once", "C:\\temp ~/docs \x1B(J\\\x1B(B 200", {{}, false, RomanLeft::AtOnce}},
        {"returning: Latin text between Japanese", "\x1B$B2A3J\x1B(J 1000 \x1B$B1_\x1B(J", returning},
        {"returning: from the katakana", "\x1B(I1\x1B(J.\r\n", returning},
        {"returning: a backslash in ASCII", "\x1B$BF|\x1B(Ja\x1B(B\\b", returning},
        {"returning: the end outside ASCII", "\x1B$BF|\x1B(J:\x1B$BF|", returningOpen},
        {"returning: a price", "\x1B$B9g7W\x1B(J \\2,000\r\n", returning},
    };
    for (const auto &page : pages) {
        SCOPED_TRACE(page.why);
        const std::optional<std::u32string> browser = browserRead("ISO-2022-JP", page.bytes);
        ASSERT_TRUE(browser);
        QString text;
        CharsetForms forms;
        CharsetMisfit misfit;
        ASSERT_TRUE(iso2022jp().decodeExactly(page.bytes, text, &forms, &misfit)) << misfit.at;
        EXPECT_EQ(ucs4(text), *browser);
        EXPECT_EQ(habitName(forms), habitName(page.habit));
        EXPECT_EQ(hex(iso2022jp().encode(text, nullptr, &forms)), hex(page.bytes));
    }

    const struct { const char *why; QByteArray bytes; qsizetype at; } refused[] = {
        {"a blank in the Roman set after one left for", "\x1B(J\\1\x1B(B 2\x1B(J\\ 3\x1B(B", 14},
        {"printable ASCII left for, then a blank kept", "\x1B(J\\\x1B(B1\x1B(J\\ \x1B(B", 12},
        {"JIS X 0208 left for the Roman set, then ASCII", "\x1B$BF|\x1B(Ja\x1B$BF|\x1B(Bb", 14},
        {"ASCII after JIS X 0208, then the Roman set", "\x1B$BF|\x1B(Ba\x1B$BF|\x1B(Jb", 14},
        {"returning, then ESC ( B at the end", "\x1B$BF|\x1B(Ja\x1B(B", 9},
        {"ESC ( B at the end, then returning", "\x1B$BF|\x1B(B\n\x1B$BF|\x1B(J", 14},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.why);
        EXPECT_TRUE(browserRead("ISO-2022-JP", r.bytes).has_value());
        QString text;
        CharsetMisfit misfit;
        EXPECT_FALSE(iso2022jp().decodeExactly(r.bytes, text, nullptr, &misfit));
        EXPECT_TRUE(misfit.isText);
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

// Pages whose declaration of ISO-2022-JP stands only because a Japanese character's pair ends a
// value or the META ("⊂" is "\">", "Ь" is "'>"): a save writes such characters as references, as
// no character's bytes may make what a page declares, and the page saved would declare nothing.
// Their bytes are text a save could not keep, from the first such character on, and the page is
// read as Windows-1252, which writes them back as they are. Japanese whose pair a quote and ">"
// leave outside a META's value, or that hides the META from the first look only, changes nothing
// the page declares in the end: such pages are read in ISO-2022-JP.
TEST(Iso2022JpTables, ADeclarationMadeByTheBytesOfJapaneseIsNoneASaveCouldKeep) {
    const struct { const char *what; QByteArray bytes; qsizetype at; } lost[] = {
        {"the META's \">\" in \"⊂\"", "<meta charset=\"iso-2022-jp\" a=\"\x1B$B\">\x1B(B\r\n", 31},
        {"a single-quoted value's \"'>\" in \"Ь\"", "<meta charset=iso-2022-jp a='\x1B$B'>\x1B(B\n", 29},
        {"an http-equiv's title", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-2022-jp\" title=\"\x1B$B\">"
         "\x1B(B</head>\n", 80},
        // Far longer than the start of a page a save judges, and than a piece of the reading.
        {"a long page", "<meta charset=\"iso-2022-jp\" a=\"\x1B$B\">\x1B(B\r\n" +
                            QByteArray("<p>\x1B$BF|K\\8l\x1B(B text</p>\r\n").repeated(20000), 31},
    };
    for (const auto &page : lost) {
        SCOPED_TRACE(page.what);
        const std::optional<QString> shown = browserShows("ISO-2022-JP", page.bytes);
        ASSERT_TRUE(shown) << "text to browsers";
        EXPECT_EQ(TextCoding::declaredIn(page.bytes).name(), "ISO-2022-JP");
        EXPECT_EQ(TextCoding::declaredIn(iso2022jp().encode(*shown)).name(), "") << "as a save writes it";
        QString text;
        CharsetMisfit misfit;
        EXPECT_FALSE(iso2022jp().decodeExactly(page.bytes, text, nullptr, &misfit));
        EXPECT_TRUE(misfit.isText);
        EXPECT_EQ(misfit.at, page.at);
        TextFileFormat format;
        const QString read = decodeText(page.bytes, format);
        EXPECT_EQ(format.encoding, TextFileFormat::Windows1252);
        EXPECT_FALSE(format.unfitCharset.isEmpty());
        WrittenReferences references;
        const QByteArray saved = encodeInFormat(read, format, &references);
        EXPECT_TRUE(saved == page.bytes) << hex(saved.first(std::min<qsizetype>(saved.size(), 80))).toStdString();
        EXPECT_EQ(references.count, 0);
    }

    const struct { const char *what; QByteArray bytes, saved; } kept[] = {
        {"a keywords META's Japanese, a quote and \">\" in \"肋\"",
         "<meta name=\"keywords\" content=\"\x1B$BO>\x1B(B\"><meta charset=\"iso-2022-jp\">\n",
         "<meta name=\"keywords\" content=\"\x1B$BO>\x1B(B\"><meta charset=\"iso-2022-jp\">\n"},
        {"a title's \"次⑬\", \"<!--\", before the META",
         "<title>\x1B$B<!--\x1B(B</title><meta charset=\"iso-2022-jp\">\n",
         "<title>&#27425;\x1B$B--\x1B(B</title><meta charset=\"iso-2022-jp\">\n"},
    };
    for (const auto &page : kept) {
        SCOPED_TRACE(page.what);
        QString text;
        CharsetForms forms;
        ASSERT_TRUE(iso2022jp().decodeExactly(page.bytes, text, &forms));
        const QByteArray saved = iso2022jp().encode(text, nullptr, &forms);
        EXPECT_EQ(hex(saved), hex(page.saved));
        EXPECT_EQ(TextCoding::declaredIn(saved).name(), "ISO-2022-JP");
    }
}

// Pages pieced together at random (with a fixed seed) from a META's parts, quotes, ">", escapes
// and Japanese whose pairs are markup ("⊂" is "\">", "次⑬" is "<!--"): every one read in
// ISO-2022-JP is saved unedited as it was read, or, where its Japanese hid the META from the first
// look, with references that bring it into view, the page declaring ISO-2022-JP as before.
TEST(Iso2022JpTables, EveryPageReadInItIsSavedAsReadOrStillDeclaresIt) {
    const QByteArray pieces[] = {"<meta charset=\"iso-2022-jp\"",
                                 "<meta charset=iso-2022-jp",
                                 " a=\"",
                                 " a='",
                                 "\"",
                                 ">",
                                 "\x1B$B",
                                 "\x1B(B",
                                 "\">",
                                 "'>",
                                 "F|",
                                 "\x1B$B\">\x1B(B",
                                 "<title>\x1B$B<!--\x1B(B</title>",
                                 "\r\n"};
    std::mt19937 random(20261216);
    int read = 0, changed = 0;
    QStringList wrong;
    for (int p = 0; p < 20000 && wrong.size() < 10; ++p) {
        QByteArray page;
        for (int k = int(random() % 8) + 1; k > 0; --k)
            page += pieces[random() % std::size(pieces)];
        TextFileFormat format;
        const QString text = decodeText(page, format);
        if (format.encoding != TextFileFormat::Charset)
            continue;
        ++read;
        WrittenReferences references;
        const QByteArray saved = encodeInFormat(text, format, &references);
        if (saved == page)
            continue;
        ++changed;
        if (!references.named[WrittenReferences::NoPlace].codes.empty() ||
            textcoding_detail::charsetPrescannedIn(saved, nullptr).name() != "ISO-2022-JP" ||
            TextCoding::declaredIn(saved).name() != "ISO-2022-JP")
            wrong << hex(page) + " saved as " + hex(saved);
    }
    EXPECT_GT(read, 1000);
    EXPECT_GT(changed, 0) << "pages whose Japanese hides the META from the first look";
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join("\n").toStdString();
}

// Every short text of characters from each set, ASCII blanks, "\" and "~" among them, written in
// every habit: browsers read it back as itself, and the reader takes the bytes back in a habit
// that writes them again byte for byte.
TEST(Iso2022JpTables, EveryShortTextInEveryHabitIsTakenBack) {
    const QStringList pieces = {"a", " ", "\n", "\\", "~", QString::fromUtf8("¥"), QString::fromUtf8("‾"),
                                QString::fromUtf8("ｱ"), QString::fromUtf8("日"), QString::fromUtf8("é")};
    QStringList texts = {""};
    for (int length = 1, from = 0; length <= 4; ++length) {
        const qsizetype to = texts.size();
        for (qsizetype k = from; k < to; ++k)
            for (const QString &piece : pieces)
                texts << texts[k] + piece;
        from = int(to);
    }
    QStringList wrong;
    for (const CharsetForms &habit : everyHabit()) {
        for (const QString &text : texts) {
            const QByteArray bytes = iso2022jp().encode(text, nullptr, &habit);
            QString read;
            CharsetForms forms;
            if (browserShows("ISO-2022-JP", bytes) != text)
                wrong << QString::fromStdString(habitName(habit)) + ": \"" + text + "\" read otherwise from " + hex(bytes);
            else if (!iso2022jp().decodeExactly(bytes, read, &forms) || iso2022jp().encode(read, nullptr, &forms) != bytes)
                wrong << QString::fromStdString(habitName(habit)) + ": " + hex(bytes) + " not taken back";
            if (wrong.size() > 20)
                break;
        }
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join("\n").toStdString();
}

// Every short run of escapes and bytes is taken exactly when a page in one of the habits would
// be those bytes: then it is what browsers read, written back byte for byte in the habits found.
TEST(Iso2022JpTables, EveryShortRunOfEscapesIsTakenWhenAHabitWritesIt) {
    const QByteArray tokens[] = {"\x1B(B", "\x1B(J", "\x1B(I", "\x1B$B", "\x1B$@", "a", " ",
                                 "\\",     "~",      "1",      "F|",     "\n"};
    const std::vector<CharsetForms> habits = everyHabit();
    QList<QByteArray> runs = {""};
    QStringList wrong;
    int taken = 0;
    for (int length = 1, from = 0; length <= 5 && wrong.size() <= 20; ++length) {
        const qsizetype to = runs.size();
        for (qsizetype k = from; k < to; ++k) {
            for (const QByteArray &token : tokens) {
                const QByteArray bytes = runs[k] + token;
                runs << bytes;
                QString text;
                CharsetForms forms;
                const bool isTaken = iso2022jp().decodeExactly(bytes, text, &forms);
                const std::optional<std::u32string> browser = browserRead("ISO-2022-JP", bytes);
                if (isTaken) {
                    ++taken;
                    if (!browser || *browser != ucs4(text))
                        wrong << hex(bytes) + ": read as " + text;
                    else if (const QByteArray written = iso2022jp().encode(text, nullptr, &forms); written != bytes)
                        wrong << hex(bytes) + ": written back as " + hex(written) + " in " +
                                     QString::fromStdString(habitName(forms));
                } else if (browser) {
                    const QString shown = browser_charsets::qstring(*browser);
                    for (const CharsetForms &habit : habits) {
                        if (iso2022jp().encode(shown, nullptr, &habit) == bytes) {
                            wrong << hex(bytes) + ": not taken, though written so in " +
                                         QString::fromStdString(habitName(habit));
                            break;
                        }
                    }
                }
            }
        }
        from = int(to);
    }
    EXPECT_GT(taken, 1000);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join("\n").toStdString();
}
