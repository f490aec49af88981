/*
 * Fills the program's command registry for two scopes, the document windows and the main window,
 * by tying each menu item or toolbar button name to a function. Plain rows run at once with the
 * window whose menu holds the item. Request rows build a Request at the click. Toolbar rows become
 * names formed as toolbar, underscore and key. Tag commands come from their own table.
 * loadCommandTable binds all of these in turn and then installs commandTarget, which tells the
 * registry which editor a command acts on, or that it touches every page.
 */
#include "mainwindow/CommandTable.h"

#include <QWidget>
#include <iterator>

#include "dialogs/text/TextDialogCommands.h"
#include "dialogs/text/TextDialogCommands2.h"
#include "dialogs/text/frmFindReplace.h"
#include "document/DialogMenus.h"
#include "document/DocumentFiles.h"
#include "document/DocumentTable.h"
#include "document/EditCommands.h"
#include "document/EditTag.h"
#include "document/HtmlStripper.h"
#include "document/Form2.h"
#include "document/LineEndsImport.h"
#include "document/NewPages.h"
#include "document/Printing.h"
#include "document/RecentListsMenus.h"
#include "document/TagMenus.h"
#include "document/ToolsHelpMenus.h"
#include "mainwindow/FileBrowserCommands.h"
#include "mainwindow/FileToolbarCommands.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/ToolbarCommands.h"
#include "platform/Commands.h"
#include "platform/HelpWindow.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/DocumentFilesHooks.h"
#include "services/MainFrame.h"
#include "services/MainWindowHooks.h"
#include "services/RunHook.h"

