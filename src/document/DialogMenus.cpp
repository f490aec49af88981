#include "document/DialogMenus.h"

#include <QWidget>

#include "dialogs/text/TextDialogCommands.h"
#include "dialogs/text/WebWiz.h"
#include "document/DocumentTable.h"
#include "platform/Prompts.h"
#include "services/ActiveDocument.h"
#include "services/Insertion.h"
#include "services/RunHook.h"
#include "services/SaveWarning.h"
#include "services/ServiceState.h"
#include "styles/StyleSheetDocument.h"

namespace {
// The dialogs act on the active page: with none open nothing runs.
void showOnPage(const std::function<void()> &hook) {
    if (activeEditor())
        runHook(hook);
}

// The same for a dialog that warns before it opens on an untitled page: no warning for a dialog
// that is not there yet.
bool readyWithWarning(const std::function<void()> &hook) {
    if (!activeEditor())
        return false;
    if (!hook) {
        showNotAvailableYet();
        return false;
    }
    showSaveWarningIfWanted(false);
    return true;
}
}

DialogMenuHooks &dialogMenuHooks() {
    static DialogMenuHooks hooks;
    return hooks;
}

void mnuPageProps_Click() { showOnPage(dialogMenuHooks().pageProperties); }

void Graphics_Click() {
    if (readyWithWarning(dialogMenuHooks().imageDialog))
        dialogMenuHooks().imageDialog();
}

void mnuJavaApplet_Click() { showOnPage(dialogMenuHooks().appletDialog); }

void mnuembed_Click() {
    if (!readyWithWarning(dialogMenuHooks().multimediaDialog))
        return;
    dialogMenuHooks().multimediaDialog();
    // Undo loses its past only when something goes in: Cancel leaves the page as it was.
    const ServiceState &s = services();
    if (!s.PendingHeadHtml.isEmpty() || !s.PendingBodyHtml.isEmpty()) {
        EmptyUndoBuffer();
        insertPendingHtml();
    }
    focusActiveEditor();
}

void mnuTableMaker_Click() { showOnPage(dialogMenuHooks().tableWizard); }
void mnuForm_Click() { showOnPage(dialogMenuHooks().formWizard); }

void mnuImageMap_Click() {
    if (!readyWithWarning(dialogMenuHooks().imageMapWizard))
        return;
    // The wizard leaves the head text alone, so nothing from an earlier dialog may remain.
    services().PendingHeadHtml.clear();
    services().PendingBodyHtml.clear();
    dialogMenuHooks().imageMapWizard();
    insertPendingHtml();
}

void mnuSpecialEffectsMain_Click() { showOnPage(dialogMenuHooks().specialEffects); }

void mnuFormatChar_Click() { mnuCSSsub_Click(2); }

void mnuCSSsub_Click(int index) {
    const DialogMenuHooks &hooks = dialogMenuHooks();
    QWidget *page = activeDocumentWindow();
    if (!page || !activeEditor())
        return;
    switch (index) {
    case 0:
    case 2:
        runHook(hooks.styleWizard, index == 0 ? CssAddOrManage : CssInlineStyle);
        break;
    case 1:
        if (isStyleSheetWindow(page)) {
            prompts().message(QStringLiteral("You cannot apply a style to a CSS document.  "
                                             "Use the Style Manager to add or edit a style."));
            return;
        }
        runHook(hooks.styleManager, CssApplyStyle);
        break;
    case 4:
        runHook(hooks.styleManager, CssAddOrManage);
        break;
    default:
        break;
    }
}

void mnuGlobalReplace_Click() { runHook(dialogMenuHooks().globalReplace); }
void mnuPrefs_Click() { runHook(dialogMenuHooks().preferences); }
void mnuToolsValidate_Click() { showOnPage(dialogMenuHooks().validateHtml); }
void mnuSpellCheck_Click() { showOnPage(dialogMenuHooks().spellCheck); }

void VerifyLinks(QWidget *documentWindow) {
    if (!documentWindow)
        return;
    const QString caption = documentWindow->windowTitle();
    if (caption.left(8).toUpper() == QLatin1String("UNTITLED")) {
        prompts().message(QStringLiteral("File must be saved before verifying links."));
        return;
    }
    // The page's folder, up to and including its last separator.
    const QString folder = caption.left(caption.lastIndexOf(QLatin1Char('/')) + 1);
    runHook(dialogMenuHooks().linkCheck, caption, folder);
}

void runWebWizardOnNewPage() {
    NewUntitledDocument();
    runWebWizardOnActivePage();
}
