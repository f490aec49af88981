#pragma once
#include <QString>

#include "effects/EffectCode.h"

// The choices of the personal greeting wizard, as its controls hold them when it opens.
struct GreetingChoices {
    QString question = QStringLiteral("Please enter your name:");
    QString greeting = QStringLiteral("Hello, ");
    QString askMethod = QStringLiteral("Popup box");  // any other text asks in a form on the page
    bool showVisits = false;
    bool showLastVisit = false;
};

// The greeting script for the HEAD (six functions that keep three cookies) and the calls that
// print the greeting, the visit count and the last visit at the place of insertion. Every line
// ends with CR LF. The question and greeting are escaped for the script strings they stand in,
// and the visitor's name is written as text, so neither can break the visitor's page.
EffectCode CreateHTMLcode(const GreetingChoices &c);
