#pragma once
#include <QHash>
#include <QList>
#include <QString>

// One Quick List reference entry: an object (empty parent, type 0) or one of its properties,
// methods or events.
struct CObjectItem {
    QString strParentObject;
    qint16 intType = 0;
    QString strName;
    QString strDescription;
    QString strSyntax;
    QString strStartTag;
    QString strEndTag;

    // The entry's key: its name, or its object's name, a full stop and its name.
    QString key() const;
};

// Item types in the reference files; any other number is a property.
enum QuickListItemType : qint16 { QuickListObject = 0, QuickListMethod = 2, QuickListEvent = 3 };

// An ordered collection of entries, keyed without regard to letter case.
class CObjectItems {
public:
    virtual ~CObjectItems() = default;
    // The new entry, or nullptr (and no change) when its key is already present.
    const CObjectItem *Add(const QString &strParentObject, qint16 intType, const QString &strName,
                           const QString &strDescription, const QString &strSyntax, const QString &strStartTag,
                           const QString &strEndTag);
    int Count() const { return int(items.size()); }
    // By key; nullptr when not present.
    const CObjectItem *Item(const QString &key) const;
    // By position counted from 1; nullptr when out of range.
    const CObjectItem *Item(int position) const;
    // Every entry in insertion order.
    const QList<CObjectItem> &NewEnum() const { return items; }

private:
    QList<CObjectItem> items;
    QHash<QString, int> positions;  // lower-case key -> index in items
};

// The three reference types keep one collection each.
class CASPObjectItems : public CObjectItems {};
class CJSObjectItems : public CObjectItems {};
class CXMLObjectItems : public CObjectItems {};
