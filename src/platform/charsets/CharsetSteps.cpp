#include "platform/charsets/CharsetSteps.h"

#include "platform/charsets/BrowserCharsets.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

#include "EncodingTables.inc"  // generated beside this file

bool in(uint b, uint from, uint to) { return b >= from && b <= to; }
bool isAscii(uint b) { return b < 0x80; }

template <typename T, size_t N>
char32_t indexAt(const T (&index)[N], quint32 pointer) {
    return pointer < N ? char32_t(index[pointer]) : 0;
}

constexpr quint32 kNoPointer = 0xFFFFFFFF;

// The first pointer of each code point in an index (the standard's "index pointer"), made once.
class FirstPointers {
public:
    template <typename T, size_t N, typename Skip>
    FirstPointers(const T (&index)[N], Skip skip) {
        for (quint32 p = N; p-- > 0;)  // backwards, so that the first pointer is the one kept
            if (index[p] && !skip(p))
                set(index[p], p);
    }
    quint32 of(char32_t code) const {
        if (code < 0x10000)
            return m_plane0[code];
        const auto found = m_astral.find(code);
        return found == m_astral.end() ? kNoPointer : found->second;
    }

private:
    void set(char32_t code, quint32 p) { (code < 0x10000 ? m_plane0[code] : m_astral[code]) = p; }
    std::vector<quint32> m_plane0 = std::vector<quint32>(0x10000, kNoPointer);
    std::unordered_map<char32_t, quint32> m_astral;
};

bool none(quint32) { return false; }

using charset_steps::Read;
constexpr Read kError{};
Read one(char32_t code, int length) { return {code, 0, length}; }
Read needsMore(int length) { return {0, 0, length}; }

// ---- The decoders, each a byte handler with its lead bytes held: the steps that take a byte
// with no lead first, then those that take the byte after a lead. An error after a lead gives
// the byte back to be read again, which here is the start of the next character.

// The steps a decoder of pairs takes first: an ASCII byte is its code point, a byte that leads
// nothing is an error, and the end after a lead is an error. Nothing when the lead has a byte after it.
std::optional<Read> noPair(const uchar *s, int n, bool leads) {
    if (isAscii(s[0]))
        return one(s[0], 1);
    if (!leads)
        return kError;
    if (n < 2)
        return needsMore(2);
    return std::nullopt;
}

Read singleByte(const char16_t *high, const uchar *s) {
    // 2. An ASCII byte is its code point.
    if (isAscii(s[0]))
        return one(s[0], 1);
    // 3-5. The index's code point for byte - 0x80, or an error.
    return high[s[0] - 0x80] ? one(high[s[0] - 0x80], 1) : kError;
}

Read shiftJis(const uchar *s, int n) {
    const uint lead = s[0];
    // 4. 0x80 is its code point (as ASCII is); 5. 0xA1..0xDF: half-width katakana.
    if (lead == 0x80)
        return one(lead, 1);
    if (in(lead, 0xA1, 0xDF))
        return one(0xFF61 - 0xA1 + lead, 1);
    // 4. ASCII; 6. a lead byte, 7. any other byte an error; 1. the end after a lead an error.
    if (const std::optional<Read> r = noPair(s, n, in(lead, 0x81, 0x9F) || in(lead, 0xE0, 0xFC)))
        return *r;
    // 3.1-3.3. The pointer of the pair.
    const uint byte = s[1];
    const uint offset = byte < 0x7F ? 0x40 : 0x41;
    const uint leadOffset = lead < 0xA0 ? 0x81 : 0xC1;
    if (!in(byte, 0x40, 0x7E) && !in(byte, 0x80, 0xFC))
        return kError;
    const quint32 pointer = (lead - leadOffset) * 188 + byte - offset;
    // 3.4. The rows for characters of the user's own.
    if (in(pointer, 8836, 10715))
        return one(0xE000 - 8836 + pointer, 2);
    // 3.5-3.8. The index's code point, or an error.
    const char32_t code = indexAt(kJis0208, pointer);
    return code ? one(code, 2) : kError;
}

