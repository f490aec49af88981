#include "document/NewPages.h"

void NewDocumentOfKind(int) {}
int newPageKindFromName(const QString &) { return NewPageOther; }
void NewFramesetDocument() {}
QString makerSiteUrl() { return QString(); }
QString defaultPageTitle() { return QString(); }
QString creationStampDate(const QDateTime &) { return QString(); }
QString creationStampTime(const QDateTime &) { return QString(); }
PageSkeleton htmlSkeleton(const QString &, const QDateTime &, bool) { return {}; }
PageSkeleton aspSkeleton() { return {}; }
PageSkeleton xslSkeleton() { return {}; }
PageSkeleton framesetSkeleton(const QString &, const QDateTime &) { return {}; }
QDateTime newPageClock() { return QDateTime::currentDateTime(); }
void setNewPageClockForTest(const QDateTime &) {}
