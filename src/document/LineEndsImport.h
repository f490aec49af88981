#pragma once
#include <QChar>
#include <QString>

// The Import/Export commands: Mac and UNIX files in and out, and plain text as a new page.

// Asks for a file ("Mac" or "UNIX") and opens it as a page with CR LF line ends.
void OpenMacOrUnixFile(const QString &platform);
// Loads the file into a new window, every `lineEnd` character turned into CR LF. A file that
// cannot be read is reported with "Can't open file: " and the path. False then.
bool OpenFileConvertingLineEnds(const QString &path, QChar lineEnd);
// Import Text File: asks for a text file and imports it.
void ImportTextFileCommand();
// Loads a text file into a new untitled page as HTML, marked modified.
bool ImportTextFileAsHtml(const QString &path);
// Asks for a file name and writes the active page with Mac or UNIX line ends, asking before it
// replaces a file. The page itself is untouched.
void ExportFile(const QString &platform);
