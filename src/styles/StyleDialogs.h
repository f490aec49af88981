#pragma once

// Opening the style and page dialogs over the active page; with no page open nothing happens.

// Web Page Properties; `hideNewPageSwitch` hides its "Don't show this when starting a new
// document" box (the menu item and the Insert toolbar), which a new page and Edit Tag show.
void showPageProperties(bool hideNewPageSwitch);
// The style wizard in `mode` (1 add a rule, 4 an inline style).
void showStyleWizard(int mode);
// The style manager in `mode` (1 manage, 3 apply) over the active page's or style sheet's rules.
void showStyleManager(int mode);
// The style manager over a new, empty style sheet, which it treats as a style sheet although its
// caption does not say so yet.
void showStyleManagerForNewStyleSheet();
