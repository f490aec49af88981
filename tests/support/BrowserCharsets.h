/*
 * Decodes byte strings the way the Encoding Standard's legacy decoders do, so tests can compare
 * the program's output against an independent reading. indexNamed parses each index file on first
 * use and keeps it for the rest of the run. browserRead picks a decoder by charset name, turns
 * each byte or byte sequence into an index pointer and looks it up; ISO-2022-JP goes through its
 * own state machine instead. An undecodable or truncated sequence makes the whole reading empty,
 * with no U+FFFD substitution. browserShows converts the code points to a QString and passes it to
 * charset_round_trip::withReferencesRead.
 */
#pragma once
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "support/CharsetRoundTrip.h"

// How browsers read a page's bytes in a legacy charset: the Encoding Standard's decoders, written
// out here over its index files as published, read afresh at test time (not the program's own
// generated tables).
namespace browser_charsets {

// A text's characters as code points, for messages and comparisons by character.
inline std::u32string ucs4(const QString &text) {
    // toUcs4 joins surrogate pairs, so a character above U+FFFF becomes one element of the result.
    const QList<uint> codes = text.toUcs4();
    return std::u32string(codes.begin(), codes.end());
}

// Bytes as upper-case hex pairs separated by blanks.
inline QString hex(const QByteArray &bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }

using Index = std::unordered_map<quint32, char32_t>;

inline const Index &indexNamed(const std::string &name) {
    // Each name's index is parsed once and kept in this static map; std::map nodes do not move, so
    // a returned reference stays valid as other names are added. An index still empty after
    // reading, because its file is missing or has no entries, is read again on the next call.
    static std::map<std::string, Index> read;
    Index &index = read[name];
    if (!index.empty())
        return index;
    QFile file(QString(PELORIN_ENCODING_INDEXES) + "/index-" + QString::fromStdString(name) + ".txt");
    // A failed open is reported but does not stop the test; the index stays empty and every lookup
    // in it finds nothing.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split('\t');
        // Lines starting with # are skipped, as are lines without a tab-separated pointer and code
        // point; the pointer is decimal and the code point hexadecimal.
        if (line.startsWith('#') || fields.size() < 2)
            continue;
        index[fields[0].trimmed().toUInt()] = char32_t(fields[1].toUInt(nullptr, 16));
    }
    return index;
}

inline const char *const kOneByte[] = {"IBM866", "ISO-8859-2", "ISO-8859-3", "ISO-8859-4", "ISO-8859-5", "ISO-8859-6",
                                "ISO-8859-7", "ISO-8859-8", "ISO-8859-8-I", "ISO-8859-10", "ISO-8859-13",
                                "ISO-8859-14", "ISO-8859-15", "ISO-8859-16", "KOI8-R", "KOI8-U", "macintosh",
                                "windows-874", "windows-1250", "windows-1251", "windows-1253", "windows-1254",
                                "windows-1255", "windows-1256", "windows-1257", "windows-1258", "x-mac-cyrillic"};
inline const char *const kMultiByte[] = {"Shift_JIS", "EUC-JP", "EUC-KR", "Big5", "gb18030", "GBK"};

// A pointer missing from the index gives none, which browserRead treats as an error.
inline std::optional<char32_t> at(const Index &index, quint32 pointer) {
    const auto found = index.find(pointer);
    return found == index.end() ? std::nullopt : std::optional<char32_t>(found->second);
}

// Both bounds are inclusive.
inline bool in(uint b, uint from, uint to) { return b >= from && b <= to; }

// The ranges entry with the largest pointer not above `pointer` supplies a starting code point,
// and the distance from that entry is added to it. For example, a pointer 5 past an entry with
// code c yields c + 5. Pointers outside the accepted bands give none, and one pointer is answered
// before the table is consulted.
inline std::optional<char32_t> gb18030Ranges(quint32 pointer) {
    if ((pointer > 39419 && pointer < 189000) || pointer > 1237575)
        return std::nullopt;
    if (pointer == 7457)
        return 0xE7C7;
    const Index &ranges = indexNamed("gb18030-ranges");
    quint32 offset = 0;
    // The index is unordered, so every entry is scanned to find the greatest key that is at most
    // `pointer`.
    for (const auto &[p, code] : ranges)
        if (p <= pointer && p >= offset)
            offset = p;
    return ranges.at(offset) + pointer - offset;
}

