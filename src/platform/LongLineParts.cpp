#include "platform/LongLineParts.h"

#include <QStringView>

#include <algorithm>

namespace {
// Where a part of a long line that would be kPiece long from `from` ends (see kPieceSlack); at
// or past `end`, where the line ends, when the rest is no longer than a part.
qsizetype pieceCut(const QChar *s, qsizetype from, qsizetype end) {
    const qsizetype full = from + LongLineParts::kPiece;
    if (full >= end)
        return full;
    for (qsizetype c = full; c > full - LongLineParts::kPieceSlack; --c)
        if (s[c - 1] == QLatin1Char(' ') || s[c - 1] == QLatin1Char('\t'))
            return c;
    return full;
}

// Where the piece of a page that ends at `to` starts when the page is loaded from its end.
qsizetype pieceStartBefore(const QString &text, qsizetype to) {
    if (to <= LongLineParts::kLoadPiece)
        return 0;
    return QStringView(text).left(to - LongLineParts::kLoadPiece).lastIndexOf(QLatin1Char('\n')) + 1;
}

// Drops a text's end from `from` on, and gives its memory back once the text holds more than
// twice what is left. Giving it back after every piece would copy the rest of the page each time
// where the allocator cannot shrink a block in place, work that grows with the square of the page.
void cutOff(QString &text, qsizetype from) {
    text.truncate(from);
    if (text.capacity() > 2 * text.size())
        text.squeeze();
}
}  // namespace

LongLineParts::Cuts LongLineParts::cutsIn(const QString &text) {
    Cuts cuts;
    const QChar *s = text.constData();
    const qsizetype n = text.size();
    int breaks = 0;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && s[i] != QLatin1Char('\n') && s[i] != QLatin1Char('\r'))
            continue;
        if (i - lineStart > kLongLine) {
            for (qsizetype c = pieceCut(s, lineStart, i); c < i; c = pieceCut(s, c, i)) {
                if (s[c].isLowSurrogate() && s[c - 1].isHighSurrogate() && ++c >= i)
                    break;
                cuts.blocks.push_back(breaks + int(cuts.at.size()));
                cuts.at.push_back(c);
            }
        }
        if (i < n && s[i] == QLatin1Char('\r') && i + 1 < n && s[i + 1] == QLatin1Char('\n'))
            ++i;
        ++breaks;
        lineStart = i + 1;
    }
    return cuts;
}

qsizetype LongLineParts::loadPieceEnd(const QString &text, qsizetype from, const std::vector<qsizetype> &cuts) {
    const qsizetype at = from + kLoadPiece;
    if (text.size() <= at)
        return text.size();
    // A piece may also end where an added break goes in.
    const auto cut = std::lower_bound(cuts.begin(), cuts.end(), at);
    const qsizetype limit = cut == cuts.end() ? text.size() : *cut;
    const qsizetype lineFeed = QStringView(text).mid(at, limit - at).indexOf(QLatin1Char('\n'));
    return lineFeed < 0 ? limit : at + lineFeed + 1;
}

qsizetype LongLineParts::takeFromEnd(QString &text, const std::function<bool(const QString &, bool)> &take) {
    qsizetype to = text.size();
    while (to > 0) {
        const qsizetype from = pieceStartBefore(text, to);
        const bool goOn = take(text.mid(from, to - from), from > 0);
        cutOff(text, from);
        to = from;
        if (!goOn)
            break;
    }
    return to;
}

LongLineParts::Breaks LongLineParts::breaksFrom(int firstBlock) const {
    Breaks breaks;
    if (!closed.empty()) {
        breaks.next = closed.data() + (std::lower_bound(closed.begin(), closed.end(), firstBlock) - closed.begin());
        breaks.end = closed.data() + closed.size();
        breaks.block = firstBlock;
    }
    return breaks;
}

void LongLineParts::takeLoaded(const Cuts &cuts, qsizetype upTo) {
    const auto in = std::lower_bound(cuts.at.begin(), cuts.at.end(), upTo) - cuts.at.begin();
    closed.assign(cuts.blocks.begin(), cuts.blocks.begin() + in);
}

void LongLineParts::replace(int f, int oldLast, int l, const std::vector<int> &fresh) {
    const auto lo = std::lower_bound(closed.begin(), closed.end(), f);
    const auto hi = std::lower_bound(lo, closed.end(), oldLast);
    for (auto it = hi; it != closed.end(); ++it)
        *it += l - oldLast;
    closed.insert(closed.erase(lo, hi), fresh.begin(), fresh.end());
}

int LongLineParts::addedBefore(int block) const {
    return closed.empty() ? 0 : int(std::lower_bound(closed.begin(), closed.end(), block) - closed.begin());
}

bool LongLineParts::closesWithAdded(int block) const {
    return !closed.empty() && std::binary_search(closed.begin(), closed.end(), block);
}

int LongLineParts::lineStartBlock(int block) const {
    while (block > 0 && closesWithAdded(block - 1))
        --block;
    return block;
}

int LongLineParts::blockOfPagePosition(int pos, int blockCount, const std::function<int(int)> &docStartOf) const {
    int lo = 0, hi = blockCount - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (pagePosition(docStartOf(mid), mid) <= pos)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}
