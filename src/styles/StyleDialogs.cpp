#include "styles/StyleDialogs.h"

#include <QCheckBox>

#include "services/ModalDialog.h"
#include "styles/BGCOLOR.h"
#include "styles/frmCSS.h"
#include "styles/frmCSSManager.h"
#include "styles/StyleSheetDocument.h"

void showPageProperties(bool hideNewPageSwitch) {
    if (!activeEditor())
        return;
    BGCOLOR dialog(dialogParent());
    if (hideNewPageSwitch)
        dialog.Check2->hide();
    dialog.exec();
}

void showStyleWizard(int mode) {
    if (!activeEditor())
        return;
    frmCSS wizard(dialogParent());
    wizard.SetCSSmode(mode);
    wizard.exec();
}

void showStyleManager(int mode) {
    if (!activeEditor())
        return;
    frmCSSManager manager(dialogParent());
    manager.SetCSSmode(mode);
    manager.ProcessStyleInformation();
}

void showStyleManagerForNewStyleSheet() {
    markAsNewStyleSheet(activeDocumentWindow());
    showStyleManager(1);
}
