/*
 * Gives the dialogs the active page's window title, and a browsed file's path written relative to
 * that page, folder first and then name.
 */
#include "media/BrowsedFile.h"

#include <QWidget>

#include "services/ActiveDocument.h"
#include "services/CFile.h"
#include "services/RelativePaths.h"

QString activePageCaption() {
    QWidget *page = activeDocumentWindow();
    return page ? page->windowTitle() : QString();
}

QString relativeToActivePage(const CFile &file) {
    return GetRelativeFolderUrl(activePageCaption(), file.Path()) + file.Filename();
}
