/*
 * Produces the fixed plugin markup for the flying-text movie and the one-line text file the movie
 * reads. Both typed lines are URL-encoded, and the file is written into the effects' scratch
 * folder.
 */
#include "effects/FlyingTextHtml.h"

#include <QUrl>

#include "effects/EffectScratchFiles.h"
#include "platform/FileText.h"

QString flyingTextHtml() {
    return QStringLiteral(
        "<OBJECT classid='clsid:D27CDB6E-AE6D-11cf-96B8-444553540000' "
        "codebase='https://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=5,0,0,0' "
        "WIDTH=400 HEIGHT=100>\r\n"
        "<PARAM NAME=movie VALUE='nameMotion.swf'>\r\n"
        "<PARAM NAME=loop VALUE=true>\r\n"
        "<PARAM NAME=menu VALUE=false>\r\n"
        "<PARAM NAME=quality VALUE=high>\r\n"
        "<PARAM NAME=bgcolor VALUE=#FFFFFF>\r\n"
        "<EMBED src='nameMotion.swf' loop=false menu=false quality=high bgcolor=#FFFFFF WIDTH=400 HEIGHT=100 "
        "TYPE='application/x-shockwave-flash' "
        "PLUGINSPAGE='https://www.macromedia.com/shockwave/download/index.cgi?P1_Prod_Version=ShockwaveFlash'>"
        "</EMBED>\r\n"
        "</OBJECT>\r\n");
}

QString flyingTextSupportLine(const QString &lineOne, const QString &lineTwo) {
    // toPercentEncoding encodes the text as UTF-8 and leaves only letters, digits and "-._~" bare:
    // "Tom & Jo" becomes "Tom%20%26%20Jo".
    return QStringLiteral("LineOne=") + QString::fromLatin1(QUrl::toPercentEncoding(lineOne)) +
           QStringLiteral("&LineTwo=") + QString::fromLatin1(QUrl::toPercentEncoding(lineTwo)) + QStringLiteral("\r\n");
}

bool writeFlyingTextSupportFile(const QString &lineOne, const QString &lineTwo) {
    // The result is writeTextFile's own, so a failed write reaches the caller as false.
    return writeTextFile(effectScratchFile(QStringLiteral("nameMotion.txt")), flyingTextSupportLine(lineOne, lineTwo),
                         TextFileFormat());
}
