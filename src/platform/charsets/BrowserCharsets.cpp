#include "platform/charsets/BrowserCharsets.h"

#include "platform/charsets/CharacterReference.h"
#include "platform/charsets/CharsetSteps.h"
#include "platform/charsets/Iso2022Jp.h"

#include <QChar>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

using namespace charset_steps;
using Kind = BrowserCharset::Kind;

// A reader's table entry: a character of one byte form, or one of these.
constexpr char32_t kNone = 0xFFFFFFFF;  // no text
constexpr char32_t kLead = 0xFFFFFFFE;  // the first byte of a pair
constexpr char32_t kLonger = 0xFFFFFFFD;  // the first two of a longer sequence (EUC-JP after 0x8F, gb18030's four)
constexpr char32_t kTwo = 0xFFFFFFFC;  // a Big5 pair read as two characters
// A character with more than one byte form: its code point and its place among such characters
// (below 1,023, which the bits leave).
constexpr char32_t kManyForms = 0x80000000;
constexpr uint kMostManyFormed = 1022;
constexpr char32_t manyForms(uint slot, char32_t code) { return kManyForms | slot << 21 | code; }
bool isCharacter(char32_t entry) { return entry < 0x110000; }
bool hasManyForms(char32_t entry) { return entry >= kManyForms && entry < kTwo; }

// A writer's table entry: the packed bytes of a character's first choice, with this bit when it
// has more than one form (and a page may use another).
constexpr quint32 kOtherForms = 0x08000000;

Family familyOf(const BrowserCharset &c) {
    switch (c.kind) {
    case Kind::ShiftJis: return Family::ShiftJis;
    case Kind::EucJp: return Family::EucJp;
    case Kind::EucKr: return Family::EucKr;
    case Kind::Big5: return Family::Big5;
    case Kind::Gb18030: return Family::Gb18030;
    case Kind::Gbk: return Family::Gbk;
    case Kind::OneByte:
    case Kind::Iso2022Jp: break;
    }
    return Family::OneByte;
}

// ---- The tables of one charset, made once from the standard's steps ---------------------------

struct Tables {
    Family family = Family::OneByte;
    // A reader's table: what each byte, and each pair after a lead, is.
    std::array<char32_t, 256> bytes{};
    std::vector<char32_t> pairs;  // by lead << 8 | trail
    // A writer's table: each character's bytes, the first plane's and the others'.
    std::vector<quint32> plane0 = std::vector<quint32>(0x10000, 0);
    std::unordered_map<char32_t, quint32> astral;
    // The characters of more than one form, by their place, and their places.
    std::vector<char32_t> manyFormed;
    std::unordered_map<char32_t, uint> slotOf;

    quint32 bytesOf(char32_t code) const {
        if (code < 0x10000)
            return plane0[code];
        if (family == Family::Gb18030 || family == Family::Gbk)
            return code <= 0x10FFFF ? packedFour(gb18030RangesPointer(code)) : 0;
        const auto found = astral.find(code);
        return found == astral.end() ? 0 : found->second;
    }
    quint32 &entry(char32_t code) { return code < 0x10000 ? plane0[code] : astral[code]; }
};

// Whether the decoder reads packed bytes back as that very character, and nothing more.
bool readsBackAs(const BrowserCharset &c, Family family, quint32 bytes, char32_t code) {
    char s[4];
    const int n = unpack(bytes, s);
    const Read read = decodeOne(family, c.high, reinterpret_cast<const uchar *>(s), n);
    return read.length == n && read.code == code && !read.second;
}

// Every sequence the decoder reads as one character: its reader's entry, and each character's
// forms, counted (`firstForm` keeps the first met, for a character the encoder gives none).
struct Forms {
    std::vector<quint8> count = std::vector<quint8>(0x10000, 0);
    std::vector<quint32> firstForm = std::vector<quint32>(0x10000, 0);
    std::unordered_map<char32_t, std::pair<quint8, quint32>> astral;
    void add(char32_t code, quint32 bytes) {
        quint8 &n = code < 0x10000 ? count[code] : astral[code].first;
        quint32 &first = code < 0x10000 ? firstForm[code] : astral[code].second;
        if (!n++)
            first = bytes;
    }
};

