#include "mainwindow/StartDialogs.h"

#include <QPointer>

#include "document/DialogMenus.h"
#include "mainwindow/AboutFrm.h"
#include "mainwindow/DailyTip.h"
#include "mainwindow/mainmenu.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/Templates.h"
#include "services/DocumentFilesHooks.h"
#include "services/MainWindowHooks.h"

void installStartDialogs(MDIForm1 *frame) {
    // A hook can outlive the frame it was installed with (tests make several); the windows then
    // open without an owner.
    const QPointer<MDIForm1> owner(frame);
    MainWindowHooks &hooks = mainWindowHooks();
    if (!hooks.showStartBox)
        hooks.showStartBox = [owner] { showStartBox(owner); };
    if (!hooks.showDailyTip)
        hooks.showDailyTip = [owner] { showDailyTip(owner); };
    if (!documentFilesHooks().templatesDialog)
        documentFilesHooks().templatesDialog = [owner] { showTemplatesDialog(owner); };
    if (!dialogMenuHooks().aboutBox)
        dialogMenuHooks().aboutBox = [owner] { showAboutBox(owner); };
}
