/*
 * Parses the Quick List's plain reference text into a CObjectItems collection by scanning for
 * object and item blocks with tag searches that ignore letter case. Each field is read with
 * GetXmlElementText and then unescaped. Each object is added with an empty parent and its items
 * with the object's name as their parent.
 */
#include "mainwindow/QuickListText.h"

#include "mainwindow/CObjectItems.h"

namespace {
QString field(const char *name, const QString &block) {
    return XmlUnescape(GetXmlElementText(QLatin1String(name), block));
}

// An item type that is empty or no number counts as a property.
qint16 itemType(const QString &text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // A trimmed whole number inside the qint16 range is kept: " 3 " gives 3, while "", "abc" and
    // "40000" give 1.
    return ok && value >= -32768 && value <= 32767 ? qint16(value) : qint16(1);
}
}  // namespace

QStringList ReadObjectItems(const QString &plainText, CObjectItems &collection) {
    const QString objectOpen = QStringLiteral("<object>"), objectClose = QStringLiteral("</object>");
    const QString itemOpen = QStringLiteral("<item>"), itemClose = QStringLiteral("</item>");
    QStringList added;
    int start = plainText.indexOf(objectOpen, 0, Qt::CaseInsensitive);
    while (start >= 0) {
        // A block without its closing tag runs to the end of the text.
        int end = plainText.indexOf(objectClose, start, Qt::CaseInsensitive);
        // The block stops before the closing tag, and the next object is searched for from that
        // tag on.
        const QString block = plainText.mid(start, end < 0 ? -1 : end - start);
        const QString name = field("name", block);
        // Only objects the collection accepts are returned. The items of a refused object are
        // still offered to Add under its name.
        if (collection.Add(QString(), QuickListObject, name, field("desc", block), QString(), QString(), QString()))
            added << name;
        int item = block.indexOf(itemOpen, 0, Qt::CaseInsensitive);
        while (item >= 0) {
            const int itemEnd = block.indexOf(itemClose, item, Qt::CaseInsensitive);
            const QString itemBlock = block.mid(item, itemEnd < 0 ? -1 : itemEnd - item);
            collection.Add(name, itemType(field("type", itemBlock)), field("name", itemBlock),
                           field("desc", itemBlock), field("syntax", itemBlock), field("starttag", itemBlock),
                           field("endtag", itemBlock));
            // An item without a closing tag is the last one read from its block.
            if (itemEnd < 0)
                break;
            item = block.indexOf(itemOpen, itemEnd, Qt::CaseInsensitive);
        }
        if (end < 0)
            break;
        start = plainText.indexOf(objectOpen, end, Qt::CaseInsensitive);
    }
    return added;
}
