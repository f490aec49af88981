#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// Golden texts of the effect scripts, stored with LF line ends so a reader diffs them as text; the
// scripts end their lines with CR LF, which expectCrLfLines checks. A mismatch writes NAME.new.
inline QString effectsDataPath(const QString &name) { return QStringLiteral(PELORIN_TEST_DATA "/effects/") + name; }

inline void expectGolden(const QString &name, const QString &text) {
    QFile golden(effectsDataPath(name));
    const QByteArray expected = golden.open(QIODevice::ReadOnly) ? golden.readAll() : QByteArray();
    QByteArray actual = text.toUtf8();
    actual.replace("\r\n", "\n");
    if (actual == expected)
        return;
    QFile out(effectsDataPath(name + ".new"));
    if (out.open(QIODevice::WriteOnly))
        out.write(actual);
    ADD_FAILURE() << name.toStdString() << " differs; see " << out.fileName().toStdString();
}

// Every line break of the text is CR LF; `endsWithBreak` says whether the last line has one.
inline void expectCrLfLines(const QString &text, bool endsWithBreak, const char *what) {
    QString bare = text;
    bare.replace(QLatin1String("\r\n"), QString());
    EXPECT_FALSE(bare.contains(QLatin1Char('\r')) || bare.contains(QLatin1Char('\n'))) << what;
    EXPECT_EQ(text.endsWith(QLatin1String("\r\n")), endsWithBreak) << what;
}

// The text's lines without their CR LF; a text ending in CR LF has no empty line after it.
inline QStringList crLfLines(const QString &text) {
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (text.endsWith(QLatin1String("\r\n")))
        lines.removeLast();
    return lines;
}
