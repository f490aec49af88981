#pragma once
#include <QString>
#include <QStringList>

#include "effects/EffectCode.h"

// The choices of the digital clock wizard, as its controls hold them. The defaults are the
// wizard's state when it opens.
struct ClockChoices {
    enum Show { DateOnly = 0, TimeOnly = 1, DateAndTime = 2 };
    int show = DateOnly;
    bool dayOfWeek = false;
    QString dateFormat;           // one of clockDateFormats(), or empty when none is picked
    bool militaryTime = false;
    bool showSeconds = false;
    bool showAMPM = false;
    bool timeBeforeDate = false;  // counts only when both are shown
    QString bgColor;              // "#RRGGBB" or empty
    QString fontColor;            // "#RRGGBB" or empty
    QString fontStyle = QStringLiteral("Normal");
    QString font = QStringLiteral("Arial");
    QString fontSize = QStringLiteral("12");
    QString padding = QStringLiteral("2");
};

// The date formats the wizard lists, in list order, each an example of the form it writes.
const QStringList &clockDateFormats();

// The CSS declarations of the clock, each after a ";": colours, weight and style, font, size
// in points and padding. Typed values are escaped so they stay within their declaration.
QString clockStyle(const ClockChoices &c);

// The clock script for the HEAD (78 lines) and its placeholder for the body (2 lines), every
// line ended by CR LF. The script redraws the date and/or time in the placeholder every second.
EffectCode CreateCode(const ClockChoices &c);
