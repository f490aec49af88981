#include "document/DialogMenus.h"

#include <QAction>

#include "dialogs/text/TextDialogCommands.h"
#include "dialogs/text/TextDialogCommands2.h"
#include "dialogs/text/WebWiz.h"
#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "services/ActionBinding.h"
#include "services/ActiveDocument.h"
#include "services/Insertion.h"
#include "services/SaveWarning.h"
#include "services/ServiceState.h"
#include "styles/StyleSheetDocument.h"

namespace {
void focusEditor() {
    if (RichTextBox *editor = activeEditor())
        editor->setFocus();
}

// The dialogs act on the active page; with none open (or the dialog not installed) nothing runs.
bool ready(const std::function<void()> &hook) { return hook && activeEditor(); }

void showIfReady(const std::function<void()> &hook) {
    if (ready(hook))
        hook();
}

struct DialogItem {
    const char *item;
    void (*handler)();
};

const DialogItem kItems[] = {
    {"mnuPageProps", mnuPageProps_Click},
    {"Graphics", Graphics_Click},
    {"mnuJavaApplet", mnuJavaApplet_Click},
    {"mnuembed", mnuembed_Click},
    {"mnuTableMaker", mnuTableMaker_Click},
    {"mnuForm", mnuForm_Click},
    {"mnuImageMap", mnuImageMap_Click},
    {"mnuSpecialEffectsMain", mnuSpecialEffectsMain_Click},
    {"mnuFormatChar", mnuFormatChar_Click},
    {"mnuCSSsub(0)", [] { mnuCSSsub_Click(0); }},
    {"mnuCSSsub(1)", [] { mnuCSSsub_Click(1); }},
    {"mnuCSSsub(2)", [] { mnuCSSsub_Click(2); }},
    {"mnuCSSsub(4)", [] { mnuCSSsub_Click(4); }},
    {"mnuGlobalReplace", mnuGlobalReplace_Click},
    {"mnuPrefs", mnuPrefs_Click},
    {"mnuToolsValidate", mnuToolsValidate_Click},
    {"mnuVerifyLinks", [] { VerifyLinks(activeDocumentWindow()); }},
};

const char *const kConnectedMark = "dialogMenuConnected";
}

DialogMenuHooks &dialogMenuHooks() {
    static DialogMenuHooks hooks;
    return hooks;
}

void mnuPageProps_Click() { showIfReady(dialogMenuHooks().pageProperties); }

void Graphics_Click() {
    if (!ready(dialogMenuHooks().imageDialog))
        return;
    showSaveWarningIfWanted(false);
    dialogMenuHooks().imageDialog();
}

void mnuJavaApplet_Click() { showIfReady(dialogMenuHooks().appletDialog); }

void mnuembed_Click() {
    if (!ready(dialogMenuHooks().multimediaDialog))
        return;
    showSaveWarningIfWanted(false);
    dialogMenuHooks().multimediaDialog();
    EmptyUndoBuffer();
    insertPendingHtml();
    focusEditor();
}

void mnuTableMaker_Click() { showIfReady(dialogMenuHooks().tableWizard); }
void mnuForm_Click() { showIfReady(dialogMenuHooks().formWizard); }

void mnuImageMap_Click() {
    if (!ready(dialogMenuHooks().imageMapWizard))
        return;
    showSaveWarningIfWanted(false);
    // The wizard leaves the head text alone, so nothing from an earlier dialog may remain.
    services().PendingHeadHtml.clear();
    services().PendingBodyHtml.clear();
    dialogMenuHooks().imageMapWizard();
    insertPendingHtml();
}

void mnuSpecialEffectsMain_Click() { showIfReady(dialogMenuHooks().specialEffects); }

void mnuFormatChar_Click() { mnuCSSsub_Click(2); }

void mnuCSSsub_Click(int index) {
    const DialogMenuHooks &hooks = dialogMenuHooks();
    QWidget *page = activeDocumentWindow();
    if (!page || !activeEditor())
        return;
    switch (index) {
    case 0:
    case 2:
        if (hooks.styleWizard)
            hooks.styleWizard(index == 0 ? CssAddOrManage : CssInlineStyle);
        break;
    case 1:
        if (isStyleSheetWindow(page)) {
            prompts().message(QStringLiteral("You cannot apply a style to a CSS document.  "
                                             "Use the Style Manager to add or edit a style."));
            return;
        }
        if (hooks.styleManager)
            hooks.styleManager(CssApplyStyle);
        break;
    case 4:
        if (hooks.styleManager)
            hooks.styleManager(CssAddOrManage);
        break;
    default:
        break;
    }
}

void mnuGlobalReplace_Click() {
    if (dialogMenuHooks().globalReplace)
        dialogMenuHooks().globalReplace();
}

void mnuPrefs_Click() {
    if (dialogMenuHooks().preferences)
        dialogMenuHooks().preferences();
}

void mnuToolsValidate_Click() { showIfReady(dialogMenuHooks().validateHtml); }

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
    if (dialogMenuHooks().linkCheck)
        dialogMenuHooks().linkCheck(caption, folder);
}

void runWebWizardOnNewPage() {
    NewUntitledDocument();
    runWebWizardOnActivePage();
}

void connectDialogMenus(Form2 *window) {
    if (!window)
        return;
    // The text and tag dialogs connect their own items; both calls add nothing a second time.
    connectTextDialogCommands(window);
    connectTextDialogCommands2(window);
    bindAction(window->findChild<QAction *>(QStringLiteral("mnuHelp(5)")), kConnectedMark, runWebWizardOnNewPage);
    for (const DialogItem &d : kItems)
        bindAction(window->findChild<QAction *>(QLatin1String(d.item)), kConnectedMark, d.handler);
}
