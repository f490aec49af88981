#include "platform/charsets/Iso2022Jp.h"

#include "platform/charsets/BrowserCharsets.h"
#include "platform/charsets/CharacterReference.h"
#include "platform/charsets/CharsetLabels.h"
#include "platform/charsets/DeclaredCharset.h"

#include <QChar>
#include <QtAlgorithms>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

namespace iso2022jp {
namespace {

bool in(uint b, uint from, uint to) { return b >= from && b <= to; }

constexpr quint32 kPairs = 94 * 94;  // the pairs 0x21-0x7E by 0x21-0x7E
constexpr quint16 kNoPair = 0xFFFF;

// The jis0208 index as far as ISO-2022-JP reaches: the character of each pair, the pair the
// standard's encoder gives each character (its first), and a number for each of the few
// characters held at more than one pair (NEC's row-13 and IBM's row-92 copies of row-2
// symbols), so that a reading can tell which of them a page uses. Made once for the run.
struct Tables {
    std::vector<char16_t> codeAt = std::vector<char16_t>(kPairs, 0);
    std::vector<quint16> pointerOf = std::vector<quint16>(0x10000, kNoPair);
    std::vector<qint16> twinOf = std::vector<qint16>(0x10000, -1);
    std::vector<char16_t> twins;  // by number
};

const Tables &tables() {
    static const Tables made = [] {
        Tables t;
        const Jis0208Index index = jis0208Index();
        const quint32 size = std::min(index.size, kPairs);
        for (quint32 p = 0; p < size; ++p) {
            const char16_t code = index.codes[p];
            if (!code)
                continue;
            t.codeAt[p] = code;
            if (t.pointerOf[code] == kNoPair) {
                t.pointerOf[code] = quint16(p);
            } else if (t.twinOf[code] < 0) {
                t.twinOf[code] = qint16(t.twins.size());
                t.twins.push_back(code);
            }
        }
        return t;
    }();
    return made;
}

// The character sets a page's bytes are in: the writer's state, and the standard decoder's
// output state.
enum Set { Ascii, Roman, Katakana, Jis0208 };

// A habit of the page not met yet, or met one way.
enum class Seen : char { Not, No, Yes };

// Whether the page keeps `habit` the way it is met now (the first time, it is taken).
bool keeps(Seen &habit, bool yes) {
    const Seen now = yes ? Seen::Yes : Seen::No;
    if (habit == Seen::Not)
        habit = now;
    return habit == now;
}

// Whether a page that writes ASCII in the Roman set as `habit` says leaves that set for the ASCII
// byte `c` (neither "\" nor "~", which always leave it).
bool leavesRomanFor(CharsetForms::RomanLeft habit, uchar c) {
    switch (habit) {
    case CharsetForms::RomanLeft::AtOnce: return true;
    case CharsetForms::RomanLeft::AtABlank: return c <= 0x20 || c == 0x7F;
    case CharsetForms::RomanLeft::OnlyForBackslashOrTilde: break;
    }
    return false;
}

constexpr qsizetype kPieceBytes = 64 * 1024;

// The bytes a declaration's look reads as markup.
bool isMarkup(char b) {
    switch (b) {
    case '<': case '>': case '"': case '\'': case '=': case '/': case '!': case '-': case '?': return true;
    default: return false;
    }
}

// Characters written as references in place of their bytes: those before `end` whose bytes hold
// markup, or, with `all`, every one before `end`; but those `spared`, by place, keep their bytes.
struct Guard {
    qsizetype end = 0;
    bool all = false;
    std::vector<bool> spared;
    bool refuses(qsizetype i, char b1, char b2 = 'x') const {
        return i < end && (all || isMarkup(b1) || isMarkup(b2)) && !(size_t(i) < spared.size() && spared[size_t(i)]);
    }
};

// An ASCII character written as its own byte in the ASCII set (the escape and shift bytes are not).
bool isPlainAscii(char16_t u) { return u < 0x80 && u != 0x0E && u != 0x0F && u != 0x1B; }

// Writes the text into `out`, whose memory is used again where it has room; `refusedAt` gets
// where the characters the guard refuses stand. Gives the set the text ends in, before any escape
// at the end.
Set write(QStringView text, const CharsetForms &forms, const Guard &guard, WrittenReferences &written,
          QByteArray &out, std::vector<qsizetype> *refusedAt = nullptr) {
    const Tables &t = tables();
    const qsizetype n = text.size();
    const char16_t *s = text.utf16();
    out.resize(2 * n + 16);
    char *d = out.data();
    qsizetype size = 0, room = out.size();
    Set set = Ascii;
    written = WrittenReferences{};
    const char jisFinal = forms.olderJisEscape ? '@' : 'B';
    // A JIS X 0208 character that needs no look at the page's forms or the guard: one whose pair
    // is the index's first, from where the guard ends on.
    const bool plainPairs = forms.bytesOf.empty();
    const auto escape = [&](Set to) {
        static const char kFinal[] = {'B', 'J', 'I'};
        d[size++] = 0x1B;
        d[size++] = to == Jis0208 ? '$' : '(';
        d[size++] = to == Jis0208 ? jisFinal : kFinal[to];
        set = to;
    };
    // ASCII, and references, are written on in the Roman set as the page does, but for "\" and
    // "~"; from the other sets they go to ASCII, or to the Roman set in a page that returns there.
    const auto leaveForAscii = [&](char c) {
        if (set == Ascii)
            return;
        const bool backslashOrTilde = c == '\\' || c == '~';
        if (set != Roman)
            escape(forms.returnsToRoman && !backslashOrTilde ? Roman : Ascii);
        else if (backslashOrTilde || leavesRomanFor(forms.romanLeft, uchar(c)))
            escape(Ascii);
    };
    for (qsizetype i = 0; i < n; ++i) {
        if (room - size < 24) {  // room for two escapes, the longest reference and the end
            out.resize(room * 2);
            d = out.data();
            room = out.size();
        }
        // Runs of ASCII in the ASCII set and of JIS X 0208 in its set go straight in, as far as
        // the room reaches, each character's bytes as the steps below would write them.
        const char16_t u = s[i];
        if (isPlainAscii(u)) {
            leaveForAscii(char(u));
            if (set != Ascii) {
                d[size++] = char(u);
                continue;
            }
            const qsizetype stop = std::min(n, i + (room - size - 24));
            do
                d[size++] = char(s[i++]);
            while (i < stop && isPlainAscii(s[i]));
            --i;  // the loop's step
            continue;
        }
        if (set == Jis0208 && plainPairs && i >= guard.end && t.pointerOf[u] != kNoPair) {
            const qsizetype stop = std::min(n, i + (room - size - 24) / 2);
            quint16 pointer = t.pointerOf[u];
            do {
                d[size++] = char(pointer / 94 + 0x21);
                d[size++] = char(pointer % 94 + 0x21);
            } while (++i < stop && (pointer = t.pointerOf[s[i]]) != kNoPair);
            --i;  // the loop's step
            continue;
        }
        char32_t code = u;
        const qsizetype at = i;
        if (QChar::isHighSurrogate(code) && i + 1 < n && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(char16_t(code), text[++i].unicode());
        bool refused = false;  // the character's bytes would change the declaration
        if (code == 0xA5 || code == 0x203E) {
            const char b = code == 0xA5 ? '\\' : '~';
            refused = guard.refuses(at, b);
            if (!refused) {
                if (set != Roman)
                    escape(Roman);
                d[size++] = b;
                continue;
            }
        } else if (in(code, 0xFF61, 0xFF9F)) {
            const char b = char(code - 0xFF61 + 0x21);
            refused = guard.refuses(at, b);
            if (!refused) {
                if (set != Katakana)
                    escape(Katakana);
                d[size++] = b;
                continue;
            }
        } else if (code < 0x10000 && t.pointerOf[code] != kNoPair) {
            quint32 pointer = t.pointerOf[code];
            if (t.twinOf[code] >= 0 && !forms.bytesOf.empty()) {
                const auto kept = forms.bytesOf.find(code);
                // Only a pair read back as this very character.
                if (kept != forms.bytesOf.end() && kept->second.size() == 2) {
                    const quint32 p = (uchar(kept->second[0]) - 0x21u) * 94 + uchar(kept->second[1]) - 0x21u;
                    if (in(uchar(kept->second[0]), 0x21, 0x7E) && in(uchar(kept->second[1]), 0x21, 0x7E) &&
                        t.codeAt[p] == code)
                        pointer = p;
                }
            }
            const char lead = char(pointer / 94 + 0x21), trail = char(pointer % 94 + 0x21);
            refused = guard.refuses(at, lead, trail);
            if (!refused) {
                if (set != Jis0208)
                    escape(Jis0208);
                d[size++] = lead;
                d[size++] = trail;
                continue;
            }
        }
        // The set "&" is written in holds the rest, printable as it is, unless the page leaves the
        // Roman set at once: then "&" alone is written in it.
        leaveForAscii('&');
        if (set == Roman && leavesRomanFor(forms.romanLeft, '#')) {
            d[size++] = '&';
            escape(Ascii);
            char *from = d + size - 1;  // "&#..." is put from the escape's last byte, given back
            const char last = *from;
            size = putReference(from, code) - d;
            *from = last;
        } else {
            size = putReference(d + size, code) - d;
        }
        written.add(code, refused ? WrittenReferences::WouldChangeDeclaration : WrittenReferences::NoPlace);
        if (refused && refusedAt)
            refusedAt->push_back(at);
    }
    // The end: back to ASCII, or to the Roman set in a page that returns there.
    const Set last = set;
    if (!forms.endsOutsideAscii && set != Ascii && !(set == Roman && forms.returnsToRoman))
        escape(set != Roman && forms.returnsToRoman ? Roman : Ascii);  // the loop leaves room for it
    out.resize(size);
    return last;
}

QByteArray write(QStringView text, const CharsetForms &forms, const Guard &guard, WrittenReferences &written) {
    QByteArray out;
    write(text, forms, guard, written, out);
    return out;
}

// What bytes declare of their charset, as browsers find it.
struct Declaration {
    QByteArray name, label;
    bool operator==(const Declaration &o) const { return name == o.name && label == o.label; }
    bool isNone() const { return name.isEmpty() && label.isEmpty(); }
};

// `wantsMore`: see textcoding_detail::charsetDeclaredIn.
Declaration declarationIn(QByteArrayView bytes, bool *wantsMore = nullptr) {
    QByteArray label;
    const TextCoding coding = textcoding_detail::charsetDeclaredIn(bytes, &label, wantsMore);
    return {coding.name(), label};
}

// The text as ASCII bytes, each other character a letter: what it declares itself, whatever
// bytes a charset gives those characters.
QByteArray withLettersForOthers(QStringView text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    char *d = out.data();
    for (const QChar c : text)
        *d++ = c.unicode() < 0x80 ? char(c.unicode()) : 'x';
    return out;
}

// Whether bytes can declare a charset at all: a declaration is a META (in any letter case) or
// an XML declaration at the very start. What a text writes in ASCII it writes as those very
// bytes, so a text whose bytes hold neither declares nothing itself either.
bool mayDeclare(QByteArrayView bytes) {
    if (bytes.startsWith("<?xml"))
        return true;
    // A piece at a time, first with no branch for each byte (which the compiler makes a few
    // wide steps), then byte by byte only in a piece where a "<m" or "<M" stands.
    constexpr qsizetype kPiece = 4096;
    const auto *s = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype from = 0; from + 1 < n; from += kPiece) {
        const qsizetype to = std::min(n - 1, from + kPiece);
        uchar tagM = 0;
        for (qsizetype i = from; i < to; ++i)
            tagM |= uchar(s[i] == '<') & uchar((s[i + 1] | 0x20) == 'm');
        if (!tagM)
            continue;
        for (qsizetype i = from; i < to; ++i)
            if (s[i] == '<' && textcoding_detail::startsWithNoCase(bytes, i, "<meta"))
                return true;
    }
    return false;
}

// The length of the shortest start of `size` units for which `declares` holds (it holds for all).
template <typename Declares>
qsizetype shortestStart(qsizetype size, Declares declares) {
    qsizetype low = 0, high = size;
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (declares(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// What the prescan alone finds in the first bytes of a page (see textcoding_detail::charsetPrescannedIn),
// reading `reach` of them.
Declaration prescannedIn(QByteArrayView bytes, qsizetype reach = textcoding_detail::kPrescanBytes) {
    QByteArray label;
    const TextCoding coding = textcoding_detail::charsetPrescannedIn(bytes, &label, reach);
    return {coding.name(), label};
}

// The first `reach` bytes of a page as written, each byte that stands for a character other than
// ASCII, and each escape, made an ESC, which the prescan reads as no markup: what the page's ASCII
// text alone has the prescan find, at the very places the bytes put it.
QByteArray withAsciiTextAlone(QByteArrayView bytes, qsizetype reach = textcoding_detail::kPrescanBytes) {
    QByteArray out = bytes.first(std::min(bytes.size(), reach)).toByteArray();
    char *const d = out.data();
    const qsizetype n = out.size();
    Set set = Ascii;
    // The bytes from `i` to `end`, all in the set, made ESCs where they stand for other characters.
    const auto hide = [&](qsizetype i, qsizetype end) {
        if (set == Jis0208 || set == Katakana)
            std::memset(d + i, 0x1B, size_t(end - i));
        else if (set == Roman)
            std::replace_if(d + i, d + end, [](char b) { return b == '\\' || b == '~'; }, char(0x1B));
    };
    // A run of bytes up to the next escape at a time, all in one set.
    for (qsizetype i = 0; i < n;) {
        const auto *escape = static_cast<const char *>(std::memchr(d + i, 0x1B, size_t(n - i)));
        const qsizetype end = escape ? escape - d : n;
        hide(i, end);
        if (end + 2 >= n) {
            hide(std::min(end + 1, n), n);  // an escape cut short at the end is none
            break;
        }
        const char final = d[end + 2];
        set = d[end + 1] == '$' ? Jis0208 : final == 'J' ? Roman : final == 'I' ? Katakana : Ascii;
        d[end + 1] = d[end + 2] = 0x1B;
        i = end + 3;
    }
    return out;
}

// Where, in bytes, what characters other than ASCII wrote changes what the prescan finds: the end
// of what it finds in the bytes as they stand or in them with the ASCII text alone, whichever
// lies further; -1 where they change nothing.
qsizetype prescanChangedAt(QByteArrayView bytes) {
    const QByteArray alone = withAsciiTextAlone(bytes);
    const Declaration found = prescannedIn(bytes), foundAlone = prescannedIn(alone);
    if (found == foundAlone)
        return -1;
    const auto end = [](QByteArrayView b, const Declaration &d) {
        return shortestStart(b.size(), [&](qsizetype k) { return prescannedIn(b.first(k)) == d; });
    };
    return std::max(end(bytes.first(alone.size()), found), end(alone, foundAlone));
}

// Whether the prescan, reading `reach` bytes, finds in them what it finds with their ASCII text
// alone (see prescanChangedAt).
bool prescanFindsAsTheTextAlone(QByteArrayView bytes, qsizetype reach) {
    return prescannedIn(bytes, reach) == prescannedIn(withAsciiTextAlone(bytes, reach), reach);
}

// Whether the prescan, reading `reach` bytes, finds a charset browsers know, and the same as with
// their ASCII text alone.
bool prescanFindsACharsetAsTheTextAlone(QByteArrayView bytes, qsizetype reach) {
    const Declaration found = prescannedIn(bytes, reach);
    return !found.name.isEmpty() && found == prescannedIn(withAsciiTextAlone(bytes, reach), reach);
}

// The guard with the fewest of the references `guard` writes for which `holds` still holds of the
// bytes: each one's reference dropped in turn, and kept only where `holds` then fails. From the
// last to the first, so that of characters whose bytes spell markup together ("次⑬" is "<!--"),
// the first, which opens it, keeps its reference. `holds` is given the bytes of as many
// characters as the prescan reads bytes (each character is one at least), without the escape at
// their end; a guard that reaches further keeps every reference, as each weighing writes the
// text up to its end again.
template <typename Holds>
Guard fewest(QStringView text, const CharsetForms &habits, Guard guard, Holds holds) {
    constexpr qsizetype kReach = textcoding_detail::kPrescanBytes;
    if (guard.end == 0 || guard.end > kReach)
        return guard;
    const QStringView start = text.first(std::min(text.size(), kReach));
    CharsetForms open = habits;
    open.endsOutsideAscii = true;
    WrittenReferences unused;
    QByteArray bytes;
    std::vector<qsizetype> refused;
    write(start, open, guard, unused, bytes, &refused);
    guard.spared.assign(size_t(guard.end), false);
    for (auto at = refused.rbegin(); at != refused.rend(); ++at) {
        guard.spared[size_t(*at)] = true;
        write(start, open, guard, unused, bytes);
        if (!holds(QByteArrayView(bytes)))
            guard.spared[size_t(*at)] = false;
    }
    return guard;
}

// How far into the text characters can change what its bytes declare: past the tag that
// declares the text's charset (the whole text when it declares none), past the text written
// up to where the bytes declare something else, and past the text written up to `prescanAt`,
// where the bytes' characters change what the prescan finds (-1 for nowhere).
qsizetype declaringEnd(QStringView text, const QByteArray &letters, const Declaration &declared,
                       QByteArrayView bytes, const Declaration &written, qsizetype prescanAt,
                       const CharsetForms &habits, const Guard &guard) {
    qsizetype end = text.size();
    if (!declared.isNone()) {
        const qsizetype start = shortestStart(letters.size(), [&](qsizetype k) {
            return declarationIn(QByteArrayView(letters).first(k)) == declared;
        });
        const qsizetype close = letters.indexOf('>', std::max<qsizetype>(start - 1, 0));
        end = close < 0 ? letters.size() : close + 1;
    }
    // Measured without the escape back to ASCII at the end.
    CharsetForms open = habits;
    open.endsOutsideAscii = true;
    WrittenReferences unused;
    const auto textWrittenUpTo = [&](qsizetype size, qsizetype at) {
        return shortestStart(size, [&](qsizetype k) { return write(text.first(k), open, guard, unused).size() >= at; });
    };
    if (!written.isNone()) {
        const qsizetype at = shortestStart(bytes.size(), [&](qsizetype k) { return declarationIn(bytes.first(k)) == written; });
        end = std::max(end, textWrittenUpTo(text.size(), at));
    }
    // Each character writes a byte at least, so the text up to there is no longer than that.
    if (prescanAt >= 0)
        end = std::max(end, textWrittenUpTo(std::min(text.size(), prescanAt), prescanAt));
    return end;
}

// The characters of the start of a page judged: its head, the first look's 1,024 bytes and more.
constexpr qsizetype kJudgedChars = 4 * textcoding_detail::kPrescanBytes;

// `size` units of the text, or one more where they would end between the two of a pair.
qsizetype wholeCharacters(QStringView text, qsizetype size) {
    return size > 0 && size < text.size() && text[size - 1].isHighSurrogate() && text[size].isLowSurrogate() ? size + 1
                                                                                                           : size;
}

// The guard a page's text is written with, so that its bytes change nothing a browser finds
// declared, judged on `text`, the page's or (not `whole`) a start of it of kJudgedChars,
// whose bytes are those the page's start with. Where what such a start declares, or the guard,
// reaches its end, more of the page could change it: `tooShort` is set. `unguarded`: the text
// written with no guard, where it was.
Guard judgedGuard(QStringView text, bool whole, const CharsetForms &habits, bool &tooShort,
                  const QByteArray *unguarded = nullptr) {
    CharsetForms forms = habits;
    forms.endsOutsideAscii = forms.endsOutsideAscii || !whole;
    const auto declaredIn = [&](QByteArrayView b) {
        bool wantsMore = false;
        const Declaration found = declarationIn(b, &wantsMore);
        tooShort = tooShort || (wantsMore && !whole);
        return found;
    };
    WrittenReferences referenced;
    QByteArray bytes;
    if (unguarded)
        bytes = *unguarded;
    else
        write(text, forms, Guard{}, referenced, bytes);
    // Bytes of other characters that would change what a browser finds declared before it reads
    // the page become references: those with markup in them, then every one, up to the end of
    // the tag that declares the text's charset and of what the bytes spelt in its place.
    const QByteArray letters = withLettersForOthers(text);
    const Declaration declared = declaredIn(letters);
    Declaration written = declaredIn(bytes);
    Guard guard;
    bool firstLook = false;  // the guard minds the prescan too
    qsizetype prescanAt = -1;
    // A few rounds: a declaration the guarded bytes still spell further on moves the end on.
    const auto guardWhile = [&](auto unsettled) {
        for (int round = 0; round < 8 && unsettled(); ++round) {
            const qsizetype end = declaringEnd(text, letters, declared, bytes, written, prescanAt, forms, guard);
            if (end > guard.end)
                guard.end = end;
            else if (!guard.all)
                guard.all = true;
            else
                break;
            write(text, forms, guard, referenced, bytes);
            written = declaredIn(bytes);
            if (firstLook)
                prescanAt = prescanChangedAt(bytes);
        }
        tooShort = tooShort || (!whole && guard.end >= text.size());
    };
    // First what a browser finds in the end: that the page must go on declaring.
    guardWhile([&] { return !(written == declared); });
    // Then its first look at the page, the prescan, which is to find what the ASCII text alone
    // has it find, even where a browser reading on through the head would find the same in the
    // end. Of the characters a guard refuses, most hide nothing ("名" is "L>"): only the fewest
    // that keep what is found become references.
    constexpr qsizetype kFirstLook = textcoding_detail::kPrescanBytes;
    const auto declares = [&](QByteArrayView b) { return declarationIn(b) == declared; };
    const auto seen = [&](QByteArrayView b, qsizetype reach) {
        return declares(b) && prescanFindsACharsetAsTheTextAlone(b, reach);
    };
    // The same of the bytes of all the text judged.
    const auto seenInThem = [&] {
        return declaredIn(bytes) == declared && prescanFindsACharsetAsTheTextAlone(bytes, kFirstLook);
    };
    prescanAt = prescanChangedAt(bytes);
    if (prescanAt < 0) {
        if (guard.end == 0)
            return guard;
        return fewest(text, forms, guard, [&](QByteArrayView b) {
            return declares(b) && prescanFindsAsTheTextAlone(b, kFirstLook);
        });
    }
    firstLook = true;
    const Guard declaring = guard;
    guardWhile([&] { return !(written == declared) || prescanAt >= 0; });
    if (seenInThem())
        return fewest(text, forms, guard, [&](QByteArrayView b) { return seen(b, kFirstLook); });
    // References are longer than the bytes they stand for, and too many of them may push the
    // declaration out of the first look where fewer would not: those are weighed with the
    // prescan reading on. Where even they push it out, they would change bytes and gain nothing,
    // so the bytes stay as the first guard needs them.
    const Guard fewer = fewest(text, forms, guard, [&](QByteArrayView b) { return seen(b, b.size()); });
    write(text, forms, fewer, referenced, bytes);
    if (!seenInThem())
        return fewest(text, forms, declaring, declares);
    return fewer;
}

// The guard a save writes a text of `size` units with: judged on its start, `start` (at least
// 2 * kJudgedChars units of it, or all), where that tells what the page declares, else on the
// whole text, which `whole` gives. `unguarded`: the whole text written with no guard.
template <typename Whole>
Guard saveGuard(QStringView start, qsizetype size, const CharsetForms &habits, Whole whole,
                const QByteArray &unguarded) {
    Guard guard;
    bool tooShort = size < 2 * kJudgedChars;  // a short page is judged whole
    if (!tooShort)
        guard = judgedGuard(start.first(wholeCharacters(start, kJudgedChars)), false, habits, tooShort);
    if (tooShort)
        guard = judgedGuard(whole(), true, habits, tooShort, &unguarded);
    return guard;
}

// `bytes`, the text written with no guard (and `referenced`, what that wrote as references), as
// written with `guard`: the characters it refuses stand before its end, so the text up to there,
// and on to where the writer is in the same set either way, is written again, and the rest of
// the bytes is kept.
void rewriteStart(QByteArray &bytes, WrittenReferences &referenced, QStringView text, const CharsetForms &habits,
                  const Guard &guard) {
    if (guard.end == 0)
        return;
    CharsetForms open = habits;
    open.endsOutsideAscii = true;
    QByteArray plain, guarded;
    WrittenReferences plainReferences, guardedReferences;
    for (qsizetype at = wholeCharacters(text, std::min(guard.end, text.size()));;) {
        if (at >= text.size() || at > guard.end + kJudgedChars) {
            write(text, habits, guard, referenced, bytes);
            return;
        }
        const Set set = write(text.first(at), open, Guard{}, plainReferences, plain);
        if (write(text.first(at), open, guard, guardedReferences, guarded) == set) {
            bytes.replace(0, plain.size(), guarded);
            // Only the guard's references differ: the characters with no place are the same.
            referenced.count += guardedReferences.count - plainReferences.count;
            referenced.named[WrittenReferences::WouldChangeDeclaration] =
                guardedReferences.named[WrittenReferences::WouldChangeDeclaration];
            return;
        }
        // On past the next character other than ASCII, which each writes in its set.
        while (at < text.size() && isPlainAscii(text[at].unicode()))
            ++at;
        at = wholeCharacters(text, at + 1);
    }
}

}  // namespace

namespace {

// The end of the run of ASCII text from `at` on, before `end`: the first byte that is no ASCII
// text (0x80 and up, the shift bytes 0x0E and 0x0F, or ESC), `end` where none is. With `copies`,
// the run is copied after `out`, which moves past it: eight units at a time, some of them past the
// run, but never past a unit for each byte up to `end`. Eight bytes at a time, as a page's markup
// and Latin text come in long runs.
template <bool copies>
qsizetype asciiTextEnd(const uchar *s, qsizetype at, qsizetype end, char16_t *&out) {
    constexpr quint64 kOnes = 0x0101010101010101u, kHighs = kOnes * 0x80;
    // The high bit of each zero byte of `v` set, and maybe of bytes after the first such one.
    const auto zeroIn = [](quint64 v) { return (v - kOnes) & ~v; };
    // Four bytes as four units.
    const auto widened = [](quint64 four) {
        four = (four | four << 16) & 0x0000FFFF0000FFFFu;
        return (four | four << 8) & 0x00FF00FF00FF00FFu;
    };
    while (at + 8 <= end) {
        const quint64 word = qFromLittleEndian<quint64>(s + at);
        // The first byte of the word that ends the run holds the lowest high bit here.
        const quint64 stops =
            (word | zeroIn(word ^ (kOnes * 0x1B)) | zeroIn((word | kOnes) ^ (kOnes * 0x0F))) & kHighs;
        const int taken = stops ? qCountTrailingZeroBits(stops) / 8 : 8;
        if constexpr (copies) {
            qToLittleEndian(widened(word & 0xFFFFFFFFu), out);
            qToLittleEndian(widened(word >> 32), out + 4);
            out += taken;
        }
        at += taken;
        if (stops)
            return at;
    }
    for (; at < end; ++at) {
        const uchar b = s[at];
        if (b >= 0x80 || b == 0x0E || b == 0x0F || b == 0x1B)
            break;
        if constexpr (copies)
            *out++ = b;
    }
    return at;
}

// The character of each pair the index holds it at alone (0 at an empty pair and at a character
// held at more than one pair), so that a run of such pairs is read with one look each.
const std::vector<char16_t> &plainPairs() {
    static const std::vector<char16_t> made = [] {
        const Tables &t = tables();
        std::vector<char16_t> plain(kPairs, 0);
        for (quint32 p = 0; p < kPairs; ++p)
            if (const char16_t code = t.codeAt[p]; code && t.twinOf[code] < 0)
                plain[p] = code;
        return plain;
    }();
    return made;
}

// The end of the run of whole pairs from `at` on, before `end`, whose characters `plain` holds:
// the first byte that is no lead byte of such a pair. With `copies`, their characters go after
// `out`, which moves past them.
template <bool copies>
qsizetype plainPairsEnd(const std::vector<char16_t> &plain, const uchar *s, qsizetype at, qsizetype end,
                        char16_t *&out) {
    for (; at + 2 <= end; at += 2) {
        const uint lead = s[at] - 0x21u, trail = s[at + 1] - 0x21u;
        if (lead >= 94 || trail >= 94)
            break;
        const char16_t code = plain[lead * 94 + trail];
        if (!code)
            break;
        if constexpr (copies)
            *out++ = code;
    }
    return at;
}

// The standard's decoder over a page's bytes, its states kept from one piece of them to the
// next. While it judges, it also checks that a save, in the habits the page keeps, writes each
// byte back as it stands, and it gives the text. Judging stops at the first byte a save could
// not keep; the same states then read on, giving nothing, to the first error, which is then what
// is wrong with the bytes.
class Decoder {
public:
    explicit Decoder(QByteArrayView bytes)
        : t(tables()), s(reinterpret_cast<const uchar *>(bytes.data())), n(bytes.size()),
          twinPair(t.twins.size(), kNoPair) {}

    // Reads from `at` up to `end`, judging or not, the text after `out`. Gives back where it
    // stopped: `end`, an error (`error` set), or, judging, the byte where a save could no longer
    // keep the bytes (`unkept` set), itself not read yet, so that reading on without judging
    // takes it.
    template <bool judging>
    qsizetype read(qsizetype at, qsizetype end, char16_t *&out);
    // The end of the bytes: an error in the middle of a pair or an escape; judging, the writer's
    // last escape.
    void readEnd();
    bool stopped() const { return error >= 0 || unkept >= 0; }
    // The habits met, once the bytes are read through.
    void keepForms(CharsetForms &forms) const;

    qsizetype error = -1;  // the first byte the standard's decoder reads as an error
    qsizetype unkept = -1;  // the first byte a save could not write back as it stands

private:
    // Narrows the ways of leaving the Roman set for ASCII the bytes fit by the ASCII byte `c` the
    // page leaves the set for (or not); false when none fits.
    bool narrowRomanLefts(uchar c, bool left) {
        for (int way = 0; way < 3; ++way)
            if (leavesRomanFor(CharsetForms::RomanLeft(way), c) != left)
                romanLefts &= ~(1u << way);
        return romanLefts != 0;
    }

    const Tables &t;
    const std::vector<char16_t> &plain = plainPairs();
    const uchar *s;
    const qsizetype n;
    // The standard's decoder states. An error ends the reading, so the output state it keeps to
    // go on after one is only the set the text is in (`set`), which the writer is in too.
    enum class State { Ascii, Roman, Katakana, LeadByte, TrailByte, EscapeStart, Escape };
    State state = State::Ascii;
    Set set = Ascii;
    uchar lead = 0;
    bool output = false;  // the output flag: an escape was the last thing read
    qsizetype escapeAt = 0;  // the escape last read
    // Beside the standard: the set the last escape left, and the page's habits met so far.
    Set escapedFrom = Ascii;
    Seen olderJisEscape = Seen::Not, returnsToRoman = Seen::Not;
    bool romanMet = false;
    // The ways of leaving the Roman set for ASCII (CharsetForms::RomanLeft) the bytes fit so far,
    // a bit each.
    unsigned romanLefts = 0b111;
    std::vector<quint16> twinPair;  // the pair each character held twice is written with
};

template <bool judging>
qsizetype Decoder::read(qsizetype at, const qsizetype end, char16_t *&out) {
    // An error at `where` ends the reading.
    const auto fail = [&](qsizetype where) {
        error = where;
        return at;
    };
    // Bytes from `where` a save could not keep end the judging, before the byte read.
    const auto unfit = [&](qsizetype where) {
        unkept = where;
        return at;
    };
    for (; at < end; ++at) {
        const uchar b = s[at];
        // Step 1 of the ASCII, Roman, Katakana and lead byte states: 0x1B, the escape start
        // state. (Their step for the end of the bytes is met in readEnd.)
        if (b == 0x1B && state <= State::LeadByte) {
            state = State::EscapeStart;
            escapeAt = at;
            continue;
        }
        switch (state) {
        case State::Ascii:
            // 2. 0x00-0x7F but 0x0E, 0x0F and 0x1B: the output flag unset, the byte.
            if (b < 0x80 && b != 0x0E && b != 0x0F) {
                // The writer leaves the Roman set for ASCII where the page's way says (and
                // before "\" and "~"), and the other sets for it unless the page returns to
                // the Roman set.
                if (judging && output && b != 0x5C && b != 0x7E &&
                    (escapedFrom == Roman ? !narrowRomanLefts(b, true) : !keeps(returnsToRoman, false)))
                    return unfit(escapeAt);
                output = false;
                // The rest of the run, in one go.
                at = asciiTextEnd<judging>(s, at, end, out) - 1;
                continue;
            }
            // 4. Otherwise: an error.
            return fail(at);
        case State::Roman:
            // 2.-3. 0x5C: "¥"; 0x7E: "‾", the output flag unset.
            if (b == 0x5C || b == 0x7E) {
                output = false;
                if constexpr (judging)
                    *out++ = b == 0x5C ? u'\u00A5' : u'\u203E';
                continue;
            }
            // 4. 0x00-0x7F but 0x0E, 0x0F, 0x1B, 0x5C and 0x7E: the output flag unset, the byte.
            if (b < 0x80 && b != 0x0E && b != 0x0F) {
                // The writer enters the Roman set from ASCII for "¥" and "‾" only, from the
                // other sets for ASCII too in a page that returns there, and writes ASCII on
                // in it where the page's way says.
                if (judging &&
                    (output ? escapedFrom == Ascii || !keeps(returnsToRoman, true) : !narrowRomanLefts(b, false)))
                    return unfit(output ? escapeAt : at);
                output = false;
                if constexpr (judging)
                    *out++ = b;
                continue;
            }
            // 6. Otherwise: an error.
            return fail(at);
        case State::Katakana:
            // 2. 0x21-0x5F: the output flag unset, U+FF61 - 0x21 + byte.
            if (in(b, 0x21, 0x5F)) {
                output = false;
                if constexpr (judging)
                    *out++ = char16_t(0xFF61 - 0x21 + b);
                continue;
            }
            // 4. Otherwise: an error.
            return fail(at);
        case State::LeadByte:
            // 2. 0x21-0x7E: the output flag unset, the lead kept, the trail byte state.
            if (in(b, 0x21, 0x7E)) {
                output = false;
                // The pairs of characters the index holds at one pair only, in one go, back in
                // the lead byte state; the steps below take any other pair.
                if (const qsizetype run = plainPairsEnd<judging>(plain, s, at, end, out); run > at) {
                    at = run - 1;
                    continue;
                }
                lead = b;
                state = State::TrailByte;
                continue;
            }
            // 4. Otherwise: an error.
            return fail(at);
        case State::TrailByte: {
            // 1. 0x1B: an error. 3.-4. (At the end, in readEnd) and any other byte: an error.
            if (!in(b, 0x21, 0x7E))
                return fail(at - 1);
            // 2. 0x21-0x7E: the pair's character in the index, an error where it holds none.
            const quint32 pointer = (lead - 0x21u) * 94 + b - 0x21u;
            const char16_t code = t.codeAt[pointer];
            if (!code)
                return fail(at - 1);
            if constexpr (judging) {
                // A character the index holds at several pairs: the writer writes it with one.
                if (const qint16 twin = t.twinOf[code]; twin >= 0) {
                    if (twinPair[twin] == kNoPair)
                        twinPair[twin] = quint16(pointer);
                    else if (twinPair[twin] != pointer)
                        return unfit(at - 1);
                }
                *out++ = code;
            }
            // The lead byte state.
            state = State::LeadByte;
            continue;
        }
        case State::EscapeStart:
            // 1. 0x24 or 0x28: the lead kept, the escape state.
            if (b == 0x24 || b == 0x28) {
                lead = b;
                state = State::Escape;
                continue;
            }
            // 2. Otherwise: an error.
            return fail(escapeAt);
        case State::Escape: {
            // 1.-4. ( B: ASCII; ( J: Roman; ( I: Katakana; $ @ and $ B: the lead byte state.
            int to = -1;
            if (lead == 0x28)
                to = b == 0x42 ? Ascii : b == 0x4A ? Roman : b == 0x49 ? Katakana : -1;
            else if (b == 0x40 || b == 0x42)
                to = Jis0208;
            // 6. None of them: an error.
            if (to < 0)
                return fail(escapeAt);
            // 5. The decoder and output states become it; with the output flag set (an
            // escape right after another), an error.
            if (output)
                return fail(escapeAt);
            // The writer escapes only where the set changes, and to JIS X 0208 one way.
            if (judging && (to == set || (to == Jis0208 && !keeps(olderJisEscape, b == 0x40))))
                return unfit(escapeAt);
            static const State kStates[] = {State::Ascii, State::Roman, State::Katakana, State::LeadByte};
            escapedFrom = set;
            romanMet = romanMet || to == Roman;
            set = Set(to);
            state = kStates[to];
            output = true;
            continue;
        }
        }
    }
    return at;
}

void Decoder::readEnd() {
    if (error >= 0)
        return;
    // The end of the bytes: finished in the ASCII, Roman, Katakana and lead byte states, an
    // error in the others.
    if (state == State::TrailByte)
        error = n - 1;
    else if (state == State::EscapeStart || state == State::Escape)
        error = escapeAt;
    // The writer's last escape, where it writes one, goes back to ASCII, or from JIS X 0208 or
    // the katakana to the Roman set in a page that returns there.
    else if (unkept < 0 && output) {
        const bool toRoman = set == Roman && escapedFrom != Ascii;
        if ((set != Ascii && !toRoman) || !keeps(returnsToRoman, toRoman))
            unkept = escapeAt;
    }
}

void Decoder::keepForms(CharsetForms &forms) const {
    forms = CharsetForms{};
    forms.olderJisEscape = olderJisEscape == Seen::Yes;
    forms.returnsToRoman = returnsToRoman == Seen::Yes;
    // Of the ways the bytes fit, the one that leaves the Roman set soonest, so that Roman
    // characters never met before ASCII are taken to be left at once, as the converters that
    // write such pages do ("¥" at the very end); in a page that writes its Latin text in the
    // Roman set, or one with no Roman set at all, the one that stays longest.
    using RomanLeft = CharsetForms::RomanLeft;
    static const RomanLeft kSoonest[] = {RomanLeft::AtOnce, RomanLeft::AtABlank, RomanLeft::OnlyForBackslashOrTilde};
    static const RomanLeft kLatest[] = {RomanLeft::OnlyForBackslashOrTilde, RomanLeft::AtABlank, RomanLeft::AtOnce};
    const RomanLeft *order = forms.returnsToRoman || !romanMet ? kLatest : kSoonest;
    for (int k = 0; k < 3; ++k) {
        if (romanLefts & (1u << int(order[k]))) {
            forms.romanLeft = order[k];
            break;
        }
    }
    forms.endsOutsideAscii = !output && set != Ascii && !(set == Roman && forms.returnsToRoman);
    for (size_t twin = 0; twin < twinPair.size(); ++twin) {
        const quint16 pointer = twinPair[twin];
        if (pointer != kNoPair && pointer != t.pointerOf[t.twins[twin]]) {
            const char pair[] = {char(pointer / 94 + 0x21), char(pointer % 94 + 0x21)};
            forms.bytesOf[t.twins[twin]] = QByteArray(pair, 2);
        }
    }
}

// The whole text of bytes the judged reading took.
QString textOf(QByteArrayView bytes) {
    Decoder decoder(bytes);
    QString text(bytes.size() + 4, Qt::Uninitialized);  // no byte gives more than one unit
    char16_t *const first = reinterpret_cast<char16_t *>(text.data());
    char16_t *out = first;
    decoder.read<true>(0, bytes.size(), out);
    text.truncate(out - first);
    return text;
}

// Where a save of the page's text as it was read, in the page's `forms`, writes other bytes than
// `bytes` and so makes the page declare otherwise, or nothing: the guard writes characters before
// the META as references where their bytes change what a browser finds declared, and where the
// page's own declaration stands only in such bytes, the save loses it. -1 where the save writes
// `bytes`, or changes only characters that hide the META from the first look, which it then
// finds, the page declaring what it did. `start`: the text's first units (see saveGuard), of
// `size` in all.
qsizetype declarationLostAt(QByteArrayView bytes, const QString &start, qsizetype size, const CharsetForms &forms) {
    QString all;
    const auto whole = [&]() -> QStringView {
        if (start.size() == size)
            return start;
        if (all.isNull())
            all = textOf(bytes);
        return all;
    };
    // With no guard, the save writes the bytes the reading judged it writes back.
    if (saveGuard(start, size, forms, whole, QByteArray::fromRawData(bytes.data(), bytes.size())).end == 0)
        return -1;
    const QByteArray saved = encode(whole(), nullptr, &forms);
    if (saved == bytes || declarationIn(saved) == declarationIn(bytes))
        return -1;
    return std::mismatch(saved.begin(), saved.end(), bytes.begin(), bytes.end()).second - bytes.begin();
}

}  // namespace

bool decodeExactly(QByteArrayView bytes, const DecodedPieces &pieces, CharsetForms *forms, CharsetMisfit *misfit) {
    const qsizetype n = bytes.size();
    Decoder decoder(bytes);
    // No byte gives more than one unit.
    std::vector<char16_t> piece(size_t(std::min(n, kPieceBytes)) + 4);
    // Bytes with a META in them: the start of their text, which tells how a save writes them.
    const bool declares = mayDeclare(bytes);
    QString start;
    qsizetype size = 0;
    qsizetype at = 0;
    while (at < n && !decoder.stopped()) {
        char16_t *out = piece.data();
        at = decoder.read<true>(at, std::min(at + kPieceBytes, n), out);
        if (decoder.stopped())
            break;
        const QStringView text(piece.data(), out - piece.data());
        if (declares && start.size() < 2 * kJudgedChars)
            start += text;
        size += text.size();
        pieces.append(text);
    }
    // Bytes a save could not keep: where the caller asks what is wrong, the same states read on
    // to the first error, which is then what is wrong with them.
    if (misfit && decoder.unkept >= 0 && decoder.error < 0) {
        char16_t *none = nullptr;
        at = decoder.read<false>(at, n, none);
    }
    if (at == n)
        decoder.readEnd();
    if (misfit) {
        *misfit = decoder.error >= 0    ? CharsetMisfit{false, decoder.error}
                  : decoder.unkept >= 0 ? CharsetMisfit{true, decoder.unkept}
                                        : CharsetMisfit{};
    }
    if (decoder.stopped())
        return false;
    CharsetForms found;
    decoder.keepForms(found);
    if (declares) {
        if (const qsizetype lostAt = declarationLostAt(bytes, start, size, found); lostAt >= 0) {
            if (misfit)
                *misfit = CharsetMisfit{true, lostAt};
            return false;
        }
    }
    if (forms)
        *forms = std::move(found);
    return true;
}

void encodeInto(QByteArray &bytes, QStringView text, WrittenReferences *references, const CharsetForms *forms) {
    static const CharsetForms kNewPage;
    const CharsetForms &habits = forms ? *forms : kNewPage;
    WrittenReferences referenced;
    write(text, habits, Guard{}, referenced, bytes);
    // Bytes with no META in them declare nothing a character could change: the usual page
    // without one is written once and looked through once, whatever its head holds.
    if (mayDeclare(bytes)) {
        // What a browser finds declared is known from the start of a page: the guard is judged on
        // its head, and only the text the guard reaches is written again. Where the start does not
        // tell (a declaration behind a long style), on the whole page, as written already.
        const Guard guard = saveGuard(text, text.size(), habits, [&] { return text; }, bytes);
        rewriteStart(bytes, referenced, text, habits, guard);
    }
    if (references)
        *references = std::move(referenced);
}

QByteArray encode(QStringView text, WrittenReferences *references, const CharsetForms *forms) {
    QByteArray bytes;
    encodeInto(bytes, text, references, forms);
    return bytes;
}

}  // namespace iso2022jp
