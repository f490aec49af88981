#pragma once
#include <QSize>
#include <QString>
#include <functional>

// Program-wide values of the main window's neighbours.
struct ShellState {
    // Set to 1 by the start box's "For beginners" button; start-up reads it for its first page.
    qint16 BeginnerStartRequested = 0;
    // "Copy", "Move" or "Rename", set by the file list's commands before the file operation dialog.
    QString FileOperationMode;
};
ShellState &shellState();
void resetShellStateForTest();

// Work of other windows that start-up and the menus hand over to. Their owners install them at
// start; an empty hook is skipped, as a failing step is.
struct MainWindowHooks {
    std::function<void()> LoadShortcutBar;
    std::function<void()> LoadCustomButtons;
    std::function<void(int group)> openShortcutBarGroup;
    std::function<int()> shortcutBarGroup;                     // the open group, 1 to 5
    std::function<void(const QString &folder)> setFileListFolder; // Drive1 and Dir1 follow it
    std::function<QString()> fileListFolder;                   // Dir1's path
    std::function<QSize()> draggedPictureSize;                 // the picture the file list last loaded for a drag
    std::function<void(const QString &pattern)> setFileListPattern; // File1's pattern, then a refresh
    std::function<void()> showStartBox;                        // modal
    std::function<void()> showDailyTip;                        // modal
    std::function<void()> showWebWizard;                       // modal, on the active page
    std::function<void()> showPreferences;                     // modal
};
MainWindowHooks &mainWindowHooks();
