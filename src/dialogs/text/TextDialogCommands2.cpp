#include "dialogs/text/TextDialogCommands2.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>

#include "dialogs/text/Convert.h"
#include "dialogs/text/DateTime.h"
#include "dialogs/text/FormatChar.h"
#include "dialogs/text/frmXMLdoc.h"
#include "dialogs/text/ModalDialog.h"
#include "dialogs/text/Vowels.h"
#include "dialogs/text/WebWiz.h"
#include "services/ActionBinding.h"
#include "services/ActiveDocument.h"
#include "services/DocumentFilesHooks.h"
#include "services/MainWindowHooks.h"

namespace {
const char *const kGroup = "textDialogCommands2";
}

void showSpecialCharacters(QWidget *mainWindow) { Vowels::showWindow(mainWindow); }
void showFormatText() { showModal<FormatChar>(); }
void showDateTimeStamp() { showModal<DateTime>(); }
void showConvertText() { showModal<Convert>(); }

void showFormatTextForTag(const QString &face, const QString &size, const QString &color) {
    if (!activeEditor())
        return;
    FormatChar dialog(dialogParent());
    dialog.Combo3->setEditText(face);
    dialog.Combo1->setEditText(size);
    dialog.Text1->setText(color.startsWith(QLatin1Char('#')) ? color.mid(1) : color);
    dialog.exec();
}

void connectTextDialogCommands2(QWidget *window) {
    if (!window)
        return;
    // What the main window and new pages hand over to: the wizard on the page just made, and
    // the declaration of a new XML page.
    if (!mainWindowHooks().showWebWizard)
        mainWindowHooks().showWebWizard = runWebWizardOnActivePage;
    if (!documentFilesHooks().xmlDocumentDialog)
        documentFilesHooks().xmlDocumentDialog = [] { showNewXmlDocumentDialog(dialogParent()); };
    // The main window's own items (Help > Web Wizard, the Insert toolbar's Special Characters)
    // are connected by the main window; only a document window's menus are bound here.
    if (!qobject_cast<QMdiSubWindow *>(window))
        return;
    QWidget *mainWindow = window->window();
    bindWindowAction(window, "mnuChars", kGroup, [mainWindow] { showSpecialCharacters(mainWindow); });
    bindWindowAction(window, "mnuOtherHTMLSub(5)", kGroup, showFormatText);
    bindWindowAction(window, "mnuDate", kGroup, showDateTimeStamp);
    bindWindowAction(window, "mnuListCnvrt", kGroup, showConvertText);
    bindWindowAction(window, "TblCnvrt", kGroup, showConvertText);
    bindWindowAction(window, "HTMLCnvrt", kGroup, showConvertText);
}
