#include "platform/BrowserCharsets.h"

#include "platform/Iso2022Jp.h"

#include <QChar>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

#include "EncodingTables.inc"  // generated beside this file

using Kind = BrowserCharset::Kind;

// What a byte or a pair is to a reader, besides a character.
constexpr char32_t kNone = 0xFFFFFFFF;  // no text (or, in a read table, text that writes back otherwise)
constexpr char32_t kLead = 0xFFFFFFFE;  // the first byte of a pair
constexpr char32_t kLonger = 0xFFFFFFFD;  // the first two of a longer sequence (EUC-JP after 0x8F, gb18030's four)
constexpr char32_t kTwo = 0xFFFFFFFC;  // a Big5 pair read as two characters
bool isCharacter(char32_t c) { return c < kTwo; }

// A character's bytes: how many (1 to 3) in the top byte, the bytes below; 0 for none.
// kFour: gb18030's four bytes, found from the ranges.
constexpr quint32 kFour = 0xFF000000;
constexpr quint32 packed(uint b1) { return 1u << 24 | b1; }
constexpr quint32 packed(uint b1, uint b2) { return 2u << 24 | b1 << 8 | b2; }
constexpr quint32 packed(uint b1, uint b2, uint b3) { return 3u << 24 | b1 << 16 | b2 << 8 | b3; }

template <typename T, size_t N>
char32_t indexAt(const T (&index)[N], quint32 pointer) {
    return pointer < N && index[pointer] ? char32_t(index[pointer]) : kNone;
}

bool in(uint b, uint from, uint to) { return b >= from && b <= to; }

// ---- The standard's decoders ------------------------------------------------------------------

char32_t readByte(const BrowserCharset &c, uint b) {
    if (b < 0x80)
        return b;
    switch (c.kind) {
    case Kind::OneByte: return c.high[b - 0x80] ? c.high[b - 0x80] : kNone;
    case Kind::ShiftJis:
        if (b == 0x80)
            return 0x80;
        if (in(b, 0xA1, 0xDF))
            return 0xFF61 - 0xA1 + b;
        return in(b, 0x81, 0x9F) || in(b, 0xE0, 0xFC) ? kLead : kNone;
    case Kind::EucJp: return b == 0x8E || b == 0x8F || in(b, 0xA1, 0xFE) ? kLead : kNone;
    case Kind::EucKr:
    case Kind::Big5: return in(b, 0x81, 0xFE) ? kLead : kNone;
    case Kind::Gb18030: return b == 0x80 ? 0x20AC : b <= 0xFE ? kLead : kNone;
    case Kind::Iso2022Jp: break;
    }
    return kNone;
}

char32_t readPair(Kind kind, uint lead, uint trail) {
    switch (kind) {
    case Kind::OneByte:
    case Kind::Iso2022Jp: return kNone;
    case Kind::ShiftJis: {
        if (!in(trail, 0x40, 0x7E) && !in(trail, 0x80, 0xFC))
            return kNone;
        const quint32 pointer = (lead - (lead < 0xA0 ? 0x81 : 0xC1)) * 188 + trail - (trail < 0x7F ? 0x40 : 0x41);
        if (in(pointer, 8836, 10715))  // the rows for characters of the user's own
            return 0xE000 - 8836 + pointer;
        return indexAt(kJis0208, pointer);
    }
    case Kind::EucJp:
        if (lead == 0x8E)
            return in(trail, 0xA1, 0xDF) ? 0xFF61 - 0xA1 + trail : kNone;
        if (!in(trail, 0xA1, 0xFE))
            return kNone;
        return lead == 0x8F ? kLonger : indexAt(kJis0208, (lead - 0xA1) * 94 + trail - 0xA1);
    case Kind::EucKr: return in(trail, 0x41, 0xFE) ? indexAt(kEucKr, (lead - 0x81) * 190 + trail - 0x41) : kNone;
    case Kind::Big5: {
        if (!in(trail, 0x40, 0x7E) && !in(trail, 0xA1, 0xFE))
            return kNone;
        const quint32 pointer = (lead - 0x81) * 157 + trail - (trail < 0x7F ? 0x40 : 0x62);
        return pointer == 1133 || pointer == 1135 || pointer == 1164 || pointer == 1166 ? kTwo
                                                                                         : indexAt(kBig5, pointer);
    }
    case Kind::Gb18030:
        if (in(trail, 0x30, 0x39))
            return kLonger;
        if (!in(trail, 0x40, 0x7E) && !in(trail, 0x80, 0xFE))
            return kNone;
        return indexAt(kGb18030, (lead - 0x81) * 190 + trail - (trail < 0x7F ? 0x40 : 0x41));
    }
    return kNone;
}