Read eucJp(const uchar *s, int n) {
    const uint lead = s[0];
    // 6. ASCII; 7. 0x8E, 0x8F and 0xA1..0xFE lead, 8. any other byte an error; 1. the end after a
    // lead an error.
    if (const std::optional<Read> r = noPair(s, n, lead == 0x8E || lead == 0x8F || in(lead, 0xA1, 0xFE)))
        return *r;
    const uint byte = s[1];
    // 3. After 0x8E, half-width katakana.
    if (lead == 0x8E && in(byte, 0xA1, 0xDF))
        return one(0xFF61 - 0xA1 + byte, 2);
    // 4. After 0x8F, JIS X 0212: the byte is the lead of a pair of its own.
    if (lead == 0x8F && in(byte, 0xA1, 0xFE)) {
        if (n < 3)
            return needsMore(3);
        const uint trail = s[2];
        // 5. Both bytes in 0xA1..0xFE, and the jis0212 index's code point; else an error.
        const char32_t code = in(trail, 0xA1, 0xFE) ? indexAt(kJis0212, (byte - 0xA1) * 94 + trail - 0xA1) : 0;
        return code ? one(code, 3) : kError;
    }
    // 5. Both bytes in 0xA1..0xFE, and the jis0208 index's code point; else an error.
    const char32_t code = in(lead, 0xA1, 0xFE) && in(byte, 0xA1, 0xFE)
                              ? indexAt(kJis0208, (lead - 0xA1) * 94 + byte - 0xA1)
                              : 0;
    return code ? one(code, 2) : kError;
}

Read eucKr(const uchar *s, int n) {
    const uint lead = s[0];
    // 4. ASCII; 5. 0x81..0xFE lead, 6. any other byte an error; 1. the end after a lead an error.
    if (const std::optional<Read> r = noPair(s, n, in(lead, 0x81, 0xFE)))
        return *r;
    // 3. The index's code point of the pair, or an error.
    const uint byte = s[1];
    const char32_t code = in(byte, 0x41, 0xFE) ? indexAt(kEucKr, (lead - 0x81) * 190 + byte - 0x41) : 0;
    return code ? one(code, 2) : kError;
}

Read big5(const uchar *s, int n) {
    const uint lead = s[0];
    // 4. ASCII; 5. 0x81..0xFE lead, 6. any other byte an error; 1. the end after a lead an error.
    if (const std::optional<Read> r = noPair(s, n, in(lead, 0x81, 0xFE)))
        return *r;
    // 3. The pointer of the pair.
    const uint byte = s[1];
    const uint offset = byte < 0x7F ? 0x40 : 0x62;
    if (!in(byte, 0x40, 0x7E) && !in(byte, 0xA1, 0xFE))
        return kError;
    const quint32 pointer = (lead - 0x81) * 157 + byte - offset;
    // Four pointers are a letter and a combining mark.
    switch (pointer) {
    case 1133: return {0x00CA, 0x0304, 2};
    case 1135: return {0x00CA, 0x030C, 2};
    case 1164: return {0x00EA, 0x0304, 2};
    case 1166: return {0x00EA, 0x030C, 2};
    default: break;
    }
    // The index's code point, or an error.
    const char32_t code = indexAt(kBig5, pointer);
    return code ? one(code, 2) : kError;
}

Read gb18030(const uchar *s, int n) {
    const uint first = s[0];
    // 7. 0x80 is the euro sign.
    if (first == 0x80)
        return one(0x20AC, 1);
    // 6. ASCII; 8. 0x81..0xFE is the first byte, 9. any other byte an error; 2. the end after a
    // first byte an error.
    if (const std::optional<Read> r = noPair(s, n, in(first, 0x81, 0xFE)))
        return *r;
    const uint second = s[1];
    // 5. A second byte of 0x30..0x39 starts four bytes; else a pair, and the index's code point.
    if (!in(second, 0x30, 0x39)) {
        const uint offset = second < 0x7F ? 0x40 : 0x41;
        const char32_t code = in(second, 0x40, 0x7E) || in(second, 0x80, 0xFE)
                                  ? indexAt(kGb18030, (first - 0x81) * 190 + second - offset)
                                  : 0;
        return code ? one(code, 2) : kError;
    }
    if (n < 3)
        return needsMore(4);
    // 4. The third byte: 0x81..0xFE.
    if (!in(s[2], 0x81, 0xFE))
        return kError;
    if (n < 4)
        return needsMore(4);
    // 3. The fourth: 0x30..0x39, and the ranges' code point of the four.
    if (!in(s[3], 0x30, 0x39))
        return kError;
    const char32_t code = charset_steps::gb18030RangesCode((first - 0x81) * 12600 + (second - 0x30) * 1260 +
                                                           (s[2] - 0x81) * 10 + s[3] - 0x30);
    return code != 0xFFFFFFFF ? one(code, 4) : kError;
}

