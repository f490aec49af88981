#pragma once
#include <QString>

// The marquee's choices, as the dialog's boxes hold them.
struct MarqueeChoices {
    QString text;
    QString width;
    QString height;
    QString backgroundColor;  // six hexadecimal digits, without "#"
    QString vspace;
    QString hspace;
    QString behavior = QStringLiteral("Scroll(Default)");
    QString loop = QStringLiteral("Infinite");  // "None" writes no LOOP
    QString direction = QStringLiteral("Left to Right");
    QString scrollAmount;
    QString scrollDelay;
};

// The MARQUEE element on one line. BEHAVIOR and LOOP are written without quotes unless their
// value holds more than a word or number; the text between the tags is written as typed.
QString marqueeHtml(const MarqueeChoices &c, bool upperCase);

// A value written without quotes stays so when it holds only letters, digits and . - % #;
// anything else (or nothing) is quoted, so it cannot break the tag.
QString unquotedAttributeValue(const QString &value);
