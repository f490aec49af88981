#include "document/LineEnds.h"

QString lineEndsToCrLf(const QString &text, QChar lineEnd) {
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (const QChar c : text) {
        if (c == lineEnd)
            out += QLatin1String("\r\n");
        else
            out += c;
    }
    return out;
}

QString textForPlatform(const QString &text, const QString &platform) {
    QString out = text;
    if (platform == QLatin1String("Mac")) {
        out.remove(QLatin1Char('\n'));
        out += QLatin1Char('\r');
    } else if (platform == QLatin1String("UNIX")) {
        out.remove(QLatin1Char('\r'));
        out += QLatin1Char('\n');
    }
    return out;
}

QString plainTextAsHtml(const QString &text) {
    // One pass: QString::replace copies the rest of the text for every batch of matches, which
    // took the better part of a minute on a 50 MB text.
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            out += QLatin1String("<BR>\r");
        else
            out += c;
    }
    return out;
}
