#pragma once
#include <QString>

#include "services/SearchState.h"
#include "services/TextSearch.h"

// The search steps on the active document's editor: each finds through TextSearch, selects the
// hit, and keeps its chain (where it ended, whether it found nothing, the replacement count) in
// the SearchState it is given. Positions are in CR LF units.

inline const QString kSearchEndMessage = QStringLiteral("Pelorin has finished searching the document.");

// One search step. Direction 1 searches forwards, any other value backwards; matchCase 0
// ignores case. A hit is selected; no hit sets SearchFinished and, unless the text is one of the
// page-structure texts searched silently, shows the end message (ReplaceEndMessage while
// ReplaceCount is not 0).
void FindTextInEditor(SearchState &state, qint32 startPos, const QString &findText, qint16 direction,
                      qint16 matchCase);

// The step that follows a replacement made at `replacedAt` with a text `replacementLength` long:
// it never reads the replacement, and forwards it finds an occurrence right after it.
void FindTextAfterReplacement(SearchState &state, qint32 replacedAt, qint32 replacementLength,
                              const QString &findText, qint16 direction, qint16 matchCase);

// Replaces every occurrence from the caret on, in the given direction, as one edit, and ends
// with the count message. Returns the number of replacements.
qint32 ReplaceAllInEditor(SearchState &state, const QString &findText, const QString &replaceText, qint16 direction,
                          qint16 matchCase);

// Enter in the main window's find box: makes `text` the search text and searches the active
// document forwards, ignoring case. An empty text does nothing.
void SearchFromFindBox(SearchState &state, const QString &text);
