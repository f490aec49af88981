/*
 * Builds the preview page around the handed-over code and writes it, like the other scratch files,
 * to a path under userDataFolder().
 */
#include "effects/EffectScratchFiles.h"

#include "platform/FileText.h"
#include "platform/ProgramFolder.h"

QString effectScratchFile(const QString &fileName) { return userDataFolder() + QLatin1Char('/') + fileName; }

QString effectPreviewPageText(const QString &headHtml, const QString &bodyHtml) {
    return QStringLiteral("<HTML><HEAD>") + headHtml +
           QStringLiteral("</HEAD><BODY oncontextmenu='return false;'><table width='100%' height='100%'><tr><td "
                          "align='center' valign='middle'>") +
           bodyHtml + QStringLiteral("</td></tr></table></BODY></HTML>");
}

QString writeEffectPreviewPage(const QString &headHtml, const QString &bodyHtml) {
    const QString path = effectScratchFile(QStringLiteral("fx-prvw.htm"));
    // The path is returned whatever writeTextFile reports; the added CR LF ends the file's last
    // line.
    writeTextFile(path, effectPreviewPageText(headHtml, bodyHtml) + QStringLiteral("\r\n"), TextFileFormat());
    return path;
}
