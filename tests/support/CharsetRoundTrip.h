#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstring>
#include <iconv.h>
#include <optional>

// What the system's converter alone makes of characters in a charset, there and back, to check
// what a save writes against how the bytes read back.
namespace charset_round_trip {

// `from` through iconv from `fromName` to `toName`, with the converter's last state written;
// nothing when it stops.
inline std::optional<QByteArray> converted(const char *toName, const char *fromName, const QByteArray &from) {
    iconv_t cd = iconv_open(toName, fromName);
    if (cd == iconv_t(-1))
        return std::nullopt;
    QByteArray out(from.size() * 8 + 32, '\0');
    char *in = const_cast<char *>(from.constData());
    char *o = out.data();
    size_t inLeft = size_t(from.size()), outLeft = size_t(out.size());
    const bool ok = ::iconv(cd, &in, &inLeft, &o, &outLeft) != size_t(-1) && inLeft == 0 &&
                    ::iconv(cd, nullptr, nullptr, &o, &outLeft) != size_t(-1);
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    out.truncate(o - out.constData());
    return out;
}

// The bytes of `text` in the charset, and nothing when it has none for some of it.
inline std::optional<QByteArray> bytesIn(const char *systemName, const QString &text) {
    return converted(systemName, "UTF-8", text.toUtf8());
}

// The text `bytes` read back in the charset, and nothing when they are no text in it.
inline std::optional<QString> textOf(const char *systemName, const QByteArray &bytes) {
    const std::optional<QByteArray> utf8 = converted("UTF-8", systemName, bytes);
    return utf8 ? std::optional<QString>(QString::fromUtf8(*utf8)) : std::nullopt;
}

// How a character belongs in a page in the charset: as its bytes when they read back as that
// very character, else as a numeric character reference.
inline QString writtenAs(const char *systemName, const QString &character) {
    const std::optional<QByteArray> bytes = bytesIn(systemName, character);
    if (bytes && textOf(systemName, *bytes) == character)
        return character;
    return "&#" + QString::number(character.toUcs4().value(0)) + ";";
}

// Text with its numeric character references read as the characters, in one pass, as a browser
// shows it.
inline QString withReferencesRead(const QString &text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size() && text[i + 1] == u'#') {
            const qsizetype end = text.indexOf(u';', i);
            bool number = false;
            const uint code = end > i + 2 ? text.mid(i + 2, end - i - 2).toUInt(&number) : 0;
            if (number) {
                // Not QString::fromUcs4, which takes U+FEFF for a byte-order mark and drops it.
                if (QChar::requiresSurrogates(code)) {
                    out += QChar(QChar::highSurrogate(code));
                    out += QChar(QChar::lowSurrogate(code));
                } else {
                    out += QChar(char16_t(code));
                }
                i = end;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace charset_round_trip
