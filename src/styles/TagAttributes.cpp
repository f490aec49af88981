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
    for (int at = tagText.indexOf(n, from, Qt::CaseInsensitive); at >= 0;
         at = tagText.indexOf(n, at + 1, Qt::CaseInsensitive)) {
        if (at == 0 || !isNameCharacter(tagText.at(at - 1)))
            return at;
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
