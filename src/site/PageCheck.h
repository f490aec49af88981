#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "site/LinkRow.h"
#include "site/LinkedPages.h"
#include "site/PageReferences.h"
#include "site/SiteFiles.h"

// What the analysis of one page found.
struct PageCheckResult {
    bool loaded = false;       // false: the page could not be read and nothing was checked
    bool cancelled = false;
    QList<LinkRow> rows;       // in pass order, each pass in text order
    QString title;             // the page's title; "None" when blank or missing
    qint64 imageBytes = 0;     // the sizes of the existing pictures, once per reference
};

// The analysis of one page: its title, frame sources, links, background pictures and images, one
// row per reference, read from the page's start tags (readPageReferences). A reference is judged
// with its character references decoded and trimmed of blanks, as in a crawl; its row shows it as
// the page writes it. Each linked page is read at most once per check, however many links name it.
class PageCheck {
public:
    // `root` is the folder "/" links start from; of the pages outside its real folder only the
    // anchors linked in them are read.
    explicit PageCheck(const QString &root);
    PageCheck(const PageCheck &) = delete;
    PageCheck &operator=(const PageCheck &) = delete;

    // Told every message a user must see ("Can't open file: " and the path).
    std::function<void(const QString &text)> message;
    // Asked before every extraction step; false cancels the check.
    std::function<bool(LinkPass pass)> step;

    PageCheckResult check(const QString &pagePath);

private:
    void classify(LinkPass pass, const PageReference &reference, PageCheckResult &result);
    QString linkedPageTitle(const QString &file, const QString &path);
    void tell(const QString &text) const;

    SiteScope Scope;
    ExistenceCache Files;
    LinkedPages Linked{Scope, Files};
    QString PagePath;
    QString PageText;
};
// The title check: a title blank or the skeleton's placeholder is missing.
bool isMissingTitle(const QString &title);
// Where the script a link names ends: after its first ".cgi", else after its first ".pl" (letter
// case as written); -1 when it names none. Such a link is judged by the script it names.
qsizetype scriptEnd(const QString &value);
