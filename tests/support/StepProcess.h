#pragma once
#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>
#include <gtest/gtest.h>

// A test that needs a process unlike its own (another screen scale, another display) runs a
// disabled step of this test program in a new process with the environment it needs. The step
// tells what it saw in lines "REPORT WINDOW key=value ...".

using StepReports = QMap<QString, QMap<QString, QString>>;

inline QString rectText(const QRect &r) {
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

inline QRect rectFrom(const QString &text) {
    const QStringList n = text.split(QLatin1Char(','));
    return n.size() == 4 ? QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()) : QRect();
}

// Runs the disabled tests of `suite` with `env`; their reports by window. `step` names the run
// in failures.
inline StepReports runStepProcess(const QString &suite, const QProcessEnvironment &env, const QString &step) {
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + suite + QStringLiteral(".*"), QStringLiteral("--gtest_also_run_disabled_tests")});
    EXPECT_TRUE(child.waitForFinished(120000)) << step.toStdString();
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_EQ(child.exitCode(), 0) << step.toStdString() << "\n" << out.toStdString();
    StepReports reports;
    static const QRegularExpression line(QStringLiteral("^REPORT (\\w+) (.*)$"), QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &m : line.globalMatch(out))
        for (const QString &pair : m.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            reports[m.captured(1)].insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    return reports;
}

// In a step: one report line.
inline void printReport(const char *window, const QStringList &pairs) {
    printf("REPORT %s %s\n", window, qPrintable(pairs.join(QLatin1Char(' '))));
    fflush(stdout);
}
