#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "site/LinkRow.h"
#include "site/PassScanner.h"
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
// row per reference. References are trimmed of blanks before they are judged, as in a crawl.
class PageCheck {
public:
    // `root` is the folder "/" links start from; nothing outside it is read.
    explicit PageCheck(const QString &root);

    // Told every message a user must see ("Can't open file: " and the path).
    std::function<void(const QString &text)> message;
    // Asked before every extraction step; false cancels the check.
    std::function<bool(LinkPass pass)> step;

    PageCheckResult check(const QString &pagePath);

private:
    void classify(LinkPass pass, const QString &value, qsizetype endPosition, PageCheckResult &result);
    QString linkedPageTitle(const QString &link, const QString &path);
    void tell(const QString &text) const;

    SiteScope Scope;
    ExistenceCache Files;
    QString PageFolder;
    QString PageText;
};

// The anchor test of the link checks: `text` holds NAME= directly followed by the anchor, or by the
// anchor in double quotes, letter case ignored.
bool textDefinesAnchor(const QString &text, const QString &anchor);
// Looks for the anchor of `link` (the text after its first "#") in the page the text before it
// names, or in `pageText` when that is empty. A page outside the site is only looked up: when it
// exists the anchor counts as found. A page that exists but cannot be read is Unreadable and is
// told to `message`.
enum class AnchorLookup { Found, Missing, Unreadable };
AnchorLookup lookUpAnchor(const QString &link, const QString &pageText, const QString &pageFolder, const SiteScope &scope,
                          ExistenceCache &files, const std::function<void(const QString &)> &message);
// The title check: a title blank or the skeleton's placeholder is missing.
bool isMissingTitle(const QString &title);
// The text between the first "<TITLE>" and the next "</TITLE>", letter case ignored, blanks
// around it removed; empty without either.
QString titleOfText(const QString &text);
