#include <QFile>
#include <gtest/gtest.h>

#include "mainwindow/CEncrypt.h"
#include "platform/FileText.h"
#include "platform/ProgramFolder.h"
#include "support/QStringPrinting.h"

namespace {
TEST(CEncrypt, ScramblingTwiceGivesTheTextBack) {
    const CEncrypt encrypt;
    const QString texts[] = {
        "<object><name>Request</name></object>",
        "Every printable character: !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
        "abcdefghijklmnopqrstuvwxyz{|}~",
        QString::fromUtf8("Caf\xC3\xA9 \xC2\xA9 \xC3\xB1"),
        "",
    };
    for (const QString &text : texts) {
        const QString once = encrypt.ScrambleText(text);
        if (!text.isEmpty())
            EXPECT_NE(once, text);
        EXPECT_EQ(encrypt.ScrambleText(once), text);
    }
}

TEST(CEncrypt, CharactersOutsideTheRunPassUnchanged) {
    const CEncrypt encrypt;
    // Blanks, line breaks, TABs, the printable codes around the run and every byte above it.
    QString outside = QStringLiteral(" \r\n\t!\"#$%&'()*y{|}~");
    for (int b = 0x7F; b <= 0xFF; ++b)
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)  // bytes Windows-1252 leaves out
            outside += decodeWindows1252(QByteArray(1, char(b)));
    EXPECT_EQ(encrypt.ScrambleText(outside), outside);
    // Inside the run the halves trade places.
    EXPECT_EQ(encrypt.ScrambleText("+Rx"), "R+Q");
}

// The build scrambles the readable sources into the program data; unscrambling a data file must
// give its source back exactly.
TEST(CEncrypt, TheBuiltDataFilesUnscrambleToTheirSources) {
    for (const char *kind : {"asp", "js", "xml"}) {
        QByteArray scrambled, source;
        ASSERT_TRUE(readFileBytes(programFolder() + QStringLiteral("/x%1.dat").arg(kind), scrambled)) << kind;
        ASSERT_TRUE(readFileBytes(QStringLiteral(PELORIN_TEST_DATA "/../../datasrc/quicklist/x%1.xml").arg(kind), source))
            << kind;
        EXPECT_NE(scrambled, source) << kind;
        EXPECT_EQ(CEncrypt().ScrambleText(decodeWindows1252(scrambled)), decodeWindows1252(source)) << kind;
    }
}
}  // namespace
