#pragma once
#include <QString>
#include <QStringList>

#include "dialogs/text/ParagraphHtml.h"

// The script languages offered, in list order.
const QStringList &scriptLanguages();
// Whether a language lets the script run at the server and load an external file.
bool scriptCanRunAtServer(const QString &language);
bool scriptCanHaveSource(const QString &language);

// An empty SCRIPT block that opens an HTML comment for old browsers. `runAtServer` counts only
// for languages that allow it; `source` is trimmed and escaped for its attribute. The RUNAT and
// SRC names, and the TYPE, LANGUAGE and RUNAT values, follow `upperCase`; `source` keeps its own
// case; the rest is in upper case for the insertion to fold.
TagPair scriptTags(const QString &language, const QString &source, bool runAtServer, bool upperCase);
