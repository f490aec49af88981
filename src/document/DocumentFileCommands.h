#pragma once

// Connects the file items of every document window made from now on (Open, Save, Save As,
// Insert File, New, the Import/Export submenu, Print, the recent files and projects, Frame
// Wizard).
// Call once at start; later calls do nothing.
void installDocumentFileCommands();
