/*
 * Tests the effect preview page. Its text puts the head code inside HEAD and centres the body code
 * in a full-size table cell. It is written as fx-prvw.htm in the user's data folder, converted to
 * the system code page, and overwritten by each preview.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "effects/EffectScratchFiles.h"
#include "platform/ProgramFolder.h"
#include "support/QStringPrinting.h"

TEST(EffectScratchFiles, ThePreviewPageCentresTheBodyCodeAfterTheHeadCode) {
    // With no head code, HEAD is left empty. The oncontextmenu handler turns off the context menu
    // in the preview.
    EXPECT_EQ(effectPreviewPageText(QString(), QStringLiteral("<B>x</B>")),
              QStringLiteral("<HTML><HEAD></HEAD><BODY oncontextmenu='return false;'><table width='100%' height='100%'>"
                             "<tr><td align='center' valign='middle'><B>x</B></td></tr></table></BODY></HTML>"));
    EXPECT_TRUE(effectPreviewPageText(QStringLiteral("<script>h</script>"), QString())
                    .startsWith(QStringLiteral("<HTML><HEAD><script>h</script></HEAD><BODY")));
}

TEST(EffectScratchFiles, ThePreviewPageIsWrittenToTheUsersDataFolderEndingInALineBreak) {
    // The text holds a character that fits a Latin code page and an arrow that does not.
    const QString path = writeEffectPreviewPage(QStringLiteral("<script>1</script>"), QStringLiteral("caf\u00e9 \u2192"));
    EXPECT_EQ(path, userDataFolder() + QStringLiteral("/fx-prvw.htm"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("<HTML><HEAD><script>1</script></HEAD>"));
    EXPECT_TRUE(bytes.endsWith("</HTML>\r\n"));
    // The page is in the system code page; a character it lacks becomes a reference.
    EXPECT_TRUE(bytes.contains("caf\xe9 &#8594;"));
    // Overwritten on each preview.
    writeEffectPreviewPage(QString(), QStringLiteral("second"));
    // readAll left the file at its end, so it is reopened to read the rewritten page from the
    // start.
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("second</td>"));
}
