#pragma once

class QString;
class QWidget;

// Connects the menu items of a document window that open the special characters window,
// Format Text, the date stamp, Convert and the Beginner Wizard, found by objectName among the
// window's own actions; calling it again for a window adds nothing. For any window it installs,
// unless installed already, the hooks through which the main window shows the Web Wizard
// (mainWindowHooks().showWebWizard) and a new XML page asks for its declaration
// (documentFilesHooks().xmlDocumentDialog). The main window connects its own Web Wizard item
// and Special Characters button, so nothing of the main window is bound here.
void connectTextDialogCommands2(QWidget *window);

// The commands themselves, for callers that have no such action.
void showSpecialCharacters(QWidget *mainWindow);
void showFormatText();
void showDateTimeStamp();
void showConvertText();
// Edit Tag on a FONT tag (selected, with EditTagMode set): Format Text with the old tag's
// FACE, SIZE and COLOR values filled in, one leading "#" of the colour removed.
void showFormatTextForTag(const QString &face, const QString &size, const QString &color);
