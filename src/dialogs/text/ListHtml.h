#pragma once
#include <QString>
#include <QStringList>

// The markup of the three list dialogs, in the configured tag case at the moment of the call.

// Numbered (OL) list.
QString numberedItem(const QString &text);
// The number types offered, in list order; the first is the default.
const QStringList &numberTypes();
// Whether the start number is refused (its leading number is below 1).
bool numberedStartRefused(const QString &startText);
// CR LF, <OL> with TYPE (from the exact number-type text; none for an unlisted one) and START
// (none for exactly "1"), CR LF, the items, </OL>, CR LF.
QString numberedList(const QString &items, const QString &numberType, const QString &startText);

// Bulleted (UL) list. Items added with Add have a blank after <LI>; the one Done takes has none.
QString bulletedItem(const QString &text, bool addedByDone);
// `bulletType` 0 disc, 1 circle, 2 square, anything else none. No line break after </UL>.
QString bulletedList(const QString &items, int bulletType);

// Descriptive (DL) list.
QString descriptiveItem(const QString &topic, const QString &text);
QString descriptiveList(const QString &items);
// Wraps a topic in <B>, <I> or <U> ("B", "I", "U"), always in upper case.
QString wrapTopic(const QString &topic, const QString &tag);
