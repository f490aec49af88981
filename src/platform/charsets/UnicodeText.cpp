/*
 * Converts between text and the UTF-8, UTF-16 and UTF-32 byte forms through Qt's converters, and
 * holds the table of byte-order marks. kMarks feeds both markFor and wideByteOrderMarkOf, so the
 * order of its entries decides which mark a file's start matches. A decoding counts only when
 * encoding its text again gives back the same bytes.
 */
#include "platform/charsets/UnicodeText.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace textcoding_detail {
namespace {

// Every other encoding maps to UTF-8, Utf8 among them, so callers pass only Unicode encodings.
QStringConverter::Encoding converterFor(TextFileFormat::Encoding e) {
    switch (e) {
    case TextFileFormat::Utf16LE: return QStringConverter::Utf16LE;
    case TextFileFormat::Utf16BE: return QStringConverter::Utf16BE;
    case TextFileFormat::Utf32LE: return QStringConverter::Utf32LE;
    case TextFileFormat::Utf32BE: return QStringConverter::Utf32BE;
    default: return QStringConverter::Utf8;
    }
}

}  // namespace

// UTF-32 LE comes before UTF-16 LE: its mark starts with the same two bytes.
const ByteOrderMark kMarks[5] = {
    {QByteArrayView("\xFF\xFE\x00\x00", 4), TextFileFormat::Utf32LE},
    {QByteArrayView("\x00\x00\xFE\xFF", 4), TextFileFormat::Utf32BE},
    {QByteArrayView("\xEF\xBB\xBF", 3), TextFileFormat::Utf8},
    {QByteArrayView("\xFF\xFE", 2), TextFileFormat::Utf16LE},
    {QByteArrayView("\xFE\xFF", 2), TextFileFormat::Utf16BE},
};

// The view points into the static table, so it stays valid after the call.
QByteArrayView markFor(TextFileFormat::Encoding e) {
    for (const ByteOrderMark &m : kMarks)
        if (m.encoding == e)
            return m.bytes;
    return {};
}

QByteArray encodeUnicode(QStringView text, TextFileFormat::Encoding e) {
    // Without Flag::WriteBom the encoder writes no mark.
    QStringEncoder encoder(converterFor(e), QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

bool decodeUnicodeExactly(QByteArrayView bytes, TextFileFormat::Encoding e, QString &text) {
    QStringDecoder decoder(converterFor(e),
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    text = decoder.decode(bytes);
    // The comparison catches what hasError may not: three UTF-16LE bytes decode to text whose
    // encoding cannot be three bytes long, so they fail.
    return !decoder.hasError() && QByteArrayView(encodeUnicode(text, e)) == bytes;
}

}  // namespace textcoding_detail

using namespace textcoding_detail;

QByteArrayView wideByteOrderMarkOf(QByteArrayView bytes) {
    for (const ByteOrderMark &m : kMarks)
        if (m.encoding != TextFileFormat::Utf8 && bytes.startsWith(m.bytes))
            return m.bytes;
    return {};
}

QByteArrayView utf8ByteOrderMark() { return markFor(TextFileFormat::Utf8); }
