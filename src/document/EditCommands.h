#pragma once

// The Edit menu's commands on the active document's editor (the File toolbar's Cut, Copy and
// Paste use them too). Without an active document each does nothing. The clipboard carries
// plain text only.

// Takes back the last edit (never further back than the last insertion, which empties the
// undo buffer).
void EditUndo();
// The selection goes to the clipboard and leaves the page; text the clipboard did not take
// stays in the page.
void EditCut();
// The selection goes to the clipboard (an empty text when nothing is selected).
void EditCopy();
// The clipboard's text replaces the selection, in the colour typing would take.
void EditPaste();
void EditSelectAll();
// Switches wrapping at the window's edge for the active window, and WordWrapOn for windows
// made later; the window's "Word Wrap" item shows the state. The settings store is not written.
void EditWordWrap();
