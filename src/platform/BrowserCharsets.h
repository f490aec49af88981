#pragma once
#include "platform/TextCoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

// The legacy charsets browsers read through tables (every one-byte charset, Shift_JIS, EUC-JP,
// EUC-KR, Big5, GBK and gb18030), read and written as they read and write them: the Encoding
// Standard's decoders over the tables generated into EncodingTables.inc. ISO-2022-JP, which
// switches with escape sequences, is served through its own reader and writer (Iso2022Jp.h).
//
// Writing: a character is written with the bytes the standard's encoder gives it when the
// decoder reads those bytes back as that very character; where the encoder gives none (or bytes
// read as another character) but the decoder reads some bytes as that character (Big5's Hong
// Kong rows, EUC-JP's JIS X 0212 rows after 0x8F, Shift_JIS's user-defined rows), with those
// bytes, so a page holding them writes back as it came. A few characters browsers read from two
// places keep the place their pages have long used (EUC-JP's JIS X 0212 over NEC's and IBM's
// rows, some of Big5's Hong Kong rows). Any other character is a numeric character reference.
// GBK is written as gb18030 (the euro sign as A2 E3, not 0x80), as its pages were saved before.
//
// The tables of one charset are made once for the whole run, when first asked for, in a few
// milliseconds.
class BrowserCharset {
public:
    // The charset browsers give that name ("Big5", "windows-1251"); null for one not read
    // through a table here (UTF-8, windows-1252, the ones without bytes).
    static const BrowserCharset *named(QByteArrayView name);

    // The reader's contract (see TextCoding::decodeExactly): true only when every byte is text
    // and encode() gives back the very same bytes for the text.
    bool decodeExactly(QByteArrayView bytes, const DecodedPieces &pieces, CharsetForms *forms,
                       CharsetMisfit *misfit) const;
    QByteArray encode(QStringView text, int *references, const CharsetForms *forms) const;

    enum class Kind { OneByte, ShiftJis, EucJp, EucKr, Big5, Gb18030, Iso2022Jp };
    Kind kind;
    const char16_t *high = nullptr;  // a one-byte charset's characters of bytes 0x80..0xFF
};

// The jis0208 index by pointer, 0 where it holds no character.
struct Jis0208Index {
    const char16_t *codes;
    quint32 size;
};
Jis0208Index jis0208Index();
