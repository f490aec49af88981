#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/charsets/TextCoding.h"
#include "support/BrowserCharsets.h"

// Every byte and byte pair of each charset read through the program's reader, and every
// character through its writer, against what browsers read (see support/BrowserCharsets.h).
namespace {

using namespace browser_charsets;

// The byte sequences of a charset to try: every byte; for a charset of more bytes a character,
// every pair after a byte from 0x80 on, EUC-JP's JIS X 0212 triples and gb18030's four-byte
// characters of the first plane, with others spread over the rest; for ISO-2022-JP every byte
// after ESC ( J and ESC ( I, every pair after ESC $ B and ESC $ @, each back in ASCII after, and
// JIS X 0212's pairs after ESC $ ( D, which browsers do not read.
std::vector<QByteArray> sequencesOf(const std::string &charset, bool oneByte) {
    std::vector<QByteArray> all;
    for (int b = 0; b < 0x100; ++b)
        all.push_back(QByteArray(1, char(b)));
    if (oneByte)
        return all;
    if (charset == "ISO-2022-JP") {
        for (const QByteArray escape : {"\x1B(J", "\x1B(I"})
            for (int b = 0; b < 0x100; ++b)
                all.push_back(escape + char(b) + "\x1B(B");
        for (const QByteArray escape : {"\x1B$B", "\x1B$@", "\x1B$(D"})
            for (int lead = 0; lead < 0x100; ++lead)
                for (int trail = 0; trail < 0x100; ++trail)
                    all.push_back(escape + char(lead) + char(trail) + "\x1B(B");
        return all;
    }
    for (int lead = 0x80; lead < 0x100; ++lead)
        for (int trail = 0; trail < 0x100; ++trail)
            all.push_back(QByteArray(1, char(lead)) + char(trail));
    if (charset == "EUC-JP")
        for (int lead = 0xA1; lead <= 0xFE; ++lead)
            for (int trail = 0xA1; trail <= 0xFE; ++trail)
                all.push_back(QByteArray("\x8F") + char(lead) + char(trail));
    if (charset == "gb18030" || charset == "GBK") {
        std::vector<quint32> pointers;
        for (quint32 p = 0; p <= 39420; ++p)
            pointers.push_back(p);
        for (quint32 p = 189000; p <= 1237576; p += 997)
            pointers.push_back(p);
        for (const quint32 p : pointers) {
            const char four[] = {char(0x81 + p / 12600), char(0x30 + p / 1260 % 10), char(0x81 + p / 10 % 126),
                                 char(0x30 + p % 10)};
            all.push_back(QByteArray(four, 4));
        }
    }
    return all;
}

struct Charset {
    std::string name;
    bool oneByte;
};

std::vector<Charset> tableCharsets() {
    std::vector<Charset> all;
    for (const char *name : kOneByte)
        all.push_back({name, true});
    for (const char *name : kMultiByte)
        all.push_back({name, false});
    all.push_back({"ISO-2022-JP", false});
    return all;
}

// What a charset's bytes are to browsers: each character and every sequence that is it alone.
std::map<std::u32string, std::vector<QByteArray>> charactersOf(const Charset &c) {
    std::map<std::u32string, std::vector<QByteArray>> characters;
    for (const QByteArray &bytes : sequencesOf(c.name, c.oneByte)) {
        const std::optional<std::u32string> read = browserRead(c.name, bytes);
        // One character (or Big5's letter and mark), not a byte and a character after it.
        const bool whole = read && (bytes.size() == 1 || !browserRead(c.name, bytes.first(1)));
        if (whole && read->front() >= 0x80)
            characters[*read].push_back(bytes);
    }
    return characters;
}

}  // namespace

// The reader never reads bytes otherwise than browsers do, nor takes what they take as no text.
TEST(BrowserCharsetTables, EveryByteAndPairIsReadAsBrowsersReadIt) {
    ASSERT_TRUE(QFile::exists(QString(PELORIN_ENCODING_INDEXES) + "/index-big5.txt")) << PELORIN_ENCODING_INDEXES;
    for (const Charset &c : tableCharsets()) {
        SCOPED_TRACE(c.name);
        const TextCoding coding = TextCoding::named(QByteArray::fromStdString(c.name));
        ASSERT_TRUE(coding.converts());
        QStringList wrong;
        for (const QByteArray &bytes : sequencesOf(c.name, c.oneByte)) {
            QString text;
            const std::optional<std::u32string> browser = browserRead(c.name, bytes);
            if (coding.decodeExactly(bytes, text) && (!browser || ucs4(text) != *browser))
                wrong << hex(bytes) + " read as " + text + (browser ? ", browsers read " + qstring(*browser) : ", no text to browsers");
        }
        EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " differences: " << wrong.mid(0, 12).join(" | ").toStdString();
    }
}

