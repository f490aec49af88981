#pragma once
// The commands that open the hyperlink, anchor, e-mail link, horizontal line, paragraph, script
// tags and list dialogs on the active page, for the menu items and toolbar buttons, the shortcut
// bar and Edit Tag. `fromToolbar` selects the toolbar's variant where the menu's differs.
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
