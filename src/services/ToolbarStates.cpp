#include "services/ToolbarStates.h"

#include <QAction>
#include <QDockWidget>
#include <QToolBar>

#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "mainwindow/MDIForm1.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/Settings.h"

namespace {
// Buttons are counted from 1 in toolbar order, separators included; an index the toolbar
// does not have is skipped.
void setButtonEnabled(QToolBar *bar, int index, bool enabled) {
    if (!bar)
        return;
    const QList<QAction *> buttons = bar->actions();
    if (index >= 1 && index <= buttons.size())
        buttons[index - 1]->setEnabled(enabled);
}

void flipChecked(QAction *item) {
    if (item)
        item->setChecked(!item->isChecked());
}
}

void DisableDocumentToolbarButtons() {
    MDIForm1 *f = mainForm();
    if (!f)
        return;
    for (int i = 3; i <= 10; ++i)
        setButtonEnabled(f->tbrFile, i, false);
    for (int i = 1; i <= 16; ++i) {
        setButtonEnabled(f->tbrInsert, i, false);
        setButtonEnabled(f->tbrFormat, i, false);
    }
    for (int i = 1; i <= 8; ++i)
        setButtonEnabled(f->tbrTools, i, false);
    setButtonEnabled(f->tbrSpecialEffects, 1, false);
}

void EnableDocumentToolbarButtons() {
    MDIForm1 *f = mainForm();
    if (!f)
        return;
    for (int i = 1; i <= 16; ++i) {
        setButtonEnabled(f->tbrFile, i, true);
        setButtonEnabled(f->tbrInsert, i, true);
        setButtonEnabled(f->tbrFormat, i, true);
    }
    for (int i = 1; i <= 8; ++i)
        setButtonEnabled(f->tbrTools, i, true);
    setButtonEnabled(f->tbrSpecialEffects, 1, true);
}

void ApplyFileListVisibility() {
    for (Form2 *window : openDocumentWindows())
        flipChecked(window->findChild<QAction *>(QStringLiteral("mnuFileList")));
    MDIForm1 *f = mainForm();
    if (f)
        flipChecked(f->findChild<QAction *>(QStringLiteral("mnuView(0)"), Qt::FindDirectChildrenOnly));
    const bool visible = settings().FileListVisible == -1;
    if (f && f->Picture3)
        f->Picture3->setVisible(visible);
    SettingsStore::save(Section::Miscellaneous, Key::ShowFileList, visible ? QStringLiteral("yes") : QStringLiteral("no"));
}

void SetSaveButtonEnabled(bool enabled) {
    if (MDIForm1 *f = mainForm())
        setButtonEnabled(f->tbrFile, 3, enabled);
}

bool SaveButtonEnabled() {
    MDIForm1 *f = mainForm();
    if (!f || !f->tbrFile || f->tbrFile->actions().size() < 3)
        return false;
    return f->tbrFile->actions()[2]->isEnabled();
}
