#pragma once
#include <QString>

// A save written in place that never finished leaves its page part new and part old; the copy
// kept before it is offered back by name, at start-up for every page and again when such a page
// is opened. The user puts the copy back or keeps the page as it is, and the copy goes; or asks
// to be asked later, and both stay. True when a copy was put back.
bool offerUnfinishedSaves(const QString &page = QString());

// The question for one such page.
QString unfinishedSaveQuestion(const QString &page, const QString &copy);
