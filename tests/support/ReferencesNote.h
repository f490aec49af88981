#pragma once
#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

#include "platform/charsets/TextCoding.h"

// The code points of the numeric character references ("&#N;") in `written`, in the order
// written, repeats and all.
inline std::vector<char32_t> referencedCodes(const QByteArray &written) {
    static const QRegularExpression reference(QStringLiteral("&#(\\d+);"));
    std::vector<char32_t> codes;
    for (const QRegularExpressionMatch &m : reference.globalMatch(QString::fromLatin1(written)))
        codes.push_back(m.captured(1).toUInt());
    return codes;
}

// What the note names of references to `codes`: the first three distinct ones, and whether
// others followed.
inline WrittenReferences::Named namedOf(const std::vector<char32_t> &codes) {
    WrittenReferences::Named named;
    for (const char32_t code : codes) {
        if (std::find(named.codes.begin(), named.codes.end(), code) != named.codes.end())
            continue;
        if (named.codes.size() == 3)
            named.others = true;
        else
            named.codes.push_back(code);
    }
    return named;
}

// What a save tells the first time it writes characters as numeric character references: how
// many it wrote, and the first three distinct ones, each as itself and as its reference.
// `storedAs` is the encoding the page is stored in, empty for plain ASCII; `written` holds the
// references the save wrote (every "&#N;" in it), in the order written.
inline QString referencesNote(const QString &storedAs, const QByteArray &written) {
    const std::vector<char32_t> codes = referencedCodes(written);
    const WrittenReferences::Named named = namedOf(codes);
    QStringList entries;
    for (const char32_t code : named.codes)
        entries << "\"" + QString::fromUcs4(&code, 1) + "\" as &#" + QString::number(code) + ";";
    const QString why = storedAs.isEmpty()
                            ? "This page is stored as plain ASCII, as the encoding it declares is not one Pelorin writes. "
                            : "This page is stored as " + storedAs + ", which has no place for some of its characters. ";
    const QString how = codes.size() == 1 ? "1 character was saved as a numeric character reference, which browsers "
                                            "show as the character: "
                                          : QString::number(codes.size()) + " characters were saved as numeric character "
                                                                            "references, which browsers show as the "
                                                                            "characters: ";
    return why + how + entries.join(", ") + (named.others ? " and others." : ".");
}
