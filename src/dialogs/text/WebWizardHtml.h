#pragma once
#include <QString>

// The markup each writing step of the Web Wizard puts into the page, always in upper case.
// Lines end in CR LF; file names and URLs are escaped for their double-quoted attributes,
// everything else is written as typed.

// The whole page of the first step: the HTML element with seven line breaks inside.
QString webWizardHtmlElement();
// The HEAD with its TITLE; one blank stands on either side of the title.
QString webWizardHeadElement(const QString &title);
// The BODY with four line breaks inside.
QString webWizardBodyElement();
QString webWizardTextLine(const QString &text);
QString webWizardHyperlink(const QString &url, const QString &word);
QString webWizardImage(const QString &fileName);

// How far the caret moves before the HEAD and the BODY are written, and back after the BODY,
// so that each lands on its own line of the page the first step wrote.
constexpr int kWebWizardHeadOffset = 10;
constexpr int kWebWizardBodyOffset = 4;
constexpr int kWebWizardBodyBack = 13;