// ISO-2022-JP, read with the standard's states: ASCII, Roman, Katakana, lead and trail byte of
// jis0208, the escape start and escape, and its "output" flag (an escape right after another,
// with no text between, is an error).
inline std::optional<std::u32string> browserReadIso2022Jp(const QByteArray &bytes) {
    enum State { Ascii, Roman, Katakana, LeadByte, TrailByte, EscapeStart, Escape };
    State state = Ascii, outputState = Ascii;
    bool output = false;
    uint lead = 0;
    std::u32string text;
    const auto *s = reinterpret_cast<const uchar *>(bytes.constData());
    const int n = int(bytes.size());
    // The loop runs to i == n so that each state sees the end marker 0x100. The text states then
    // return the text, while ending in TrailByte, EscapeStart or Escape fails their byte checks
    // and gives none.
    for (int i = 0; i <= n;) {
        const uint b = i < n ? s[i] : 0x100;  // 0x100: the end
        // The states that read text start an escape at ESC and end with the bytes.
        if (state == Ascii || state == Roman || state == Katakana || state == LeadByte) {
            if (b == 0x1B) {
                state = EscapeStart;
                ++i;
                continue;
            }
            if (b == 0x100)
                return text;
        }
        switch (state) {
        case Ascii:
        case Roman:
            // SO, SI and bytes from 0x80 up are errors in both ASCII and Roman.
            if (b >= 0x80 || b == 0x0E || b == 0x0F)
                return std::nullopt;
            output = false;
            // Roman differs from ASCII only at 0x5C (U+00A5) and 0x7E (U+203E).
            text += state == Roman && b == 0x5C ? U'\u00A5' : state == Roman && b == 0x7E ? U'\u203E' : char32_t(b);
            ++i;
            continue;
        case Katakana:
            if (!in(b, 0x21, 0x5F))
                return std::nullopt;
            output = false;
            // Bytes 0x21..0x5F map onto U+FF61..U+FF9F, for example 0x21 to U+FF61.
            text += char32_t(0xFF61 - 0x21 + b);
            ++i;
            continue;
        case LeadByte:
            if (!in(b, 0x21, 0x7E))
                return std::nullopt;
            output = false;
            lead = b;
            state = TrailByte;
            ++i;
            continue;
        case TrailByte: {
            if (!in(b, 0x21, 0x7E))
                return std::nullopt;
            // Lead and trail each cover the 94 values 0x21..0x7E, giving row*94+column. For
            // example, lead 0x30 with trail 0x21 gives 15*94 = 1410.
            const std::optional<char32_t> code = at(indexNamed("jis0208"), (lead - 0x21) * 94 + b - 0x21);
            if (!code)
                return std::nullopt;
            text += *code;
            // Returning to LeadByte keeps double-byte text going until the next escape.
            state = LeadByte;
            ++i;
            continue;
        }
        case EscapeStart:
            if (b != 0x24 && b != 0x28)
                return std::nullopt;
            // Between the two escape bytes, `lead` holds "(" or "$".
            lead = b;
            state = Escape;
            ++i;
            continue;
        case Escape: {
            std::optional<State> to;
            if (lead == 0x28 && b == 0x42)
                to = Ascii;
            else if (lead == 0x28 && b == 0x4A)
                to = Roman;
            else if (lead == 0x28 && b == 0x49)
                to = Katakana;
            else if (lead == 0x24 && (b == 0x40 || b == 0x42))
                to = LeadByte;
            // A true `output` means this escape came right after another with no text between, as
            // in ESC ( B ESC ( J, and that is rejected.
            if (!to || output)
                return std::nullopt;
            state = outputState = *to;
            output = true;
            ++i;
            continue;
        }
        }
    }
    return text;
}

