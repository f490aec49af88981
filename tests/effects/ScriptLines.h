#pragma once
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "effects/EffectCode.h"
#include "effects/EffectGolden.h"

// The lines of a generated script without their CR LF; a text ending in CR LF has no empty line
// after it.
inline QStringList crLfLines(const QString &text) {
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (text.endsWith(QLatin1String("\r\n")))
        lines.removeLast();
    return lines;
}

// Every line break of the text is CR LF; `endsWithBreak` says whether the last line has one.
inline void expectCrLfLines(const QString &text, bool endsWithBreak, const char *what) {
    QString bare = text;
    bare.replace(QLatin1String("\r\n"), QString());
    EXPECT_FALSE(bare.contains(QLatin1Char('\r')) || bare.contains(QLatin1Char('\n'))) << what;
    EXPECT_EQ(text.endsWith(QLatin1String("\r\n")), endsWithBreak) << what;
}

// A generator's code as a wizard hands it over under its effect number, as a golden text.
inline QString handedOver(int effectId, const EffectCode &code) {
    effects().PendingEffectId = effectId;
    services().PendingHeadHtml = code.head;
    services().PendingBodyHtml = code.body;
    return handOverText();
}
