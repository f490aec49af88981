#pragma once
#include <QString>

// Tag and attribute names in the tag case a generator is handed (the TagCaseUpper setting, read
// by the dialog that calls it). Values the user typed or picked keep their case.

// Markup whose every letter takes the tag case: "<LI>" stays "<LI>" or becomes "<li>".
QString inTagCase(const QString &markup, bool upperCase);

// A fixed keyword value ("Center", "Left") as the tag case writes it: the value is part of the
// tag, so lower-case mode lowers it with the tag; upper-case mode keeps it as written.
QString keywordInTagCase(const QString &word, bool upperCase);

// " target=" + "_blank" -> " target=\"_blank\"" with the name in the tag case. A double quote in
// the value is written as &quot; so it cannot end the attribute.
QString formatAttribute(const QString &name, const QString &value, bool upperCase);

// The same, or nothing when the value is empty: the usual optional attribute of a dialog.
QString optionalAttribute(const QString &name, const QString &value, bool upperCase);
