#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// What the site tools need of the document windows and the main window, which sit above them.
// The program fills these at start; an empty hook is skipped.
struct SiteToolHooks {
    std::function<QStringList()> openPagePaths;          // the paths of the pages open in the editor
    std::function<bool(const QString &path)> openPage;   // opens a page; true when it is shown
    std::function<void()> markActivePageUnmodified;      // the page in front has no unsaved changes
    std::function<void(const QString &text)> showErrorList;  // the main window's error/warning list
};
SiteToolHooks &siteToolHooks();
