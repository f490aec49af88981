#pragma once
#include <QString>

// The inline frame's choices, as the dialog's boxes hold them.
struct IframeChoices {
    QString url;
    QString width;
    QString height;
    QString alternativeText;
    QString hspace;
    QString vspace;
    QString align = QStringLiteral("None");  // "None" writes no ALIGN
    bool scrollBars = false;
    bool frameBorder = false;
};

// The IFRAME element with the alternative text on its own line between the tags. Attribute names
// and the fixed words (scrolling, alignment) take the tag case; typed values keep theirs and a
// double quote in them cannot end the attribute. The alternative text is written as typed, except
// that it cannot end the IFRAME.
QString iframeHtml(const IframeChoices &c, bool upperCase);