namespace {
using W = QWidget *;

// A menu item's name and what it does; `window` is the window whose menu holds the item, `index`
// the number in the item's name.
struct CommandRow {
    // The item name as the registry matches it.
    const char *name;
    // A plain function pointer, so each row's handler is a function or a lambda that captures
    // nothing.
    void (*run)(W window, int index);
};

// A toolbar button, named after its toolbar and its key ("tbrInsert_Hyperlink"): it runs its
// toolbar's click handler with its key. The drop-down items under a button are named after the
// button ("tbrFile_New_HTML") and run the drop-down's handler with their own key.
struct ToolbarButtonRow {
    // With `key` this gives the registered name: {"tbrFile_New", "HTML"} becomes
    // "tbrFile_New_HTML".
    const char *toolbar;
    const char *key;
    // Called with the row's key, so one handler serves every button on a toolbar.
    void (*click)(const QString &key);
};

// qobject_cast gives nullptr when the window is not a Form2, for instance the main window, and
// callers then do nothing or pass that nullptr on.
Form2 *page(W window) { return qobject_cast<Form2 *>(window); }

// The member function is a template argument, so each handler gets its own free function that fits
// CommandRow::run; the index is ignored.
template <void (Form2::*handler)()>
void onPage(W window, int) {
    if (Form2 *p = page(window))
        (p->*handler)();
}

// The frame learns which toolbar from the menu item's name. Nothing happens when there is no main
// frame.
void switchToolbar(W window, const char *item) {
    if (MainFrame *frame = mainFrame())
        frame->switchToolbarFromMenu(window, QString::fromLatin1(item));
}

// Items of features that are not there: hidden ones nothing ever shows.
void notYet(W, int) { showNotAvailableYet(); }

// File menu items the document windows and the main window share, doing the same in each.
const CommandRow kBothWindows[] = {
    {"mnuNewFile", [](W, int) { runHook(documentFilesHooks().templatesDialog); }},
    {"FileOpen", [](W, int) { ShowOpenDocumentsDialog(); }},
    {"mnuProjectOpen", [](W, int) { runHook(documentFilesHooks().projectManager, 1); }},
    {"mnuProjectRecent", [](W, int index) { mnuProjectRecent_Click(index); }},
    {"mnuOpenMac", [](W, int) { OpenMacOrUnixFile(QStringLiteral("Mac")); }},
    {"mnuOpenUNIX", [](W, int) { OpenMacOrUnixFile(QStringLiteral("UNIX")); }},
};

// Items whose request is taken at the click: what they open is what the user chose then, however
// long the open waits.
struct RequestRow {
    const char *name;
    Request (*take)(W window, int index);
};

// The Request is built at the click from the item's index, so the recent file opened is the one
// chosen then.
const RequestRow kBothWindowsRequests[] = {{"mnuRecentFile", mnuRecentFile_Request}};
// Wrapped in a lambda that captures nothing, which still converts to the row's function pointer,
// because this request function takes no arguments.
const RequestRow kDocumentWindowRequests[] = {{"mnuRightFileOpen", [](W, int) { return mnuRightFileOpen_Request(); }}};

// Bound only in the document window scope; the notYet rows name hidden items.
const CommandRow kDocumentWindow[] = {
    // File
    {"mnuOpenFromWeb", notYet},
    {"FileClose", onPage<&Form2::FileClose_Click>},
    {"mnuProjectNew", [](W, int) { runHook(documentFilesHooks().projectManager, 0); }},
    {"FileSave", [](W, int) { DocumentFileSave(); }},
    {"FileSaveAs", [](W, int) { DocumentFileSaveAs(); }},
    {"FileInsert", [](W, int) { DocumentFileInsert(); }},
    {"mnuImportTextFile", [](W, int) { ImportTextFileCommand(); }},
    {"mnuMacSave", [](W, int) { ExportFile(QStringLiteral("Mac")); }},
    {"mnuUNIXsave", [](W, int) { ExportFile(QStringLiteral("UNIX")); }},
    {"mnuFilePublish", notYet},
    {"FilePrint", [](W, int) { PrintActiveDocument(); }},
    {"FileExit", onPage<&Form2::FileExit_Click>},
    // Edit
    {"mnuUndo", [](W, int) { EditUndo(); }},
    {"mnuEditTag", [](W, int) { mnuEditTag_Click(); }},
    {"cut", [](W, int) { EditCut(); }},
    {"copy", [](W, int) { EditCopy(); }},
    {"paste", [](W, int) { EditPaste(); }},
    {"mnuSelectAll", [](W, int) { EditSelectAll(); }},
    {"mnuSFind", [](W, int) { ShowFindReplace(mainFrameWidget()); }},
    {"mnuSFindNext", [](W, int) { FindNextCommand(mainFrameWidget()); }},
    {"mnuReplace", notYet},
    {"mnuGlobalReplace", [](W, int) { mnuGlobalReplace_Click(); }},
    {"mnuWordWrap", [](W, int) { EditWordWrap(); }},
    // View
    {"mnuBrowser1", [](W, int) { mnuBrowser1_Click(); }},
    {"mnuBrowser2", [](W, int) { mnuBrowser2_Click(); }},
    {"mnuFileList", onPage<&Form2::mnuFileList_Click>},
    {"mnuViewToolbarFile", [](W w, int) { switchToolbar(w, "mnuViewToolbarFile"); }},
    {"mnuViewToolbarTools", [](W w, int) { switchToolbar(w, "mnuViewToolbarTools"); }},
    {"mnuViewToolbarFormat", [](W w, int) { switchToolbar(w, "mnuViewToolbarFormat"); }},
    {"mnuViewToolbarInsert", [](W w, int) { switchToolbar(w, "mnuViewToolbarInsert"); }},
    {"mnuPrefs", [](W, int) { mnuPrefs_Click(); }},
    // Insert (the table and list tags are tag commands, below)
    {"mnuPageProps", [](W, int) { mnuPageProps_Click(); }},
    {"mnuAnchor", [](W, int) { showAnchorDialog(); }},
    {"mnuEmailLink", [](W, int) { showMailToDialog(); }},
    {"mnuHypertext", [](W, int) { showHyperlinkDialog(false); }},
    {"mnuHR", [](W, int) { showHorizontalLine(false); }},
    {"Graphics", [](W, int) { Graphics_Click(); }},
    {"mnuJavaApplet", [](W, int) { mnuJavaApplet_Click(); }},
    {"BulletList", [](W, int) { showBulletedListDialog(); }},
    {"DescriptList", [](W, int) { showDescriptiveListDialog(); }},
    {"NumList", [](W, int) { showNumberedListDialog(); }},
    {"mnuListCnvrt", [](W, int) { showConvertText(); }},
    {"mnuembed", [](W, int) { mnuembed_Click(); }},
    {"mnuChars", [](W w, int) { showSpecialCharacters(w->window()); }},
    {"mnuTableMaker", [](W, int) { mnuTableMaker_Click(); }},
    {"TblCnvrt", [](W, int) { showConvertText(); }},
    {"mnuForm", [](W, int) { mnuForm_Click(); }},
    {"mnuFrameMaker", [](W, int) { NewFramesetDocument(); }},
    {"mnuImageMap", [](W, int) { mnuImageMap_Click(); }},
    {"mnuScriptTags", [](W, int) { showScriptTagsDialog(); }},
    {"mnuScriptBrowserDetect", notYet},
    {"mnuSpecialEffectsMain", [](W, int) { mnuSpecialEffectsMain_Click(); }},
    {"mnuDate", [](W, int) { showDateTimeStamp(); }},
    // Format (the "Other HTML tags" branch is tag commands, but for FONT)
    {"mnuFormatChar", [](W, int) { mnuFormatChar_Click(); }},
    {"mnuParagraphMain", [](W, int) { showParagraphDialog(); }},
    {"mnuCSSsub", [](W, int index) { mnuCSSsub_Click(index); }},
    {"mnuOtherHTMLSub(5)", [](W, int) { showFormatText(); }},
    // Tools
    {"mnuColorize", [](W, int) { mnuColorize_Click(); }},
    {"HTMLStrip", [](W, int) { HTMLStrip_Click(); }},
    {"mnuImageMapper", [](W, int) { mnuImageMapper_Click(); }},
    {"mnuFTP", [](W, int) { mnuFTP_Click(); }},
    {"mnuVerifyLinks", [](W, int) { VerifyLinks(activeDocumentWindow()); }},
    {"mnuSpellCheck", [](W, int) { mnuSpellCheck_Click(); }},
    {"mnuSiteTarvish", [](W, int) { mnuSiteTarvish_Click(); }},
    {"mnuToolsValidate", [](W, int) { mnuToolsValidate_Click(); }},
    {"mnuWebPageStats", [](W, int) { mnuWebPageStats_Click(); }},
    {"HTMLCnvrt", [](W, int) { showConvertText(); }},
    // Window
    {"mnuWindowArrange", [](W, int index) {
         // `index` comes from the item's name and picks the arrangement; with no main frame the
         // click does nothing.
         if (MainFrame *frame = mainFrame())
             frame->arrangeDocumentWindows(index);
     }},
    {"mnuWindowMove", [](W, int index) {
         // `index` picks the document window to move to, again only when a main frame exists.
         if (MainFrame *frame = mainFrame())
             frame->moveToDocumentWindow(index);
     }},
    {"mnuCloseAll", onPage<&Form2::mnuCloseAll_Click>},
    // Help
    {"mnuHelp", mnuHelp_Click},
    {"mnuHelp(5)", [](W, int) { runWebWizardOnNewPage(); }},
    // The file list's pop-up menus
    {"mnuHTMLview", [](W w, int) { setFileListFilter(page(w), "html"); }},
    {"mnuImageview", [](W w, int) { setFileListFilter(page(w), "image"); }},
    {"mnuBothview", [](W w, int) { setFileListFilter(page(w), "both"); }},
    {"mnuAllFileview", [](W w, int) { setFileListFilter(page(w), "all"); }},
    {"mnuRightFileView", [](W, int) { mnuRightFileView_Click(); }},
    {"mnuFileCopy", [](W, int) { runFileOperation("Copy"); }},
    {"mnuFileMove", [](W, int) { runFileOperation("Move"); }},
    {"mnuRename", [](W, int) { runFileOperation("Rename"); }},
    {"mnuFileDelete", [](W, int) { mnuFileDelete_Click(); }},
    {"mnuVerify", [](W, int) { mnuVerify_Click(); }},
    {"mnuRightFileProps", [](W w, int) { mnuRightFileProps_Click(page(w)); }},
    {"mnuRightFileMenu2NewFolder", [](W, int) { mnuRightFileMenu2NewFolder_Click(); }},
};

// Bound only in the main window scope, after the shared rows. "mnuFileExit" closes the window
// whose menu was used.
const CommandRow kMainWindow[] = {
    // File
    {"mnuProjectCreate", [](W, int) { runHook(documentFilesHooks().projectManager, 0); }},
    {"mnuFileExit", [](W w, int) { w->close(); }},
    // Edit, View
    {"mnuEdit(0)", [](W, int) { mnuGlobalReplace_Click(); }},
    {"mnuView(0)", [](W w, int) {
         // Only an MDIForm1 main window handles this item; from any other window it does nothing.
         if (auto *frame = qobject_cast<MDIForm1 *>(w))
             frame->mnuView_Click(0);
     }},
    {"mnuView(2)", [](W, int) { mnuPrefs_Click(); }},
    // Help
    {"mnuHelp(0)", [](W, int) { HelpWindow::showTopic(HelpContents); }},
    {"mnuHelp(2)", [](W, int) {
         // The new untitled document is made first, then the web wizard hook runs.
         NewUntitledDocument();
         runHook(mainWindowHooks().showWebWizard);
     }},
    // The tutorial becomes the frame's own topic, so F1 in the frame opens it again.
    {"mnuHelp(3)", [](W w, int) {
         w->setProperty("HelpContextID", HelpTutorial);
         HelpWindow::showTopic(HelpTutorial);
     }},
    {"mnuHelp(5)", [](W, int) { runHook(dialogMenuHooks().aboutBox); }},
};

// Grouped by toolbar. Rows whose toolbar name already contains an underscore plus the button, such
// as "tbrFile_New" or "tbrFormat_BR", are drop-down items and call the drop-down handler.
const ToolbarButtonRow kToolbarButtons[] = {
    {"tbrFile", "New", tbrFile_ButtonClick},
    {"tbrFile", "Open", tbrFile_ButtonClick},
    {"tbrFile", "Save", tbrFile_ButtonClick},
    {"tbrFile", "Print", tbrFile_ButtonClick},
    {"tbrFile", "Cut", tbrFile_ButtonClick},
    {"tbrFile", "Copy", tbrFile_ButtonClick},
    {"tbrFile", "Paste", tbrFile_ButtonClick},
    {"tbrFile", "Find", tbrFile_ButtonClick},
    {"tbrFile_New", "HTML", tbrFile_ButtonMenuClick},
    {"tbrFile_New", "ASP", tbrFile_ButtonMenuClick},
    {"tbrFile_New", "CSS", tbrFile_ButtonMenuClick},
    {"tbrFile_New", "XML", tbrFile_ButtonMenuClick},
    {"tbrFile_New", "XSL", tbrFile_ButtonMenuClick},

    {"tbrFormat", "Bold", tbrFormat_ButtonClick},
    {"tbrFormat", "Italic", tbrFormat_ButtonClick},
    {"tbrFormat", "Underline", tbrFormat_ButtonClick},
    {"tbrFormat", "Format", tbrFormat_ButtonClick},
    {"tbrFormat", "Align Left", tbrFormat_ButtonClick},
    {"tbrFormat", "Align Center", tbrFormat_ButtonClick},
    {"tbrFormat", "Align Right", tbrFormat_ButtonClick},
    {"tbrFormat", "Justify", tbrFormat_ButtonClick},
    {"tbrFormat", "Indent", tbrFormat_ButtonClick},
    {"tbrFormat", "BR", tbrFormat_ButtonClick},
    {"tbrFormat", "HR", tbrFormat_ButtonClick},
    {"tbrFormat", "Comment", tbrFormat_ButtonClick},
    {"tbrFormat_BR", "BRClearLeft", tbrFormat_ButtonMenuClick},
    {"tbrFormat_BR", "BRClearRight", tbrFormat_ButtonMenuClick},
    {"tbrFormat_BR", "BRClearAll", tbrFormat_ButtonMenuClick},

    {"tbrInsert", "Page Properties", tbrInsert_ButtonClick},
    {"tbrInsert", "Hyperlink", tbrInsert_ButtonClick},
    {"tbrInsert", "Image", tbrInsert_ButtonClick},
    {"tbrInsert", "Anchor", tbrInsert_ButtonClick},
    {"tbrInsert", "Special Characters", tbrInsert_ButtonClick},
    {"tbrInsert", "Table Wizard", tbrInsert_ButtonClick},
    {"tbrInsert", "Frames", tbrInsert_ButtonClick},
    {"tbrInsert", "Form Wizard", tbrInsert_ButtonClick},
    {"tbrInsert", "Bulleted List", tbrInsert_ButtonClick},
    {"tbrInsert", "Numbered List", tbrInsert_ButtonClick},

    {"tbrSpecialEffects", "Special Effects", [](const QString &) { tbrSpecialEffects_ButtonClick(); }},

    {"tbrTools", "Browser1", tbrTools_ButtonClick},
    {"tbrTools", "Browser2", tbrTools_ButtonClick},
    {"tbrTools", "Color Tags", tbrTools_ButtonClick},
    {"tbrTools", "Color Picker", tbrTools_ButtonClick},
    {"tbrTools", "Spellcheck", tbrTools_ButtonClick},
    {"tbrTools", "Check Links", tbrTools_ButtonClick},
    {"tbrTools", "Validate", tbrTools_ButtonClick},
    {"tbrTools", "FTP", tbrTools_ButtonClick},
};

// The row count comes from std::size at the call, so adding a row to a table needs no other
// change.
void bindRows(CommandScope scope, const CommandRow *rows, int count) {
    for (int i = 0; i < count; ++i)
        setCommand(scope, QString::fromLatin1(rows[i].name), rows[i].run);
}

// The same loop for request rows, which go through setRequestCommand.
void bindRows(CommandScope scope, const RequestRow *rows, int count) {
    for (int i = 0; i < count; ++i)
        setRequestCommand(scope, QString::fromLatin1(rows[i].name), rows[i].take);
}
}

