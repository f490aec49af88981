#pragma once
#include <QString>

#include <functional>
#include <vector>

// Qt lays a block out whole, for each width and at the first paint, and keeps the layout of
// every block it has shown; QPlainTextEdit only lays out the blocks it shows. The editor
// therefore holds a line longer than kLongLine as several blocks of about kPiece characters,
// parted by block separators that it adds ("added breaks"). The page never sees them. This
// class knows where they go, which blocks they close, and the arithmetic between the page's
// positions and lines (a line break counts two, an added break nothing) and the document's
// (every block separator counts one). It needs no document: the editor hands it block numbers
// and document positions.
class LongLineParts {
public:
    // A line longer than this is held in parts.
    static constexpr int kLongLine = 20000;
    // About how long a part is. Each key typed lays the caret's part out again and repaints it,
    // so the part is short: on a line of tags (a colour every few characters) a key then takes a
    // fraction of a millisecond, where a part of 4096 characters took several.
    static constexpr qsizetype kPiece = 1024;
    // A part ends after a space within this many characters before its full length, so that its
    // last line on screen ends where word wrap could have ended a line anyway.
    static constexpr qsizetype kPieceSlack = 128;
    // About how much of a page goes into the document at a time when it is loaded in pieces.
    static constexpr qsizetype kLoadPiece = 1 << 18;

    // Where the added breaks of a text go: about every kPiece characters inside each line longer
    // than kLongLine, never inside a surrogate pair nor at a line's end; and the number of the
    // block each closes. Any of CR, LF and CR LF ends a line (the document takes them all for
    // line breaks).
    struct Cuts {
        std::vector<qsizetype> at;  // a break goes in before text[at], ascending
        std::vector<int> blocks;
    };
    static Cuts cutsIn(const QString &text);

    // Where a piece of a page loaded piece by piece ends: about kLoadPiece characters on, just
    // after a line feed, so that no CR LF is cut in two (the document would take its halves for
    // two line breaks), or where an added break goes in. A page without either there goes in whole.
    static qsizetype loadPieceEnd(const QString &text, qsizetype from, const std::vector<qsizetype> &cuts);
    // Hands a page without added breaks to `take` from its end, a piece at a time, each piece cut
    // off the text (and its memory given back) once taken, so that the page is never held twice.
    // A piece starts just after a line feed about kLoadPiece characters back, or at the start.
    // `take` learns whether more is to come and tells whether to go on. Gives how much of the text
    // is left, which is then all that `text` holds (0 when every piece was taken).
    static qsizetype takeFromEnd(QString &text, const std::function<bool(const QString &piece, bool more)> &take);

    // The separators in a stretch of document text, walked in order: they close blocks `block`,
    // block + 1, ...; [next, end) lists the blocks added breaks close, ascending.
    struct Breaks {
        const int *next = nullptr, *end = nullptr;
        int block = 0;
        // Whether the stretch's next separator is an added break (nothing of it is the page's).
        bool nextIsAdded() {
            while (next != end && *next < block)
                ++next;
            return next != end && *next == block++;
        }
    };
    // The walk over separators that close blocks firstBlock, firstBlock + 1...
    Breaks breaksFrom(int firstBlock) const;

    bool empty() const { return closed.empty(); }
    int count() const { return int(closed.size()); }
    // The breaks a load put in so far: those of `cuts` before text[upTo].
    void takeLoaded(const Cuts &cuts, qsizetype upTo);
    // The breaks as the document's marks tell them, block numbers ascending.
    void take(std::vector<int> blocks) { closed = std::move(blocks); }
    void clear() { closed.clear(); }
    // After an edit: blocks [f, oldLast) gave way to [f, l), whose added breaks close `fresh`;
    // the blocks from oldLast on are now l - oldLast further on.
    void replace(int f, int oldLast, int l, const std::vector<int> &fresh);

    // How many added breaks close blocks before `block`.
    int addedBefore(int block) const;
    bool closesWithAdded(int block) const;
    // The page's line that a block is part of.
    int lineOf(int block) const { return block - addedBefore(block); }
    // The first block of the line that a block is part of.
    int lineStartBlock(int block) const;
    // A document position in block `block`, as a page position.
    int pagePosition(int docPos, int block) const { return docPos + block - 2 * addedBefore(block); }
    // The page's length for a document of `docLength` characters (its last separator left out)
    // in `blockCount` blocks.
    int pageLength(int docLength, int blockCount) const { return docLength + blockCount - 1 - 2 * count(); }
    // How many page units a block of `blockLength` document characters (its separator included)
    // spans: its text and a two-unit line break, or no unit for an added break.
    int pageSpan(int blockLength, int block) const { return blockLength + (closesWithAdded(block) ? -1 : 1); }
    // The last block starting at or before page position pos, among blockCount blocks whose
    // document starts `docStartOf` gives; the document position of pos within it is then
    // docStartOf(block) + pos - pagePosition(docStartOf(block), block), at most its last character.
    int blockOfPagePosition(int pos, int blockCount, const std::function<int(int block)> &docStartOf) const;

private:
    std::vector<int> closed;  // the blocks that an added break closes, ascending
};
