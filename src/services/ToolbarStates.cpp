/*
 * Passes toolbar and file-list requests on to the main window, skipping each when there is none;
 * the file-list step still writes its choice to the settings store.
 */
#include "services/ToolbarStates.h"

#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/MainFrame.h"
#include "services/Settings.h"

void DisableDocumentToolbarButtons() {
    if (MainFrame *f = mainFrame())
        f->disableDocumentToolbarButtons();
}

void EnableDocumentToolbarButtons() {
    if (MainFrame *f = mainFrame())
        f->enableDocumentToolbarButtons();
}

void ApplyFileListVisibility() {
    // Only -1 counts as visible; any other value hides the list.
    const bool visible = settings().FileListVisible == -1;
    if (MainFrame *f = mainFrame())
        f->showFileList(visible);
    SettingsStore::save(Section::Miscellaneous, Key::ShowFileList, visible ? QStringLiteral("yes") : QStringLiteral("no"));
}

void SetSaveButtonEnabled(bool enabled) {
    if (MainFrame *f = mainFrame())
        f->setSaveButtonEnabled(enabled);
}

bool SaveButtonEnabled() {
    MainFrame *f = mainFrame();
    // False when there is no main window.
    return f && f->saveButtonEnabled();
}