// ---- The encoders: a code point's bytes, or an error (0).

using charset_steps::packedBytes;

quint32 shiftJisBytes(char32_t code) {
    // 2. U+0080 is its byte, as ASCII is.
    if (code == 0x80)
        return packedBytes(code);
    // 3-4. The yen sign and the overline are the bytes of "\" and "~".
    if (code == 0x00A5)
        return packedBytes(0x5C);
    if (code == 0x203E)
        return packedBytes(0x7E);
    // 5. Half-width katakana.
    if (in(code, 0xFF61, 0xFF9F))
        return packedBytes(code - 0xFF61 + 0xA1);
    // 6. The minus sign is written as the full-width hyphen-minus.
    if (code == 0x2212)
        code = 0xFF0D;
    // 7. The index Shift_JIS pointer: the first in jis0208 but for NEC's copies of IBM's rows.
    static const FirstPointers shiftJisPointers(kJis0208, [](quint32 p) { return in(p, 8272, 8835); });
    const quint32 pointer = shiftJisPointers.of(code);
    if (pointer == kNoPointer)
        return 0;
    // 8-11. The lead and trail of the pointer.
    const uint lead = pointer / 188, trail = pointer % 188;
    return packedBytes(lead + (lead < 0x1F ? 0x81 : 0xC1), trail + (trail < 0x3F ? 0x40 : 0x41));
}

quint32 eucJpBytes(char32_t code) {
    // 3-4. The yen sign and the overline are the bytes of "\" and "~".
    if (code == 0x00A5)
        return packedBytes(0x5C);
    if (code == 0x203E)
        return packedBytes(0x7E);
    // 5. Half-width katakana after 0x8E.
    if (in(code, 0xFF61, 0xFF9F))
        return packedBytes(0x8E, code - 0xFF61 + 0xA1);
    // 6. The minus sign is written as the full-width hyphen-minus.
    if (code == 0x2212)
        code = 0xFF0D;
    // 7-9. The first jis0208 pointer, as a lead and trail.
    static const FirstPointers jis0208Pointers(kJis0208, none);
    const quint32 pointer = jis0208Pointers.of(code);
    if (pointer == kNoPointer)
        return 0;
    return packedBytes(pointer / 94 + 0xA1, pointer % 94 + 0xA1);
}

quint32 eucKrBytes(char32_t code) {
    // 3-6. The first euc-kr pointer, as a lead and trail.
    static const FirstPointers eucKrPointers(kEucKr, none);
    const quint32 pointer = eucKrPointers.of(code);
    if (pointer == kNoPointer)
        return 0;
    return packedBytes(pointer / 190 + 0x81, pointer % 190 + 0x41);
}

quint32 big5Bytes(char32_t code) {
    // 3. The index Big5 pointer: not the Hong Kong rows, and for these six the last pointer.
    constexpr quint32 kHongKongRows = (0xA1 - 0x81) * 157;
    constexpr char32_t kLast[] = {0x2550, 0x255E, 0x2561, 0x256A, 0x5341, 0x5345};
    static const FirstPointers big5Pointers(kBig5, [](quint32 p) { return p < kHongKongRows; });
    quint32 pointer = big5Pointers.of(code);
    if (std::find(std::begin(kLast), std::end(kLast), code) != std::end(kLast))
        pointer = quint32(std::size(kBig5) - 1 - (std::find(std::rbegin(kBig5), std::rend(kBig5), code) - std::rbegin(kBig5)));
    if (pointer == kNoPointer)
        return 0;
    // 5-8. The lead and trail of the pointer.
    const uint trail = pointer % 157;
    return packedBytes(pointer / 157 + 0x81, trail + (trail < 0x3F ? 0x40 : 0x62));
}

quint32 gb18030Bytes(char32_t code, bool gbk) {
    // 3. U+E5E5 is an error (browsers read its pair, A3 A0, as U+3000).
    if (code == 0xE5E5)
        return 0;
    // 4. GBK writes the euro sign as 0x80.
    if (gbk && code == 0x20AC)
        return packedBytes(0x80);
    // 5-6. The first gb18030 pointer, as a lead and trail.
    static const FirstPointers gb18030Pointers(kGb18030, none);
    const quint32 pointer = gb18030Pointers.of(code);
    if (pointer != kNoPointer) {
        const uint trail = pointer % 190;
        return packedBytes(pointer / 190 + 0x81, trail + (trail < 0x3F ? 0x40 : 0x41));
    }
    // 7. GBK has no more; 8-9. gb18030 its four bytes, by the ranges pointer.
    return gbk || code > 0x10FFFF ? 0 : charset_steps::packedFour(charset_steps::gb18030RangesPointer(code));
}

}  // namespace

