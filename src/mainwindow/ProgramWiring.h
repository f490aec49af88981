#pragma once

class MDIForm1;

// Builds the main window's side panel (file browser, shortcut bar) and fills the hooks through
// which lower layers reach the start dialogs, the Web Wizard, the XML declaration dialog and the
// colourisers' status line. Menu items and buttons need nothing here: the main window binds
// them from the command table. Call once, before the main window's start-up opens a page.
void connectProgramFeatures(MDIForm1 *frame);
