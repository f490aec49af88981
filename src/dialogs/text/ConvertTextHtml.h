#pragma once
#include <QString>

// Plain lines turned into an upper-case HTML table or bulleted list. Lines end at CR LF; a lone
// CR or LF stays in the text, and a line break at the very end starts no further line.

// Each line becomes a row, split into cells at every character equal to `delimiter`. Only a
// delimiter of exactly one character can match; any other gives one cell per row. Nothing is
// trimmed: two delimiters in a row give an empty cell, one at a line's end an empty last cell.
QString convertTextToTable(const QString &text, const QString &delimiter);

// Each line becomes a list item.
QString convertTextToList(const QString &text);
