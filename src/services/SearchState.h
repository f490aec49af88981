#pragma once
#include <QString>

// What the Find/Replace window shows: the text to find, which way (0 up, 1 down) and whether
// case must match (1) or not (0).
struct FindChoices {
    QString findText;
    qint16 direction = 1;
    qint16 matchCase = 0;
};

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

    // When the Find/Replace window hands its choices over, which decides what the state keeps:
    // direction and case always; a search also makes the text the search text and the one the
    // find boxes are seeded with; closing the window only makes it what Find Next looks for.
    enum class Handover { ChoiceChanged, Searching, Closing };
    void takeChoices(const FindChoices &choices, Handover moment);
    // A search for `text` begins: Find Next looks for it and the find boxes are seeded with it.
    void beginSearchFor(const QString &text);
};

SearchState &searchState();
void resetSearchStateForTest();
