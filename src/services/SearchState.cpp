/*
 * Holds the one program-wide search state and applies the Find/Replace window's choices to it.
 */
#include "services/SearchState.h"

namespace {
SearchState g_searchState;
}

SearchState &searchState() { return g_searchState; }
void resetSearchStateForTest() { g_searchState = SearchState{}; }

void SearchState::takeChoices(const FindChoices &choices, Handover moment) {
    SearchDirection = choices.direction;
    SearchMatchCase = choices.matchCase;
    // ChoiceChanged keeps only the direction and the case choice.
    if (moment == Handover::Searching)
        beginSearchFor(choices.findText);
    else if (moment == Handover::Closing)
        SearchText = choices.findText;
}

void SearchState::beginSearchFor(const QString &text) {
    SearchText = text;
    LastSearchText = text;
}
