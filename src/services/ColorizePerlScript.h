#pragma once
#include <QList>
#include <QString>

#include "services/ColorizeSession.h"
#include "services/PerlColorRuns.h"

// Recolours the active document as a Perl/CGI script in place; Esc cancels.
void ColorizePerlScript();
