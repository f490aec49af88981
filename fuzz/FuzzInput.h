#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <cstdint>

#include "FuzzRequire.h"

// Shared by the fuzz targets: the input as text, split into parts.

// The bytes as UTF-8 (invalid sequences become U+FFFD), or, when the first byte is odd, as raw
// UTF-16 units after it, so lone surrogates and every unit reach the code under test.
inline QString fuzzText(const uint8_t *data, size_t size) {
    if (size > 0 && (data[0] & 1))
        return QString(reinterpret_cast<const QChar *>(data + 1), qsizetype((size - 1) / 2));
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The text split at its first NUL: the part before and the part after (empty when there is none).
inline QPair<QString, QString> splitAtNul(const QString &text) {
    const qsizetype at = text.indexOf(QChar(0));
    if (at < 0)
        return {text, QString()};
    return {text.left(at), text.mid(at + 1)};
}

// Some code asks the event loop to run now and then: give it an application object.
inline void ensureCoreApplication() {
    static int argc = 1;
    static char name[] = "pelorin_fuzz";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// Text of the same length that can change no markup: the yardstick a typed text's output is held to.
inline QString harmlessText(const QString &typed) { return QString(typed.size(), u'x'); }

// The '<' and '>' that open and close tags, in order; those inside a double-quoted value in a tag
// do not count.
inline QString tagStructure(const QString &text) {
    QString marks;
    bool inTag = false, quoted = false;
    for (const QChar c : text) {
        if (!inTag) {
            if (c == u'<')
                inTag = true;
            if (c == u'<' || c == u'>')
                marks += c;
        } else if (quoted) {
            quoted = c != u'"';
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u'<' || c == u'>') {
            marks += c;
            inTag = c == u'<';
        }
    }
    return marks;
}
