/*
 * Builds the fragments the Web Wizard writes, one function per step, from fixed upper-case markup
 * joined with kCrLf; only URLs and image names pass through escapeAttribute.
 */
#include "dialogs/text/WebWizardHtml.h"

#include "services/CrLf.h"
#include "services/HtmlEscape.h"

namespace {
const QString kBreaks = QStringLiteral("<BR><BR>");
}

QString webWizardHtmlElement() { return QStringLiteral("<HTML>") + kCrLf.repeated(7) + QStringLiteral("</HTML>"); }

QString webWizardHeadElement(const QString &title) {
    return QStringLiteral("<HEAD>") + kCrLf + QStringLiteral("<TITLE> ") + title + QStringLiteral(" </TITLE>") + kCrLf +
           QStringLiteral("</HEAD>");
}

QString webWizardBodyElement() { return QStringLiteral("<BODY>") + kCrLf.repeated(4) + QStringLiteral("</BODY>"); }

QString webWizardTextLine(const QString &text) { return text + kCrLf + kBreaks; }

// The word goes in unescaped, so typed markup stays markup; the text, link and image fragments all
// end in kBreaks.
QString webWizardHyperlink(const QString &url, const QString &word) {
    return QStringLiteral("<A HREF=\"") + escapeAttribute(url) + QStringLiteral("\">") + word + QStringLiteral("</A>") +
           kCrLf + kBreaks;
}

QString webWizardImage(const QString &fileName) {
    return QStringLiteral("<IMG SRC=\"") + escapeAttribute(fileName) + QStringLiteral("\" />") + kBreaks;
}
