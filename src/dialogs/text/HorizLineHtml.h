#pragma once
#include <QString>

// What the horizontal line dialog gathered; every text as typed.
struct HorizLineChoices {
    QString size;  // thickness
    QString width;  // length in pixels or percent
    bool noShade = false;
    QString align;
    QString color;  // "#RRGGBB", empty when none was picked
};

// The HR tag, always in lower case and in the empty-element form " />".
QString horizLineHtml(const HorizLineChoices &c);
