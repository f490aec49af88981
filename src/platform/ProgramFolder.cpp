/*
 * Finds the program's data folders, loads its plug-ins and converts twips to pixels at the primary
 * screen's logical DPI. Each lookup runs again on every call; only the test override is kept.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPluginLoader>
#include <QScreen>
#include <QStandardPaths>
#include <cmath>

namespace {
// An empty value means there is no override, and programFolder then searches the disk.
QString g_override;

double dpi(bool horizontal) {
    const QScreen *s = QGuiApplication::primaryScreen();
    // With no primary screen, 96 DPI is assumed.
    if (!s)
        return 96.0;
    return horizontal ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY();
}
}

QString programFolder() {
    if (!g_override.isEmpty())
        return g_override;
    const QString bin = QCoreApplication::applicationDirPath();
    const QString beside = bin + "/data";
    // The folders are tried in order: data beside the binary, data one folder up, then
    // share/pelorin beside bin, which is returned even if it is absent.
    if (QFileInfo(beside).isDir())
        return beside;
    // Tests and benchmarks live in subfolders of the build tree.
    const QString above = QDir(bin + "/..").absolutePath() + "/data";
    if (QFileInfo(above).isDir())
        return above;
    return QDir(bin + "/../share/pelorin").absolutePath();
}

void setProgramFolderForTest(const QString &folder) { g_override = folder; }

QString userDataFolderPath() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // When Qt has no writable app-data location, a folder under the home directory is used.
    return dir.isEmpty() ? QDir::homePath() + "/.local/share/Pelorin" : dir;
}

QString userDataFolder() {
    const QString dir = userDataFolderPath();
    QDir().mkpath(dir);
    return dir;
}

QString writableProgramFile(const QString &fileName) {
    const QString folder = programFolder();
    const QFileInfo info(folder);
    // Example: when the program folder is read-only, as in an install, every such file goes to the
    // user data folder.
    if (info.isDir() && info.isWritable())
        return folder + '/' + fileName;
    return userDataFolder() + '/' + fileName;
}

QString programFilePath() { return QCoreApplication::applicationFilePath(); }

// Example: 720 twips at 120 DPI is 720 * 120 / 1440 = 60 pixels.
int twipsToPixelsX(int twips) { return static_cast<int>(std::lround(twips * dpi(true) / 1440.0)); }
int twipsToPixelsY(int twips) { return static_cast<int>(std::lround(twips * dpi(false) / 1440.0)); }
int pixelsToTwipsX(int pixels) { return static_cast<int>(std::lround(pixels * 1440.0 / dpi(true))); }
int pixelsToTwipsY(int pixels) { return static_cast<int>(std::lround(pixels * 1440.0 / dpi(false))); }

QObject *loadProgramPlugin(const QString &name, QString *error) {
    const QString bin = QCoreApplication::applicationDirPath();
    for (const QString &candidate : {bin + QStringLiteral("/plugins/") + name, bin + QStringLiteral("/../lib/pelorin/") + name}) {
        QPluginLoader loader(candidate);
        if (QObject *instance = loader.instance()) {
            if (error)
                error->clear();
            return instance;
        }
        // Each failure overwrites error, so if both candidates fail it holds the second one's
        // reason.
        if (error)
            *error = loader.errorString();
    }
    return nullptr;
}
