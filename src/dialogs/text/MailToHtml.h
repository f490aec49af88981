#pragma once
#include <QString>

// What the e-mail link dialog gathered.
struct MailToChoices {
    QString email;
    QString subject;
    QString linkText;
    QString image;  // picture shown as the link, may be empty
    bool protect = true;  // write the address only as pieces a script joins at click time
};

enum class MailToRefusal { None, NoAddress, NoTextOrImage, AddressAsText };
// Why OK must refuse these choices, checked in the dialog's order.
MailToRefusal mailToRefusal(const MailToChoices &c);
// The message for a refusal.
QString mailToRefusalMessage(MailToRefusal r);

struct MailToHtml {
    QString head;  // the protected form's script, else empty
    QString body;  // the link
};
// The link, and for the protected form the script for the HEAD. An address that cannot be cut
// into name, domain and extension (no "@", or no "." after it) is written in the plain form,
// since the script could only rebuild a different address. The plain form's A tag is in upper
// or lower case as `upperCase` says; the protected form is always in lower case.
MailToHtml mailToHtml(const MailToChoices &c, bool upperCase);
