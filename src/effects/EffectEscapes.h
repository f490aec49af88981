#pragma once
#include <QString>

// Text a user typed that the effect scripts carry into a visitor's page. Each function escapes
// for one place a value lands; a value that passes through several places goes through each,
// innermost first (a style value inside a single-quoted attribute inside a script string).

// A string literal of a script that stands inside a SCRIPT element: escapeScriptString, and
// "</" and "<!" become "<\/" and "<\!", so the text can neither end the element nor open a
// comment the page's parser would track.
QString scriptStringInPage(const QString &text);

// Text that becomes page content: "<" and ">" become "&lt;" and "&gt;", so a typed angle
// bracket shows as itself instead of opening a tag that swallows the rest. An "&" stays, since
// people who write pages by hand type entities on purpose.
QString pageText(const QString &text);

// A single-quoted attribute value: "'" becomes "&#39;" ("&quot;" would protect nothing there), and
// "<" and ">" become "&lt;" and "&gt;" as in every attribute value.
QString singleQuotedAttribute(const QString &text);

// A value of one CSS declaration: ";", "{", "}" and "\" get a backslash, so the value cannot end
// its declaration or the rule, and line breaks become spaces.
QString styleValue(const QString &text);
