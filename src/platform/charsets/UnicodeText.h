#pragma once
#include "platform/charsets/TextCoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The Unicode encodings and their byte-order marks.
namespace textcoding_detail {

struct ByteOrderMark {
    QByteArrayView bytes;
    TextFileFormat::Encoding encoding;
};
// Every mark, in the order to try them at the start of a file.
extern const ByteOrderMark kMarks[5];

// The mark of an encoding; empty for none.
QByteArrayView markFor(TextFileFormat::Encoding e);
// Unicode text without a byte-order mark. A leading U+FEFF is a character of the text, not a
// mark to drop (a file may start with two marks).
QByteArray encodeUnicode(QStringView text, TextFileFormat::Encoding e);
// The reader's contract (see TextCoding::decodeExactly) for Unicode bytes.
bool decodeUnicodeExactly(QByteArrayView bytes, TextFileFormat::Encoding e, QString &text);

}  // namespace textcoding_detail
