#pragma once
#include <QString>

// Elements of the program's own small tagged texts (reference data, custom effect files).

// The text of the first element `elementName` in `xml`: its opening tag is found in any case
// (attributes allowed), its closing tag only as spelled in `elementName`. Empty when either is
// missing.
QString GetXmlElementText(const QString &elementName, const QString &xml);
// Replaces &lt; &gt; &quot; and &amp;, in that order, exactly as written.
QString XmlUnescape(const QString &text);