namespace {
// A page's own menu acts on that page; the main window's menus and buttons act on the active one.
// Closing every page, or the program, touches them all.
WorkTarget commandTarget(CommandScope, const QString &itemName, W window) {
    // These three items act on every page, so they name no single editor and set the flag for all
    // pages.
    if (itemName == QLatin1String("FileExit") || itemName == QLatin1String("mnuFileExit") ||
        itemName == QLatin1String("mnuCloseAll"))
        return {nullptr, true};
    // Moving to another page touches no page: it acts as typed, also while a page is busy.
    if (itemName.startsWith(QLatin1String("mnuWindowMove(")))
        return {};
    // An open changes no page: it waits its turn, then runs whichever page is in front.
    const bool opens = itemName == QLatin1String("FileOpen") || itemName == QLatin1String("tbrFile_Open") ||
                       itemName == QLatin1String("mnuRightFileOpen") ||
                       itemName.startsWith(QLatin1String("mnuRecentFile("));
    // A page that was closed meanwhile is no page to act on any more.
    if (Form2 *p = page(window)) {
        // The target is the page's own editor only while its state says SlotFree == 0. A page with
        // no state, or any other SlotFree, gets nullptr instead.
        const DocumentState *state = documentStateOf(p);
        // The third field carries whether the item opens a file. For example "mnuRecentFile(3)"
        // counts as an open, while "mnuWindowMove(2)" has already returned an empty target above.
        return {state && state->SlotFree == 0 ? p->RichTextBox1 : nullptr, false, opens};
    }
    // Main window menus and toolbar buttons act on whichever editor is active when the command
    // runs.
    return {activeEditor(), false, opens};
}
}

