#pragma once

class MDIForm1;

// Connects every feature to the main window and to each document window it will make:
// page files, typing aids and Edit menu, tag and dialog menus, toolbars, find box and the
// colourisers' status line. Call once, before the main window's start-up opens a page.
void connectProgramFeatures(MDIForm1 *frame);
