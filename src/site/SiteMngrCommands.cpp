// The site manager's commands outside the checks: the tool buttons, the result list's clicks and
// the Functions, Edit, View and File menus.
#include "site/SiteMngr.h"

#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTreeView>

#include "platform/FileText.h"
#include "platform/Prompts.h"
#include "platform/RegularFile.h"
#include "services/ActiveDocument.h"
#include "services/ExternalPrograms.h"
#include "services/FileUtilities.h"
#include "services/RunHook.h"
#include "services/ServiceState.h"
#include "site/LinkRowModel.h"
#include "site/QuickView.h"
#include "site/SiteFiles.h"
#include "site/SiteManagerHooks.h"
#include "site/SiteManagerState.h"

namespace {
bool documentIsOpen(const QString &path) {
    const auto &isOpen = siteManagerHooks().isDocumentOpen;
    return isOpen && isOpen(path, false);
}
}  // namespace

void SiteMngr::File1_ContextMenu(const QPoint &pos) {
    if (QListWidgetItem *item = File1->itemAt(pos))
        File1->setCurrentItem(item);
    if (File1->currentItem()) {
        services().SelectedFolder = paneFolder();
        services().SelectedFilePath = paneEntryPath();
    }
    mnuFunctions->exec(File1->viewport()->mapToGlobal(pos));
    if (!File1->currentItem())
        tell(QStringLiteral("Select a file in order to view it with browser."));
}

void SiteMngr::File1_MouseDown(Qt::MouseButton button) {
    // The right button's menu comes first; its handler then asks for the selection as here.
    if (button == Qt::RightButton)
        return;
    if (!File1->currentItem()) {
        tell(QStringLiteral("Select a file in order to view it with browser."));
        return;
    }
    services().SelectedFolder = paneFolder();
    services().SelectedFilePath = paneEntryPath();
}

void SiteMngr::Command1_Click() {
    if (!File1->currentItem()) {
        tell(QStringLiteral("Select a file in order to view it with browser."));
        return;
    }
    services().SelectedFolder = paneFolder();
    services().SelectedFilePath = paneEntryPath();
    mnuBrowser_Click();
}

void SiteMngr::Command3_Click() {
    services().SelectedFolder = paneFolder();
    services().SelectedFilePath = paneEntryPath();
    openInEditor(services().SelectedFilePath);
}

void SiteMngr::Command4_Click() { mnuGlobalReplace_Click(); }

void SiteMngr::ListView1_ItemClick(const QModelIndex &row) {
    if (!row.isValid())
        return;
    services().SelectedFolder = paneFolder();
    services().SelectedFilePath = paneFolder() + ListRows->row(row.row()).text;
}

void SiteMngr::ListView1_DblClick() {
    services().SelectedFolder = paneFolder();
    if (LastCheckKind == QLatin1String("Site")) {
        const QModelIndex current = ListView1->currentIndex();
        services().SelectedFilePath = paneFolder() + (current.isValid() ? ListRows->row(current.row()).text : QString());
    } else {
        // The rows of a page analysis belong to the page analysed, also when the window opened for it.
        services().SelectedFilePath = AnalysedPage;
    }
    mnuQuickView_Click();
}

void SiteMngr::mnuQuickView_Click() {
    const QString path = services().SelectedFilePath;
    if (const QString notice = noPageNotice(path); !notice.isEmpty()) {
        tell(notice);
        return;
    }
    if (!FileExists(path)) {
        tell(QStringLiteral("File does not exist."));
        return;
    }
    if (!isPictureName(path)) {
        services().TargetFilePath = path;
        if (documentIsOpen(path))
            tell(QStringLiteral(
                "Document is already open in Pelorin.  You will be allowed to view but not edit this document."));
        SiteManagerState &state = siteManagerState();
        FileStamp stamp;
        FileError error;
        if (!readTextFile(path, state.QuickViewText, state.QuickViewFormat, &error, &stamp)) {
            const QString notice = unreadablePageNotice(path, error);
            tell(notice.isEmpty() ? QStringLiteral("Can't open file: ") + path : notice);
            return;
        }
        state.QuickViewSave = pageSaveStateOf(stamp, state.QuickViewText);
        // A save ends every line alike; the user hears of it before any change.
        if (state.QuickViewFormat.mixedLineEnds && !state.QuickViewText.contains(QChar(0)))
            tell(mixedLineEndsNotice(path, state.QuickViewFormat.lineEnd), Prompts::Information);
        if (!state.QuickViewFormat.unfitCharset.isEmpty())
            tell(unfitCharsetNotice(path, state.QuickViewFormat), Prompts::Information);
    }
    QuickView view(this);
    view.exec();
}

void SiteMngr::mnuOpenEditor_Click() {
    const QString path = services().SelectedFilePath;
    if (const QString notice = noPageNotice(path); !notice.isEmpty()) {
        tell(notice);
        return;
    }
    if (!FileExists(path)) {
        tell(QStringLiteral("File does not exist."));
        return;
    }
    if (!isPictureName(path))
        openInEditor(path);
}

void SiteMngr::openInEditor(const QString &path) {
    // Opening a page while the one in front still goes in waits, as File > Open does, and opens
    // whichever page is in front by then; asked for the same file again meanwhile, it opens once.
    const QPointer<SiteMngr> self(this);
    afterActivePageWork(QStringLiteral("SiteMngr open ") + path, QStringLiteral("Open ") + QFileInfo(path).fileName(), [self, path] {
        PromptsOver over(self);
        services().TargetFilePath = path;
        if (documentIsOpen(path))
            prompts().message(QStringLiteral("Document is already open in Pelorin."));
        else
            runHook(siteManagerHooks().openDocumentFile, path);
    });
}

void SiteMngr::mnuOpenGraphics_Click() {
    // Asking for the program and telling of a failure happen over this window.
    PromptsOver over(this);
    LaunchHelperProgram(QStringLiteral("GraphicsProgram"));
}

void SiteMngr::mnuBrowser_Click() {
    // The browser shows the page in front: one still going in is shown, or saved first, once whole.
    const QPointer<SiteMngr> self(this);
    onActivePage(QStringLiteral("SiteMngr mnuBrowser"), QStringLiteral("Browser"), [self] {
        PromptsOver over(self);
        runHook(siteManagerHooks().previewInBrowser, QStringLiteral("Browser"));
    });
}

void SiteMngr::mnuProperties_Click() { ShowFileProperties(paneEntryPath(), this); }

void SiteMngr::mnuGlobalReplace_Click() {
    // Its find box starts with the selection of the page in front, which must be whole for that.
    const QPointer<SiteMngr> self(this);
    onActivePage(QStringLiteral("SiteMngr mnuGlobalReplace"), QStringLiteral("Global Replace"),
                 [self] { runHook(siteManagerHooks().globalReplace, self.data()); });
}

void SiteMngr::mnuPreferences_Click() { runHook(siteManagerHooks().preferences); }

void SiteMngr::mnuExit_Click() { close(); }
