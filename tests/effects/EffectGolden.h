#pragma once
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include "effects/EffectHandOver.h"
#include "services/ServiceState.h"

// The hand-over a wizard left, as a golden text: its effect number, its head code and its body
// code, each after a marker line. The golden file is tests/data/effects/NAME.txt; on a mismatch
// the text made is written beside it as NAME.txt.new.
inline QString handOverText() {
    return QStringLiteral("==== effect %1\r\n==== head\r\n").arg(effects().PendingEffectId) + services().PendingHeadHtml +
           QStringLiteral("\r\n==== body\r\n") + services().PendingBodyHtml;
}

inline void expectGolden(const char *name, const QString &made) {
    const QString path = QStringLiteral(PELORIN_TEST_DATA "/effects/") + QLatin1String(name) + QStringLiteral(".txt");
    QFile file(path);
    const QByteArray expected = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const QByteArray actual = made.toUtf8();
    if (expected != actual) {
        QFile out(path + QStringLiteral(".new"));
        if (out.open(QIODevice::WriteOnly))
            out.write(actual);
    }
    EXPECT_EQ(QString::fromUtf8(expected), made) << "golden text " << name << " (see .new beside it)";
}
