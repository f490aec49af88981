#pragma once
#include <QString>
#include <QStringList>

class CObjectItems;

// Reading the Quick List's plain reference text: object blocks "<object>...</object>" holding
// "name" and "desc" and item blocks "<item>...</item>" with "type", "name", "desc", "syntax",
// "starttag" and "endtag". No widgets.

// The text of the first element `elementName` in `xml`: its opening tag is found in any case
// (attributes allowed), its closing tag only in lower case. Empty when either is missing.
QString GetXmlElementText(const QString &elementName, const QString &xml);
// Replaces &lt; &gt; &quot; and &amp;, in that order, exactly as written.
QString XmlUnescape(const QString &text);
// Adds every object and item of the plain text to `collection` (a later entry whose key is
// already there is left out) and returns the names of the objects added, in file order.
QStringList ReadObjectItems(const QString &plainText, CObjectItems &collection);
