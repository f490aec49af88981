/*
 * Enables and disables the main window's toolbar buttons by position and keeps the File List check
 * marks in step with the side panel. Positions count from 1 over each toolbar's actions,
 * separators included. A position a toolbar lacks, or a toolbar not yet built, is skipped, so the
 * fixed ranges below need not match any toolbar's length. The Save button's state is read and set
 * as the File toolbar's third action.
 */
#include "mainwindow/MDIForm1.h"

#include <QAction>
#include <QDockWidget>
#include <QToolBar>

#include "document/DocumentTable.h"
#include "document/Form2.h"

namespace {
// An index the toolbar does not have is skipped.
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

void MDIForm1::disableDocumentToolbarButtons() {
    // The loop starts at 3, so the File toolbar's first two buttons stay usable while no document
    // is open.
    for (int i = 3; i <= 10; ++i)
        setButtonEnabled(tbrFile, i, false);
    for (int i = 1; i <= 16; ++i) {
        setButtonEnabled(tbrInsert, i, false);
        setButtonEnabled(tbrFormat, i, false);
    }
    for (int i = 1; i <= 8; ++i)
        setButtonEnabled(tbrTools, i, false);
    setButtonEnabled(tbrSpecialEffects, 1, false);
}

void MDIForm1::enableDocumentToolbarButtons() {
    for (int i = 1; i <= 16; ++i) {
        setButtonEnabled(tbrFile, i, true);
        setButtonEnabled(tbrInsert, i, true);
        setButtonEnabled(tbrFormat, i, true);
    }
    for (int i = 1; i <= 8; ++i)
        setButtonEnabled(tbrTools, i, true);
    setButtonEnabled(tbrSpecialEffects, 1, true);
}

void MDIForm1::showFileList(bool visible) {
    for (Form2 *window : openDocumentWindows())
        flipChecked(window->findChild<QAction *>(QStringLiteral("mnuFileList")));
    flipChecked(findChild<QAction *>(QStringLiteral("mnuView(0)"), Qt::FindDirectChildrenOnly));
    if (Picture3)
        Picture3->setVisible(visible);
}

void MDIForm1::setSaveButtonEnabled(bool enabled) { setButtonEnabled(tbrFile, 3, enabled); }

bool MDIForm1::saveButtonEnabled() const {
    if (!tbrFile || tbrFile->actions().size() < 3)
        return false;
    return tbrFile->actions()[2]->isEnabled();
}
