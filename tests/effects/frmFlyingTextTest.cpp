/*
 * Tests the flying text effect. Done writes the two typed lines as one URL-encoded support line to
 * nameMotion.txt in the effect scratch folder. It then hands over markup that is checked against a
 * stored golden copy and never includes the typed text. With both lines empty, a prompt is shown
 * and nothing is written or queued.
 */
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "effects/EffectGolden.h"
#include "effects/EffectScratchFiles.h"
#include "effects/FlyingTextHtml.h"
#include "effects/frmFlyingText.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {
QByteArray supportFile() {
    QFile file(effectScratchFile(QStringLiteral("nameMotion.txt")));
    // A file that cannot be opened reads as "(none)", so a missing file can be compared like any
    // other content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}
}  // namespace

TEST(frmFlyingText, WritesTheLinesAndHandsOverTheMovieMarkup) {
    TestDocument doc(page(QStringLiteral("|")));
    // The old file is removed first, so a file left by an earlier run cannot pass the check.
    QFile::remove(effectScratchFile(QStringLiteral("nameMotion.txt")));
    frmFlyingText d;
    d.txtLine1->setText(QStringLiteral("Hello"));
    d.cmdDone->click();
    expectGolden("flyingtext", handOverText());
    EXPECT_EQ(supportFile(), QByteArray("LineOne=Hello&LineTwo=\r\n"));
    // A second Done replaces the one line; the markup never holds the user's text.
    d.txtLine1->setText(QStringLiteral("Tom & Jerry"));
    d.txtLine2->setText(QStringLiteral("a=b"));
    d.cmdDone->click();
    // A second Done overwrites the file. Space, & and = are percent-encoded as %20, %26 and %3D.
    EXPECT_EQ(supportFile(), QByteArray("LineOne=Tom%20%26%20Jerry&LineTwo=a%3Db\r\n"));
    EXPECT_EQ(services().PendingBodyHtml, flyingTextHtml());
}

TEST(frmFlyingText, AsksForTextWhenBothLinesAreEmpty) {
    TestDocument doc(page(QStringLiteral("|")));
    QFile::remove(effectScratchFile(QStringLiteral("nameMotion.txt")));
    ScriptedPrompts prompts;
    // Clears earlier effect state, so PendingEffectId 0 means this dialog queued nothing.
    resetEffectStateForTest();
    frmFlyingText d;
    d.cmdDone->click();
    EXPECT_EQ(prompts.shown, QStringList{QStringLiteral("Please enter text in one of the boxes below.")});
    EXPECT_EQ(supportFile(), QByteArray("(none)"));
    EXPECT_EQ(effects().PendingEffectId, 0);
}

TEST(FlyingTextHtml, TheSupportLineKeepsEachTextInItsOwnField) {
    // Because & and = are encoded, text typed in line one cannot start a LineTwo field. Non-ASCII
    // text is encoded as UTF-8 bytes.
    EXPECT_EQ(flyingTextSupportLine(QStringLiteral("x&LineTwo=evil"), QString()),
              QStringLiteral("LineOne=x%26LineTwo%3Devil&LineTwo=\r\n"));
    EXPECT_EQ(flyingTextSupportLine(QStringLiteral("caf\u00e9"), QStringLiteral("2")),
              QStringLiteral("LineOne=caf%C3%A9&LineTwo=2\r\n"));
}
