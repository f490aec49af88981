#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>
#include <functional>

#include "site/PageReferences.h"
#include "site/SiteFiles.h"

// The anchor test of the link checks: `text` defines `anchor` (readPageReferences gives the
// anchors a page defines). An empty anchor names the top of the page, which every page has.
bool textDefinesAnchor(const QString &text, const QString &anchor);

enum class AnchorLookup { Found, Missing, Unreadable };

// The pages the link checks look into, each read at most once per check or crawl: for a page
// linked with "#" its anchors, wherever it lies; for a linked page inside the site its title.
class LinkedPages {
public:
    LinkedPages(const SiteScope &scope, ExistenceCache &files) : Scope(scope), Files(files) {}

    // Told "Can't open file: " and the path, once for each page that exists but cannot be read
    // (with why, on a line of its own, when it is too long to read or a link in a loop).
    std::function<void(const QString &text)> message;

    // Forgets every page read.
    void clear();
    // The anchors of the page being scanned, where a link's own anchors are looked up.
    void setScannedAnchors(const QSet<QString> &anchors);
    // Looks for the anchor of `link` (references decoded; the text after its first "#") in the
    // page the text before it names from `page` (linkTarget), or in the scanned page when that
    // names no file. The anchor is matched as written and, failing that, with its %XX escapes
    // read ("#caf%C3%A9" finds "café"). A page outside the site is read for its anchors alone, as
    // one inside it is. A page that exists but cannot be read is Unreadable.
    AnchorLookup lookUpAnchor(const QString &link, const QString &page);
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
    QSet<QString> ScannedAnchors;
};