// Big5's four pairs read as a letter and a combining mark.
struct Big5Pair {
    uint lead, trail;
    char16_t letter, mark;
};
constexpr Big5Pair kBig5Pairs[] = {
    {0x88, 0x62, 0x00CA, 0x0304}, {0x88, 0x64, 0x00CA, 0x030C}, {0x88, 0xA3, 0x00EA, 0x0304}, {0x88, 0xA5, 0x00EA, 0x030C}};

char32_t gb18030RangesCode(quint32 pointer) {
    if ((pointer > 39419 && pointer < 189000) || pointer > 1237575)
        return kNone;
    if (pointer == 7457)
        return 0xE7C7;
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

quint32 gb18030FourBytes(const uchar *s) {
    return (s[0] - 0x81u) * 12600 + (s[1] - 0x30u) * 1260 + (s[2] - 0x81u) * 10 + (s[3] - 0x30u);
}

// ---- The tables of one charset, made once -----------------------------------------------------

struct Tables {
    // A reader's table: the character of a byte or pair when it writes back as exactly those
    // bytes, kLead, kLonger, kTwo, or kNone (no text, or text written with other bytes).
    std::array<char32_t, 256> bytes{};
    std::vector<char32_t> pairs;  // by lead << 8 | trail
    // A writer's table: the packed bytes of each character of the first plane, and of the others.
    std::vector<quint32> plane0 = std::vector<quint32>(0x10000, 0);
    std::unordered_map<char32_t, quint32> astral;

    quint32 bytesOf(Kind kind, char32_t code) const {
        if (code < 0x10000)
            return plane0[code];
        if (kind == Kind::Gb18030)
            return code <= 0x10FFFF ? kFour : 0;
        const auto found = astral.find(code);
        return found == astral.end() ? 0 : found->second;
    }
    void set(char32_t code, quint32 bytes, bool replace = false) {
        quint32 &entry = code < 0x10000 ? plane0[code] : astral[code];
        if (!entry || replace)
            entry = bytes;
    }
};

// What the decoder reads packed bytes as: one character, or kNone.
char32_t readPacked(const BrowserCharset &c, quint32 bytes) {
    const uint n = bytes >> 24;
    const uint b1 = n == 1 ? bytes & 0xFF : n == 2 ? (bytes >> 8) & 0xFF : (bytes >> 16) & 0xFF;
    const char32_t first = readByte(c, b1);
    if (n == 1)
        return first == kLead ? kNone : first;
    if (first != kLead)
        return kNone;
    const char32_t pair = readPair(c.kind, b1, (bytes >> (n == 2 ? 0 : 8)) & 0xFF);
    if (n == 2)
        return pair == kLonger ? kNone : pair;
    return pair == kLonger && c.kind == Kind::EucJp
               ? indexAt(kJis0212, (((bytes >> 8) & 0xFF) - 0xA1) * 94 + (bytes & 0xFF) - 0xA1)
               : kNone;
}

// The standard's encoder, each character's first choice.
void addEncoderChoices(const BrowserCharset &c, Tables &t) {
    for (uint b = 0x80; c.kind == Kind::OneByte && b < 0x100; ++b)
        if (c.high[b - 0x80])
            t.set(c.high[b - 0x80], packed(b));
    if (c.kind == Kind::ShiftJis || c.kind == Kind::EucJp) {
        t.set(0x00A5, packed(0x5C));
        t.set(0x203E, packed(0x7E));
        for (uint code = 0xFF61; code <= 0xFF9F; ++code)
            t.set(code, c.kind == Kind::ShiftJis ? packed(code - 0xFF61 + 0xA1) : packed(0x8E, code - 0xFF61 + 0xA1));
    }
    if (c.kind == Kind::ShiftJis) {
        t.set(0x80, packed(0x80));
        for (quint32 p = 0; p < std::size(kJis0208); ++p) {
            if (in(p, 8272, 8835) || !kJis0208[p])  // the copies of IBM's rows NEC made
                continue;
            const uint lead = p / 188, trail = p % 188;
            t.set(kJis0208[p], packed(lead + (lead < 0x1F ? 0x81 : 0xC1), trail + (trail < 0x3F ? 0x40 : 0x41)));
        }
    }
    if (c.kind == Kind::EucJp) {
        // A character of JIS X 0212 that JIS X 0208 holds only in NEC's row 13 or its copies of
        // IBM's rows (0xF9-0xFC) is left to the pass over the decoder's bytes, which gives it
        // its bytes after 0x8F first: EUC-JP pages were written so before browsers wrote them.
        std::vector<bool> inJis0212(0x10000);
        for (const char16_t code : kJis0212)
            inJis0212[code] = code != 0;
        for (quint32 p = 0; p < 94 * 94; ++p) {
            const bool vendorRow = in(p, 12 * 94, 13 * 94 - 1) || p >= 88 * 94;
            if (kJis0208[p] && !(vendorRow && inJis0212[kJis0208[p]]))
                t.set(kJis0208[p], packed(p / 94 + 0xA1, p % 94 + 0xA1));
        }
    }
    if (c.kind == Kind::ShiftJis || c.kind == Kind::EucJp)
        t.set(0x2212, t.plane0[0xFF0D]);
    for (quint32 p = 0; c.kind == Kind::EucKr && p < std::size(kEucKr); ++p)
        if (kEucKr[p])
            t.set(kEucKr[p], packed(p / 190 + 0x81, p % 190 + 0x41));
    if (c.kind == Kind::Big5) {
        // Not the Hong Kong rows; and for these six the last of their pointers, as for the four
        // corners of the same box-drawing rows (0xF9FA-0xF9FD), which pages have there.
        constexpr char32_t kLast[] = {0x2550, 0x255E, 0x2561, 0x256A, 0x5341, 0x5345, 0x256D, 0x256E, 0x256F, 0x2570};
        constexpr quint32 kHongKongRows = (0xA1 - 0x81) * 157;
        const auto bytesAt = [](quint32 p) {
            const uint trail = p % 157;
            return packed(p / 157 + 0x81, trail + (trail < 0x3F ? 0x40 : 0x62));
        };
        // The Hong Kong rows hold a few characters twice; these four the pages have in the
        // second place, the others in the first.
        constexpr char32_t kHongKongLast[] = {0x701E, 0x89A9, 0x936E, 0x975D};
        std::unordered_map<char32_t, quint32> hongKong;
        for (quint32 p = 0; p < kHongKongRows; ++p)
            if (kBig5[p] && (!hongKong.count(kBig5[p]) ||
                             std::find(std::begin(kHongKongLast), std::end(kHongKongLast), kBig5[p]) !=
                                 std::end(kHongKongLast)))
                hongKong[kBig5[p]] = p;
        for (quint32 p = kHongKongRows; p < std::size(kBig5); ++p) {
            const char32_t code = kBig5[p];
            // Hong Kong's own writing (HKSCS) gives these four, which browsers read both in the
            // Hong Kong rows and from 0xFB on, their Hong Kong bytes; its pages keep them.
            constexpr char32_t kHongKong[] = {0x5605, 0x5ED0, 0x60A4, 0x732A};
            if (!code || std::find(std::begin(kHongKong), std::end(kHongKong), code) != std::end(kHongKong))
                continue;
            const bool last = std::find(std::begin(kLast), std::end(kLast), code) != std::end(kLast);
            t.set(code, bytesAt(p), last);
        }
        // What the encoder leaves: the Hong Kong rows' bytes, so such a page writes back as it came.
        for (const auto &[code, p] : hongKong)
            t.set(code, bytesAt(p));
    }
    if (c.kind == Kind::Gb18030) {
        for (quint32 p = 0; p < std::size(kGb18030); ++p) {
            const uint trail = p % 190;
            if (kGb18030[p])
                t.set(kGb18030[p], packed(p / 190 + 0x81, trail + (trail < 0x3F ? 0x40 : 0x41)));
        }
        for (char32_t code = 0x80; code < 0x10000; ++code)
            if (!QChar::isSurrogate(code))
                t.set(code, kFour);
    }
}

// Keeps a choice only where the decoder reads its bytes back as that very character.
void dropChoicesReadOtherwise(const BrowserCharset &c, Tables &t) {
    for (char32_t code = 0x80; code < 0x10000; ++code) {
        quint32 &bytes = t.plane0[code];
        if (bytes == kFour ? gb18030RangesCode(gb18030RangesPointer(code)) != code
                           : bytes && readPacked(c, bytes) != code)
            bytes = 0;
    }
    for (auto &[code, bytes] : t.astral)
        if (readPacked(c, bytes) != code)
            bytes = 0;
}

// The reader's tables, and the bytes the decoder reads as a character the encoder gives none.
void readEveryByteAndPair(const BrowserCharset &c, Tables &t) {
    bool leads = false;
    for (uint b = 0; b < 0x100; ++b) {
        t.bytes[b] = readByte(c, b);
        leads = leads || t.bytes[b] == kLead;
        if (b >= 0x80 && isCharacter(t.bytes[b]))
            t.set(t.bytes[b], packed(b));
    }
    if (!leads)
        return;
    t.pairs.assign(0x10000, kNone);
    for (uint lead = 0x80; lead < 0x100; ++lead) {
        if (t.bytes[lead] != kLead)
            continue;
        for (uint trail = 0; trail < 0x100; ++trail) {
            const char32_t read = readPair(c.kind, lead, trail);
            t.pairs[lead << 8 | trail] = read;
            if (isCharacter(read))
                t.set(read, packed(lead, trail));
            if (read == kLonger && c.kind == Kind::EucJp)
                for (uint third = 0xA1; third <= 0xFE; ++third) {
                    const char32_t code = indexAt(kJis0212, (trail - 0xA1) * 94 + third - 0xA1);
                    if (isCharacter(code))
                        t.set(code, packed(0x8F, trail, third));
                }
        }
    }
}

// A byte or pair stays in the reader's table only when its character writes back as it.
void keepExactReadings(const BrowserCharset &c, Tables &t) {
    for (uint b = 0; b < 0x100; ++b)
        if (isCharacter(t.bytes[b]) && t.bytesOf(c.kind, t.bytes[b]) != packed(b))
            t.bytes[b] = kNone;
    for (uint pair = 0; pair < t.pairs.size(); ++pair)
        if (isCharacter(t.pairs[pair]) && t.bytesOf(c.kind, t.pairs[pair]) != (2u << 24 | pair))
            t.pairs[pair] = kNone;
}

std::unique_ptr<Tables> makeTables(const BrowserCharset &c) {
    auto t = std::make_unique<Tables>();
    for (char32_t code = 0; code < 0x80; ++code)
        t->plane0[code] = packed(code);
    addEncoderChoices(c, *t);
    dropChoicesReadOtherwise(c, *t);
    readEveryByteAndPair(c, *t);
    keepExactReadings(c, *t);
    return t;
}

struct Named {
    const char *name;
    BrowserCharset charset;
};

const char16_t *oneByteIndex(const char *name) {
    for (const OneByteIndex &index : kOneByteIndexes)
        if (qstrcmp(index.name, name) == 0)
            return index.high;
    return nullptr;
}

const std::vector<Named> &allCharsets() {
    static const std::vector<Named> all = [] {
        std::vector<Named> list;
        for (const OneByteIndex &index : kOneByteIndexes)
            list.push_back({index.name, {Kind::OneByte, index.high}});
        list.push_back({"ISO-8859-8-I", {Kind::OneByte, oneByteIndex("ISO-8859-8")}});
        list.push_back({"Shift_JIS", {Kind::ShiftJis}});
        list.push_back({"EUC-JP", {Kind::EucJp}});
        list.push_back({"EUC-KR", {Kind::EucKr}});
        list.push_back({"Big5", {Kind::Big5}});
        list.push_back({"gb18030", {Kind::Gb18030}});
        list.push_back({"GBK", {Kind::Gb18030}});
        list.push_back({"ISO-2022-JP", {Kind::Iso2022Jp}});
        return list;
    }();
    return all;
}

const Tables &tablesOf(const BrowserCharset &c) {
    static std::mutex mutex;
    static std::unordered_map<const BrowserCharset *, std::unique_ptr<Tables>> made;
    const std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<Tables> &tables = made[&c];
    if (!tables)
        tables = makeTables(c);
    return *tables;
}

constexpr qsizetype kPieceBytes = 64 * 1024;

void put(char16_t *&out, char32_t code) {
    if (QChar::requiresSurrogates(code)) {
        *out++ = QChar::highSurrogate(code);
        *out++ = QChar::lowSurrogate(code);
    } else {
        *out++ = char16_t(code);
    }
}

// The sequence at `at` that the pair table leaves to be read here (longer than a pair, or two
// characters); false unless it is text that writes back as exactly its bytes.
bool readSequence(const BrowserCharset &c, const Tables &t, const uchar *s, qsizetype n, qsizetype &at,
                  char16_t *&out) {
    const char32_t pair = t.pairs[uint(s[at]) << 8 | s[at + 1]];
    if (pair == kTwo) {
        for (const Big5Pair &p : kBig5Pairs)
            if (p.lead == s[at] && p.trail == s[at + 1]) {
                *out++ = p.letter;
                *out++ = p.mark;
            }
        at += 2;
        return true;
    }
    if (pair != kLonger)
        return false;
    if (c.kind == Kind::EucJp) {
        if (at + 2 >= n)
            return false;
        const char32_t code = indexAt(kJis0212, (s[at + 1] - 0xA1u) * 94 + s[at + 2] - 0xA1u);
        if (!in(s[at + 2], 0xA1, 0xFE) || !isCharacter(code) ||
            t.bytesOf(c.kind, code) != packed(0x8F, s[at + 1], s[at + 2]))
            return false;
        put(out, code);
        at += 3;
        return true;
    }
    if (at + 3 >= n || !in(s[at + 2], 0x81, 0xFE) || !in(s[at + 3], 0x30, 0x39))
        return false;
    const quint32 pointer = gb18030FourBytes(s + at);
    const char32_t code = gb18030RangesCode(pointer);
    if (!isCharacter(code) || t.bytesOf(c.kind, code) != kFour || gb18030RangesPointer(code) != pointer)
        return false;
    put(out, code);
    at += 4;
    return true;
}

}  // namespace

