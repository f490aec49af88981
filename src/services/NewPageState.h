#pragma once
#include <QString>

// Values shared between the new-page code and the page-properties dialog while a page is built.
struct NewPageState {
    qint16 CreatingNewDocument = 0;  // 1 while a new page is being built
    QString PageTitle;               // the title the skeletons write
    QString PageBodyTag;             // the BODY tag the page-properties dialog builds
};
NewPageState &newPageState();
void resetNewPageStateForTest();