void readEverySequence(const BrowserCharset &c, Tables &t, Forms &forms) {
    const auto read = [&](const uchar *s, int n) { return decodeOne(t.family, c.high, s, n); };
    bool leads = false;
    for (uint b = 0; b < 0x100; ++b) {
        const uchar s[] = {uchar(b)};
        const Read r = read(s, 1);
        t.bytes[b] = r.length == 1 ? r.code : r.length > 1 ? kLead : kNone;
        leads = leads || t.bytes[b] == kLead;
        if (r.length == 1 && b >= 0x80)
            forms.add(r.code, packedBytes(b));
    }
    if (!leads)
        return;
    t.pairs.assign(0x10000, kNone);
    for (uint lead = 0x80; lead < 0x100; ++lead) {
        for (uint trail = 0; t.bytes[lead] == kLead && trail < 0x100; ++trail) {
            const uchar s[] = {uchar(lead), uchar(trail), 0xA1, 0xA1};
            const Read r = read(s, 2);
            char32_t &entry = t.pairs[lead << 8 | trail];
            entry = r.length == 2 ? (r.second ? kTwo : r.code) : r.length > 2 ? kLonger : kNone;
            if (isCharacter(entry))
                forms.add(r.code, packedBytes(lead, trail));
            // EUC-JP's three bytes after 0x8F.
            for (uint third = 0xA1; entry == kLonger && t.family == Family::EucJp && third <= 0xFE; ++third) {
                const uchar three[] = {uchar(lead), uchar(trail), uchar(third)};
                const Read r3 = read(three, 3);
                if (r3.length == 3)
                    forms.add(r3.code, packedBytes(lead, trail, third));
            }
        }
    }
    // gb18030's four bytes, one sequence for each code point of the ranges.
    for (char32_t code = 0x80; (t.family == Family::Gb18030 || t.family == Family::Gbk) && code < 0x10000; ++code) {
        const quint32 pointer = gb18030RangesPointer(code);
        if (!QChar::isSurrogate(code) && gb18030RangesCode(pointer) == code)
            forms.add(code, packedFour(pointer));
    }
}

// The writer: each character the standard's encoder's bytes where the decoder reads them back as
// that very character; where it gives none, the first bytes the decoder reads as it.
void chooseWrittenForms(const BrowserCharset &c, Tables &t, const Forms &forms) {
    for (char32_t code = 0; code < 0x10000; ++code) {
        const quint32 bytes = QChar::isSurrogate(code) ? 0 : encodeOne(t.family, c.high, code);
        if (bytes && readsBackAs(c, t.family, bytes, code))
            t.plane0[code] = bytes;
        else if (forms.count[code])
            t.plane0[code] = forms.firstForm[code];
    }
    for (const auto &[code, found] : forms.astral) {
        const quint32 bytes = encodeOne(t.family, c.high, code);
        t.astral[code] = bytes && readsBackAs(c, t.family, bytes, code) ? bytes : found.second;
    }
}

// The characters of more than one form get a place each, and are marked in both tables.
void markManyForms(Tables &t, const Forms &forms) {
    const auto mark = [&](char32_t code) {
        Q_ASSERT(t.manyFormed.size() < kMostManyFormed);
        t.slotOf[code] = uint(t.manyFormed.size());
        t.manyFormed.push_back(code);
        t.entry(code) |= kOtherForms;
    };
    for (char32_t code = 0; code < 0x10000; ++code)
        if (forms.count[code] > 1)
            mark(code);
    for (const auto &[code, found] : forms.astral)
        if (found.first > 1)
            mark(code);
    const auto remark = [&](char32_t &entry) {
        const auto found = isCharacter(entry) ? t.slotOf.find(entry) : t.slotOf.end();
        if (found != t.slotOf.end())
            entry = manyForms(found->second, entry);
    };
    std::for_each(t.bytes.begin(), t.bytes.end(), remark);
    std::for_each(t.pairs.begin(), t.pairs.end(), remark);
}

std::unique_ptr<Tables> makeTables(const BrowserCharset &c) {
    auto t = std::make_unique<Tables>();
    t->family = familyOf(c);
    auto forms = std::make_unique<Forms>();
    readEverySequence(c, *t, *forms);
    chooseWrittenForms(c, *t, *forms);
    markManyForms(*t, *forms);
    return t;
}

struct Named {
    const char *name;
    BrowserCharset charset;
};

