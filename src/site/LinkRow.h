#pragma once
#include <QString>

// One row of the site manager's result list: the reference as the page writes it, what the check
// found, the linked page's title (or, after a crawl, the page holding the reference) and where in
// the page text the reference ends.
struct LinkRow {
    QString text;
    QString status;
    QString title;
    QString location;  // the 1-based position of the value's end delimiter, or empty
    int icon = 0;

    bool operator==(const LinkRow &o) const {
        return text == o.text && status == o.status && title == o.title && location == o.location && icon == o.icon;
    }
};

// The small icons of the result list, by meaning.
namespace LinkIcon {
constexpr int Found = 1;           // a reference that exists
constexpr int Broken = 2;          // a broken link or anchor
constexpr int Picture = 3;         // a picture that exists
constexpr int MissingPicture = 4;  // a missing picture (and, in a crawl, a missing download)
constexpr int Unverified = 5;      // a remote address or a script, not checked
constexpr int Warning = 7;         // a missing title or a broken script link
}

// A row as one line of text, for tests and messages: the four columns and the icon.
QString describeRow(const LinkRow &row);
