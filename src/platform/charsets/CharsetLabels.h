#pragma once
#include <QByteArrayView>

#include <algorithm>

// The charsets browsers know and every label they take for them, and the ASCII rules browsers
// read a page's bytes by before they know its charset.
namespace textcoding_detail {

struct Charset {
    const char *name;  // as browsers name it
};

// The charset a label names, matched as browsers match it: white space around it and letter
// case do not count. Null for a label browsers do not know.
const Charset *charsetLabelled(QByteArrayView label);

// How browsers read a page's bytes before they know its charset: ASCII white space, and ASCII
// letters without regard to case. Inline, as the search for a declaration asks of every byte.
inline bool isAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

inline char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }

inline bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

inline bool equalsNoCase(QByteArrayView a, QByteArrayView b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

inline bool startsWithNoCase(QByteArrayView s, qsizetype at, QByteArrayView word) {
    return at + word.size() <= s.size() && equalsNoCase(s.sliced(at, word.size()), word);
}

// Without ASCII white space at either end.
QByteArrayView trimmed(QByteArrayView s);

}  // namespace textcoding_detail
