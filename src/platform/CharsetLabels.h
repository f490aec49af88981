#pragma once
#include <QByteArrayView>

// The charsets browsers know and every label they take for them, and the ASCII rules browsers
// read a page's bytes by before they know its charset.
namespace textcoding_detail {

struct Charset {
    const char *name;  // as browsers name it
};

// The charset a label names, matched as browsers match it: white space around it and letter
// case do not count. Null for a label browsers do not know.
const Charset *charsetLabelled(QByteArrayView label);

bool isAsciiSpace(char c);
char lowerAscii(char c);
bool isAsciiLetter(char c);
bool equalsNoCase(QByteArrayView a, QByteArrayView b);
bool startsWithNoCase(QByteArrayView s, qsizetype at, QByteArrayView word);
// Without ASCII white space at either end.
QByteArrayView trimmed(QByteArrayView s);

}  // namespace textcoding_detail
