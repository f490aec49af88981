#pragma once
#include <QString>

#include "platform/FileText.h"

class QWidget;

// Opening page files into document windows and saving them back.

// Opens a page in a new document window, or brings forward the window that already shows it.
// A template (a path ending in "plt", any case) opens as an untitled page. True when the page
// is shown afterwards; false when it could not be opened (the user has been told).
bool OpenDocumentFile(const QString &path);
// How an open went: the page shown; refused (the user has been told why); no such file; or
// stopped while it went in (Esc, or its window closed).
enum class OpenOutcome { Shown, Refused, Missing, Stopped };
OpenOutcome openDocumentFile(const QString &path);
// A page of many megabytes gets its window before its file is read, and the read lets the event
// loop turn now and then, so Esc can stop it; tests make that so for any page that Esc can stop.
void setEveryOpenReadTurnsForTest(bool on);
// Writes the active document window's text to `path`; an empty path does nothing.
void SaveActiveDocumentAs(const QString &path);
// Writes the given document window's text to `path` (the window that is closing).
void SaveFileOnUnload(QWidget *documentWindow, const QString &path);

// Enables the Save button exactly when the page in front has unsaved changes.
void showSaveStateOfActivePage();

// The File menu's Save, Save As and Insert File commands of a document window.
void DocumentFileSave();
void DocumentFileSaveAs();
void DocumentFileInsert();

// File > Open: several pages at once, opened in the order chosen. The filter entry left
// selected is preselected by the next Open of the run.
void ShowOpenDocumentsDialog();
void resetOpenFilterForTest();
// Asks for the path to save under, and whether to replace a file that exists; empty on
// Cancel. Writes nothing.
QString ShowSaveAsDialog();
// True when a document window's caption equals `path` exactly; brings it forward when asked.
bool IsDocumentOpen(const QString &path, bool bringToFront);
// True when `name` is one of the shown entries of the main window's recent-file list.
bool IsInRecentFileMenu(const QString &name);
// Writes "Backup of <name>" beside the file of every modified page. Untitled pages have no
// folder and are skipped; returns how many were skipped. A page of more than a million or so
// characters is written a slice at a time between turns of the event loop (and again a second
// after a change that came meanwhile); one long enough to pass the most Pelorin reads of a file
// is counted first the same way, and backed up once counted, or skipped with a word in the
// status bar when too large.
int BackupModifiedDocuments();

// How a window's page is stored on disk (encoding, line ends), so a save writes it back the same
// way. A window without a file gets the format of new text.
TextFileFormat documentFileFormat(const QWidget *documentWindow);
void setDocumentFileFormat(const QWidget *documentWindow, const TextFileFormat &format);
// What the window's page file was when it was read: a save over it first checks that no other
// program changed it since, and asks before writing over such a change.
void setDocumentFileStamp(const QWidget *documentWindow, const FileStamp &stamp);
// After a save that wrote characters as numeric character references: tells the user once per
// page which, and that the page's encoding cannot hold them.
void tellOfCharacterReferences(const QWidget *documentWindow, const WrittenReferences &references);
// After a copy of a page's text (stripped, exported) could not be written to `path`: a file Open
// would refuse is named for what it is; any other failure is told in the words the copy's
// commands have always used.
void tellCopyNotWritten(const QString &path, const FileError &error);

// Asks for a path to write with the Save dialog, and whether to replace a file that exists
// (No asks again). Empty on Cancel. `filterIndex` counts from 1.
QString askPathToWrite(const QString &title, const QString &startFolder, const QString &pairsFilter,
                       int filterIndex);
// The folder of a path, ending in "/".
QString folderOfPath(const QString &path);
