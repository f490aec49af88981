#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "services/ColorRun.h"

// The five colours of an HTML page's parts.
struct TagColors {
    qint32 tag = 0;
    qint32 comment = 0;
    qint32 tableTag = 0;
    qint32 asp = 0;
    qint32 quote = 0;
};

// The coloured runs of a whole page, in order, by the colour switches of the settings
// (comments, table tags, server blocks, quoted values). Text outside the runs is black.
// The time taken grows with the text's length alone, whatever the text holds. On a long text
// `cancelled` is asked now and then; when it says yes the scan stops and the runs found so far
// come back.
QList<ColorRun> htmlColorRuns(const QString &text, const TagColors &colors,
                              const std::function<bool()> &cancelled = {});
// The same runs handed over in order, about `batch` at a time, so a large page never holds all of
// them at once (a 10 MB page has over a million). The scan stops when `take` returns false.
void htmlColorRuns(const QString &text, const TagColors &colors, const std::function<bool()> &cancelled,
                   const std::function<bool(const QList<ColorRun> &)> &take, int batch);

// A text read a piece at a time: from at or before `pos` on (a line's start, say), at least
// `atLeast` characters past `pos` where the text has that many more, with `start` set to where
// the piece begins. Empty at or past the end.
using TextPieces = std::function<QString(int pos, int atLeast, int *start)>;
// A text read by appending it to a string: from exactly `pos` on, at least `atLeast` characters
// where the text has that many more; returns how many were appended, 0 at or past the end. A
// reading that keeps a window of the text so copies each character once.
using TextAppender = std::function<int(int pos, int atLeast, QString &to)>;
// The same runs for a text `length` characters long read through `pieces`, so that the scan
// holds only a window of it: an editor's page is coloured without a whole copy of its text.
// Each piece is asked for at least `window` characters past where the scan stands.
void htmlColorRuns(const TextPieces &pieces, int length, const TagColors &colors,
                   const std::function<bool()> &cancelled, const std::function<bool(const QList<ColorRun> &)> &take,
                   int batch, int window = 1 << 18);
