#pragma once
#include <QByteArray>
#include <QString>

#include <vector>

#include "support/CharsetRoundTrip.h"

// Pages as people wrote them in the charsets of their languages, each declaring its charset its
// own way, with a word of the language that a search looks for and characters a user types.
struct CharsetPage {
    const char *charset;  // the name browsers give the charset
    const char *systemName;  // iconv's name for it, to check the bytes on their own
    QByteArray declaration;
    QByteArray label;  // the charset's name as the declaration gives it
    QByteArray word;  // in the charset
    QString wordText;
    QString typed;  // a character the charset holds and, but for GB18030, one it does not
    QByteArray typedBytes;
    int references;  // in typedBytes
};

inline const std::vector<CharsetPage> &charsetPages() {
    static const std::vector<CharsetPage> pages = {
        {"KOI8-R", "KOI8-R", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=csKOI8R\">", "csKOI8R",
         "\xCD\xC9\xD2", QString::fromUtf8("мир"), QString::fromUtf8("ж é"), "\xD6 &#233;", 1},
        {"windows-1251", "CP1251", "<meta charset=\"cp1251\">", "cp1251", "\xEC\xE8\xF0", QString::fromUtf8("мир"),
         QString::fromUtf8("ж é"), "\xE6 &#233;", 1},
        {"ISO-8859-2", "ISO-8859-2",
         "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=ISO-8859-2\">", "ISO-8859-2", "\xA3\xF3\x64\xBC",
         QString::fromUtf8("Łódź"), QString::fromUtf8("ř ñ"), "\xF8 &#241;", 1},
        {"ISO-8859-5", "ISO-8859-5", "<meta charset=iso-8859-5>", "iso-8859-5", "\xDC\xD8\xE0", QString::fromUtf8("мир"),
         QString::fromUtf8("ж é"), "\xD6 &#233;", 1},
        {"ISO-8859-7", "ISO-8859-7", "<?xml version=\"1.0\" encoding=\"ISO-8859-7\"?>", "ISO-8859-7",
         "\xEA\xFC\xF3\xEC\xE5", QString::fromUtf8("κόσμε"), QString::fromUtf8("ω é"), "\xF9 &#233;", 1},
        {"EUC-JP", "EUC-JP", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=EUC-JP\">", "EUC-JP",
         "\xC6\xFC\xCB\xDC\xB8\xEC", QString::fromUtf8("日本語"), QString::fromUtf8("東 €"), "\xC5\xEC &#8364;", 1},
        {"Shift_JIS", "CP932", "<meta charset=\"x-sjis\">", "x-sjis", "\x93\xFA\x96\x7B\x8C\xEA", QString::fromUtf8("日本語"),
         QString::fromUtf8("東 é"), "\x93\x8C &#233;", 1},
        {"gb18030", "GB18030", "<meta charset=\"GB18030\">", "GB18030", "\xC4\xE3\xBA\xC3", QString::fromUtf8("你好"),
         QString::fromUtf8("东 é"), "\xB6\xAB \xA8\xA6", 0},
        {"Big5", "BIG5-HKSCS", "<meta http-equiv=\"content-type\" content=\"text/html; charset=big5\">", "big5",
         "\xA4\xA4\xA4\xE5", QString::fromUtf8("中文"), QString::fromUtf8("東 ✓"), "\xAA\x46 &#10003;", 1},
    };
    return pages;
}

// The whole page: its declaration, then the word in its title and in its text.
inline QByteArray charsetPageBytes(const CharsetPage &page) {
    return page.declaration + "\r\n<html><head><title>" + page.word + "</title></head>\r\n<body>\r\n<p>" + page.word +
           " - 2024</p>\r\n</body></html>\r\n";
}