// The whole of `bytes` as the standard's decoder for `charset` reads it; none at any error.
inline std::optional<std::u32string> browserRead(const std::string &charset, const QByteArray &bytes) {
    if (charset == "ISO-2022-JP")
        return browserReadIso2022Jp(bytes);
    std::u32string text;
    const auto *s = reinterpret_cast<const uchar *>(bytes.constData());
    const int n = int(bytes.size());
    // Past the end, byte returns 0x100, which lies outside every tested range, so a sequence cut
    // off by the end fails.
    const auto byte = [&](int i) { return i < n ? uint(s[i]) : 0x100u; };
    for (int i = 0; i < n;) {
        const uint b = s[i];
        std::optional<char32_t> code;
        int length = 1;
        // ASCII bytes pass through unchanged in every charset handled here.
        if (b < 0x80) {
            code = b;
        } else if (std::find(std::begin(kOneByte), std::end(kOneByte), charset) != std::end(kOneByte)) {
            // Index file names are lower case; ISO-8859-8-I shares the ISO-8859-8 index.
            const std::string name = charset == "ISO-8859-8-I" ? "iso-8859-8" : QByteArray(charset.c_str()).toLower().toStdString();
            code = at(indexNamed(name), b - 0x80);
        } else if (charset == "Shift_JIS") {
            const uint t = byte(i + 1);
            // 0x80 stands for itself, and single bytes 0xA1..0xDF map to U+FF61..U+FF9F.
            if (b == 0x80)
                code = 0x80;
            else if (in(b, 0xA1, 0xDF))
                code = 0xFF61 - 0xA1 + b;
            else if ((in(b, 0x81, 0x9F) || in(b, 0xE0, 0xFC)) && (in(t, 0x40, 0x7E) || in(t, 0x80, 0xFC))) {
                // Trails 0x40..0x7E and 0x80..0xFC give 63+125 = 188 columns. For example, 0x82
                // 0xA0 gives 1*188 + (0xA0-0x41) = 188+95 = 283.
                const quint32 p = (b - (b < 0xA0 ? 0x81 : 0xC1)) * 188 + t - (t < 0x7F ? 0x40 : 0x41);
                // Pointers 8836..10715 map to consecutive code points from U+E000 without using
                // the index.
                code = in(p, 8836, 10715) ? std::optional<char32_t>(0xE000 - 8836 + p) : at(indexNamed("jis0208"), p);
                length = 2;
            }
        } else if (charset == "EUC-JP") {
            const uint t = byte(i + 1), third = byte(i + 2);
            length = 2;
            if (b == 0x8E && in(t, 0xA1, 0xDF))
                code = 0xFF61 - 0xA1 + t;
            else if (b == 0x8F && in(t, 0xA1, 0xFE) && in(third, 0xA1, 0xFE)) {
                // 0x8F starts a three-byte character whose pointer, from the second and third
                // bytes, is looked up in jis0212.
                code = at(indexNamed("jis0212"), (t - 0xA1) * 94 + third - 0xA1);
                length = 3;
            } else if (in(b, 0xA1, 0xFE) && in(t, 0xA1, 0xFE))
                code = at(indexNamed("jis0208"), (b - 0xA1) * 94 + t - 0xA1);
        } else if (charset == "EUC-KR") {
            const uint t = byte(i + 1);
            // Trails 0x41..0xFE give 190 columns. For example, 0xB0 0xA1 gives 47*190 + 96 = 9026.
            if (in(b, 0x81, 0xFE) && in(t, 0x41, 0xFE))
                code = at(indexNamed("euc-kr"), (b - 0x81) * 190 + t - 0x41);
            length = 2;
        } else if (charset == "Big5") {
            const uint t = byte(i + 1);
            length = 2;
            if (in(b, 0x81, 0xFE) && (in(t, 0x40, 0x7E) || in(t, 0xA1, 0xFE))) {
                // Trails 0x40..0x7E and 0xA1..0xFE give 63+94 = 157 columns; subtracting 0x62
                // places trail 0xA1 at column 63.
                const quint32 p = (b - 0x81) * 157 + t - (t < 0x7F ? 0x40 : 0x62);
                // These four pointers decode to two code points each and bypass the index lookup.
                const std::map<quint32, std::u32string> two = {
                    {1133, U"\u00CA\u0304"}, {1135, U"\u00CA\u030C"}, {1164, U"\u00EA\u0304"}, {1166, U"\u00EA\u030C"}};
                if (two.count(p)) {
                    text += two.at(p);
                    i += 2;
                    continue;
                }
                code = at(indexNamed("big5"), p);
            }
        } else {  // gb18030 and GBK
            const uint t = byte(i + 1), third = byte(i + 2), fourth = byte(i + 3);
            if (b == 0x80) {
                code = 0x20AC;
            } else if (in(b, 0x81, 0xFE) && in(t, 0x30, 0x39) && in(third, 0x81, 0xFE) && in(fourth, 0x30, 0x39)) {
                // The second and fourth bytes have 10 values each and the third has 126, hence the
                // factors 12600, 1260 and 10. For example, 0x81 0x31 0x81 0x30 gives pointer 1260.
                code = gb18030Ranges((b - 0x81) * 12600 + (t - 0x30) * 1260 + (third - 0x81) * 10 + fourth - 0x30);
                length = 4;
            } else if (in(b, 0x81, 0xFE) && (in(t, 0x40, 0x7E) || in(t, 0x80, 0xFE))) {
                // This uses the same 190-column layout as EUC-KR, except that trail 0x7F is
                // excluded.
                code = at(indexNamed("gb18030"), (b - 0x81) * 190 + t - (t < 0x7F ? 0x40 : 0x41));
                length = 2;
            }
        }
        // A single undecodable unit ends the whole reading.
        if (!code)
            return std::nullopt;
        text += *code;
        i += length;
    }
    return text;
}

// Not QString::fromStdU32String, which takes a leading U+FEFF for a byte-order mark and drops it.
inline QString qstring(const std::u32string &text) {
    QString out;
    for (const char32_t code : text) {
        // Code points above U+FFFF become a high and a low surrogate; all others, lone surrogates
        // included, become one UTF-16 unit.
        if (QChar::requiresSurrogates(code)) {
            out += QChar(QChar::highSurrogate(code));
            out += QChar(QChar::lowSurrogate(code));
        } else {
            out += QChar(char16_t(code));
        }
    }
    return out;
}

// What browsers show of `bytes` in `charset`: the text, its numeric character references read.
inline std::optional<QString> browserShows(const std::string &charset, const QByteArray &bytes) {
    // A failed reading passes through as none.
    const std::optional<std::u32string> text = browserRead(charset, bytes);
    return text ? std::optional<QString>(charset_round_trip::withReferencesRead(qstring(*text)))
                : std::nullopt;
}

}  // namespace browser_charsets
