#pragma once
#include <QString>

// Text a user typed that goes inside generated markup. Dialogs write such text as typed, except
// where a quote could end the attribute or script string it stands in and so break the page.

// For a double-quoted attribute value: '"' becomes "&quot;", and '<' and '>' become "&lt;" and
// "&gt;", since the program's own tag readers end a tag at any '>'. An "&" stays, since people
// who write pages by hand type entities such as "&amp;" in URLs on purpose.
QString escapeAttribute(const QString &text);
// The value as the user typed it, from an attribute value written by escapeAttribute:
// "&quot;", "&lt;" and "&gt;" become '"', '<' and '>' again, so writing it once more gives the
// same page.
QString unescapeAttribute(const QString &value);

// For a JavaScript string in either kind of quotes: '\' '\'' '"' get a backslash, and line
// breaks become \r and \n; the line and paragraph separators U+2028 and U+2029, which older
// script engines take for line ends inside a string, become \u2028 and \u2029. A string inside
// an attribute needs escapeAttribute as well.
QString escapeScriptString(const QString &text);
