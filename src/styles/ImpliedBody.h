#pragma once
#include <QString>
#include <QStringView>

#include "styles/StyleSheetText.h"

// Where a browser's body begins on a page without a BODY start tag, as the HTML standard builds
// the document: at the first text that is not blanks, the first start tag that is no head content,
// or a BODY, HTML or BR end tag, whichever comes first; at the page's end when none comes.
// Comments, the DOCTYPE, other end tags and head content (TITLE, META, LINK, BASE, STYLE, SCRIPT,
// NOFRAMES, a TEMPLATE with all it holds, a NOSCRIPT before the HEAD end tag, a second HTML or
// HEAD tag) come before it, wherever the HTML and HEAD tags are or are not.
struct ImpliedBody {
    enum Kind {
        At,          // the body begins at `at`
        Frameset,    // the page has a FRAMESET: a browser gives it no body, or puts the frameset in its place
        EndsInMarkup // the page ends inside a comment, a tag, a TEMPLATE or a TITLE, STYLE or SCRIPT:
                     // a tag written at its end would be part of that
    };
    Kind kind = At;
    qsizetype at = -1;
};
ImpliedBody impliedBody(const QString &text);

// Writes `bodyTag` ("<" through ">") where the body begins at `at`: on a line of its own before
// that line when only blanks stand before `at` on it (or at the page's end), else just before it.
StyleTextEdit bodyTagInsertion(QStringView text, qsizetype at, const QString &bodyTag);
