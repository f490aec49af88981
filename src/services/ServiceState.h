#pragma once
#include <QString>

// Program-wide variables of the editing services (other than the setting variables).
struct ServiceState {
    // Hand-over strings that five dialogs and the effect wizards leave for their caller.
    QString PendingHeadHtml;
    QString PendingBodyHtml;
    // The last pair given to InsertTagPair, as passed, for Repeat Last Command.
    QString LastOpenTag;
    QString LastCloseTag;
    // 1 while a dialog re-creates the tag that Edit Tag selected.
    qint16 EditTagMode = 0;
    // Set while a colouriser rewrites an editor, so its change is not a user edit.
    bool ColorizingInProgress = false;
    // Set when the user cancels the colour dialog of CColor::SelectColor.
    bool ColorDialogCancelled = false;
    // The folder, ending in "/", of the file last chosen through CFile.
    QString LastBrowseDirectory;
    // The last result of GetRelativeFolderUrl.
    QString RelativePrefix;
    // The picture last clicked in the Insert Image file list, and its folder ending in "/".
    QString SelectedFilePath;
    QString SelectedFolder;
    // The path of the file a file command works on.
    QString TargetFilePath;
    // True while the main window's find box has the focus; editor key handlers then do nothing.
    bool FindBoxHasFocus = false;
};

ServiceState &services();
void resetServiceStateForTest();
