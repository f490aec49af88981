#pragma once
#include <QString>

#include "services/CrLf.h"

// The two texts an effect script generator makes: code for the page's HEAD and code for the
// place of insertion. The wizard hands them over as PendingHeadHtml and PendingBodyHtml.
struct EffectCode {
    QString head;
    QString body;
};

// Appends fixed lines of a script, each followed by CR LF.
template <size_t N>
void appendCrLfLines(QString &out, const char *const (&lines)[N]) {
    for (const char *line : lines)
        out += QLatin1String(line) + kCrLf;
}
