#include "dialogs/text/ListHtml.h"

#include "platform/Conversions.h"
#include "services/Insertion.h"
#include "services/Settings.h"

namespace {
bool upper() { return settings().TagCaseUpper == 1; }
QString tag(const char *name) { return upper() ? QString::fromLatin1(name).toUpper() : QString::fromLatin1(name).toLower(); }
const QString kCrLf = QStringLiteral("\r\n");
}  // namespace

QString numberedItem(const QString &text) { return QLatin1Char('\t') + tag("<LI>") + text + kCrLf; }

const QStringList &numberTypes() {
    static const QStringList types = {QStringLiteral("Numbers (default)"), QStringLiteral("Uppercase letters (A)"),
                                      QStringLiteral("Lowercase letters (a)"), QStringLiteral("Large Roman numerals (I)"),
                                      QStringLiteral("Small Roman numerals (i)")};
    return types;
}

bool numberedStartRefused(const QString &startText) { return leadingNumber(startText) < 1; }

QString numberedList(const QString &items, const QString &numberType, const QString &startText) {
    static const char *const values[] = {"1", "A", "a", "I", "i"};
    QString attributes;
    const int type = numberTypes().indexOf(numberType);
    if (type >= 0)
        attributes += FormatAttribute(QStringLiteral(" type="), QLatin1String(values[type]));
    if (startText != QLatin1String("1")) {
        const QString start = FormatAttribute(QStringLiteral(" START="), startText);
        attributes += upper() ? start : start.toLower();
    }
    return kCrLf + tag("<OL") + attributes + QLatin1Char('>') + kCrLf + items + tag("</OL>") + kCrLf;
}

QString bulletedItem(const QString &text, bool addedByDone) {
    return QLatin1Char('\t') + tag(addedByDone ? "<LI>" : "<LI> ") + text + kCrLf;
}

QString bulletedList(const QString &items, int bulletType) {
    static const char *const values[] = {"DISC", "CIRCLE", "SQUARE"};
    QString attribute;
    if (bulletType >= 0 && bulletType < 3) {
        attribute = QStringLiteral(" TYPE=\"") + QLatin1String(values[bulletType]) + QLatin1Char('"');
        if (!upper())
            attribute = attribute.toLower();
    }
    return kCrLf + tag("<UL") + attribute + QLatin1Char('>') + kCrLf + items + tag("</UL>");
}

QString descriptiveItem(const QString &topic, const QString &text) {
    return QLatin1Char('\t') + tag("<DT>") + topic + kCrLf + QStringLiteral("\t\t") + tag("<DD>") + text + kCrLf;
}

QString descriptiveList(const QString &items) { return kCrLf + tag("<DL>") + kCrLf + items + tag("</DL>") + kCrLf; }

QString wrapTopic(const QString &topic, const QString &tagName) {
    return QLatin1Char('<') + tagName + QLatin1Char('>') + topic + QStringLiteral("</") + tagName + QLatin1Char('>');
}
