#pragma once
#include <QString>
#include <functional>

class QWidget;

// What the site manager needs of the windows above it: the document windows, the browser preview,
// global find and replace and Preferences. The main window fills these at start; an empty hook
// says "not available yet" or, for a question, answers no.
struct SiteManagerHooks {
    std::function<bool(const QString &path)> openDocumentFile;                   // true when shown
    std::function<bool(const QString &path, bool bringToFront)> isDocumentOpen;  // by caption
    std::function<void(const QString &browserKey)> previewInBrowser;             // the active page
    std::function<void(QWidget *owner)> globalReplace;  // global find and replace, modal over `owner`
    std::function<void()> preferences;                   // Preferences, modal
};
SiteManagerHooks &siteManagerHooks();
