#pragma once
#include <functional>
#include <optional>

#include <QByteArray>
#include <QStringView>

#include "services/StartTagReader.h"

// Passes over a page's markup in HTML content as StartTagReader reads it (OpenTags::EndAtTheNextTag,
// NOSCRIPT as text), a window of the page at a time, building no tag: text, comments,
// declarations, end tags, start tags and the contents of the elements whose contents are no markup
// go by at little more than the speed of a search for "<". Markup the window's end cuts (a quoted
// value, a comment, raw contents) is looked through for its end in the next window without being
// held, so that a reading of any page holds only its window.
class MarkupSkim {
public:
    enum class Stop {
        // `at` is the "<" of a start tag the caller reads itself (skim), or the place just past
        // the markup passed (passOne).
        AtTag,
        // The window ended: the reading goes on at `at` (in the window) with more of the page;
        // markup the window's end cut short is either read again from its "<" or looked through
        // on from where the search left it (passing() then tells).
        MoreText,
        // Nothing more of the page is read: it ended, or it ends inside markup never closed.
        PageEnd,
    };
    struct Result {
        Stop stop;
        qsizetype at;
    };

    // Passes the markup of `text` (the page from `offset`) from `from` on until a start tag whose
    // name `stopsAt` takes. `openTagCut` is the page position of the "<" that cut the last start
    // tag short (-1 when it was not), kept up to date for the tags passed.
    Result skim(QStringView text, qsizetype offset, qsizetype from, bool atEnd, qsizetype &openTagCut,
                const std::function<bool(QStringView)> &stopsAt);
    // Passes the one piece of markup whose "<" is at `lt`, where passable() took it; `html`: tags
    // there are HTML (a CDATA section is text only in foreign content).
    Result passOne(QStringView text, qsizetype offset, qsizetype lt, bool atEnd, bool html, qsizetype &openTagCut);
    // Whether the markup at `lt` may be passed by passOne without changing what the reading finds:
    // a comment, a declaration, a CDATA section, or, where no foreign element is open (`tags`), an
    // end or start tag whose name `matters` refuses. False too where the text ends before that is
    // told.
    static bool passable(QStringView text, qsizetype lt, bool atEnd, bool tags,
                         const std::function<bool(QStringView name, bool endTag)> &matters);

    // Markup cut by the last window's end is looked through for its end.
    bool passing() const { return Pending.has_value() || PendingTag.has_value(); }
    // Goes on with it in the next window, which begins where the last result said: AtTag with the
    // place just past it once it ends.
    Result goOn(QStringView text, qsizetype offset, bool atEnd, qsizetype &openTagCut);

private:
    // Passes the markup at `lt` unless it is a start tag `stopsAt` takes (then -1 with `result`
    // AtTag): returns where the markup after it begins, or -1 with `result` set when the text
    // ended first.
    qsizetype pass(QStringView text, qsizetype offset, qsizetype lt, bool atEnd, qsizetype &openTagCut,
                   const std::function<bool(QStringView)> *stopsAt, Result &result);
    // Looks for the end of the pending search from `from`: as pass.
    qsizetype finish(QStringView text, qsizetype offset, qsizetype from, bool atEnd, qsizetype &openTagCut, Result &result);

    std::optional<ContentsEndSearch> Pending;  // a comment, a declaration or raw contents
    std::optional<TagEndSearch> PendingTag;
    bool Html = true;              // see passOne
    bool PendingStartTag = false;  // the tag looked through is a start tag
    QByteArray RawName;            // of an element whose raw contents follow the tag looked through
};
