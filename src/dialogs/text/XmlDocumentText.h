#pragma once
#include <QString>

// The opening lines of a new XML page: the declaration with its version and standalone flag,
// then, when a style sheet is named, its processing instruction. A name containing ".css" in
// any letter case is a CSS sheet, any other an XSL one. Lines end in CR LF.
QString xmlDocumentText(const QString &version, bool standalone, const QString &styleSheet);
