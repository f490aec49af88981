#include "mainwindow/ProgramWiring.h"

#include "dialogs/text/frmXMLdoc.h"
#include "dialogs/text/WebWiz.h"
#include "mainwindow/FileBrowserCommands.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/ShortcutBar.h"
#include "mainwindow/StartDialogs.h"
#include "services/ColorizeSession.h"
#include "services/DocumentFilesHooks.h"
#include "services/MainWindowHooks.h"

void connectProgramFeatures(MDIForm1 *frame) {
    installShortcutBar(frame);
    installFileBrowser(frame);
    installStartDialogs(frame);
    // The beginner's path at start-up runs the wizard on the page it has just made.
    if (!mainWindowHooks().showWebWizard)
        mainWindowHooks().showWebWizard = runWebWizardOnActivePage;
    // File > New > XML can run before any document window exists.
    if (!documentFilesHooks().xmlDocumentDialog)
        documentFilesHooks().xmlDocumentDialog = [frame] { showNewXmlDocumentDialog(frame); };
    setColorizeStatusHook([](const QString &text) {
        if (MDIForm1 *f = mainForm())
            f->setStatusMessage(text);
    });
}
