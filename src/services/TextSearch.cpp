#include "services/TextSearch.h"

#include <algorithm>
#include <vector>

namespace {
// The text as a search in one direction reads it: forwards as it is, backwards mirrored, so one
// scanner serves both (an occurrence at k in the text stands at n - k - m in the mirror).
template <bool Mirrored> struct Units {
    const char16_t *p;
    qint64 n;
    char16_t operator[](qint64 i) const { return Mirrored ? p[n - 1 - i] : p[i]; }
};

// One pattern searched for in the order its direction reads: Boyer-Moore-Horspool, whose skips
// make the common search fast, watched by a budget. On text that defeats its skips (a long
// pattern over a text nearly made of it, or many occurrences refused at line breaks) it hands
// over to Knuth-Morris-Pratt, which reads each unit once, so no search costs more than a few
// passes over the text and the pattern. The shift table is indexed by a unit's low byte (units
// that share it share the smallest shift).
class PatternSearch {
public:
    PatternSearch(QStringView needle, bool forwards) : m(qint32(needle.size())) {
        q.resize(m);
        for (qint32 i = 0; i < m; ++i)
            q[i] = forwards ? needle[i].unicode() : needle[m - 1 - i].unicode();
        std::fill(std::begin(shift), std::end(shift), m);
        for (qint32 i = 0; i < m - 1; ++i)
            shift[q[i] & 0xFF] = m - 1 - i;
    }

    // The first start at or after `from` (in reading order) that `accept` takes, or -1.
    template <bool Mirrored, class Accept> qint64 next(Units<Mirrored> t, qint64 from, const Accept &accept) {
        const char16_t last = q[m - 1];
        qint64 compared = 0;
        for (qint64 k = from, end = t.n - m; k <= end; k += shift[t[k + m - 1] & 0xFF]) {
            if (t[k + m - 1] != last)
                continue;
            qint64 j = 0;
            while (j < m - 1 && t[k + j] == q[j])
                ++j;
            if (j == m - 1 && accept(k))
                return k;
            compared += j + 1;
            if (compared > 2 * (k - from) + 2 * qint64(m) + 64)
                return scanEveryUnit(t, k + 1, accept);
        }
        return -1;
    }

private:
    template <bool Mirrored, class Accept> qint64 scanEveryUnit(Units<Mirrored> t, qint64 from, const Accept &accept) {
        if (border.empty()) {  // the longest proper border of each prefix of the pattern
            border.assign(m, 0);
            for (qint32 i = 1, b = 0; i < m; ++i) {
                while (b > 0 && q[i] != q[b])
                    b = border[b - 1];
                if (q[i] == q[b])
                    ++b;
                border[i] = b;
            }
        }
        qint32 matched = 0;
        for (qint64 i = from; i < t.n; ++i) {
            while (matched > 0 && t[i] != q[matched])
                matched = border[matched - 1];
            if (t[i] == q[matched])
                ++matched;
            if (matched == m) {
                const qint64 k = i - m + 1;
                if (accept(k))
                    return k;
                matched = border[m - 1];
            }
        }
        return -1;
    }

    qint32 m;
    std::vector<char16_t> q;
    std::vector<qint32> border;
    qint32 shift[256];
};

// Searches one text for one pattern any number of times, with the rule that an occurrence never
// begins or ends between the CR and the LF of a line break.
class OccurrenceSearch {
public:
    OccurrenceSearch(QStringView text, QStringView findText, bool forwards)
        : text(text), n(text.size()), len(findText.size()), forwards(forwards), search(findText, forwards) {}

    qint32 find(qint32 from) {
        if (len == 0 || len > n)
            return -1;
        const auto splitsBreak = [this](qint64 at) { return at > 0 && at < n && text[at - 1] == '\r' && text[at] == '\n'; };
        const auto whole = [&](qint64 k) { return !splitsBreak(k) && !splitsBreak(k + len); };
        const char16_t *p = text.utf16();
        if (forwards) {
            const qint64 start = qMax<qint64>(0, from);
            if (start > n - len)
                return -1;
            return qint32(search.next(Units<false>{p, n}, start, whole));
        }
        if (from < 0)
            return -1;
        const qint64 r = search.next(Units<true>{p, n}, n - qMin<qint64>(from, n - len) - len,
                                     [&](qint64 k) { return whole(n - k - len); });
        return r < 0 ? -1 : qint32(n - r - len);
    }

private:
    QStringView text;
    qint64 n, len;
    bool forwards;
    PatternSearch search;
};
}

QString foldedForSearch(QStringView text) {
    QString out(text.size(), Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    for (const QChar c : text)
        *o++ = foldedSearchUnit(c.unicode());
    return out;
}

qint32 findOccurrence(QStringView text, QStringView findText, qint32 from, bool forwards) {
    return OccurrenceSearch(text, findText, forwards).find(from);
}

qint32 findHit(QStringView searched, QStringView findText, qint32 position, const FindOptions &options) {
    const QString folded = options.matchCase ? QString() : foldedForSearch(findText);
    const QStringView find = options.matchCase ? findText : QStringView(folded);
    const qint64 b = qMin<qint64>(qint64(position) + (options.repeated ? 1 : 0), searched.size());
    if (options.forwards)
        return findOccurrence(searched, find, qint32(b), true);
    return b - 2 < 0 ? -1 : findOccurrence(searched, find, qint32(b - 2), false);
}

QList<qint32> findAllHits(QStringView searched, QStringView findText, qint32 position, const FindOptions &options) {
    const QString folded = options.matchCase ? QString() : foldedForSearch(findText);
    const QStringView find = options.matchCase ? findText : QStringView(folded);
    const qint32 len = qint32(find.size());
    QList<qint32> hits;
    // One search prepared once for all the occurrences: a page where every character is one
    // would otherwise prepare it millions of times.
    OccurrenceSearch search(searched, find, options.forwards);
    for (qint32 h = findHit(searched, findText, position, options); h >= 0;) {
        hits.append(h);
        h = options.forwards ? search.find(h + len) : (h - len < 0 ? -1 : search.find(h - len));
    }
    std::sort(hits.begin(), hits.end());
    return hits;
}
