#include "platform/Iso2022Jp.h"

#include "platform/BrowserCharsets.h"

#include <QChar>

#include <algorithm>
#include <vector>

namespace iso2022jp {
namespace {

enum State { Ascii, Roman, Katakana, Jis0208, NoState };

bool in(uint b, uint from, uint to) { return b >= from && b <= to; }

constexpr quint32 kPairs = 94 * 94;  // the pairs 0x21-0x7E by 0x21-0x7E
constexpr quint16 kNoPair = 0xFFFF;

// The writer's pair of each character (by pointer), and the reader's character of each pair,
// kept only where it is the pair the writer gives: made once for the run.
struct Tables {
    std::vector<quint16> pointerOf = std::vector<quint16>(0x10000, kNoPair);
    std::vector<char16_t> exact = std::vector<char16_t>(kPairs, 0);
};

// Characters written in a state of their own, never as a JIS X 0208 pair.
bool inOtherState(char32_t code) { return code < 0x80 || code == 0xA5 || code == 0x203E || in(code, 0xFF61, 0xFF9F); }

const Tables &tables() {
    static const Tables made = [] {
        Tables t;
        const Jis0208Index index = jis0208Index();
        const quint32 size = std::min(index.size, kPairs);
        for (quint32 p = 0; p < size; ++p)
            if (const char16_t code = index.codes[p]; code && !inOtherState(code) && t.pointerOf[code] == kNoPair)
                t.pointerOf[code] = quint16(p);
        for (quint32 p = 0; p < size; ++p)
            if (const char16_t code = index.codes[p]; code && t.pointerOf[code] == p)
                t.exact[p] = code;
        return t;
    }();
    return made;
}

State escapedTo(uchar b1, uchar b2) {
    if (b1 == '(')
        return b2 == 'B' ? Ascii : b2 == 'J' ? Roman : b2 == 'I' ? Katakana : NoState;
    return b1 == '$' && b2 == 'B' ? Jis0208 : NoState;
}

// Whether the writer, in state `from`, escapes to `to` before the byte `next`: only for a
// character `from` cannot hold, and ASCII is held in the Roman state but for "\" and "~".
bool writerEscapesBefore(State from, State to, uchar next) {
    if (next == 0x1B)
        return false;
    if (to == Roman || (to == Ascii && from == Roman))
        return next == 0x5C || next == 0x7E;
    return true;
}

constexpr qsizetype kPieceBytes = 64 * 1024;

}  // namespace

bool decodeExactly(QByteArrayView bytes, const DecodedPieces &pieces, CharsetForms *, CharsetMisfit *) {
    const Tables &t = tables();
    const auto *s = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype n = bytes.size();
    State state = Ascii;
    // No byte gives more than one unit.
    std::vector<char16_t> piece(size_t(std::min(n, kPieceBytes)) + 4);
    for (qsizetype at = 0; at < n;) {
        const qsizetype end = std::min(at + kPieceBytes, n);
        char16_t *out = piece.data();
        while (at < end) {
            const uchar b = s[at];
            if (b == 0x1B) {
                const State to = at + 2 < n ? escapedTo(s[at + 1], s[at + 2]) : NoState;
                if (to == NoState || to == state)
                    return false;
                at += 3;
                // At the end only ESC ( B, which the final check asks for.
                if (at < n && !writerEscapesBefore(state, to, s[at]))
                    return false;
                state = to;
                continue;
            }
            switch (state) {
            case Ascii:
            case Roman:
                if (b >= 0x80 || b == 0x0E || b == 0x0F)
                    return false;
                *out++ = state == Ascii ? b : b == 0x5C ? u'\u00A5' : b == 0x7E ? u'\u203E' : b;
                ++at;
                break;
            case Katakana:
                if (!in(b, 0x21, 0x5F))
                    return false;
                *out++ = char16_t(0xFF61 - 0x21 + b);
                ++at;
                break;
            default: {
                if (at + 1 == n || !in(b, 0x21, 0x7E) || !in(s[at + 1], 0x21, 0x7E))
                    return false;
                const char16_t code = t.exact[(b - 0x21u) * 94 + s[at + 1] - 0x21u];
                if (!code)
                    return false;
                *out++ = code;
                at += 2;
            }
            }
        }
        pieces.append(QStringView(piece.data(), out - piece.data()));
    }
    return state == Ascii;
}

QByteArray encode(QStringView text, int *references, const CharsetForms *) {
    const Tables &t = tables();
    QByteArray out;
    out.reserve(text.size() + text.size() / 2 + 8);
    State state = Ascii;
    int count = 0;
    const auto enter = [&](State to) {
        static const char *const kEscapes[] = {"\x1B(B", "\x1B(J", "\x1B(I", "\x1B$B"};
        if (state != to)
            out += kEscapes[to];
        state = to;
    };
    // ASCII stays in the Roman state but for "\" and "~".
    const auto putAscii = [&](char c) {
        if (state != Roman || c == '\\' || c == '~')
            enter(Ascii);
        out += c;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(char16_t(code), text[++i].unicode());
        const quint16 pointer = code < 0x10000 ? t.pointerOf[code] : kNoPair;
        if (code < 0x80 && code != 0x0E && code != 0x0F && code != 0x1B) {
            putAscii(char(code));
        } else if (code == 0xA5 || code == 0x203E) {
            enter(Roman);
            out += code == 0xA5 ? '\\' : '~';
        } else if (in(code, 0xFF61, 0xFF9F)) {
            enter(Katakana);
            out += char(code - 0xFF61 + 0x21);
        } else if (pointer != kNoPair) {
            enter(Jis0208);
            out += char(pointer / 94 + 0x21);
            out += char(pointer % 94 + 0x21);
        } else {
            for (const char c : "&#" + QByteArray::number(uint(code)) + ';')
                putAscii(c);
            ++count;
        }
    }
    enter(Ascii);
    if (references)
        *references = count;
    return out;
}

}  // namespace iso2022jp
