/*
 * Turns plain text into HTML table or list markup. Both converters share walkLines, which cuts the
 * text into CR LF lines and, for the table, into cells at the delimiter. It hands each piece to
 * callbacks that build the rows or items. Those callbacks, not walkLines, clear the part they
 * receive.
 */
#include "dialogs/text/ConvertTextHtml.h"
#include "services/CrLf.h"

#include <functional>

namespace {

// Walks the text once and calls `endLine` with each line's text; `split` is told of every
// delimiter character instead of it being added to the line.
void walkLines(const QString &s, const std::function<bool(QChar)> &isDelimiter, const std::function<void(QString &)> &split,
               const std::function<void(QString &)> &endLine) {
    const int n = s.size();
    QString part;
    for (int i = 0; i < n; ++i) {
        const QChar c = s[i];
        const bool last = i == n - 1;
        if (isDelimiter(c)) {
            split(part);
            part.clear();
            if (last)
                endLine(part);
        } else if (last) {
            part += c;
            endLine(part);
        } else if (c == '\r' && s[i + 1] == '\n') {
            // A CR LF that ends the text is handled here rather than by the last-character branch,
            // so no empty line follows it.
            endLine(part);
            ++i;  // the LF of the pair
        } else {
            part += c;
        }
    }
}
}

QString convertTextToTable(const QString &text, const QString &delimiter) {
    QString out = QStringLiteral("<TABLE>") + kCrLf;
    QString row;
    auto addCell = [&row](QString &cell) { row += kCrLf + QStringLiteral("\t\t<TD>") + cell + QStringLiteral("</TD>"); };
    auto endRow = [&](QString &cell) {
        addCell(cell);
        out += QStringLiteral("\t<TR>") + row + QStringLiteral("</TR>") + kCrLf;
        // walkLines never clears its part after endLine, so the row's last cell is cleared here;
        // otherwise the next row would begin with it.
        cell.clear();
        row.clear();
    };
    const bool oneChar = delimiter.size() == 1;
    // Example: "a,b" CR LF "c" with "," gives a row with cells a and b, then a row with c. Empty
    // text gives a table with no rows.
    walkLines(text, [&](QChar c) { return oneChar && c == delimiter[0]; }, addCell, endRow);
    return out + QStringLiteral("</TABLE>");
}

QString convertTextToList(const QString &text) {
    QString items;
    auto endItem = [&items](QString &item) {
        items += kCrLf + QStringLiteral("<LI>") + item;
        item.clear();
    };
    walkLines(text, [](QChar) { return false; }, [](QString &) {}, endItem);
    return QStringLiteral("<UL>") + items + kCrLf + QStringLiteral("</UL>");
}
