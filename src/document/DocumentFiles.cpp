#include "document/DocumentFiles.h"

bool OpenDocumentFile(const QString &) { return false; }
void SaveActiveDocumentAs(const QString &) {}
void SaveFileOnUnload(QWidget *, const QString &) {}
void DocumentFileSave() {}
void DocumentFileSaveAs() {}
void DocumentFileInsert() {}
void ShowOpenDocumentsDialog() {}
QString ShowSaveAsDialog() { return QString(); }
bool IsDocumentOpen(const QString &, bool) { return false; }
bool IsInRecentFileMenu(const QString &) { return false; }
int BackupModifiedDocuments() { return 0; }
