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

// Text between the tags of an element a browser reads as raw text up to its end tag (IFRAME,
// named in lower case by `element`): the "<" of every "</" and that name, in any letter case,
// becomes "&lt;", so the text cannot end the element early. Every other character, markup and
// references included, stays as typed for the browsers that show it.
QString rawElementText(const QString &text, const QString &element);
