/*
 * Encodes the text as Windows-1252 bytes, runs them through scramble_rule::scrambleBytes, and
 * decodes the result back to text the same way.
 */
#include "mainwindow/CEncrypt.h"

#include "mainwindow/ScrambleRule.h"
#include "platform/FileText.h"

QString CEncrypt::ScrambleText(const QString &sData) const {
    const QByteArray bytes = encodeWindows1252(sData);
    const std::string scrambled = scramble_rule::scrambleBytes(bytes.toStdString());
    return decodeWindows1252(QByteArray(scrambled.data(), qsizetype(scrambled.size())));
}