const BrowserCharset *BrowserCharset::named(QByteArrayView name) {
    for (const Named &n : allCharsets())
        if (name == n.name)
            return &n.charset;
    return nullptr;
}

Jis0208Index jis0208Index() { return {kJis0208, quint32(std::size(kJis0208))}; }

bool BrowserCharset::decodeExactly(QByteArrayView bytes, const DecodedPieces &pieces, CharsetForms *forms,
                                   CharsetMisfit *misfit) const {
    if (kind == Kind::Iso2022Jp)
        return iso2022jp::decodeExactly(bytes, pieces, forms, misfit);
    const Tables &t = tablesOf(*this);
    const auto *s = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype n = bytes.size();
    // No sequence gives more units than it has bytes.
    std::vector<char16_t> piece(size_t(std::min(n, kPieceBytes)) + 4);
    for (qsizetype at = 0; at < n;) {
        const qsizetype end = std::min(at + kPieceBytes, n);
        char16_t *out = piece.data();
        while (at < end) {
            char32_t code = t.bytes[s[at]];
            if (code == kLead) {
                if (at + 1 == n)
                    return false;
                code = t.pairs[uint(s[at]) << 8 | s[at + 1]];
                if (!isCharacter(code)) {
                    if (!readSequence(*this, t, s, n, at, out))
                        return false;
                    continue;
                }
                at += 2;
            } else if (code == kNone) {
                return false;
            } else {
                ++at;
            }
            put(out, code);
        }
        pieces.append(QStringView(piece.data(), out - piece.data()));
    }
    return true;
}

