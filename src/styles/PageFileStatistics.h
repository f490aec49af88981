#pragma once
#include <QString>

// The facts the File Properties tab shows about the saved file of a page: its type, name, title,
// size, last change, size with the images it names, and the download time over a 28.8 modem.
// The title and the images come from the saved file with its comments removed, not the editor.

// The text without its comments, each ended where a browser ends it: after "-->" or "--!>", at
// once for "<!-->" and "<!--->". A comment that never ends runs to the end of the text.
QString eraseHtmlComments(const QString &text);

// The scanner's state, one pass of steps at a time over a text without comments.
struct PageScan {
    QString buffer;               // searched with letter case ignored
    int position = 0;             // where the next step searches from (from 0)
    int lastSearchPosition = 0;
    qint16 isNewSearch = -1;      // -1: the next step starts exactly at `position`
    qint16 searchFinished = 0;    // 1 once a step finds no further start delimiter
    int matchEndPosition = 0;     // the end delimiter's position from 1, or 0
    QString parsedLink;
    QString parsedPageTitle;
    QString selectedFolder;       // the page's folder, ending in "/"
    qint64 imageBytesTotal = 0;
};
PageScan pageScanOf(const QString &text, const QString &folder);
// One step: finds the next `start` delimiter and takes the text up to `end`. With `countImages`
// the size of the file it names (beside the page) is added. A start without its end finishes
// the pass, so every pass ends.
void scanStep(PageScan &scan, const QString &start, const QString &end, bool countImages);
// The title pass, the BACKGROUND pass after it and the IMG SRC pass from the start.
void scanPageTitleAndImages(PageScan &scan);

// The tab's texts.
struct PageFileFacts {
    bool iconVisible = false;
    QString type, name, title, modified, size, total, downloadTime;
    QString unreadablePath;  // a page file that could not be read, to be reported
};
// Facts of the page whose window caption is `caption` (its path, or "Untitled:" and a number).
PageFileFacts pageFileFacts(const QString &caption);
// "File Size:", "Last Modified:" and so on as the tab shows them before it is filled.
PageFileFacts pageFileDesignTexts();
