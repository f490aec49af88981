/*
 * Returns the active document window's top-level window, or nullptr when no document window is
 * active.
 */
#include "services/ModalDialog.h"

#include <QWidget>

QWidget *dialogParent() {
    QWidget *document = activeDocumentWindow();
    return document ? document->window() : nullptr;
}
