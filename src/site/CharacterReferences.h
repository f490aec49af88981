#pragma once
#include <QString>
#include <QStringView>

// Character references as a browser reads them in a page: "&#8212;", "&#x2014;" and the named
// ones of HTML 4 ("&mdash;", "&eacute;", "&amp;"). A numeric reference may lack its ";"; a named
// one needs it, except the Latin-1 names and amp, lt, gt and quot, which old pages write bare
// ("&copy 2004", "?a=1&amp;b=2"). Inside an attribute value a bare name followed by "=" stays as
// written, so that "?x=1&copy=2" keeps its query. Anything else is kept as written.
QString decodeCharacterReferences(QStringView text, bool inAttribute);

// A path or fragment of a link with its %XX escapes read as UTF-8 ("a%20b.html" is "a b.html");
// a "%" that starts no escape stays.
QString decodePercentEscapes(const QString &text);
