/*
 * Keeps one process-wide launcher, by default a desktop one that starts programs detached, opens
 * paths or addresses through the desktop, and finds the default browser from xdg-settings's
 * desktop entry, else /usr/bin/x-www-browser; setLauncher swaps it in for tests.
 */
#include "platform/Launcher.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {
QString findDesktopEntry(const QString &name) {
    return QStandardPaths::locate(QStandardPaths::ApplicationsLocation, name);
}

class DesktopLauncher : public Launcher {
public:
    bool startProgram(const QString &program, const QStringList &arguments) override {
        return !program.isEmpty() && QProcess::startDetached(program, arguments);
    }
    bool openWithDesktop(const QString &target) override {
        // Text containing "://" is taken as an address; anything else, even a relative path, is
        // taken as a local file.
        const QUrl url = target.contains("://") ? QUrl(target) : QUrl::fromLocalFile(target);
        return QDesktopServices::openUrl(url);
    }
    QString defaultWebBrowser() override {
        QProcess p;
        p.start("xdg-settings", {"get", "default-web-browser"});
        // Waits at most three seconds; a timeout or a nonzero exit falls through to the
        // alternatives link.
        if (p.waitForFinished(3000) && p.exitCode() == 0) {
            const QString entry = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
            QFile f(findDesktopEntry(entry));
            if (!entry.isEmpty() && f.open(QIODevice::ReadOnly)) {
                const QString program = programFromDesktopEntry(QString::fromUtf8(f.readAll()));
                // The Exec program may be a bare name found on PATH, or a path checked below.
                const QString full = QStandardPaths::findExecutable(program);
                if (!full.isEmpty())
                    return full;
                if (QFileInfo(program).isExecutable())
                    return program;
            }
        }
        // Debian's alternatives name the default browser too.
        const QFileInfo alt("/usr/bin/x-www-browser");
        if (alt.exists())
            return alt.canonicalFilePath();
        return QString();
    }
};

DesktopLauncher g_desktop;
Launcher *g_current = &g_desktop;
}

Launcher &launcher() { return *g_current; }
// Passing nullptr restores the desktop launcher.
void setLauncher(Launcher *l) { g_current = l ? l : &g_desktop; }

QString programFromDesktopEntry(const QString &text) {
    bool inEntry = false;
    for (const QString &raw : text.split('\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith('['))
            inEntry = line == "[Desktop Entry]";
        else if (inEntry && line.startsWith("Exec=")) {
            // The first word of the Exec line is the program; quoted paths stay whole.
            const QStringList words = QProcess::splitCommand(line.mid(5));
            return words.isEmpty() ? QString() : words.first();
        }
    }
    return QString();
}
