/*
 * Builds the markup for the numbered, bulleted and descriptive list dialogs. There is one function
 * per item line and one per enclosing list, and each item sits on its own tab-indented line ending
 * in CR LF. Tag names pass through inTagCase so they follow the upper-case setting, while item and
 * topic text is inserted as given.
 */
#include "dialogs/text/ListHtml.h"

#include "platform/Conversions.h"
#include "services/CrLf.h"
#include "services/TagCase.h"

namespace {
QString tag(const char *name, bool upperCase) { return inTagCase(QString::fromLatin1(name), upperCase); }
}  // namespace

QString numberedItem(const QString &text, bool upperCase) { return QLatin1Char('\t') + tag("<LI>", upperCase) + text + kCrLf; }

const QStringList &numberTypes() {
    static const QStringList types = {QStringLiteral("Numbers (default)"), QStringLiteral("Uppercase letters (A)"),
                                      QStringLiteral("Lowercase letters (a)"), QStringLiteral("Large Roman numerals (I)"),
                                      QStringLiteral("Small Roman numerals (i)")};
    return types;
}

// Example: "0" gives a leading number of 0 and is refused; "5" is accepted.
bool numberedStartRefused(const QString &startText) { return leadingNumber(startText) < 1; }

QString numberedList(const QString &items, const QString &numberType, const QString &startText, bool upperCase) {
    static const char *const values[] = {"1", "A", "a", "I", "i"};
    QString attributes;
    // The type is found by its exact text, so a typed entry that is not in the list gives -1 and
    // writes no TYPE. For example, "Small Roman numerals (i)" is index 4 and gives the value "i".
    const int type = numberTypes().indexOf(numberType);
    if (type >= 0)
        attributes += formatAttribute(QStringLiteral(" type="), QLatin1String(values[type]), upperCase);
    // Only the exact text "1" leaves out START; " 1" or "01" still write it.
    if (startText != QLatin1String("1")) {
        // The start number is part of the tag: lower-case mode lowers it with the tag.
        const QString start = formatAttribute(QStringLiteral(" START="), startText, upperCase);
        attributes += upperCase ? start : start.toLower();
    }
    return kCrLf + tag("<OL", upperCase) + attributes + QLatin1Char('>') + kCrLf + items + tag("</OL>", upperCase) + kCrLf;
}

QString bulletedItem(const QString &text, bool addedByDone, bool upperCase) {
    return QLatin1Char('\t') + tag(addedByDone ? "<LI>" : "<LI> ", upperCase) + text + kCrLf;
}

QString bulletedList(const QString &items, int bulletType, bool upperCase) {
    static const char *const values[] = {"DISC", "CIRCLE", "SQUARE"};
    QString attribute;
    if (bulletType >= 0 && bulletType < 3)
        attribute = inTagCase(QStringLiteral(" TYPE=\"") + QLatin1String(values[bulletType]) + QLatin1Char('"'), upperCase);
    return kCrLf + tag("<UL", upperCase) + attribute + QLatin1Char('>') + kCrLf + items + tag("</UL>", upperCase);
}

QString descriptiveItem(const QString &topic, const QString &text, bool upperCase) {
    // The topic line gets one tab and its DD line gets two, so descriptions sit one level deeper
    // than topics.
    return QLatin1Char('\t') + tag("<DT>", upperCase) + topic + kCrLf + QStringLiteral("\t\t") + tag("<DD>", upperCase) + text +
           kCrLf;
}

QString descriptiveList(const QString &items, bool upperCase) {
    return kCrLf + tag("<DL>", upperCase) + kCrLf + items + tag("</DL>", upperCase) + kCrLf;
}

QString wrapTopic(const QString &topic, const QString &tagName) {
    // Both the tag name and the topic go in as given, with no tag-case handling.
    return QLatin1Char('<') + tagName + QLatin1Char('>') + topic + QStringLiteral("</") + tagName + QLatin1Char('>');
}
