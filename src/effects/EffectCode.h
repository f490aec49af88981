#pragma once
#include <QString>

// The two texts an effect script generator makes: code for the page's HEAD and code for the
// place of insertion. The wizard hands them over as PendingHeadHtml and PendingBodyHtml.
struct EffectCode {
    QString head;
    QString body;
};
