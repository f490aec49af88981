#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// Starts the FTP client ("FTP", any case) or the graphics program (any other name); asks for
// its path the first time and keeps it in the settings store.
void LaunchHelperProgram(const QString &programName);
// Starts a program; when that fails, offers the Preferences dialog (`browser` picks the wording).
void StartConfiguredProgram(const QString &program, const QStringList &arguments, bool browser);
// Opens a file or a Web address with the program the desktop registered for it; when nothing
// opens it, says the browser could not be started, offers the Preferences dialog and returns false.
bool ShellOpenFile(QWidget *owner, const QString &target);
// Shows a small properties window for a file: name, folder, size, dates, permissions.
void ShowFileProperties(const QString &path, QWidget *owner);
