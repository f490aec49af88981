#pragma once
#include <QString>
#include <QStringList>

// The markup of the three list dialogs, with tags in upper case or lower case as `upperCase` says.

// Numbered (OL) list.
QString numberedItem(const QString &text, bool upperCase);
// The number types offered, in list order; the first is the default.
const QStringList &numberTypes();
// Whether the start number is refused (its leading number is below 1).
bool numberedStartRefused(const QString &startText);
// CR LF, <OL> with TYPE (from the exact number-type text; none for an unlisted one) and START
// (none for exactly "1"), CR LF, the items, </OL>, CR LF.
QString numberedList(const QString &items, const QString &numberType, const QString &startText, bool upperCase);

// Bulleted (UL) list. Items added with Add have a blank after <LI>; the one Done takes has none.
QString bulletedItem(const QString &text, bool addedByDone, bool upperCase);
// `bulletType` 0 disc, 1 circle, 2 square, anything else none. No line break after </UL>.
QString bulletedList(const QString &items, int bulletType, bool upperCase);

// Descriptive (DL) list.
QString descriptiveItem(const QString &topic, const QString &text, bool upperCase);
QString descriptiveList(const QString &items, bool upperCase);
// Wraps a topic in <B>, <I> or <U> ("B", "I", "U"), always in upper case.
QString wrapTopic(const QString &topic, const QString &tag);
