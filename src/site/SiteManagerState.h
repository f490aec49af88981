#pragma once
#include <QString>

#include "platform/FileText.h"
#include "services/PageSaveState.h"

// Program-wide variables of the site manager: how its opener wants it (a whole site or one page)
// and what its checks leave for the windows and commands that follow them. The file the site
// tools work on (SelectedFilePath, SelectedFolder, TargetFilePath) lives with the editing services.
struct SiteManagerState {
    qint16 SiteMode = 0;          // 1: a whole site, browsed in the pane; 0: one page
    qint16 SkipPageAnalysis = 0;  // non-zero: the window opens without analysing a page
    QString ParsedPageTitle;      // the title the last page analysis or crawl found
    QString SiteMainFolder;       // the folder of the crawled site's main page, ending in "/"
    QString QuickViewText;        // the text the quick view shows, read just before it opens
    TextFileFormat QuickViewFormat;  // how that file is stored, so a save keeps its encoding and line ends
    PageSaveState QuickViewSave;  // what that file was when read or last saved, so a save sees another program's change
};

SiteManagerState &siteManagerState();
void resetSiteManagerStateForTest();
