#pragma once
#include <QString>
#include <ostream>

// Failure messages show texts as text, with line breaks and TABs visible.
inline void PrintTo(const QString &s, std::ostream *os) {
    QString shown = s;
    shown.replace("\r", "\\r").replace("\n", "\\n").replace("\t", "\\t");
    *os << '"' << shown.toStdString() << '"';
}