void loadCommandTable() {
    // The shared rows go into both scopes, so the same File items work from a page's menu and from
    // the main window's.
    for (CommandScope scope : {CommandScope::DocumentWindow, CommandScope::MainWindow}) {
        bindRows(scope, kBothWindows, int(std::size(kBothWindows)));
        bindRows(scope, kBothWindowsRequests, int(std::size(kBothWindowsRequests)));
    }
    bindRows(CommandScope::DocumentWindow, kDocumentWindow, int(std::size(kDocumentWindow)));
    bindRows(CommandScope::DocumentWindow, kDocumentWindowRequests, int(std::size(kDocumentWindowRequests)));
    // The tag commands have a table of their own: each item inserts its row's tags.
    for (const TagMenuCommand &c : tagMenuCommands()) {
        // The name is converted once, then shared by the registration and the closure below.
        const QString item = QString::fromLatin1(c.item);
        // The lambda captures `item` by value, so each closure keeps its own name after the loop
        // variable changes.
        setCommand(CommandScope::DocumentWindow, item, [item](W, int) { runTagMenuCommand(item); });
    }
    bindRows(CommandScope::MainWindow, kMainWindow, int(std::size(kMainWindow)));
    for (const ToolbarButtonRow &b : kToolbarButtons) {
        const QString key = QString::fromLatin1(b.key);
        // Example: {"tbrInsert", "Hyperlink"} is registered as "tbrInsert_Hyperlink" and calls
        // tbrInsert_ButtonClick("Hyperlink"); the handler pointer and the key are copied into the
        // closure.
        setCommand(CommandScope::MainWindow, QString::fromLatin1(b.toolbar) + QLatin1Char('_') + key,
                   [click = b.click, key](W, int) { click(key); });
    }
    // Installed after every row is bound, so the registry asks commandTarget which editor each of
    // these commands acts on.
    setCommandTarget(commandTarget);
}
