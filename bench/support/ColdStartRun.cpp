/*
 * Starts the bench binary again as a child process with a private home folder, waits for it to
 * exit, and turns its standard output into a ColdStartResult. The child prints one "name value"
 * line per measure, with times as absolute steady-clock nanoseconds. The parent subtracts its own
 * steady-clock reading, taken just before start(), to get milliseconds since launch.
 */
#include "support/ColdStartRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <chrono>

#include "platform/SettingKeys.h"

ColdStartResult runColdStart(const QString &page, bool quietStart, bool fromMenu) {
    ColdStartResult result;
    QTemporaryDir home;
    const QString h = home.path();
    // The settings file is written before the child starts, so the child reads it at start-up.
    if (quietStart) {
        QDir().mkpath(h + QStringLiteral("/.config/Pelorin"));
        QSettings profile(h + QStringLiteral("/.config/Pelorin/Pelorin.conf"), QSettings::IniFormat);
        profile.setValue(Section::Miscellaneous + '/' + Key::MainMenuBox, QStringLiteral("off"));
        profile.setValue(Section::Miscellaneous + '/' + Key::TipOfTheDay, QStringLiteral("off"));
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), h);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), h + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), h + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), h + QStringLiteral("/.cache"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProgram(QCoreApplication::applicationFilePath());
    QStringList arguments{QString::fromLatin1(kColdStartFlag), page};
    if (fromMenu)
        arguments << QString::fromLatin1(kColdFromMenu);
    child.setArguments(arguments);
    // Only standard output is captured; the child's error output goes to the parent's, so it
    // cannot mix with the reported lines.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 startNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    child.start();
    // A page at the 256 MB limit takes a minute or more on a busy machine.
    if (!child.waitForFinished(600000)) {
        child.kill();
        child.waitForFinished();
        result.failure = QStringLiteral("the fresh process did not finish");
        return result;
    }
    int seen = 0;
    qint64 openNs = 0;
    // Lines that are not exactly two space-separated words, and unknown names, are skipped and not
    // counted. For example, "shown_ns 5200000000" with startNs 5000000000 gives shownMs 200.
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 2)
            continue;
        const QByteArray &name = parts[0];
        const qint64 value = parts[1].toLongLong();
        if (name == kColdShown)
            result.shownMs = (value - startNs) / 1e6;
        else if (name == kColdPainted)
            result.paintedMs = (value - startNs) / 1e6;
        else if (name == kColdRssKb)
            result.peakRssMb = value / 1024.0;
        else if (name == kColdColoured)
            result.coloured = value != 0;
        else if (name == kColdOpenAsked)
            openNs = value;
        else if (name == kColdOpenCpu)
            result.openCpuS = value / 1e9;
        else
            continue;
        ++seen;
    }
    // open_ns is zero unless the child opened from the menu. If painted is 900 ms and the open was
    // asked 300 ms after launch, openMs is 600.
    if (openNs > 0)
        result.openMs = (result.paintedMs - (openNs - startNs) / 1e6);
    // All six names were read.
    result.ok = seen == 6;
    if (!result.ok)
        result.failure = QStringLiteral("the fresh process reported nothing");
    return result;
}
