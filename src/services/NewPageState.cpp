/*
 * One shared state built on first use; the test reset assigns a default-built one.
 */
#include "services/NewPageState.h"

NewPageState &newPageState() {
    static NewPageState state;
    return state;
}

void resetNewPageStateForTest() { newPageState() = NewPageState{}; }
