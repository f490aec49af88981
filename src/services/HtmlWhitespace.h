#pragma once
#include <QChar>
#include <QStringView>

// The HTML standard's ASCII whitespace: tab, LF, FF, CR and space. A browser separates and trims
// with these alone; a no-break space, VT or U+3000 (which QChar::isSpace and QString::trimmed
// also take) is text to it.
inline bool isHtmlWhitespace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r'; }

// `text` without HTML whitespace at either end.
inline QStringView trimHtmlWhitespace(QStringView text) {
    qsizetype from = 0, to = text.size();
    while (from < to && isHtmlWhitespace(text[from]))
        ++from;
    while (to > from && isHtmlWhitespace(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}
