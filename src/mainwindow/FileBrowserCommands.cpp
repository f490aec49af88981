/*
 * Carries out the file browser's right-click commands and connects the browser to the main window.
 * Each command finds the browser through fileBrowser() and returns quietly while it is not built.
 * It takes names from the file list's selection and builds full paths from the folder list's path
 * with fileListEntryPath. Several commands set services().TargetFilePath before they act, so code
 * run next sees the entry in hand. Copy, Move and Rename pass their mode to the FileFunct dialog
 * through shellState().FileOperationMode, which the dialog reads when it is built, so the mode
 * must be set first.
 */
#include "mainwindow/FileBrowserCommands.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QTabWidget>

#include "document/DialogMenus.h"
#include "document/DocumentFiles.h"
#include "document/DocumentTable.h"
#include "document/MenuLevels.h"
#include "document/Form2.h"
#include "document/RecentListsMenus.h"
#include "mainwindow/DirList.h"
#include "mainwindow/FileBrowser.h"
#include "mainwindow/FileBrowserRules.h"
#include "mainwindow/FileFunct.h"
#include "mainwindow/FileList.h"
#include "mainwindow/frmNewFolder.h"
#include "mainwindow/frmPicViewer.h"
#include "mainwindow/MDIForm1.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/DocumentFilesHooks.h"
#include "services/ExternalPrograms.h"
#include "services/MainWindowHooks.h"
#include "services/RunHook.h"
#include "services/ServiceState.h"
#include "services/Settings.h"

namespace {
// Each Show submenu word paired with the object name of its check item; setFileListFilter checks
// the item whose word matches and unchecks the other three.
const char *const kFilterItems[][2] = {
    {"html", "mnuHTMLview"}, {"image", "mnuImageview"}, {"both", "mnuBothview"}, {"all", "mnuAllFileview"}};
}

// The names are taken now, at the click, and only those opensFromMenu accepts are kept, so a
// selected .css, .php or .jpg is skipped; the Request returned holds a label and a closure that
// does the opening later.
Request mnuRightFileOpen_Request() {
    FileBrowser *browser = fileBrowser();
    if (!browser)
        return {};
    QStringList paths;
    for (const QString &name : browser->File1->selectedNames())
        if (opensFromMenu(name))
            paths << fileListEntryPath(browser->Dir1->path(), name);
    // The paths are captured by value, so a list refreshed or reselected before the closure runs
    // does not change what opens.
    const auto open = [paths] {
        for (const QString &path : paths) {
            // TargetFilePath is set before each open so the open and what it triggers see that
            // path; only an open that reports success adds the path to the recent files.
            services().TargetFilePath = path;
            closeUntouchedFirstPage();
            if (OpenDocumentFile(path))
                AddToRecentFiles(path);
        }
        // The menu level is applied once, after every path has been tried.
        ApplyMenuLevel(settings().MenuLevel);
        // Save is left to the page in front: a page opened decided it at the end of its load, one
        // brought forward at its activation, and after a refused open the page in front keeps its own.
        focusActiveDocumentEditor();
    };
    // For example "/site/a.htm" and "/site/b.txt" give the label "mnuRightFileOpen /site/a.htm"
    // and "/site/b.txt" joined by a newline.
    return {QStringLiteral("mnuRightFileOpen ") + paths.join(QLatin1Char('\n')), open};
}

// setPattern alone does not re-list the files, so Refresh follows it; for example "image" sets
// "*.jpg;*.gif".
void setFileListFilter(Form2 *window, const char *word) {
    const QString w = QString::fromLatin1(word);
    if (FileBrowser *browser = fileBrowser()) {
        browser->File1->setPattern(menuFilterPattern(w));
        browser->File1->Refresh();
    }
    // The word is saved even when no browser is built, and the menu items are checked only when a
    // window is given.
    SettingsStore::save(Section::Miscellaneous, Key::FileList, w);
    if (window)
        for (const auto &f : kFilterItems)
            if (auto *item = window->findChild<QAction *>(QString::fromLatin1(f[1])))
                item->setChecked(qstrcmp(f[0], word) == 0);
}

// The viewer gets the current entry's full path, "" when there is no current entry, and the editor
// then takes the focus back.
void mnuRightFileView_Click() {
    FileBrowser *browser = fileBrowser();
    if (!browser)
        return;
    frmPicViewer *viewer = showPicViewer();
    viewer->loadPicture(browser->currentEntryPath());
    focusActiveDocumentEditor();
}