namespace {
// Reads `page` in its charset, forms kept, and writes the text back: what differs, or nothing.
QString writtenBackOtherwise(const TextCoding &coding, const QByteArray &page) {
    QString text;
    CharsetForms forms;
    CharsetMisfit misfit;
    if (!coding.decodeExactly(page, text, &forms, &misfit))
        return "refused at " + QString::number(misfit.at) + (misfit.isText ? " (text)" : " (no text)");
    WrittenReferences references;
    const QByteArray written = coding.encode(text, &references, &forms);
    if (written == page && references.count == 0)
        return {};
    qsizetype at = 0;
    while (at < page.size() && at < written.size() && page[at] == written[at])
        ++at;
    return "written back as " + hex(written.mid(at, 8)) + " where it had " + hex(page.mid(at, 8)) + " (offset " +
           QString::number(at) + ")";
}
}  // namespace

// Every sequence browsers read without an error opens in its charset and writes back byte for
// byte, in a page of its own and in pages of every character of the charset, each page written in
// one form per character: the first of a character's forms, the second, and so on.
TEST(BrowserCharsetTables, EverySequenceBrowsersReadWritesBackByteForByte) {
    for (const Charset &c : tableCharsets()) {
        if (c.name == "ISO-2022-JP")
            continue;  // its escapes are kept otherwise
        SCOPED_TRACE(c.name);
        const TextCoding coding = TextCoding::named(QByteArray::fromStdString(c.name));
        QStringList wrong;
        const std::map<std::u32string, std::vector<QByteArray>> characters = charactersOf(c);
        size_t mostForms = 0;
        for (const auto &[character, sequences] : characters) {
            mostForms = std::max(mostForms, sequences.size());
            for (const QByteArray &bytes : sequences) {
                const QString otherwise = writtenBackOtherwise(coding, bytes);
                if (!otherwise.isEmpty())
                    wrong << hex(bytes) + ": " + otherwise;
            }
        }
        for (size_t form = 0; form < mostForms; ++form) {
            QByteArray page;
            for (const auto &[character, sequences] : characters)
                page += sequences[std::min(form, sequences.size() - 1)];
            const QString otherwise = writtenBackOtherwise(coding, page);
            if (!otherwise.isEmpty())
                wrong << "the page of form " + QString::number(form + 1) + ": " + otherwise;
        }
        EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " differences: " << wrong.mid(0, 12).join(" | ").toStdString();
    }
}

// A page that writes one character in two forms is text, but no save could keep both: it is
// refused at the second form; bytes that are no text are refused where they stand.
TEST(BrowserCharsetTables, APageWritingACharacterInTwoFormsIsRefusedAtTheSecond) {
    const struct { const char *charset; QByteArray bytes; bool isText; qsizetype at; } pages[] = {
        {"Big5", "\xA2\xA4 x \xF9\xF9", true, 5},  // "═" as code page 950 and as the standard write it
        {"EUC-JP", "a\xA1\xC1\x8F\xA2\xB7", true, 3},  // "～" in JIS X 0208, then in JIS X 0212
        {"Shift_JIS", "\x87\x9A\x81\xE6", true, 2},  // "∵" in row 13, then in row 2
        {"gb18030", "\x80 \xA2\xE3", true, 2},  // "€"
        {"GBK", "\xA2\xE3\x80", true, 2},
        {"EUC-JP", "ab\x80", false, 2},
        {"Big5", "\xA4\xA4\x80", false, 2},
        {"Shift_JIS", "\x93\xFA\x81", false, 2},  // a lead byte at the end
    };
    for (const auto &page : pages) {
        SCOPED_TRACE(page.charset);
        ASSERT_TRUE(browserRead(page.charset, page.bytes).has_value() == page.isText) << hex(page.bytes).toStdString();
        QString text;
        CharsetForms forms;
        CharsetMisfit misfit;
        EXPECT_FALSE(TextCoding::named(page.charset).decodeExactly(page.bytes, text, &forms, &misfit));
        EXPECT_EQ(misfit.isText, page.isText) << hex(page.bytes).toStdString();
        EXPECT_EQ(misfit.at, page.at) << hex(page.bytes).toStdString();
    }
}

// Every character the writer writes as bytes, browsers read back as that very character; and
// every character browsers read from the charset's bytes is written as bytes, not a reference.
TEST(BrowserCharsetTables, EveryCharacterWrittenAsBytesReadsBackAsItself) {
    for (const Charset &c : tableCharsets()) {
        SCOPED_TRACE(c.name);
        const TextCoding coding = TextCoding::named(QByteArray::fromStdString(c.name));
        const std::map<std::u32string, std::vector<QByteArray>> characters = charactersOf(c);
        std::vector<std::u32string> tried;
        for (char32_t code = 0x80; code < 0x10000; ++code)
            if (!QChar::isSurrogate(code))
                tried.push_back(std::u32string(1, code));
        for (const char32_t code : {0x10000, 0x20087, 0x2A6D6, 0x1F600, 0x10FFFF})
            tried.push_back(std::u32string(1, code));
        for (const auto &[character, sequences] : characters)
            if (character.size() > 1 || character[0] >= 0x10000)
                tried.push_back(character);
        QStringList wrong;
        for (const std::u32string &character : tried) {
            const QString text = qstring(character);
            WrittenReferences references;
            const QByteArray bytes = coding.encode(text, &references);
            if (references.count == 0 && browserRead(c.name, bytes) != character)
                wrong << text + " written " + hex(bytes);
            if (references.count != 0 && characters.count(character))
                wrong << text + " written as a reference, which browsers read from " + hex(characters.at(character)[0]);
        }
        EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " differences: " << wrong.mid(0, 12).join(" | ").toStdString();
    }
}

