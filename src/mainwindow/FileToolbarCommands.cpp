/*
 * Maps the file toolbar's buttons to document commands and holds the toolbar's hook table. Keys
 * compare ignoring case, and an unknown key does nothing. New makes an HTML page and, when the
 * setting asks for it, runs the page-properties hook if one is set. Save writes under the window
 * caption, or under a path asked for when the caption starts with "Untitled", then sets the Save
 * button from the page's modified flag.
 */
#include "mainwindow/FileToolbarCommands.h"

#include "dialogs/text/frmFindReplace.h"
#include "document/DocumentFiles.h"
#include "document/DocumentTable.h"
#include "document/EditCommands.h"
#include "document/Form2.h"
#include "document/NewPages.h"
#include "document/Printing.h"
#include "mainwindow/MDIForm1.h"
#include "services/Settings.h"
#include "services/ToolbarStates.h"

namespace {
bool isKey(const QString &key, const char *name) { return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }
}

// One shared table, built on the first call; its hooks stay empty until other code fills them.
FileToolbarHooks &fileToolbarHooks() {
    static FileToolbarHooks hooks;
    return hooks;
}

void tbrFile_ButtonClick(const QString &key) {
    if (isKey(key, "New"))
        FileToolbarNew();
    else if (isKey(key, "Open"))
        ShowOpenDocumentsDialog();
    else if (isKey(key, "Save"))
        FileToolbarSave();
    else if (isKey(key, "Print"))
        FileToolbarPrint();
    else if (isKey(key, "Cut"))
        EditCut();
    else if (isKey(key, "Copy"))
        EditCopy();
    else if (isKey(key, "Paste"))
        EditPaste();
    else if (isKey(key, "Find"))
        FileToolbarFind();
}

// The menu's kind goes straight to NewDocumentOfKind.
void tbrFile_ButtonMenuClick(const QString &kind) { NewDocumentOfKind(kind); }

void FileToolbarNew() {
    NewDocumentOfKind(QStringLiteral("HTML"));
    // The setting must be exactly 1, and the hook must be set, for the page properties to follow a
    // new page.
    if (settings().PagePropsOnNewDocument == 1 && fileToolbarHooks().pagePropertiesForNewPage)
        fileToolbarHooks().pagePropertiesForNewPage();
}

void FileToolbarSave() {
    Form2 *window = activeForm2();
    if (!window)
        return;
    const QString caption = window->Caption();
    // The first eight letters are compared ignoring case, so "Untitled3" and also a caption such
    // as "untitled.htm" ask for a path.
    const bool untitled = caption.left(8).compare(QLatin1String("Untitled"), Qt::CaseInsensitive) == 0;
    const QString path = untitled ? ShowSaveAsDialog() : caption;
    // An empty path, as from a cancelled Save As, saves nothing.
    if (!path.isEmpty())
        SaveActiveDocumentAs(path);
    // A cancelled Save As or a failed write leaves the changes unsaved: Save stays usable.
    const DocumentState *state = documentStateOf(window);
    SetSaveButtonEnabled(state && state->Modified != 0);
}

void FileToolbarPrint() { PrintActiveDocument(); }

void FileToolbarFind() { ShowFindReplace(mainForm()); }