const std::vector<Named> &allCharsets() {
    static const std::vector<Named> all = [] {
        std::vector<Named> list;
        const char16_t *hebrew = nullptr;
        for (int i = 0; i < oneByteIndexCount(); ++i) {
            list.push_back({oneByteIndexName(i), {Kind::OneByte, oneByteIndexHigh(i)}});
            if (qstrcmp(oneByteIndexName(i), "ISO-8859-8") == 0)
                hebrew = oneByteIndexHigh(i);
        }
        list.push_back({"ISO-8859-8-I", {Kind::OneByte, hebrew}});
        list.push_back({"Shift_JIS", {Kind::ShiftJis}});
        list.push_back({"EUC-JP", {Kind::EucJp}});
        list.push_back({"EUC-KR", {Kind::EucKr}});
        list.push_back({"Big5", {Kind::Big5}});
        list.push_back({"gb18030", {Kind::Gb18030}});
        list.push_back({"GBK", {Kind::Gbk}});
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

// ---- Reading ------------------------------------------------------------------------------------

constexpr qsizetype kPieceBytes = 64 * 1024;

void put(char16_t *&out, char32_t code) {
    if (QChar::requiresSurrogates(code)) {
        *out++ = QChar::highSurrogate(code);
        *out++ = QChar::lowSurrogate(code);
    } else {
        *out++ = char16_t(code);
    }
}

// One reading of a page: the form each character of more than one form took, and what stopped it.
struct Reading {
    const Tables &t;
    const uchar *s;
    qsizetype n;
    std::vector<quint32> formUsed;  // by the character's place; 0 before it is met
    CharsetMisfit misfit;

    bool refuse(bool isText, qsizetype at) {
        misfit = {isText, at};
        return false;
    }

    // The sequence at `at` as the reader's tables have it, a longer one read out: a character
    // (marked when it has more than one form), Big5's two characters (kTwo), or no text (kNone).
    struct Sequence {
        char32_t entry;
        int length;
    };
    Sequence sequenceAt(qsizetype at) const {
        const char32_t entry = t.bytes[s[at]];
        if (entry != kLead)
            return {entry, 1};
        if (at + 1 == n)
            return {kNone, 1};
        const char32_t pair = t.pairs[uint(s[at]) << 8 | s[at + 1]];
        if (pair != kLonger)
            return {pair, 2};
        const Read longer = decodeOne(t.family, nullptr, s + at, int(std::min<qsizetype>(n - at, 4)));
        if (!longer.length || longer.length > n - at)
            return {kNone, 1};
        const bool many = t.bytesOf(longer.code) & kOtherForms;
        return {many ? manyForms(t.slotOf.at(longer.code), longer.code) : longer.code, longer.length};
    }

    // The sequence at `at` that is not a character of one form: a character of more, a longer
    // sequence, Big5's two characters, or no text.
    bool readSlowly(qsizetype &at, char16_t *&out) {
        const auto [entry, length] = sequenceAt(at);
        if (entry == kNone)
            return refuse(false, at);
        if (entry == kTwo) {
            const Read two = decodeOne(t.family, nullptr, s + at, 2);
            *out++ = char16_t(two.code);
            *out++ = char16_t(two.second);
            at += 2;
            return true;
        }
        if (hasManyForms(entry) && !noteForm(entry, at, length))
            return false;
        put(out, entry & 0x1FFFFF);
        at += length;
        return true;
    }

    // The first byte from `at` on that the decoder reads as an error; -1 for none.
    qsizetype firstError(qsizetype at) const {
        for (Sequence next; at < n; at += next.length)
            if ((next = sequenceAt(at)).entry == kNone)
                return at;
        return -1;
    }

    // The form of a character of more than one at `at`: false at the second form of one.
    bool noteForm(char32_t entry, qsizetype at, int length) {
        const quint32 form = packedAt(s + at, length);
        quint32 &used = formUsed[(entry - kManyForms) >> 21];
        if (used && used != form)
            return refuse(true, at);  // a save could write the character in one form only
        used = form;
        return true;
    }

    // The forms the page used that are not the writer's first choice.
    void keepForms(CharsetForms &forms) const {
        for (size_t slot = 0; slot < formUsed.size(); ++slot) {
            const char32_t code = t.manyFormed[slot];
            if (formUsed[slot] && formUsed[slot] != (t.bytesOf(code) & ~kOtherForms)) {
                char bytes[4];
                forms.bytesOf[code] = QByteArray(bytes, unpack(formUsed[slot], bytes));
            }
        }
    }
};

// Bytes a save could not keep as they are, which the decoder still reads as an error further on
// (at `error`; -1 for none), are no text: the error is what is wrong with them.
CharsetMisfit noTextWhereErrs(const CharsetMisfit &unkept, qsizetype error) {
    return error < 0 ? unkept : CharsetMisfit{false, error};
}

}  // namespace

const BrowserCharset *BrowserCharset::named(QByteArrayView name) {
    for (const Named &n : allCharsets())
        if (name == n.name)
            return &n.charset;
    return nullptr;
}

bool BrowserCharset::decodeExactly(QByteArrayView bytes, const DecodedPieces &pieces, CharsetForms *forms,
                                   CharsetMisfit *misfit) const {
    if (kind == Kind::Iso2022Jp)
        return iso2022jp::decodeExactly(bytes, pieces, forms, misfit);
    const Tables &t = tablesOf(*this);
    Reading reading{t, reinterpret_cast<const uchar *>(bytes.data()), bytes.size(),
                    std::vector<quint32>(t.manyFormed.size(), 0), {}};
    const uchar *s = reading.s;
    const qsizetype n = reading.n;
    // No sequence gives more units than it has bytes.
    std::vector<char16_t> piece(size_t(std::min(n, kPieceBytes)) + 4);
    for (qsizetype at = 0; at < n;) {
        const qsizetype end = std::min(at + kPieceBytes, n);
        char16_t *out = piece.data();
        while (at < end) {
            // A character of a byte or a pair, its form noted if it has more than one; anything
            // else read slowly.
            char32_t code = t.bytes[s[at]];
            int length = 1;
            if (code == kLead && at + 1 < n) {
                code = t.pairs[uint(s[at]) << 8 | s[at + 1]];
                length = 2;
            }
            if (isCharacter(code)) {
                at += length;
                put(out, code);
                continue;
            }
            if (hasManyForms(code) && reading.noteForm(code, at, length)) {
                at += length;
                put(out, code & 0x1FFFFF);
                continue;
            }
            if (reading.misfit.at >= 0 || !reading.readSlowly(at, out)) {
                if (misfit)
                    *misfit = reading.misfit.isText ? noTextWhereErrs(reading.misfit, reading.firstError(reading.misfit.at))
                                                    : reading.misfit;
                return false;
            }
        }
        pieces.append(QStringView(piece.data(), out - piece.data()));
    }
    if (forms)
        reading.keepForms(*forms);
    return true;
}

QByteArray BrowserCharset::encode(QStringView text, WrittenReferences *references, const CharsetForms *forms) const {
    QByteArray out;
    encodeInto(out, text, references, forms);
    return out;
}

void BrowserCharset::encodeInto(QByteArray &out, QStringView text, WrittenReferences *references,
                                const CharsetForms *forms) const {
    if (kind == Kind::Iso2022Jp) {
        iso2022jp::encodeInto(out, text, references, forms);
        return;
    }
    const Tables &t = tablesOf(*this);
    const bool formsKept = forms && !forms->bytesOf.empty();
    const qsizetype n = text.size();
    out.resize(n + n / 2 + 16);
    qsizetype size = 0, room = out.size();
    char *d = out.data();
    const char16_t *s = text.utf16();
    WrittenReferences written;
    for (qsizetype i = 0; i < n; ++i) {
        if (Q_UNLIKELY(room - size < 16)) {  // room for the longest reference
            out.resize(room * 2);
            d = out.data();
            room = out.size();
        }
        if (s[i] < 0x80) {
            // A run of ASCII goes straight in, as far as the room reaches.
            const qsizetype stop = std::min(n, i + (room - size - 16));
            do
                d[size++] = char(s[i++]);
            while (i < stop && s[i] < 0x80);
            --i;  // the loop's step
            continue;
        }
        const char16_t u = s[i];
        // Big5's letters with a combining mark, which the decoder reads from one pair.
        if (kind == Kind::Big5 && (u == 0xCA || u == 0xEA) && i + 1 < n) {
            const char16_t mark = text[i + 1].unicode();
            if (mark == 0x0304 || mark == 0x030C) {
                d[size++] = char(0x88);
                d[size++] = char((u == 0xCA ? 0x62 : 0xA3) + (mark == 0x030C ? 2 : 0));
                ++i;
                continue;
            }
        }
        char32_t code = u;
        if (QChar::isHighSurrogate(u) && i + 1 < n && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(u, text[++i].unicode());
        const quint32 bytes = QChar::isSurrogate(code) ? 0 : t.bytesOf(code);
        if (bytes & kOtherForms && formsKept) {
            const auto kept = forms->bytesOf.find(code);
            if (kept != forms->bytesOf.end()) {
                if (room - size < kept->second.size() + 16) {
                    out.resize(room * 2 + kept->second.size());
                    d = out.data();
                    room = out.size();
                }
                std::copy(kept->second.begin(), kept->second.end(), d + size);
                size += kept->second.size();
                continue;
            }
        }
        if (bytes) {
            size += unpack(bytes, d + size);
        } else {
            size = putReference(d + size, code) - d;
            written.add(code);
        }
    }
    out.resize(size);
    if (references)
        *references = std::move(written);
}
