#pragma once
#include <QList>
#include <QString>

#include "services/ColorizeSession.h"
#include "services/PerlColorRuns.h"

class RichTextBox;

// Recolours the active document as a Perl/CGI script in place; Esc cancels.
void ColorizePerlScript();
// The same for the page of `editor`, which need not be in front (one whose load just ended).
void ColorizePerlScript(RichTextBox *editor);
