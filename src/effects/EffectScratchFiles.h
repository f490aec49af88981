#pragma once
#include <QString>

// The files the effects write for themselves: the preview page and the flying text's lines.
// They go to the user's data folder, never the program folder, so a shared installation is not
// written to and one user's preview cannot run in another's.

// The full path of a scratch file of that name in the user's data folder.
QString effectScratchFile(const QString &fileName);

// The preview page: the head code in the HEAD, the body code centred in a table filling the
// window, and the context menu switched off.
QString effectPreviewPageText(const QString &headHtml, const QString &bodyHtml);
// Writes the preview page (ending in CR LF) to "fx-prvw.htm" and returns its path; the path
// also when the write failed, so the browser shows whatever the file holds.
QString writeEffectPreviewPage(const QString &headHtml, const QString &bodyHtml);
