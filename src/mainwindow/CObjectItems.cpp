/*
 * Keeps entries in a list in insertion order, with a hash from each lower-cased key to its list
 * index. Lookups by key therefore ignore letter case, and a second entry with the same key is
 * refused.
 */
#include "mainwindow/CObjectItems.h"

QString CObjectItem::key() const {
    return strParentObject.isEmpty() ? strName : strParentObject + QLatin1Char('.') + strName;
}

const CObjectItem *CObjectItems::Add(const QString &strParentObject, qint16 intType, const QString &strName,
                                     const QString &strDescription, const QString &strSyntax,
                                     const QString &strStartTag, const QString &strEndTag) {
    CObjectItem item{strParentObject, intType, strName, strDescription, strSyntax, strStartTag, strEndTag};
    const QString key = item.key().toLower();
    // Keys that differ only in case, such as "Window.Open" and "window.open", count as duplicates.
    if (positions.contains(key))
        return nullptr;
    // The index is taken before the append, so it is the position the new entry will occupy.
    positions.insert(key, int(items.size()));
    items.append(item);
    return &items.last();
}

const CObjectItem *CObjectItems::Item(const QString &key) const {
    const auto it = positions.constFind(key.toLower());
    return it == positions.cend() ? nullptr : &items.at(*it);
}

const CObjectItem *CObjectItems::Item(int position) const {
    // Position 1 is the first entry; 0, negative numbers and Count() + 1 give nullptr.
    return position >= 1 && position <= items.size() ? &items.at(position - 1) : nullptr;
}
