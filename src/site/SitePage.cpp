/*
 * Reads a page's whole text, leaving the caller's string unchanged when reading fails.
 */
#include "site/SitePage.h"

#include "platform/FileText.h"

bool loadSitePage(const QString &path, QString &text) {
    QString read;
    TextFileFormat format;
    if (!readTextFile(path, read, format))
        return false;
    text = std::move(read);
    return true;
}
