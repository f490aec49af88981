#include "document/RecentListsMenus.h"

#include <QAction>
#include <QWidget>

#include "document/DocumentFiles.h"
#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "platform/RegularFile.h"
#include "platform/RichTextBox.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/DocumentFilesHooks.h"
#include "services/FileUtilities.h"
#include "services/MainFrame.h"
#include "services/MainWindowHooks.h"
#include "services/RecentLists.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "services/ToolbarStates.h"

namespace {
bool insideDocumentWindow(const QObject *o, const QWidget *window) {
    for (; o && o != window; o = o->parent())
        if (qobject_cast<const Form2 *>(o))
            return true;
    return false;
}

void showEntry(QWidget *window, const QString &group, int n, const QString &text) {
    QAction *separator = windowMenuItem(window, group, 0);
    QAction *item = windowMenuItem(window, group, n);
    if (!item)
        return;
    if (separator)
        separator->setVisible(true);
    QString shown = text;
    item->setText(shown.replace(QLatin1Char('&'), QLatin1String("&&")));
    item->setData(text);
    item->setVisible(true);
}

QList<QWidget *> windowsWithRecentItems() {
    QList<QWidget *> windows;
    if (MainFrame *frame = mainFrame())
        windows << frame->frameWidget();
    for (Form2 *window : openDocumentWindows())
        windows << window;
    return windows;
}
}

QAction *windowMenuItem(QWidget *window, const QString &name, int index) {
    if (!window)
        return nullptr;
    const QString objectName = name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
    // The main window holds the document windows, so their items are passed over there.
    for (QAction *item : window->findChildren<QAction *>(objectName))
        if (!insideDocumentWindow(item->parent(), window))
            return item;
    return nullptr;
}

QString recentItemPath(const QAction *item) {
    if (!item)
        return QString();
    if (item->data().isValid())
        return item->data().toString();
    return item->text().replace(QLatin1String("&&"), QLatin1String("&"));
}

void fillRecentFileItems(QWidget *window) {
    const int count = qMin<int>(settings().RecentFileCount, kRecentFileItems);
    for (int n = 1; n <= count; ++n) {
        const QString value = recentFileEntry(n);
        if (!isUnusedRecentFile(value))
            showEntry(window, QStringLiteral("mnuRecentFile"), n, value);
        else if (QAction *item = windowMenuItem(window, QStringLiteral("mnuRecentFile"), n)) {
            // A place a file left: the file is no longer listed.
            item->setVisible(false);
            item->setData(value);
        }
    }
}

void fillRecentProjectItems(QWidget *window) {
    for (int n = 1; n <= kRecentProjectCount; ++n) {
        const QString name = recentProjectName(n);
        if (!name.isEmpty())
            showEntry(window, QStringLiteral("mnuProjectRecent"), n, name);
    }
}

void LoadRecentFileMenus() {
    for (QWidget *window : windowsWithRecentItems())
        fillRecentFileItems(window);
}

void LoadRecentProjectMenus() {
    for (QWidget *window : windowsWithRecentItems())
        fillRecentProjectItems(window);
}

QStringList mainWindowRecentFiles() {
    QStringList paths;
    MainFrame *frame = mainFrame();
    const int count = qMin<int>(settings().RecentFileCount, kRecentFileItems);
    for (int n = 1; n <= count; ++n) {
        if (frame) {
            if (QAction *item = windowMenuItem(frame->frameWidget(), QStringLiteral("mnuRecentFile"), n))
                paths << recentItemPath(item);
        } else {
            // Without a main window the stored list stands for its menu.
            paths << recentFileEntry(n);
        }
    }
    return paths;
}

void forgetRecentFile(const QString &path) {
    if (RemoveRecentFile(path))
        LoadRecentFileMenus();
}

void AddToRecentFiles(const QString &path) {
    // A named pipe, socket, device or folder, or a file larger than Pelorin reads (a save made it
    // so), is refused as a page: it is no file to open again, and would only be refused again at
    // the next start.
    if (!noPageNotice(path).isEmpty())
        RemoveRecentFile(path);
    else if (!IsInRecentFileMenu(path))
        PushRecentFile(path);
    LoadRecentFileMenus();
    LoadRecentProjectMenus();
}

void OpenRecentFile(const QString &path, bool fromDocumentWindow) {
    services().TargetFilePath = path;
    // Only a file that can be read replaces the untouched first page.
    if (fromDocumentWindow && isRegularFile(path) && FileExists(path))
        closeUntouchedFirstPage();
    const OpenOutcome outcome = openDocumentFile(path);
    if (outcome == OpenOutcome::Refused)
        forgetRecentFile(path);
    const bool shown = outcome == OpenOutcome::Shown;
    Form2 *active = activeForm2();
    if (fromDocumentWindow) {
        // Save follows the page now in front: a page just opened has nothing to save, but after
        // a failed open, or for a page brought forward, it is one with its own unsaved changes.
        showSaveStateOfActivePage();
        if (active)
            active->RichTextBox1->setFocus();
    }
    LoadRecentFileMenus();
    if (shown && active && active->Caption().toLower().endsWith(QLatin1String(".css")))
        openStyleSheetManager(active, 1);
}

void OpenRecentProject(int index) {
    settings().WorkingDirectory = SettingsStore::get(Section::Projects, Key::ProjectFolder(index));
    settings().ImageDirectory = SettingsStore::get(Section::Projects, Key::ProjectImageFolder(index));
}

Request mnuRecentFile_Request(QWidget *window, int index) {
    const QString path = recentItemPath(windowMenuItem(window, QStringLiteral("mnuRecentFile"), index));
    const bool fromDocumentWindow = qobject_cast<Form2 *>(window) != nullptr;
    return {QStringLiteral("mnuRecentFile ") + path, [path, fromDocumentWindow] { OpenRecentFile(path, fromDocumentWindow); }};
}

void mnuProjectRecent_Click(int index) {
    OpenRecentProject(index);
    if (mainWindowHooks().setFileListFolder)
        mainWindowHooks().setFileListFolder(settings().WorkingDirectory);
}
