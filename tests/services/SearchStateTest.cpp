#include <gtest/gtest.h>

#include "services/SearchState.h"

namespace {

using Handover = SearchState::Handover;

// What the shared state holds after the window hands over "new" (up, case matched), starting
// from a state whose texts are both "old".
struct HandoverCase {
    Handover moment;
    const char *searchText, *lastSearchText;
};
const HandoverCase kHandoverCases[] = {
    {Handover::ChoiceChanged, "old", "old"},  // a click on an option keeps the texts
    {Handover::Searching, "new", "new"},      // a search seeds the find boxes next time
    {Handover::Closing, "new", "old"},        // Find Next looks for it; the boxes keep the last search
};

TEST(SearchState, TheWindowHandsItsChoicesOverInOneCall) {
    for (const HandoverCase &c : kHandoverCases) {
        SearchState s;
        s.SearchText = s.LastSearchText = "old";
        s.takeChoices({"new", 0, 1}, c.moment);
        EXPECT_EQ(s.SearchDirection, 0);
        EXPECT_EQ(s.SearchMatchCase, 1);
        EXPECT_EQ(s.SearchText, c.searchText);
        EXPECT_EQ(s.LastSearchText, c.lastSearchText);
        // The chain of steps is no business of the window's.
        EXPECT_EQ(s.IsNewSearch, -1);
    }
}

TEST(SearchState, ResetGivesTheStateOfAFreshStart) {
    searchState().SearchText = "x";
    searchState().IsNewSearch = 0;
    resetSearchStateForTest();
    EXPECT_TRUE(searchState().SearchText.isEmpty());
    EXPECT_EQ(searchState().IsNewSearch, -1);
}

}  // namespace
