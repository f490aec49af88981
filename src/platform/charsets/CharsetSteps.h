#pragma once
#include <QtGlobal>

// The Encoding Standard's decoders and encoders of the charsets browsers read through tables,
// one character at a time, step by step as the standard gives them, over the index files
// generated into EncodingTables.inc. BrowserCharset makes its reading and writing tables from
// them; they are too slow to read a page with.
namespace charset_steps {

enum class Family { OneByte, ShiftJis, EucJp, EucKr, Big5, Gb18030, Gbk };

// What the decoder reads at the start of some bytes: one character (or Big5's letter and
// combining mark, `second`) of `length` bytes; `length` 0 for an error, and more than the bytes
// at hand when the character needs more of them.
struct Read {
    char32_t code = 0;
    char32_t second = 0;
    int length = 0;
};

// The decoder of `family` over `s[0]`..`s[n - 1]`; `high` is a one-byte charset's characters of
// bytes 0x80..0xFF (0 for none).
Read decodeOne(Family family, const char16_t *high, const uchar *s, int n);

// The bytes the standard's encoder gives a code point, packed as packedBytes() packs them; 0
// for an error. Big5's letters with a combining mark are left to the writer.
quint32 encodeOne(Family family, const char16_t *high, char32_t code);

// A character's bytes in one number: how many (1 to 4) in the top byte, the bytes below; four
// bytes (gb18030's) by their pointer in the gb18030 ranges. 0 for none.
constexpr quint32 packedBytes(uint b1) { return 1u << 24 | b1; }
constexpr quint32 packedBytes(uint b1, uint b2) { return 2u << 24 | b1 << 8 | b2; }
constexpr quint32 packedBytes(uint b1, uint b2, uint b3) { return 3u << 24 | b1 << 16 | b2 << 8 | b3; }
constexpr quint32 packedFour(quint32 rangesPointer) { return 4u << 24 | rangesPointer; }
constexpr uint packedLength(quint32 bytes) { return (bytes >> 24) & 0x7; }
// The packed bytes as they stand in a page; `out` takes four at most. Gives their number.
int unpack(quint32 bytes, char *out);
// The bytes at `s` (of `length` 1 to 4) packed.
quint32 packedAt(const uchar *s, int length);

// gb18030's four-byte characters: the code point of a ranges pointer (0xFFFFFFFF for none) and
// the pointer of a code point (with no check that it reads back).
char32_t gb18030RangesCode(quint32 pointer);
quint32 gb18030RangesPointer(char32_t code);

// The indexes, for the makers of the tables: their sizes and a pointer's code point (0 for none).
quint32 jis0208Size();
char32_t jis0208At(quint32 pointer);
quint32 jis0212Size();
char32_t jis0212At(quint32 pointer);
// The one-byte indexes, each a charset's name and its characters of bytes 0x80..0xFF.
int oneByteIndexCount();
const char *oneByteIndexName(int i);
const char16_t *oneByteIndexHigh(int i);

}  // namespace charset_steps
