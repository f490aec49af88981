#pragma once
#include "platform/charsets/TextCoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

// ISO-2022-JP as browsers read and write it: ASCII, its Roman variant (ESC ( J, where 0x5C is
// "¥" and 0x7E "‾"), half-width katakana (ESC ( I) and JIS X 0208 through the jis0208 index
// (ESC $ B, or ESC $ @); nothing else (no JIS X 0212).
//
// Writing: each character in the state that holds it, an escape written only where the state
// changes, and the page back in ASCII (ESC ( B) at its end. ASCII stays in the Roman state but
// for "\" and "~". A JIS X 0208 character takes its first pair in the index. Half-width katakana
// keep their own bytes after ESC ( I and U+2212 is a reference, as the full-width forms the
// standard's writer gives them read back as other characters. Any other character, and the
// escape and shift bytes, are numeric character references. A page's habits (CharsetForms) change
// those choices: ESC $ @ for JIS X 0208, the Roman state left for ASCII at once after the Roman
// characters or at a blank, JIS X 0208 and the katakana left for the Roman state rather than
// ASCII, no escape at the end, another pair for a character the index holds twice.
//
// A save never writes bytes that change what a browser's look for the page's declaration finds
// (JIS X 0208 pairs and katakana are ASCII bytes: "次⑬" is "<!--"), neither in the end nor at its
// first look, the prescan of the first 1,024 bytes: of the characters before the end of the
// declaring tag whose bytes would do so, the fewest that keep what is found are written as
// references (of "次⑬", one is enough: "&#27425;--" is no markup). For the first look only where
// it then finds the declaration: references are longer than the bytes, and where they would
// push the declaration past it all the same, the bytes stay as they are.
namespace iso2022jp {

// The reader's contract (see TextCoding::decodeExactly): true only when every byte is text to
// the standard's decoder and encode(), with the habits found (`forms`), gives back the very same
// bytes. An escape that changes nothing, one that follows no one habit, a character in two
// forms, or a declaration that only the bytes of characters before it make (a save writes those
// as references, and the page would declare otherwise) is not taken (`misfit` says the bytes were
// text, and where), unless the standard's decoder reads an error further on: then `misfit` tells
// that error, as the bytes are no text. The one change a save makes to bytes nobody edited is
// references for characters that hide the META from the first look, which then finds it.
bool decodeExactly(QByteArrayView bytes, const DecodedPieces &pieces, CharsetForms *forms, CharsetMisfit *misfit);
QByteArray encode(QStringView text, WrittenReferences *references, const CharsetForms *forms);
// The same into `bytes`, whose memory is used again where it has room.
void encodeInto(QByteArray &bytes, QStringView text, WrittenReferences *references, const CharsetForms *forms);

}  // namespace iso2022jp
