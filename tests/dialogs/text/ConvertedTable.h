#pragma once
#include <QString>
#include <initializer_list>

// Rows and cells as the table writer lays them out.
inline QString row(std::initializer_list<const char *> cells) {
    QString r = "\t<TR>";
    for (const char *c : cells)
        r += QStringLiteral("\r\n\t\t<TD>") + c + "</TD>";
    return r + "</TR>\r\n";
}
inline QString table(std::initializer_list<QString> rows) {
    QString t = "<TABLE>\r\n";
    for (const QString &r : rows)
        t += r;
    return t + "</TABLE>";
}
