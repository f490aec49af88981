#pragma once

// Makes Ctrl+Tab and Ctrl+Page Down (Ctrl+Shift+Tab and Ctrl+Page Up back) move the tab strip of
// a dialog or tool window to its next (previous) tab, wrapping round, as in any tabbed window. A
// bare tab strip, unlike a tab widget, takes no such key of its own. Call once; later calls do
// nothing.
void installDialogTabKeys();
