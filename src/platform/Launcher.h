#pragma once
#include <QString>
#include <QStringList>

// Starting other programs and the desktop's "open" goes through this interface so tests can
// record what would run. Programs get an argument list, never a shell command string.
class Launcher {
public:
    virtual ~Launcher() = default;
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;
    // Opens a file path or a Web address with the program the desktop registered for it.
    virtual bool openWithDesktop(const QString &target) = 0;
    // The program that opens Web addresses on this desktop, or "" when none is registered.
    virtual QString defaultWebBrowser() = 0;
};

Launcher &launcher();
void setLauncher(Launcher *l);

// The program named by the Exec line of a desktop entry file ("" when it has none).
QString programFromDesktopEntry(const QString &desktopFileText);
