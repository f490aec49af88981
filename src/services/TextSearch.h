#pragma once
#include <QChar>
#include <QList>
#include <QString>
#include <QStringView>

// Finding a text in a page held as a string in CR LF units (a line break counts two), with no
// editor and no window: the find commands hand the page over and select what comes back.

// Which way a search goes, whether letter case must match, and whether the search goes on from
// where the last one ended (it then moves on by one character first, so it does not find the
// same occurrence again).
struct FindOptions {
    bool forwards = true;
    bool matchCase = false;
    bool repeated = false;
};

// Where the next occurrence of `findText` begins in `text`, or -1. Forwards: the first one that
// begins at `from` or later. Backwards: the nearest one that begins at `from` or earlier. An
// occurrence never begins or ends between the CR and the LF of a line break. Case is matched.
qint32 findOccurrence(QStringView text, QStringView findText, qint32 from, bool forwards);
// One UTF-16 unit case-folded, as a search that ignores case compares it.
inline char16_t foldedSearchUnit(char16_t c) {
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? char16_t(c + ('a' - 'A')) : c;
    return QChar(c).toCaseFolded().unicode();
}
// The text with every character case-folded, its length unchanged.
QString foldedForSearch(QStringView text);

// The page as a search with `matchCase` reads it: itself, or case-folded. Callers that search
// one page many times keep this copy instead of folding the page for each search.
inline QString searchedForm(QStringView page, bool matchCase) {
    return matchCase ? page.toString() : foldedForSearch(page);
}

// The occurrence one search from `position` selects, or -1. `searched` is the page in its
// searched form; `findText` is as typed. Forwards the first occurrence that begins at the
// position or later; backwards the nearest that begins two characters before it or earlier.
qint32 findHit(QStringView searched, QStringView findText, qint32 position, const FindOptions &options);

// Every occurrence a Replace All from `position` replaces, in ascending order: the first is
// findHit's, and each further one begins beyond the one before it in the search's direction, so
// occurrences never overlap and a replacement is never searched again.
QList<qint32> findAllHits(QStringView searched, QStringView findText, qint32 position, const FindOptions &options);
