#pragma once
#include <QString>

// The readable text of a page without its tags and comments, each ended where a browser ends it
// (a ">" inside a quoted value ends no tag): the page's own line breaks become blanks, a few
// tags break lines (BR, LI, closing headings, CENTER and table rows) or draw a rule line (HR),
// and a handful of character entities are decoded. No widgets, so a test calls it directly.
QString StrippedText(const QString &html);
