#pragma once
#include "platform/charsets/TextCoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

// The legacy charsets browsers read through tables (every one-byte charset, Shift_JIS, EUC-JP,
// EUC-KR, Big5, GBK and gb18030), read and written as they read and write them: the Encoding
// Standard's decoders and encoders (CharsetSteps.h) made into tables of every byte, pair and
// character. ISO-2022-JP, which switches with escape sequences, is served through its own reader
// and writer (Iso2022Jp.h).
//
// Reading takes every page the standard's decoder reads without an error. A character that the
// decoder reads from more than one byte sequence (Big5's Hong Kong rows and box corners,
// EUC-JP's JIS X 0212 and NEC's and IBM's rows, Shift_JIS's row 13 and IBM rows, gb18030's 0x80
// and four bytes) is read in whichever form the page uses, and that form is kept
// (CharsetForms::bytesOf) when it is not the writer's own; a page that writes one character in
// two forms is refused, as a save could not keep both.
//
// Writing: each character in the form the page uses, else with the bytes the standard's encoder
// gives it, where the decoder reads them back as that very character; where the encoder gives
// none (Big5's Hong Kong rows, EUC-JP's JIS X 0212 after 0x8F, Shift_JIS's user-defined rows,
// four-byte characters in GBK), with the first bytes the decoder reads as it. Any other
// character is a numeric character reference.
//
// The tables of one charset are made once for the whole run, when first asked for, in a few
// milliseconds.
class BrowserCharset {
public:
    // The charset browsers give that name ("Big5", "windows-1251"); null for one not read
    // through a table here (UTF-8, windows-1252, the ones without bytes).
    static const BrowserCharset *named(QByteArrayView name);

    // The reader's contract (see TextCoding::decodeExactly): true only when every byte is text
    // and encode() gives back the very same bytes for the text in the forms the page uses.
    bool decodeExactly(QByteArrayView bytes, const DecodedPieces &pieces, CharsetForms *forms,
                       CharsetMisfit *misfit) const;
    QByteArray encode(QStringView text, WrittenReferences *references, const CharsetForms *forms) const;
    // The same into `out`, whose memory is used again where it has room.
    void encodeInto(QByteArray &out, QStringView text, WrittenReferences *references, const CharsetForms *forms) const;

    enum class Kind { OneByte, ShiftJis, EucJp, EucKr, Big5, Gb18030, Gbk, Iso2022Jp };
    Kind kind;
    const char16_t *high = nullptr;  // a one-byte charset's characters of bytes 0x80..0xFF
};

// The jis0208 index by pointer, 0 where it holds no character.
struct Jis0208Index {
    const char16_t *codes;
    quint32 size;
};
Jis0208Index jis0208Index();
