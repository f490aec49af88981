#pragma once
#include <QList>
#include <QString>

#include "services/ColorRun.h"

// Grey of Perl comments.
constexpr qint32 kPerlCommentColor = 159 | (159 << 8) | (159 << 16);

// The runs of a Perl/CGI script: each "#!" line black and bold, each "#" comment grey to the
// end of its line.
QList<ColorRun> perlColorRuns(const QString &text);