QByteArray BrowserCharset::encode(QStringView text, int *references, const CharsetForms *forms) const {
    if (kind == Kind::Iso2022Jp)
        return iso2022jp::encode(text, references, forms);
    const Tables &t = tablesOf(*this);
    const qsizetype n = text.size();
    QByteArray out(n + n / 2 + 16, Qt::Uninitialized);
    qsizetype size = 0;
    char *d = out.data();
    int count = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (out.size() - size < 16) {  // room for the longest reference
            out.resize(out.size() * 2);
            d = out.data();
        }
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            d[size++] = char(u);
            continue;
        }
        if (kind == Kind::Big5 && (u == 0xCA || u == 0xEA) && i + 1 < n) {
            const auto pair = std::find_if(std::begin(kBig5Pairs), std::end(kBig5Pairs), [&](const Big5Pair &p) {
                return p.letter == u && p.mark == text[i + 1].unicode();
            });
            if (pair != std::end(kBig5Pairs)) {
                d[size++] = char(pair->lead);
                d[size++] = char(pair->trail);
                ++i;
                continue;
            }
        }
        char32_t code = u;
        if (QChar::isHighSurrogate(u) && i + 1 < n && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(u, text[++i].unicode());
        const quint32 bytes = QChar::isSurrogate(code) ? 0 : t.bytesOf(kind, code);
        if (bytes == kFour) {
            const quint32 pointer = gb18030RangesPointer(code);
            d[size++] = char(0x81 + pointer / 12600);
            d[size++] = char(0x30 + pointer / 1260 % 10);
            d[size++] = char(0x81 + pointer / 10 % 126);
            d[size++] = char(0x30 + pointer % 10);
        } else if (bytes) {
            for (int k = int(bytes >> 24) - 1; k >= 0; --k)
                d[size++] = char((bytes >> (8 * k)) & 0xFF);
        } else {
            char digits[8];
            int m = 0;
            do {
                digits[m++] = char('0' + code % 10);
                code /= 10;
            } while (code);
            d[size++] = '&';
            d[size++] = '#';
            while (m)
                d[size++] = digits[--m];
            d[size++] = ';';
            ++count;
        }
    }
    out.resize(size);
    if (references)
        *references = count;
    return out;
}
