#pragma once
#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// What a save tells the first time it writes characters as numeric character references: how
// many it wrote, and the first three distinct ones, each as itself and as its reference.
// `storedAs` is the encoding the page is stored in, empty for plain ASCII; `written` holds the
// references the save wrote (every "&#N;" in it), in the order written.
inline QString referencesNote(const QString &storedAs, const QByteArray &written) {
    static const QRegularExpression reference(QStringLiteral("&#(\\d+);"));
    QStringList named;
    bool others = false;
    int count = 0;
    for (const QRegularExpressionMatch &m : reference.globalMatch(QString::fromLatin1(written))) {
        ++count;
        const char32_t code = m.captured(1).toUInt();
        const QString entry = "\"" + QString::fromUcs4(&code, 1) + "\" as " + m.captured(0);
        if (named.contains(entry))
            continue;
        if (named.size() == 3)
            others = true;
        else
            named << entry;
    }
    const QString why = storedAs.isEmpty()
                            ? "This page is stored as plain ASCII, as the encoding it declares is not one Pelorin writes. "
                            : "This page is stored as " + storedAs + ", which has no place for some of its characters. ";
    const QString how = count == 1 ? "1 character was saved as a numeric character reference, which browsers show as "
                                     "the character: "
                                   : QString::number(count) + " characters were saved as numeric character "
                                                              "references, which browsers show as the characters: ";
    return why + how + named.join(", ") + (others ? " and others." : ".");
}
