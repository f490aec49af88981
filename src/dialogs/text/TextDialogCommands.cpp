#include "dialogs/text/TextDialogCommands.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QToolBar>

#include "dialogs/text/Anchor1.h"
#include "dialogs/text/Bulleted.h"
#include "dialogs/text/Descriptive.h"
#include "dialogs/text/frmHorizLine.h"
#include "dialogs/text/frmHyperlink.h"
#include "dialogs/text/frmMailTo.h"
#include "dialogs/text/frmParagraph.h"
#include "dialogs/text/frmScriptTags.h"
#include "dialogs/text/ModalDialog.h"
#include "dialogs/text/Numbered.h"
#include "platform/RichTextBox.h"
#include "services/ActionBinding.h"
#include "services/ActiveDocument.h"
#include "services/Insertion.h"
#include "services/SaveWarning.h"
#include "services/ServiceState.h"
#include "services/Settings.h"

namespace {

QString selectedText() {
    RichTextBox *editor = activeEditor();
    return editor ? editor->SelText() : QString();
}

void focusEditor() {
    if (RichTextBox *editor = activeEditor())
        editor->setFocus();
}

const char *const kGroup = "textDialogCommands";

void bindNamed(QWidget *window, const char *name, const std::function<void()> &command) {
    bindWindowAction(window, QLatin1String(name), kGroup, command);
}

// Toolbar buttons are told by their key, which the main window keeps as each action's data.
void bindToolbarKey(QWidget *window, const char *toolbar, const char *key, const std::function<void()> &command) {
    for (QToolBar *bar : window->findChildren<QToolBar *>(QLatin1String(toolbar))) {
        for (QAction *a : bar->actions()) {
            const bool match = a->data().toString().compare(QLatin1String(key), Qt::CaseInsensitive) == 0 ||
                               a->objectName().compare(QLatin1String(key), Qt::CaseInsensitive) == 0;
            if (match)
                bindAction(a, kGroup, command);
        }
    }
}

}  // namespace

void insertPendingHtml() {
    ServiceState &s = services();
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
    dialog.seedFromSelection(selectedText());
    dialog.exec();
    insertPendingHtml();
    focusEditor();
}

void showMailToDialog() {
    if (!activeEditor())
        return;
    frmMailTo dialog(dialogParent());
    const QString selected = selectedText();
    if (!selected.isEmpty())
        dialog.MailToText->setText(selected);
    dialog.exec();
    insertPendingHtml();
    focusEditor();
}

void showHorizontalLine(bool fromToolbar) {
    if (!activeEditor())
        return;
    if (settings().HRPropsDialogOn == 1) {
        frmHorizLine dialog(dialogParent());
        dialog.exec();
        insertPendingHtml();
    } else {
        InsertHtmlAtCaret(fromToolbar ? QStringLiteral("<HR />") : QStringLiteral("<HR>"), false);
    }
    focusEditor();
}

void showParagraphDialog() { showModal<frmParagraph>(); }
void showScriptTagsDialog() { showModal<frmScriptTags>(); }
void showNumberedListDialog() { showModal<Numbered>(); }
void showBulletedListDialog() { showModal<Bulleted>(); }
void showDescriptiveListDialog() { showModal<Descriptive>(); }

void connectTextDialogCommands(QWidget *window) {
    if (!window)
        return;
    if (qobject_cast<QMdiSubWindow *>(window)) {
        // A document window's own menus.
        bindNamed(window, "mnuHypertext", [] { showHyperlinkDialog(false); });
        bindNamed(window, "mnuAnchor", showAnchorDialog);
        bindNamed(window, "mnuEmailLink", showMailToDialog);
        bindNamed(window, "mnuHR", [] { showHorizontalLine(false); });
        bindNamed(window, "mnuParagraphMain", showParagraphDialog);
        bindNamed(window, "mnuScriptTags", showScriptTagsDialog);
        bindNamed(window, "NumList", showNumberedListDialog);
        bindNamed(window, "BulletList", showBulletedListDialog);
        bindNamed(window, "DescriptList", showDescriptiveListDialog);
        return;
    }
    // The main window's toolbar buttons, told by their keys.
    bindToolbarKey(window, "tbrInsert", "Hyperlink", [] { showHyperlinkDialog(true); });
    bindToolbarKey(window, "tbrInsert", "Anchor", showAnchorDialog);
    bindToolbarKey(window, "tbrInsert", "Bulleted List", showBulletedListDialog);
    bindToolbarKey(window, "tbrInsert", "Numbered List", showNumberedListDialog);
    bindToolbarKey(window, "tbrFormat", "HR", [] { showHorizontalLine(true); });
}
