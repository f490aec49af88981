#pragma once

class Form2;

// The one entry for a document window's menus: the tag commands, the dialog items (the text and
// tag dialogs' included) and the Tools and Help items. A second call for the same window
// connects nothing more.
void connectDocumentMenus(Form2 *window);
// Every document window made from now on gets connectDocumentMenus; also the F1 key opens the
// help window and the hyperlink dialog gets the save warning. Call once at start; later calls do
// nothing.
void installDocumentMenuCommands();
