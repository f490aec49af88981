#include "stats/BarPicture.h"

namespace {
constexpr int kWidth = 1;
constexpr int kHeight = 5;
// Four colours, light at the top edge to dark at the bottom, as red, green, blue.
constexpr unsigned char kPalette[4][3] = {{0x9C, 0xBC, 0xF4}, {0x3F, 0x6F, 0xD0}, {0x2A, 0x55, 0xB0}, {0x17, 0x35, 0x7A}};
constexpr char kRows[kHeight] = {0, 1, 1, 2, 3};

void putWord(QByteArray &out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// The pixels as LZW codes without compression: a clear code before every second pixel keeps the
// codes three bits wide, since the decoder's table never grows past the width it starts with.
QByteArray uncompressedCodes(const char *pixels, int count) {
    constexpr int kClear = 4, kEnd = 5, kBits = 3;
    QByteArray out;
    unsigned pending = 0;
    int pendingBits = 0;
    const auto put = [&](int code) {
        pending |= static_cast<unsigned>(code) << pendingBits;
        pendingBits += kBits;
        for (; pendingBits >= 8; pendingBits -= 8, pending >>= 8)
            out += static_cast<char>(pending & 0xFF);
    };
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0)
            put(kClear);
        put(pixels[i]);
    }
    put(kEnd);
    if (pendingBits > 0)
        out += static_cast<char>(pending & 0xFF);
    return out;
}
}  // namespace

QByteArray percentageBarPicture() {
    QByteArray gif("GIF89a");
    putWord(gif, kWidth);
    putWord(gif, kHeight);
    gif += static_cast<char>(0x91);  // a global colour table of four entries, two bits a colour
    gif += '\0';                     // background colour
    gif += '\0';                     // square pixels
    for (const auto &colour : kPalette)
        gif.append(reinterpret_cast<const char *>(colour), 3);

    gif += '\x2C';  // the image, at 0,0, the whole picture, no table of its own, not interlaced
    putWord(gif, 0);
    putWord(gif, 0);
    putWord(gif, kWidth);
    putWord(gif, kHeight);
    gif += '\0';
    gif += '\x02';  // two-bit pixels
    const QByteArray codes = uncompressedCodes(kRows, kWidth * kHeight);
    gif += static_cast<char>(codes.size());  // one data block holds them all
    gif += codes;
    gif += '\0';
    gif += '\x3B';
    return gif;
}
