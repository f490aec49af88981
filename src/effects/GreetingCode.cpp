/*
 * Assembles the personal greeting: a fixed cookie script for the HEAD, split into two arrays
 * around the lines of showUsername that depend on the choices, and short body scripts that call
 * the print functions where the code is inserted. Typed texts are escaped for each place they
 * land, and the stored name is escaped in the browser.
 */
#include "effects/GreetingCode.h"

#include "effects/EffectEscapes.h"

namespace {

// Ends inside showUsername, right after its if line; CreateHTMLcode writes that branch, the else
// and its branch, and kSetUsername opens with the brace that closes the function.
const char *const kCookieFunctions[] = {
    "<SCRIPT LANGUAGE='JavaScript'>",
    "<!--",
    "function getCookie(CookieName)",
    "{",
    "   var strCookieName = CookieName + '=';",
    "   var intCookieNameLength = strCookieName.length;",
    "   var intCookieLength = document.cookie.length;",
    "   var i = 0;",
    "",
    "   while (i < intCookieLength)",
    "   {",
    "       var j = i + intCookieNameLength;",
    "       if (document.cookie.substring(i, j) == strCookieName)",
    "           return getCookieValue(j);",
    "",
    "       i = document.cookie.indexOf(' ', i) + 1;",
    "       if (i == 0)",
    "           break;",
    "   }",
    "   return null;",
    "}",
    "",
    "function getCookieValue(intPos)",
    "{",
    "   var strEndOfCookie = document.cookie.indexOf (';', intPos);",
    "   if (strEndOfCookie == -1)",
    "       strEndOfCookie = document.cookie.length;",
    "",
    "   return unescape(document.cookie.substring(intPos, strEndOfCookie));",
    "}",
    "",
    "function setCookie(name, value)",
    "{",
    "   var argv = setCookie.arguments;",
    "   var argc = setCookie.arguments.length;",
    "   var expires = (argc > 2) ? argv[2] : null;",
    "   var path = (argc > 3) ? argv[3] : null;",
    "   var domain = (argc > 4) ? argv[4] : null;",
    "   var secure = (argc > 5) ? argv[5] : false;",
    "   document.cookie = name + '=' + escape (value) + ((expires == null) ? '' : ('; expires=' + expires.toGMTString()))"
    " + ((path == null) ? '' : ('; path=' + path)) + ((domain == null) ? '' : ('; domain=' + domain))"
    " + ((secure == true) ? '; secure' : '');",
    "}",
    "",
    "function showUserCount()",
    "{",
    "   var expdate = new Date();",
    "   var numVisits;",
    "   expdate.setTime(expdate.getTime() +  (24 * 60 * 60 * 1000 * 31));",
    "",
    "   if(!(numVisits = getCookie('DastrelUserCount')))",
    "       numVisits = 0;",
    "",
    "   numVisits++;",
    "   setCookie('DastrelUserCount', numVisits, expdate);",
    "   if (numVisits == 1)",
    "       document.write('Welcome to our Web site!  This is your first visit.');",
    "   else",
    "       document.write('You have visited this Web site ' + numVisits + ' times.');",
    "}",
    "",
    "function showLastVisit()",
    "{",
    "   var expdate = new Date();",
    "   var currentDate = new Date;",
    "   var lastVisitDate;",
    "",
    "   expdate.setTime(expdate.getTime() +  (24 * 60 * 60 * 1000 * 31));",
    "",
    "   lastVisitDate = getCookie('DastrelLastVisit')",
    "",
    "   if (lastVisitDate != null)",
    "       document.write('You last visited this Web site on ' + lastVisitDate + '.');",
    "",
    "   setCookie('DastrelLastVisit', currentDate, expdate);",
    "}",
    "",
    "function showUsername()",
    "{",
    "   if(getCookie('DastrelUsername') != null)",
};

// setUsername stores a non-empty name for 31 days (24 * 60 * 60 * 1000 * 31 ms) and reloads with
// history.go(0), so showUsername then greets; an empty name raises an alert.
const char *const kSetUsername[] = {
    "}",
    "",
    "function setUsername(username)",
    "{",
    "   var expdate = new Date();",
    "   expdate.setTime (expdate.getTime() + (24 * 60 * 60 * 1000 * 31));",
    "   if (username != '')",
    "   {",
    "       setCookie('DastrelUsername', username, expdate);",
    "       window.history.go(0);",
    "   }",
    "   else",
    "       alert('Please enter your name.');",
    "}",
    "// -->",
    "</SCRIPT>",
    "",
};

// One call of the body, each in its own SCRIPT element followed by a line break.
QString bodyCall(const char *function) {
    // Each call sits in its own SCRIPT element, so its document.write output lands at that point
    // of the page, followed by a <br> and a blank line.
    return QStringLiteral("<SCRIPT Language='JavaScript'>") + kCrLf + QLatin1String(function) + kCrLf +
           QStringLiteral("</SCRIPT>") + kCrLf + QStringLiteral("<br>") + kCrLf + kCrLf;
}

}  // namespace

