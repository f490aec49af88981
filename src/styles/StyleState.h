#pragma once
#include <memory>

#include "styles/CSSStyleCollection.h"

// Program-wide variables of the style dialogs.
struct StyleState {
    // The rules of the active page or style sheet as far as a style dialog has read them;
    // the style manager and the hyperlink dialog make a fresh one when they open.
    std::unique_ptr<CSSStyleCollection> PageStyles;
    // The rule in hand: the last one ParseStyleDefinition made, or the loop variable of a walk.
    CSSStyleCollection::Rule CurrentStyle;
    // The mode of the style dialog in use (1 add/manage, 2 edit, 3 apply, 4 inline, 5 add from manager).
    qint16 CSSmode = 0;
};

StyleState &styleState();
void resetStyleStateForTest();
