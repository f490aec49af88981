#pragma once
#include <QDateTime>
#include <QString>

// New pages: an untitled document window filled with a skeleton of its kind.

enum NewPageKind {
    NewPageOther = 0,  // an empty untitled page
    NewPageHtml,
    NewPageHtmlTemplate,
    NewPageAsp,
    NewPageXml,
    NewPageXsl,
    NewPageCss,
};

// Makes a new page of the given kind.
void NewDocumentOfKind(int kind);
// The kind by its name ("HTML", "HTMLTemplate", "ASP", "XML", "XSL", "CSS", exact case);
// any other name is NewPageOther.
int newPageKindFromName(const QString &name);
inline void NewDocumentOfKind(const QString &kindName) { NewDocumentOfKind(newPageKindFromName(kindName)); }
// Insert > Frame Wizard: a frameset page, then the frame dialog.
void NewFramesetDocument();

// The skeletons, without any window. Each is split where the page is written in two steps:
// `head` becomes the whole text, `tail` is inserted at the end after it.
struct PageSkeleton {
    QString head;
    QString tail;
    int caretFromEnd = 0;  // characters back from the end, CR LF counting two
    QString text() const { return head + tail; }
};

// The maker's address used in the default title and the generator text.
QString makerSiteUrl();
// "Create exciting Web pages - " + the maker's address.
QString defaultPageTitle();
// "mmmm dd, yyyy " and "hh:mm AM/PM" of the creation stamp.
QString creationStampDate(const QDateTime &when);
QString creationStampTime(const QDateTime &when);

PageSkeleton htmlSkeleton(const QString &title, const QDateTime &created, bool upperCase);
PageSkeleton aspSkeleton();
PageSkeleton xslSkeleton();
PageSkeleton framesetSkeleton(const QString &title, const QDateTime &created);

// The clock used for creation stamps; tests fix it. An invalid time restores the real clock.
QDateTime newPageClock();
void setNewPageClockForTest(const QDateTime &fixed);
