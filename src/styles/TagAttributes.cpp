#include "styles/TagAttributes.h"

#include "services/FileUtilities.h"

namespace {
bool isNameCharacter(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char(':') ||
           c == QLatin1Char('.');
}

QString withoutLeadingBlanks(const QString &name) {
    int i = 0;
    while (i < name.size() && name.at(i).isSpace())
        ++i;
    return name.mid(i);
}
}  // namespace

int findWholeAttributeName(const QString &tagText, const QString &name, int from) {
    const QString n = withoutLeadingBlanks(name);
    if (n.isEmpty())
        return -1;
    // Values are skipped: a value may hold text that looks like an attribute of its own
    // (onload="x=1; text=2", or a typed value holding " id=").
    const int size = int(tagText.size());
    int at = 0;
    while (at < size) {
        if (at >= from && (at == 0 || !isNameCharacter(tagText.at(at - 1))) &&
            QStringView(tagText).mid(at).startsWith(n, Qt::CaseInsensitive))
            return at;
        if (tagText.at(at) != QLatin1Char('=')) {
            ++at;
            continue;
        }
        int value = at + 1;
        while (value < size && tagText.at(value).isSpace())
            ++value;
        if (value < size && (tagText.at(value) == QLatin1Char('"') || tagText.at(value) == QLatin1Char('\''))) {
            const int close = int(tagText.indexOf(tagText.at(value), value + 1));
            if (close < 0)
                return -1;  // the rest of the tag is that value
            at = close + 1;
        } else {
            while (value < size && !tagText.at(value).isSpace() && tagText.at(value) != QLatin1Char('>'))
                ++value;
            at = value;
        }
    }
    return -1;
}

QString takeWholeAttribute(const QString &tagText, const QString &name, QString *remaining) {
    const int at = findWholeAttributeName(tagText, name);
    if (at < 0) {
        if (remaining)
            *remaining = tagText;
        return QString();
    }
    // From the name on the reading is the usual one; only where it starts differs.
    QString rest;
    const QString value = TakeAttributeValue(tagText.mid(at), withoutLeadingBlanks(name), &rest);
    if (remaining) {
        // A quoted value leaves the blanks on both sides of the attribute; one goes with it, so
        // the attributes around it stay one blank apart.
        const QString before = tagText.left(at);
        const bool twoBlanks = (before.isEmpty() || before.endsWith(QLatin1Char(' '))) && rest.startsWith(QLatin1Char(' '));
        *remaining = before + (twoBlanks ? rest.mid(1) : rest);
    }
    return value;
}

QString wholeAttributeValue(const QString &tagText, const QString &name) {
    return takeWholeAttribute(tagText, name, nullptr);
}