// Pages keep the bytes they use where browsers read a character from two places: EUC-JP's
// JIS X 0212 characters, Big5's Hong Kong rows and box corners, Shift_JIS's user-defined and IBM
// rows, Big5's letter-and-mark pairs, gb18030's four bytes, GBK's euro sign in either form; and
// a character the page does not hold yet is written as the standard's encoder writes it.
TEST(BrowserCharsetTables, PagesInTheOlderPlacesOfTheirCharactersKeepTheirBytes) {
    const struct { const char *charset; QByteArray bytes; QString added; QByteArray addedBytes; } pages[] = {
        {"EUC-JP", "\x8F\xB0\xA9 \x8F\xA2\xF1 \xAD\xA1 \xFC\xE2", QString::fromUtf8("№纊"), "\x8F\xA2\xF1\xF9\xA1"},
        {"Big5", "\x9D\xEF \x99\x75 \x96\xEE \x9C\xE4 \xF9\xFA \x88\x62 \xA3\xE1 \x88\x56", QString::fromUtf8("╭╮"),
         "\xF9\xFA\xA2\xA1"},
        {"Shift_JIS", "\xF0\x40 \xFA\x5C \x87\x40", QString::fromUtf8("纊昱"), "\xFA\x5C\xFA\x63"},
        {"gb18030", "\x81\x30\x81\x30 \x95\x32\x82\x36 \xA2\xE3", QString::fromUtf8("€︐"), "\xA2\xE3\xA6\xD9"},
        {"GBK", "\xA2\xE3 \xC4\xE3", QString::fromUtf8("€"), "\xA2\xE3"},
        {"GBK", "\xC4\xE3", QString::fromUtf8("€"), "\x80"},
    };
    for (const auto &page : pages) {
        SCOPED_TRACE(page.charset);
        const TextCoding coding = TextCoding::named(page.charset);
        QString text;
        CharsetForms forms;
        ASSERT_TRUE(coding.decodeExactly(page.bytes, text, &forms)) << hex(page.bytes).toStdString();
        EXPECT_EQ(ucs4(text), browserRead(page.charset, page.bytes));
        EXPECT_EQ(coding.encode(text + page.added, nullptr, &forms), page.bytes + page.addedBytes);
    }
}

// ISO-2022-JP pages as people write them, their Japanese between ESC $ B and ESC ( B, a "¥"
// after ESC ( J, half-width katakana after ESC ( I, open as browsers read them and save byte for
// byte in the escapes they use; bytes that browsers read but that follow no one way of writing
// are not taken as the page.
TEST(BrowserCharsetTables, Iso2022JpPagesAreTakenOnlyWhenTheyWriteBackTheSame) {
    const QByteArray taken[] = {
        "<p>\x1B$BF|K\\8l\x1B(B</p>\r\n<p>\x1B$B!A!]\x1B(B 2024</p>\r\n",
        "\x1B(J\\100 \x1B(B\\ \x1B(J~\x1B(B",  // ASCII stays in the Roman state but for the backslash and tilde
        "\x1B(I1]6\x1B$BF|\x1B(J\\\x1B(B",
        "\x1B$B$\"\x1B(B",
        "\x1B$@F|\x1B(B",  // the older JIS X 0208 escape, kept
        "\x1B$BF|",  // not back in ASCII at the end, kept so
        "\x1B$B-p\x1B(B",  // NEC's copy of "≒", kept in its own pair
        "\x1B(J\\1\x1B(B 2",  // back to ASCII at a blank, as glibc writes
        "\x1B$BF|\x1B(J 1\x1B$BF|\x1B(J",  // back to the Roman state from JIS X 0208, kept so
    };
    const TextCoding coding = TextCoding::named("iso-2022-jp");
    for (const QByteArray &bytes : taken) {
        QString text;
        CharsetForms forms;
        ASSERT_TRUE(coding.decodeExactly(bytes, text, &forms)) << hex(bytes).toStdString();
        EXPECT_EQ(ucs4(text), browserRead("ISO-2022-JP", bytes)) << hex(bytes).toStdString();
        EXPECT_EQ(coding.encode(text, nullptr, &forms), bytes);
    }
    // Read by browsers, written back otherwise.
    const QByteArray others[] = {
        "a\x1B(Bb",  // an escape that changes nothing
        "\x1B(Jabc\x1B(B",  // no "¥" or "‾": written in ASCII
        "\x1B(J\\1\x1B(B 2\x1B(J\\ 3",  // back to ASCII at one blank, not at the next
    };
    for (const QByteArray &bytes : others) {
        QString text;
        EXPECT_TRUE(browserRead("ISO-2022-JP", bytes)) << hex(bytes).toStdString();
        EXPECT_FALSE(coding.decodeExactly(bytes, text)) << hex(bytes).toStdString();
    }
}
