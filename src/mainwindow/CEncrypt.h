#pragma once
#include <QString>

// The Quick List data files' scrambler. It is its own inverse: the same call writes and reads.
class CEncrypt {
public:
    // The text in Windows-1252 bytes with the scramble rule applied to each byte.
    QString ScrambleText(const QString &sData) const;
};
