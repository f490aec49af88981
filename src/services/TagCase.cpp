/*
 * Writes tag text in the tag case: names fold to upper or lower case, and values go escaped inside
 * double quotes.
 */
#include "services/TagCase.h"

#include "services/HtmlEscape.h"

QString inTagCase(const QString &markup, bool upperCase) { return upperCase ? markup.toUpper() : markup.toLower(); }

// Upper mode returns the word untouched, so "Center" stays "Center", not "CENTER".
QString keywordInTagCase(const QString &word, bool upperCase) { return upperCase ? word : word.toLower(); }

QString formatAttribute(const QString &name, const QString &value, bool upperCase) {
    // A quote typed into a dialog must not end the attribute early.
    return inTagCase(name, upperCase) + '"' + escapeAttribute(value) + '"';
}

QString optionalAttribute(const QString &name, const QString &value, bool upperCase) {
    return value.isEmpty() ? QString() : formatAttribute(name, value, upperCase);
}
