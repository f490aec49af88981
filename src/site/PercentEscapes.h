#pragma once
#include <QString>

// A path or fragment of a link with its %XX escapes read as UTF-8 ("a%20b.html" is "a b.html");
// a "%" that starts no escape stays.
QString decodePercentEscapes(const QString &text);
