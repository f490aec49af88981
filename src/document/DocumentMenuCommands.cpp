#include "document/DocumentMenuCommands.h"

#include "dialogs/text/TextDialogCommands.h"
#include "document/DialogMenus.h"
#include "document/DocumentTable.h"
#include "document/TagMenus.h"
#include "document/ToolsHelpMenus.h"
#include "platform/HelpWindow.h"
#include "services/SaveWarning.h"

void connectDocumentMenus(Form2 *window) {
    connectTagMenus(window);
    connectDialogMenus(window);
    connectToolsHelpMenus(window);
}

void installDocumentMenuCommands() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    addDocumentWindowHook(connectDocumentMenus);
    installHelpKey();
    // The hyperlink command makes the callers' test itself and then asks for the warning.
}
