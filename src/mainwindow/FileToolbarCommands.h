#pragma once
#include <QString>
#include <functional>

// The File toolbar's commands: New (with a drop-down of page kinds), Open, Save, Print, Cut, Copy,
// Paste and Find. Buttons are told apart by key, case ignored.

// Windows of other subsystems that the toolbar hands over to. Their owners install them at start; an
// empty hook is skipped.
struct FileToolbarHooks {
    // The Web Page Properties dialog for the page just made, modal, with its
    // "Don't show this when starting a new document" box shown.
    std::function<void()> pagePropertiesForNewPage;
};
FileToolbarHooks &fileToolbarHooks();

// A button of the toolbar by key ("New", "Open", "Save", "Print", "Cut", "Copy", "Paste",
// "Find", case ignored); any other key does nothing.
void tbrFile_ButtonClick(const QString &key);
// An item of New's drop-down: a new page of that kind ("HTML", "ASP", "CSS", "XML", "XSL"),
// never followed by the Page Properties dialog.
void tbrFile_ButtonMenuClick(const QString &kind);

// The buttons' own commands (Cut, Copy and Paste are the Edit menu's, Open is
// ShowOpenDocumentsDialog).
void FileToolbarNew();    // a new HTML page, then Page Properties when PagePropsOnNewDocument is 1
void FileToolbarSave();   // saves the active page, through Save As for an untitled one
void FileToolbarPrint();  // asks, then prints the active page
void FileToolbarFind();   // the Find/Replace window, seeded from the selection
