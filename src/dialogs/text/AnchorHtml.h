#pragma once
#include <QString>

// A named anchor with its tag in upper or lower case; the name is escaped for its attribute, the
// text shown at the anchor is written as typed.
QString anchorHtml(const QString &name, const QString &text, bool upperCase);
