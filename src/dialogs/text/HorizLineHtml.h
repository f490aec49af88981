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

// Edit Tag's result for the HR tag `source` as written: only what changed between `was` (the
// boxes as the tag filled them) and `now` is written into it, each other attribute kept as it
// stands; new attributes in lower case.
QString editedHorizLineHtml(const QString &source, const HorizLineChoices &was, const HorizLineChoices &now);
