#include "site/SitePage.h"

#include "platform/FileText.h"

bool loadSitePage(const QString &path, QString &text) {
    QString read;
    TextFileFormat format;
    if (!readTextFile(path, read, format))
        return false;
    text = eraseComments(read);
    return true;
}

QString eraseComments(const QString &text) {
    static const QString open = QStringLiteral("<!--");
    static const QString close = QStringLiteral("-->");
    QString kept;
    qsizetype consumed = 0;
    for (;;) {
        const qsizetype start = text.indexOf(open, consumed);
        if (start < 0) {
            kept += QStringView(text).mid(consumed);
            break;
        }
        kept += QStringView(text).mid(consumed, start - consumed);
        const qsizetype end = text.indexOf(close, start + 1);
        if (end < 0)
            break;
        consumed = end + close.size();
    }
    return kept;
}
