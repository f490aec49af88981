/*
 * Checks the e-mail link dialog's choices and writes its link, either as a plain mailto URL or as
 * a call to a small script that joins the address when the link is clicked. mailToRefusal runs the
 * checks in order, and mailToRefusalMessage turns its result into the prompt text. With protection
 * on, mailToHtml cuts the address at the first "@" and at the first "." after it.
 */
#include "dialogs/text/MailToHtml.h"

#include "services/HtmlEscape.h"

namespace {

// The literal is split into 'mai' + 'lto:' so the script text never holds "mailto:" in one piece.
const QString kSendEmailScript = QStringLiteral(
    "<script type='text/javascript' language='javascript'>\r\n"
    "<!--\r\n"
    "function SendEmail(name, domain, extension, subject){\r\n"
    "   window.location = 'mai' + 'lto:' + name + '@' + domain + '.' + extension + '?subject=' + subject;\r\n"
    "}\r\n"
    "//--></script>\r\n");

QString pictureHtml(const QString &image) {
    if (image.isEmpty())
        return QString();
    return QStringLiteral("<img src=\"") + escapeAttribute(image) + QStringLiteral("\" border=\"0\">");
}

// A script argument inside the "javascript:" URL of a double-quoted attribute.
QString scriptArgument(const QString &text) { return escapeScriptStringInScriptUrl(text); }

}  // namespace

MailToRefusal mailToRefusal(const MailToChoices &c) {
    if (c.email.isEmpty())
        return MailToRefusal::NoAddress;
    if (c.linkText.isEmpty() && c.image.isEmpty())
        return MailToRefusal::NoTextOrImage;
    // This check applies only with protection on; an "@" anywhere in the link text counts.
    if (c.protect && c.linkText.contains(QLatin1Char('@')))
        return MailToRefusal::AddressAsText;
    return MailToRefusal::None;
}

QString mailToRefusalMessage(MailToRefusal r) {
    switch (r) {
    case MailToRefusal::NoAddress: return QStringLiteral("Please specify an Email Address.");
    case MailToRefusal::NoTextOrImage: return QStringLiteral("Please specify text or an image to be displayed as the Email link.");
    case MailToRefusal::AddressAsText:
        return QStringLiteral(
            "Type something other than an email address for the Email link text (such as 'Email me') to prevent your email "
            "address from being read by spam mailers.");
    case MailToRefusal::None: break;
    }
    return QString();
}

MailToHtml mailToHtml(const MailToChoices &c, bool upperCase) {
    const QString subject = c.subject.trimmed();
    const int at = c.email.indexOf(QLatin1Char('@'));
    const int dot = at < 0 ? -1 : c.email.indexOf(QLatin1Char('.'), at + 1);
    if (c.protect && dot >= 0) {
        const QString name = c.email.left(at);
        const QString domain = c.email.mid(at + 1, dot - at - 1);
        const QString extension = c.email.mid(dot + 1);
        const QString sep = QStringLiteral("', '");
        return {kSendEmailScript, QStringLiteral("<a href=\"javascript:SendEmail('") + scriptArgument(name) + sep + scriptArgument(domain) + sep +
                                      scriptArgument(extension) + sep + scriptArgument(subject) + QStringLiteral("')\">") +
                                      pictureHtml(c.image) + c.linkText + QStringLiteral("</a>")};
    }
    // The subject was trimmed above. In the plain form it is escaped together with the address as
    // one attribute value.
    const QString subjectPiece = subject.isEmpty() ? QString() : QStringLiteral("?subject=") + subject;
    return {QString(), (upperCase ? QStringLiteral("<A HREF=\"") : QStringLiteral("<a href=\"")) + QStringLiteral("mailto:") +
                           escapeAttribute(c.email + subjectPiece) + QStringLiteral("\">") + pictureHtml(c.image) + c.linkText +
                           (upperCase ? QStringLiteral("</A>") : QStringLiteral("</a>"))};
}
