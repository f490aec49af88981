#pragma once

#include "platform/Commands.h"

class Form2;
class MDIForm1;

// The file browser's right-click commands, run from the active document window's pop-up menus
// on the main window's file browser. Open file(s) takes the selected entries at the click and
// opens them in its turn.
Request mnuRightFileOpen_Request();
// Show submenu: "html", "image", "both" or "all"; checks the item in `window`.
void setFileListFilter(Form2 *window, const char *word);
void mnuRightFileView_Click();
// Copy, Move or Rename through the file operation dialog; refuses without a current entry.
void runFileOperation(const char *mode);
void mnuFileDelete_Click();
void mnuVerify_Click();
void mnuRightFileProps_Click(Form2 *window);
void mnuRightFileMenu2NewFolder_Click();

// Builds the file browser into the main window's File page and fills the main window's file-list
// hooks. Call once at start.
void installFileBrowser(MDIForm1 *frame);
