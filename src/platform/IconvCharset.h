#pragma once
#include "platform/TextCoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <optional>

// A charset read and written through the system's iconv, for the one browsers switch within
// with escape sequences (ISO-2022-JP), which no table reads.
namespace textcoding_detail {

// Whether iconv's table switches character sets with escape sequences.
bool iconvSwitchesWithEscapes(const char *systemName);
// The text in iconv's table, a character it cannot hold faithfully written as a reference,
// counted in *references; none when iconv lacks the table.
std::optional<QByteArray> encodeThroughIconv(QStringView text, const char *systemName, int *references);
// The reader's contract (see TextCoding::decodeExactly), each piece checked against the bytes
// `coding` writes for its text.
bool decodeThroughIconvInPieces(QByteArrayView bytes, const TextCoding &coding, const char *systemName,
                                const DecodedPieces &pieces);

}  // namespace textcoding_detail
