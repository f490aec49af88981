// The file decoder and writer: any bytes decode, a decoded text is written back as the very bytes
// it was read from, and the editor's CR LF form written in any line-end style reads back as
// itself when the file's encoding holds every character.
#include "FuzzInput.h"

#include "platform/FileText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TextFileFormat format;
    const QString text = decodeText(bytes, format);
    // A decoding is taken only when encoding gives back every byte (CR LF style writes the line
    // ends as they are).
    WrittenReferences references;
    FUZZ_REQUIRE(encodeText(text, format, &references) == bytes);
    FUZZ_REQUIRE(references.count == 0);

    const QString crLf = toCrLf(text);
    FUZZ_REQUIRE(toCrLf(crLf) == crLf);
    for (const auto lineEnd : {TextFileFormat::CrLf, TextFileFormat::Lf, TextFileFormat::Cr}) {
        TextFileFormat written = format;
        written.lineEnd = lineEnd;
        const QString body = fromCrLf(crLf, lineEnd);
        FUZZ_REQUIRE(toCrLf(body) == crLf);
        // Read back in the same encoding, the text is the same. (Another reading of the bytes may
        // win once the line ends changed, e.g. an odd UTF-16 tail made even: that is no loss.)
        TextFileFormat reread;
        const QByteArray out = encodeText(crLf, written);
        if (decodeText(out, reread), reread.encoding == format.encoding && reread.bom == format.bom)
            FUZZ_REQUIRE(toCrLf(decodeText(out, reread)) == crLf);
    }
    return 0;
}