namespace charset_steps {

Read decodeOne(Family family, const char16_t *high, const uchar *s, int n) {
    switch (family) {
    case Family::OneByte: return singleByte(high, s);
    case Family::ShiftJis: return shiftJis(s, n);
    case Family::EucJp: return eucJp(s, n);
    case Family::EucKr: return eucKr(s, n);
    case Family::Big5: return big5(s, n);
    case Family::Gb18030:
    case Family::Gbk: return gb18030(s, n);
    }
    return kError;
}

quint32 encodeOne(Family family, const char16_t *high, char32_t code) {
    // Every encoder's first step: an ASCII code point is its byte.
    if (code < 0x80)
        return packedBytes(code);
    switch (family) {
    case Family::OneByte: {
        const char16_t *at = std::find(high, high + 128, char16_t(code));
        return code <= 0xFFFF && at != high + 128 ? packedBytes(0x80 + uint(at - high)) : 0;
    }
    case Family::ShiftJis: return shiftJisBytes(code);
    case Family::EucJp: return eucJpBytes(code);
    case Family::EucKr: return eucKrBytes(code);
    case Family::Big5: return big5Bytes(code);
    case Family::Gb18030: return gb18030Bytes(code, false);
    case Family::Gbk: return gb18030Bytes(code, true);
    }
    return 0;
}

int unpack(quint32 bytes, char *out) {
    const int n = int(packedLength(bytes));
    if (n == 4) {
        const quint32 pointer = bytes & 0xFFFFFF;
        out[0] = char(0x81 + pointer / 12600);
        out[1] = char(0x30 + pointer / 1260 % 10);
        out[2] = char(0x81 + pointer / 10 % 126);
        out[3] = char(0x30 + pointer % 10);
        return 4;
    }
    for (int k = 0; k < n; ++k)
        out[k] = char((bytes >> (8 * (n - 1 - k))) & 0xFF);
    return n;
}

quint32 packedAt(const uchar *s, int length) {
    switch (length) {
    case 1: return packedBytes(s[0]);
    case 2: return packedBytes(s[0], s[1]);
    case 3: return packedBytes(s[0], s[1], s[2]);
    default:
        return packedFour((s[0] - 0x81u) * 12600 + (s[1] - 0x30u) * 1260 + (s[2] - 0x81u) * 10 + (s[3] - 0x30u));
    }
}

char32_t gb18030RangesCode(quint32 pointer) {
    // 1. No code point past the first plane's ranges and before the other planes', nor after them.
    if ((pointer > 39419 && pointer < 189000) || pointer > 1237575)
        return 0xFFFFFFFF;
    // 2. One pointer out of order.
    if (pointer == 7457)
        return 0xE7C7;
    // 3-4. The range the pointer falls in, and the code point as far into it.
    const auto after = std::upper_bound(std::begin(kGb18030Ranges), std::end(kGb18030Ranges), pointer,
                                        [](quint32 p, const Gb18030Range &r) { return p < r.pointer; });
    const Gb18030Range &r = *(after - 1);
    return r.code + pointer - r.pointer;
}

quint32 gb18030RangesPointer(char32_t code) {
    if (code == 0xE7C7)
        return 7457;
    const auto after = std::upper_bound(std::begin(kGb18030Ranges), std::end(kGb18030Ranges), code,
                                        [](char32_t c, const Gb18030Range &r) { return c < r.code; });
    const Gb18030Range &r = *(after - 1);
    return r.pointer + code - r.code;
}

quint32 jis0208Size() { return quint32(std::size(kJis0208)); }
char32_t jis0208At(quint32 pointer) { return indexAt(kJis0208, pointer); }
quint32 jis0212Size() { return quint32(std::size(kJis0212)); }
char32_t jis0212At(quint32 pointer) { return indexAt(kJis0212, pointer); }
int oneByteIndexCount() { return int(std::size(kOneByteIndexes)); }
const char *oneByteIndexName(int i) { return kOneByteIndexes[i].name; }
const char16_t *oneByteIndexHigh(int i) { return kOneByteIndexes[i].high; }

}  // namespace charset_steps

Jis0208Index jis0208Index() { return {kJis0208, quint32(std::size(kJis0208))}; }
