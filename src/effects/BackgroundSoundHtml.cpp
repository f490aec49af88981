#include "effects/BackgroundSoundHtml.h"

#include "effects/EffectEscapes.h"
#include "services/HtmlEscape.h"

QString backgroundSoundHtml(const QString &file, const QString &loopCount) {
    // The attribute value as the script must write it, then as a script string in the page holds
    // it: a typed "</script>" must not end the SCRIPT element around the string.
    const auto value = [](const QString &typed) { return scriptStringInPage(escapeAttribute(typed)); };
    const QString src = value(file);
    const QString loop = value(loopCount.isEmpty() ? QStringLiteral("1") : loopCount);
    return QStringLiteral("<script language=\"Javascript\">\r\n"
                          "if (navigator.userAgent.indexOf('MSIE') > -1)\r\n"
                          "{\r\n"
                          "    document.write('<bgsound src=\"") +
           src + QStringLiteral("\" loop=\"") + loop +
           QStringLiteral("\">');\r\n"
                          "} else {\r\n"
                          "    document.write('<embed src=\"") +
           src + QStringLiteral("\" autostart=TRUE hidden=true loop=\"") + loop +
           QStringLiteral("\">');\r\n"
                          "}\r\n"
                          "</script>\r\n\r\n");
}
