#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "services/ColorRun.h"

// Grey of Perl comments.
constexpr qint32 kPerlCommentColor = 159 | (159 << 8) | (159 << 16);

// The runs of a Perl/CGI script: each "#!" line black and bold, each "#" comment grey to the
// end of its line. The time taken grows with the text's length alone. On a long text `cancelled`
// is asked now and then; when it says yes the runs found so far come back.
QList<ColorRun> perlColorRuns(const QString &text, const std::function<bool()> &cancelled = {});
