#pragma once
#include <QString>

// The folder `targetFolder` as a relative URL prefix seen from the page at `pagePath`: empty for
// the page's own folder or an untitled page, the names below it each followed by "/", or one
// "../" per level up and then the remaining names. Paths compare letter for letter, as the file
// system does; the prefix keeps the target's spelling. Also stored as services().RelativePrefix.
QString GetRelativeFolderUrl(const QString &pagePath, const QString &targetFolder);
