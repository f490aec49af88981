/*
 * Wires the file menu items of each document window to the open, save, insert, print,
 * import/export, project and recent-list commands. installDocumentFileCommands registers
 * connectWindow through addDocumentWindowHook, and connectWindow looks up each action by object
 * name and connects its triggered signal. An action the window lacks is skipped, and a hook left
 * unset does nothing.
 */
#include "document/DocumentFileCommands.h"

#include <QAction>

#include "document/DocumentFiles.h"
#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "document/LineEndsImport.h"
#include "document/NewPages.h"
#include "document/Printing.h"
#include "document/RecentListsMenus.h"
#include "services/DocumentFilesHooks.h"
#include "services/MainWindowHooks.h"
#include "services/Settings.h"

namespace {
// Calling an empty std::function throws bad_function_call; this check turns an unset hook into a
// no-op.
void callHook(const std::function<void()> &hook) {
    if (hook)
        hook();
}

void connectWindow(Form2 *window) {
    // Passing window as the context object ends each connection when the window is destroyed.
    const auto on = [window](const QString &name, std::function<void()> action) {
        if (QAction *item = window->findChild<QAction *>(name))
            QObject::connect(item, &QAction::triggered, window, std::move(action));
    };
    on(QStringLiteral("FileOpen"), [] { ShowOpenDocumentsDialog(); });
    on(QStringLiteral("FileSave"), [] { DocumentFileSave(); });
    on(QStringLiteral("FileSaveAs"), [] { DocumentFileSaveAs(); });
    on(QStringLiteral("FileInsert"), [] { DocumentFileInsert(); });
    on(QStringLiteral("FilePrint"), [] { PrintActiveDocument(); });
    on(QStringLiteral("mnuNewFile"), [] { callHook(documentFilesHooks().templatesDialog); });
    on(QStringLiteral("mnuFrameMaker"), [] { NewFramesetDocument(); });
    on(QStringLiteral("mnuOpenMac"), [] { OpenMacOrUnixFile(QStringLiteral("Mac")); });
    on(QStringLiteral("mnuOpenUNIX"), [] { OpenMacOrUnixFile(QStringLiteral("UNIX")); });
    on(QStringLiteral("mnuImportTextFile"), [] { ImportTextFileCommand(); });
    on(QStringLiteral("mnuMacSave"), [] { ExportFile(QStringLiteral("Mac")); });
    on(QStringLiteral("mnuUNIXsave"), [] { ExportFile(QStringLiteral("UNIX")); });
    // Mode 0 goes to the New project item and mode 1 to Open project; each is passed to the
    // project manager hook.
    for (int mode : {0, 1})
        on(mode == 0 ? QStringLiteral("mnuProjectNew") : QStringLiteral("mnuProjectOpen"), [mode] {
            if (documentFilesHooks().projectManager)
                documentFilesHooks().projectManager(mode);
        });
    for (int n = 1; n <= 10; ++n) {
        // The path is read from the item only when it fires, not when the connection is made.
        QAction *item = windowMenuItem(window, QStringLiteral("mnuRecentFile"), n);
        on(QStringLiteral("mnuRecentFile(%1)").arg(n), [item] { OpenRecentFile(recentItemPath(item), true); });
    }
    for (int n = 1; n <= 5; ++n)
        on(QStringLiteral("mnuProjectRecent(%1)").arg(n), [n] {
            OpenRecentProject(n);
            if (mainWindowHooks().setFileListFolder)
                mainWindowHooks().setFileListFolder(settings().WorkingDirectory);
        });
}
}

void installDocumentFileCommands() {
    // The static flag keeps repeated calls from adding the hook again, which would connect every
    // item twice.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    addDocumentWindowHook(connectWindow);
}
