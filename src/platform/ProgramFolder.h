#pragma once
#include <QString>

class QObject;

// The folder of the program's read-only data (templates, reference data, tips, help):
// data/ beside the binary in a build tree, or the install's share/pelorin.
QString programFolder();
// Tests point the program folder elsewhere; an empty text restores the real one.
void setProgramFolderForTest(const QString &folder);

// The full path of a file the program writes for itself (scratch pages, reports, the user
// dictionary): in the program folder when that is writable, else in the user's data folder.
QString writableProgramFile(const QString &fileName);
// The user's data folder, created on first use.
QString userDataFolder();
// Where the user's data folder is, without making it: for looking in it, or for a caller that
// makes it itself and tells why it could not.
QString userDataFolderPath();

// The instance of the program's plug-in library `name` (pelorin_webview, say): built beside the
// binary in plugins/, or installed in lib/pelorin. Null when neither loads; `error` then says why.
QObject *loadProgramPlugin(const QString &name, QString *error = nullptr);

// The binary's own full path, for the shell registration.
QString programFilePath();

// Twips (1/1440 inch) and pixels at the screen's logical DPI.
int twipsToPixelsX(int twips);
int twipsToPixelsY(int twips);
int pixelsToTwipsX(int pixels);
int pixelsToTwipsY(int pixels);
