#pragma once
#include <functional>

class QWidget;

// Connects the menu items and toolbar buttons of `window` that open the hyperlink, anchor,
// e-mail link, horizontal line, paragraph, script tags and list dialogs. A document window's
// own menu items are found by objectName; the main window's Insert and Format toolbar buttons by
// their key (objectName or data). Calling it again for a window adds nothing.
void connectTextDialogCommands(QWidget *window);

// The commands themselves, for callers that have no such action (the shortcut bar, Edit Tag).
// `fromToolbar` selects the toolbar's variant where the menu's differs.
void showHyperlinkDialog(bool fromToolbar);
void showAnchorDialog();
void showMailToDialog();
void showHorizontalLine(bool fromToolbar);
void showParagraphDialog();
void showScriptTagsDialog();
void showNumberedListDialog();
void showBulletedListDialog();
void showDescriptiveListDialog();
// Passes the hand-over strings to InsertHtmlInPage when either holds text, then focuses the editor.
void insertPendingHtml();
