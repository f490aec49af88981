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
// The text as a double-quoted attribute value, escaped as above, quotes included.
inline QString quotedAttribute(const QString &text) { return QLatin1Char('"') + escapeAttribute(text) + QLatin1Char('"'); }

// For a JavaScript string in either kind of quotes: '\' '\'' '"' get a backslash, and line
// breaks become \r and \n; the line and paragraph separators U+2028 and U+2029, which older
// script engines take for line ends inside a string, become \u2028 and \u2029. A string inside
// an attribute takes escapeScriptStringInAttribute instead.
QString escapeScriptString(const QString &text);

// For a JavaScript string inside a quoted attribute (an event handler such as onMouseOver): the
// browser reads the attribute's character references before the script runs, so a typed
// "&#39;" would end the string there. The string's own escape comes first (escapeScriptString,
// with "<" as \x3C, a NUL as \x00 and a lone surrogate as \uXXXX, which a page could not carry),
// then "&", '"' and "'" become "&amp;", "&quot;" and "&#39;", so the value suits either quote.
QString escapeScriptStringInAttribute(const QString &text);
// The same for a string inside a "javascript:" URL in a quoted attribute. Such a URL is also
// percent-decoded before it runs, so "%" becomes "%25"; the URL reader drops TABs, so a TAB
// becomes \t.
QString escapeScriptStringInScriptUrl(const QString &text);

// Text between a start and an end tag (a page's title): "&" and "<" become "&amp;" and "&lt;", so
// a typed "</title>" cannot end the element and a typed "&amp;" shows as typed; a CR becomes
// "&#13;", since a page's CR is read as a line end.
QString escapeText(const QString &text);
// Text in an element that shows text as typed (a TEXTAREA's default text, a menu item): '<'
// becomes "&lt;", so the text can end no element, start no tag and open no comment, and an "&"
// becomes "&amp;" unless it starts a whole character reference the user typed ("&amp;",
// "&#8594;", "&eacute;"), which stays as typed. Line breaks stay.
QString escapeTextKeepingReferences(const QString &text);
// Element text as a browser shows it: its character references read (decodeCharacterReferences).
QString unescapeText(const QString &written);

// One value of a CSS declaration, in a STYLE element or a style attribute. Characters that could
// end the declaration, the rule or the element (";" "{" "}" "<" ">"), open a comment ("/*"), be read
// as a character reference in an attribute ("&"), or vanish on the way ("\", line breaks, TABs, a
// NUL) are written as CSS hexadecimal escapes ("\3B "), and so are a quote without its partner and
// a bracket without its partner, which would swallow what follows. Quoted names and balanced
// functions ("rgb(1,2,3)", url(a.gif)) stay as typed.
QString escapeStyleValue(const QString &text);
// The value as typed again: every CSS escape read as the browser reads it.
QString unescapeStyleValue(const QString &written);
