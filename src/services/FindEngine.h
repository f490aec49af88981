#pragma once
#include <QString>
#include <QStringView>

class QWidget;

// The search state the find box, the Find/Replace window, Find Next and global find and replace
// share. Program-wide, zero or empty at start (but IsNewSearch), never saved.
struct SearchState {
    QString SearchText;          // the current search text, which Find Next searches for
    QString LastSearchText;      // the same text, kept to seed the find boxes
    qint16 SearchMatchCase = 0;  // 1 = match case, 0 = ignore case
    qint16 SearchDirection = 0;  // 0 = up, 1 = down
    qint32 LastSearchPosition = 0;  // selection start where the last step ended (all windows share it)
    // -1: the next step begins exactly at the position it is given. It starts at -1, so the very
    // first search from the top of a page can find an occurrence at position 0.
    qint16 IsNewSearch = -1;
    qint16 SearchFinished = 0;   // 1 when the last step found nothing
    qint32 ReplaceCount = 0;     // replacements of a running Replace All; 0 otherwise
    QString ReplaceEndMessage;   // end message of a running Replace All
};

SearchState &searchState();
void resetSearchStateForTest();

inline const QString kSearchEndMessage = QStringLiteral("Pelorin has finished searching the document.");

// Where the next occurrence of `findText` begins in `text`, or -1. Forwards: the first one that
// begins at `from` or later. Backwards: the nearest one that begins at `from` or earlier. An
// occurrence never begins or ends between the CR and the LF of a line break. Case is matched;
// callers that ignore case pass both texts through foldedForSearch.
qint32 findOccurrence(QStringView text, QStringView findText, qint32 from, bool forwards);
// The text with every character case-folded, its length unchanged.
QString foldedForSearch(QStringView text);
// The hit of one search step in `text` (see FindTextInEditor), or -1. `repeated` is true when
// the step continues from where the last one ended.
qint32 searchStepHit(QStringView text, QStringView findText, qint32 startPos, qint16 direction, bool repeated);

// One search step in the active document's editor. Direction 1 searches forwards, any other
// value backwards; matchCase 0 ignores case. A hit is selected; no hit sets SearchFinished and,
// unless the text is one of the page-structure texts searched silently, shows the end message
// (ReplaceEndMessage while ReplaceCount is not 0). Positions are in CR LF units.
void FindTextInEditor(qint32 startPos, const QString &findText, qint16 direction, qint16 matchCase);

// The step that follows a replacement made at `replacedAt` with a text `replacementLength` long:
// it never reads the replacement, and forwards it finds an occurrence right after it.
void FindTextAfterReplacement(qint32 replacedAt, qint32 replacementLength, const QString &findText,
                              qint16 direction, qint16 matchCase);

// Replaces every occurrence from the caret on, in the given direction, as one edit, and ends
// with the count message. Returns the number of replacements.
qint32 ReplaceAllInEditor(const QString &findText, const QString &replaceText, qint16 direction, qint16 matchCase);

// Enter in the main window's find box: makes `text` the search text and searches the active
// document forwards, ignoring case. An empty text does nothing.
void SearchFromFindBox(const QString &text);
