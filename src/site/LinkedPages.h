#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>
#include <functional>

#include "site/SiteFiles.h"

// The anchors a text defines: the values of its NAME and ID attributes, the names in any letter
// case, written NAME=value, NAME="value" or NAME='value' with no blank around "=". An unquoted
// value ends at a blank or ">"; a quoted one at its closing quote (a quote that never closes
// gives no anchor). The search goes on after each value, so one value never holds another, and
// each anchor is kept as anchorKey gives it.
QSet<QString> anchorsOfText(QStringView text);
// How anchors are compared: whole, letter case ignored.
QString anchorKey(const QString &anchor);
// The anchor test of the link checks: `text` defines `anchor`. An empty anchor names the top of
// the page, which every page has.
bool textDefinesAnchor(const QString &text, const QString &anchor);

enum class AnchorLookup { Found, Missing, Unreadable };

// The pages the link checks look into, each read at most once per check or crawl: for a page
// linked with "#" its anchors, for a linked page its title. Only pages inside the site are read.
class LinkedPages {
public:
    LinkedPages(const SiteScope &scope, ExistenceCache &files) : Scope(scope), Files(files) {}

    // Told "Can't open file: " and the path, once for each page that exists but cannot be read.
    std::function<void(const QString &text)> message;

    // Forgets every page read.
    void clear();
    // The page being scanned: its text without comments, where a link's own anchors are looked
    // up. The text must stay alive and unchanged until the next call.
    void setScannedPage(const QString *text);
    // Looks for the anchor of `link` (the text after its first "#") in the page the text before it
    // names (linkFile), or in the scanned page when that names no file. A page outside the site
    // is only looked up: when it exists the anchor counts as found. A page that exists but cannot
    // be read is Unreadable.
    AnchorLookup lookUpAnchor(const QString &link, const QString &pageFolder);
    // The title of the existing page at `path` (titleOfText of its whole text); empty when the page
    // lies outside the site or cannot be read.
    QString title(const QString &path);

private:
    struct Page {
        bool readable = false;
        QString title;
        QSet<QString> anchors;
    };
    const Page &page(const QString &path);

    const SiteScope &Scope;
    ExistenceCache &Files;
    QHash<QString, Page> Pages;  // by real path
    const QString *ScannedText = nullptr;
    bool ScannedIndexed = false;
    QSet<QString> ScannedAnchors;
};
