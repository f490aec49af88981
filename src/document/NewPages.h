#pragma once
#include <QDateTime>
#include <QString>

#include "services/NewPageState.h"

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


// The skeletons, without any window. `head` becomes the editor's whole text, then `tail` is
// inserted at the end (a skeleton written whole has an empty tail).
struct PageSkeleton {
    QString head;
    QString tail;
    int caretFromEnd = 0;  // where the caret ends: characters back from the end, CR LF counting two
    QString text() const { return head + tail; }
};

// The maker's address used in the default title and the generator text.
QString makerSiteUrl();
// "Create exciting Web pages - " + the maker's address.
QString defaultPageTitle();
// The creation stamp's date ("mmmm dd, yyyy ", with its trailing blank) and time ("hh:mm AM/PM").
QString creationStampDate(const QDateTime &when);
QString creationStampTime(const QDateTime &when);

PageSkeleton htmlSkeleton(const QString &title, const QDateTime &created, bool upperCase);
PageSkeleton aspSkeleton();
PageSkeleton xslSkeleton();
PageSkeleton framesetSkeleton(const QString &title, const QDateTime &created);