// The check is on the current row, not on the selection; the mode must be stored before the dialog
// is built because its constructor reads it.
void runFileOperation(const char *mode) {
    FileBrowser *browser = fileBrowser();
    if (!browser)
        return;
    if (browser->File1->ListIndex() < 0) {
        prompts().message(QStringLiteral("No file is selected."));
        return;
    }
    shellState().FileOperationMode = QString::fromLatin1(mode);
    FileFunct dialog(mainForm());
    dialog.exec();
}

// Each selected file is asked about on its own: answering No skips only that file, and the list is
// refreshed once at the end.
void mnuFileDelete_Click() {
    FileBrowser *browser = fileBrowser();
    if (!browser)
        return;
    if (browser->File1->ListIndex() < 0) {
        prompts().message(QStringLiteral("Nothing is selected"));
        return;
    }
    for (const QString &name : browser->File1->selectedNames()) {
        services().TargetFilePath = fileListEntryPath(browser->Dir1->path(), name);
        if (prompts().ask(QStringLiteral("Are you sure you want to delete ") + services().TargetFilePath, Prompts::YesNo,
                          Prompts::Critical, QStringLiteral("Delete File")) == Prompts::Yes)
            QFile::remove(services().TargetFilePath);
    }
    browser->File1->Refresh();
}

// isCheckablePage compares case-sensitively, so "INDEX.HTM" is refused while "index.htm" is
// checked.
void mnuVerify_Click() {
    FileBrowser *browser = fileBrowser();
    if (!browser)
        return;
    const QString name = browser->File1->FileName();
    if (browser->File1->ListIndex() < 0 || !isCheckablePage(name)) {
        prompts().message(QStringLiteral("Pelorin can't verify this type of file."));
        return;
    }
    // An empty name makes the folder end in "/", for example "/site" becomes "/site/", so folder +
    // name gives "/site/index.html".
    const QString folder = fileListEntryPath(browser->Dir1->path(), QString());
    runHook(dialogMenuHooks().linkCheck, folder + name, folder);
}

// The path is built from the file list's own folder; with no current entry the name is "" and the
// path is that folder with a "/" added.
void mnuRightFileProps_Click(Form2 *window) {
    if (FileBrowser *browser = fileBrowser())
        ShowFileProperties(fileListEntryPath(browser->File1->path(), browser->File1->FileName()), window);
}

void mnuRightFileMenu2NewFolder_Click() {
    frmNewFolder dialog(mainForm());
    dialog.exec();
}

// The File page is tab 0 of the main window's tab strip.
void installFileBrowser(MDIForm1 *frame) {
    QWidget *page = frame->TabStrip1->widget(0);
    auto *browser = new FileBrowser(page);
    // The page's spacer gives way to the browser, which fills the page.
    if (QLayout *layout = page->layout()) {
        // Every item is taken out and deleted; for a spacer that deletes the spacer itself, so the
        // browser alone fills the page.
        while (layout->count() > 0)
            delete layout->takeAt(0);
        layout->addWidget(browser);
    }
    MainWindowHooks &hooks = mainWindowHooks();
    // The hooks capture nothing and look up the browser on each call, so a call while there is no
    // browser does nothing or gives an empty value.
    hooks.setFileListFolder = [](const QString &folder) {
        if (FileBrowser *b = fileBrowser())
            b->Dir1->setPath(folder);
    };
    hooks.fileListFolder = [] { return fileBrowser() ? fileBrowser()->Dir1->path() : QString(); };
    // Gives the size of the image last loaded into the hidden probe, and 0 by 0 without a browser
    // or probe.
    hooks.draggedPictureSize = [] {
        FileBrowser *b = fileBrowser();
        return b && b->Picture5 ? b->Picture5->pixmap().size() : QSize(0, 0);
    };
    hooks.setFileListPattern = [](const QString &pattern) {
        if (FileBrowser *b = fileBrowser()) {
            b->File1->setPattern(pattern);
            b->File1->Refresh();
        }
    };
    // Re-lists the browser's files, keeping the current entry when its name is still listed.
    documentFilesHooks().refreshFileList = [] {
        if (FileBrowser *b = fileBrowser())
            b->File1->Refresh();
    };
}
