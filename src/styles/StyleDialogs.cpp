#include "styles/StyleDialogs.h"

#include <QCheckBox>

#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/ModalDialog.h"
#include "styles/BGCOLOR.h"
#include "styles/frmCSS.h"
#include "styles/frmCSSManager.h"
#include "styles/StyleSheetDocument.h"
#include "styles/StyleWizardText.h"

void showPageProperties(bool hideNewPageSwitch) {
    if (!activeEditor())
        return;
    BGCOLOR dialog(dialogParent());
    if (hideNewPageSwitch)
        dialog.Check2->hide();
    dialog.exec();
}

void showStyleWizard(int mode) {
    RichTextBox *editor = activeEditor();
    if (!editor)
        return;
    // An inline style is an attribute, and an end tag takes none: a browser would never read it.
    // Asked before the wizard opens, so no composed style is lost.
    if (mode == 4 && caretInsideEndTag(textPiecesOf(editor), editor->textLength(), editor->SelStart())) {
        prompts().message(QStringLiteral("You cannot insert a style into an end tag.  Place the cursor inside a start tag."));
        return;
    }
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
