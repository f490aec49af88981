#pragma once
#include <QString>

// The conversions of the Mac and UNIX import and export commands and of the plain-text import.

// Every `lineEnd` character becomes CR LF, in one pass. Breaks that were CR LF already are not
// recognised: a CR LF text taken as UNIX gives CR CR LF, taken as Mac CR LF LF.
QString lineEndsToCrLf(const QString &text, QChar lineEnd);
// The page text for a Mac ("Mac") or UNIX ("UNIX") file: every LF (Mac) or every CR (UNIX)
// removed, then one line end of that form added. Any other word gives the text unchanged.
QString textForPlatform(const QString &text, const QString &platform);
// Plain text as HTML: ">" and "<" become entities and every CR LF gets a "<BR>" before it.
// Nothing else changes and no skeleton is added.
QString plainTextAsHtml(const QString &text);
