#pragma once
#include <QString>

class QWidget;

// Opening page files into document windows and saving them back.

// Opens a page in a new document window, or brings forward the window that already shows it.
// A template (a path ending in "plt", any case) opens as an untitled page. False when nothing opened.
bool OpenDocumentFile(const QString &path);
// Writes the active document window's text to `path`; an empty path does nothing.
void SaveActiveDocumentAs(const QString &path);
// Writes the given document window's text to `path` (the window that is closing).
void SaveFileOnUnload(QWidget *documentWindow, const QString &path);

// The File menu's Save, Save As and Insert File commands of a document window.
void DocumentFileSave();
void DocumentFileSaveAs();
void DocumentFileInsert();

// File > Open: several pages at once, opened in the order chosen.
void ShowOpenDocumentsDialog();
// Asks for the path to save under; empty on Cancel. Writes nothing.
QString ShowSaveAsDialog();
// True when a document window's caption equals `path` exactly; brings it forward when asked.
bool IsDocumentOpen(const QString &path, bool bringToFront);
// True when `name` is one of the shown entries of the recent-file list.
bool IsInRecentFileMenu(const QString &name);
// Writes "Backup of <name>" beside every modified page's file. Untitled pages have no folder
// and are skipped; returns how many such pages were skipped.
int BackupModifiedDocuments();
