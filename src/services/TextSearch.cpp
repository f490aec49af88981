#include "services/TextSearch.h"

#include <algorithm>

namespace {
// Boyer-Moore-Horspool over UTF-16 units, the shift table indexed by a unit's low byte (units
// that share it share the smallest shift). Returns the first start at or after `from` (forwards)
// or the last one at or before it (backwards), or -1.
class Horspool {
public:
    explicit Horspool(QStringView needle, bool forwards) : p(needle), m(qint32(needle.size())) {
        std::fill(std::begin(shift), std::end(shift), m);
        if (forwards) {
            for (qint32 i = 0; i < m - 1; ++i)
                shift[p[i].unicode() & 0xFF] = m - 1 - i;
        } else {
            for (qint32 i = m - 1; i > 0; --i)
                shift[p[i].unicode() & 0xFF] = i;
        }
    }
    qint32 next(QStringView h, qint32 from) const {
        const char16_t *t = h.utf16(), *q = p.utf16();
        const char16_t last = q[m - 1];
        for (qint64 k = from, end = h.size() - m; k <= end; k += shift[t[k + m - 1] & 0xFF]) {
            if (t[k + m - 1] == last && std::equal(q, q + m - 1, t + k))
                return qint32(k);
        }
        return -1;
    }
    qint32 previous(QStringView h, qint32 from) const {
        const char16_t *t = h.utf16(), *q = p.utf16();
        for (qint64 k = qMin<qint64>(from, h.size() - m); k >= 0; k -= shift[t[k] & 0xFF]) {
            if (t[k] == q[0] && std::equal(q + 1, q + m, t + k + 1))
                return qint32(k);
        }
        return -1;
    }

private:
    QStringView p;
    qint32 m;
    qint32 shift[256];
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
    const qint32 n = qint32(text.size()), len = qint32(findText.size());
    if (len == 0 || len > n)
        return -1;
    const auto splitsBreak = [&](qint32 at) { return at > 0 && at < n && text[at - 1] == '\r' && text[at] == '\n'; };
    const Horspool search(findText, forwards);
    if (forwards) {
        for (qint32 k = qMax(0, from); k <= n - len; ++k) {
            k = search.next(text, k);
            if (k < 0)
                return -1;
            if (!splitsBreak(k) && !splitsBreak(k + len))
                return k;
        }
        return -1;
    }
    for (qint32 k = qMin(from, n - len); k >= 0; --k) {
        k = search.previous(text, k);
        if (k < 0)
            return -1;
        if (!splitsBreak(k) && !splitsBreak(k + len))
            return k;
    }
    return -1;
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
    for (qint32 h = findHit(searched, findText, position, options); h >= 0;) {
        hits.append(h);
        h = options.forwards ? findOccurrence(searched, find, h + len, true)
                             : (h - len < 0 ? -1 : findOccurrence(searched, find, h - len, false));
    }
    std::sort(hits.begin(), hits.end());
    return hits;
}
