#pragma once

// Opening the style and page dialogs over the active page; with no page open nothing happens.

// Web Page Properties; `hideNewPageSwitch` hides its "Don't show this when starting a new
// document" box (the menu item and the Insert toolbar), which a new page and Edit Tag show.
void showPageProperties(bool hideNewPageSwitch);
