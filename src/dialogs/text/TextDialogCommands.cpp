/*
 * Opens the text dialogs for the active page and, for the anchor, e-mail link and horizontal line
 * dialogs, inserts whatever HTML the dialog left in the shared hand-over strings once it closes.
 * The commands written out here return at once when no editor is active; the others go through
 * showModal.
 */
#include "dialogs/text/TextDialogCommands.h"

#include <QLineEdit>

#include "dialogs/text/Anchor1.h"
#include "dialogs/text/Bulleted.h"
#include "dialogs/text/Descriptive.h"
#include "dialogs/text/frmHorizLine.h"
#include "dialogs/text/frmHyperlink.h"
#include "dialogs/text/frmMailTo.h"
#include "dialogs/text/frmParagraph.h"
#include "dialogs/text/frmScriptTags.h"
#include "dialogs/text/Numbered.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/Insertion.h"
#include "services/ModalDialog.h"
#include "services/SaveWarning.h"
#include "services/ServiceState.h"
#include "services/Settings.h"

namespace {

// The selection of the active editor, or an empty string when no editor is open, so callers need
// no check of their own.
QString selectedText() {
    RichTextBox *editor = activeEditor();
    return editor ? editor->SelText() : QString();
}

}  // namespace

void insertPendingHtml() {
    ServiceState &s = services();
    // Runs only when a dialog left text in either hand-over string; with both empty nothing is
    // inserted.
    if (!s.PendingHeadHtml.isEmpty() || !s.PendingBodyHtml.isEmpty()) {
        // The strings stay as they are; the next dialog to hand over empties them when it opens.
        QString head = s.PendingHeadHtml;
        QString body = s.PendingBodyHtml;
        InsertHtmlInPage(head, body);
    }
}

void showHyperlinkDialog(bool fromToolbar) {
    if (!activeEditor())
        return;
    // The toolbar's test ignores case, the menu's does not.
    showSaveWarningIfWanted(fromToolbar);
    frmHyperlink dialog(dialogParent());
    dialog.exec();
}

void showAnchorDialog() {
    if (!activeEditor())
        return;
    Anchor1 dialog(dialogParent());
    // The selection is handed over before exec so the dialog opens with it already in place.
    dialog.seedFromSelection(selectedText());
    dialog.exec();
    insertPendingHtml();
    focusActiveEditor();
}

void showMailToDialog() {
    if (!activeEditor())
        return;
    frmMailTo dialog(dialogParent());
    const QString selected = selectedText();
    // An empty selection leaves the dialog's own text box as it was.
    if (!selected.isEmpty())
        dialog.MailToText->setText(selected);
    dialog.exec();
    insertPendingHtml();
    focusActiveEditor();
}

void showHorizontalLine(bool fromToolbar) {
    if (!activeEditor())
        return;
    // Only a setting of exactly 1 opens the properties dialog; any other value writes a plain rule
    // at once, "<HR />" from the toolbar and "<HR>" from the menu.
    if (settings().HRPropsDialogOn == 1) {
        frmHorizLine dialog(dialogParent());
        dialog.exec();
        insertPendingHtml();
    } else {
        InsertHtmlAtCaret(fromToolbar ? QStringLiteral("<HR />") : QStringLiteral("<HR>"), false);
    }
    focusActiveEditor();
}

void showParagraphDialog() { showModal<frmParagraph>(); }
void showScriptTagsDialog() { showModal<frmScriptTags>(); }
void showNumberedListDialog() { showModal<Numbered>(); }
void showBulletedListDialog() { showModal<Bulleted>(); }
void showDescriptiveListDialog() { showModal<Descriptive>(); }