EffectCode CreateHTMLcode(const GreetingChoices &c) {
    // An empty question falls back to the default prompt; a greeting of "Hi" becomes "Hi " so the
    // name follows after a space, giving "Hi Ann! ".
    const QString question = c.question.isEmpty() ? QStringLiteral("Please enter your name:") : c.question;
    QString greeting = c.greeting;
    if (!greeting.endsWith(QLatin1Char(' ')))
        greeting += QLatin1Char(' ');

    EffectCode code;
    // The greeting is escaped innermost first, pageText then scriptStringInPage. In the browser
    // "&" is replaced before "<", so a name "A<b" prints as "A&lt;b" without the new "&" being
    // doubled.
    appendCrLfLines(code.head, kCookieFunctions);
    // The visitor's name comes back from a cookie and is written into the page as text: an "<"
    // in it would otherwise open a tag and hide the rest of the greeting.
    code.head += QStringLiteral("       document.write('") + scriptStringInPage(pageText(greeting)) +
                 QStringLiteral("' + getCookie('DastrelUsername').replace(/&/g, '&amp;').replace(/</g, '&lt;') + '! ');") +
                 kCrLf;
    code.head += QStringLiteral("   else") + kCrLf;
    // Only the exact text "Popup box" asks with window.prompt; that question gets only the
    // script-string escape, and a cancelled prompt (null) saves nothing.
    if (c.askMethod == QLatin1String("Popup box")) {
        // A prompt box shows plain text, so the question keeps its angle brackets there.
        code.head += QStringLiteral("       var retVal = window.prompt('") + scriptStringInPage(question) +
                     QStringLiteral("','')") + kCrLf;
        code.head += QStringLiteral("       if (retVal != null) {setUsername(retVal)};");
    } else {
        // The form is written by document.write, so the question is page text inside a script
        // string; each \\' reaches the script as \' and quotes the handlers' attributes. Enter
        // (key code 13) or Save calls setUsername.
        code.head += QStringLiteral("       document.write('<form>") + scriptStringInPage(pageText(question)) +
                     QStringLiteral("<input type=text name=txtName onkeypress=\\'if (event.keyCode ==13) "
                                    "setUsername(form.txtName.value)\\'>' + '<br><br><input type=button value=Save "
                                    "onClick=\\'setUsername(form.txtName.value)\\'></form>');") +
                     kCrLf;
    }
    appendCrLfLines(code.head, kSetUsername);

    code.body = QStringLiteral("<br><br>") + kCrLf + bodyCall("showUsername()");
    if (c.showVisits)
        code.body += bodyCall("showUserCount()");
    if (c.showLastVisit)
        code.body += bodyCall("showLastVisit()");
    return code;
}
