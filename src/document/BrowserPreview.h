#pragma once
#include <QString>

// Shows the active page in browser 1 ("Browser") or browser 2 ("Browser2"). The browser always
// gets a local file: an untitled page is saved first, a changed page goes through the scratch
// copy plrntemp.htm beside it.
void PreviewInBrowser(const QString &browserKey);

// The file the browser should show for a titled page: the page itself when unchanged, else the
// scratch copy beside it, written with the editor text and a final CR LF. Empty when the scratch
// copy could not be written.
QString previewTarget(const QString &pagePath, const QString &editorText, bool modified);
