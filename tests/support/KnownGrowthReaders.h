#pragma once
#include <QList>
#include <QStringView>
#include <thread>

#include "support/ReaderGrowth.h"

// Readers whose growth is known, for the growth check to prove itself on beside the real readers:
// it must pass the linear one and fail the quadratic one, which does its work on a thread it
// starts. The linear one is also the check's yardstick of the machine's speed.
namespace knownGrowth {
// The page's pieces, each starting at a "<", with a sum over their characters: a bounded number
// of looks at each character.
inline QList<QStringView> piecesOf(QStringView page, quint64 &sum) {
    QList<QStringView> pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= page.size(); ++i) {
        if (i == page.size() || (page[i] == u'<' && i > start)) {
            pieces.append(page.mid(start, i - start));
            start = i;
        }
        if (i < page.size())
            sum = sum * 31 + page[i].toCaseFolded().unicode();
    }
    return pieces;
}

// As a reader that looks for each piece among those before it, though at only one in 128 of
// them: on the small page (kSmallChars) a quadratic term of about two thirds of the linear work.
// Its growth stands some five times over each line it meets (the middle page's and the large
// page's bound), so that no load on the machine can bring it under one; a weaker term sat within
// twice the bound, where a slowed small reading made it pass.
inline quint64 comparedWithEarlierPieces(QStringView page) {
    quint64 sum = 0;
    const QList<QStringView> pieces = piecesOf(page, sum);
    for (qsizetype i = 0; i < pieces.size(); ++i)
        for (qsizetype j = i % 128; j < i; j += 128)
            sum += pieces[i] == pieces[j];
    return sum;
}

inline volatile quint64 g_sink = 0;
constexpr int kSmallChars = 12500;  // a small page that keeps the large one quick to read

inline const PageReader kLinear{"a linear reader", [](const QString &page, const MeasuredPart &measured) {
                                    measured([&] {
                                        quint64 sum = 0;
                                        g_sink = g_sink + quint64(piecesOf(page, sum).size()) + sum;
                                    });
                                },
                                kSmallChars};
inline const PageReader kQuadraticInThread{"a quadratic reader on a thread it starts", [](const QString &page, const MeasuredPart &measured) {
                                               measured([&] {
                                                   std::thread reader([&] { g_sink = g_sink + comparedWithEarlierPieces(page); });
                                                   reader.join();
                                               });
                                           },
                                           kSmallChars};

struct Case {
    const PageReader *reader;
    bool linear;
};
inline const Case kCases[] = {{&kLinear, true}, {&kQuadraticInThread, false}};
inline void PrintTo(const Case &c, std::ostream *out) { *out << c.reader->what; }
}  // namespace knownGrowth
