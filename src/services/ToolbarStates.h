#pragma once

// Keeps the main window's toolbars and the side panel in step with the documents.
// Without a main window every step is skipped.

// Greys out the toolbar buttons that act on a document (New, Open, the find box and the
// publish button stay usable).
void DisableDocumentToolbarButtons();
// Makes every document toolbar button usable again.
void EnableDocumentToolbarButtons();
// Carries FileListVisible to the screen and the store: flips every "File List" check mark,
// shows or hides the side panel, writes Miscellaneous/ShowFileList.
void ApplyFileListVisibility();

// The File toolbar's Save button (button 3).
void SetSaveButtonEnabled(bool enabled);
bool SaveButtonEnabled();
