#pragma once
#include <QString>
#include <QStringList>

#include "services/XmlElementText.h"

class CObjectItems;

// Reading the Quick List's plain reference text: object blocks "<object>...</object>" holding
// "name" and "desc" and item blocks "<item>...</item>" with "type", "name", "desc", "syntax",
// "starttag" and "endtag". No widgets.

// Adds every object and item of the plain text to `collection` (a later entry whose key is
// already there is left out) and returns the names of the objects added, in file order.
QStringList ReadObjectItems(const QString &plainText, CObjectItems &collection);
