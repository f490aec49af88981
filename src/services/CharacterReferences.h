#pragma once
#include <QString>
#include <QStringView>

// Character references read as a browser's tokenizer reads them, in element text or (with
// `inAttribute`) in an attribute value:
// - "&#233;", "&#xE9;", also without the ";" ("&#39"); only digits follow "&#" or "&#x", so
//   "&#+39;", "&# 39;" and "&#x0x27;" stay as written. 0, surrogates and codes past U+10FFFF give
//   U+FFFD; 128 to 159 name the Windows-1252 characters old pages meant ("&#128;" is "€").
// - the HTML standard's named references ("&eacute;", "&NotEqualTilde;"), the longest name that
//   fits; the old ones a browser also reads without ";" ("&copy 2004", "&ampx" is "&x").
//   In an attribute value such a name without ";" followed by "=" or a letter or digit stays as
//   written, so that "?x=1&copy=2" keeps its query.
// Anything else, an "&" that starts no reference included, stays as written.
QString decodeCharacterReferences(QStringView text, bool inAttribute);
// An attribute value as a page writes it, as a browser's tokenizer gives it: every CR LF and lone
// CR read as one LF first, so a "&#13;" still gives a CR; then its character references decoded.
QString attributeValueAsRead(QStringView written);

// The length of the whole character reference that starts at `at` and ends with its ";" ("&amp;",
// "&#8594;", "&#xE9;", "&eacute;"; a named one the browsers know), or 0 when none starts there.
qsizetype referenceWithSemicolonAt(QStringView text, qsizetype at);
