/*
 * Checks the personal greeting script that CreateHTMLcode builds from GreetingChoices. The whole
 * handed-over text is compared against golden files, along with CR LF line ends, the head's line
 * count, and exact lines picked out by index from the head. Index 78 holds the greeting line and
 * index 80 the line that asks for the name, so any change to the number of lines before them
 * shifts every index here. The body is checked whole, as one script block per chosen call.
 */
#include <gtest/gtest.h>

#include "effects/GreetingCode.h"
#include "effects/ScriptLines.h"
#include "support/QStringPrinting.h"

namespace {

// The line of the head that greets a known visitor.
QString greetingLine(const EffectCode &code) { return crLfLines(code.head).value(78); }

// Suffix the script puts after the stored name so it is written as text; & is replaced before <,
// so the & of each &lt; it makes is not replaced again.
const QString kNameAsText = QStringLiteral(".replace(/&/g, '&amp;').replace(/</g, '&lt;')");

}  // namespace

TEST(GreetingCode, DefaultChoicesGiveTheGoldenScriptAndCalls) {
    const EffectCode code = CreateHTMLcode(GreetingChoices{});
    expectGolden("greeting-defaults", handedOver(EffectPersonalGreeting, code));
    expectCrLfLines(code.head, true, "head");
    expectCrLfLines(code.body, true, "body");
    EXPECT_EQ(crLfLines(code.head).size(), 98);  // row 83 left out; rows 82 and 84 share a line
    // The prompt's answer is stored only when the user did not cancel the box.
    EXPECT_TRUE(code.head.contains("\r\n       if (retVal != null) {setUsername(retVal)};}\r\n"));
    EXPECT_EQ(greetingLine(code), "       document.write('Hello, ' + getCookie('DastrelUsername')" + kNameAsText + " + '! ');");
}

TEST(GreetingCode, FormMethodWritesTheInlineFormInsteadOfThePrompt) {
    GreetingChoices c;
    c.askMethod = QStringLiteral("Web page Form");
    const EffectCode code = CreateHTMLcode(c);
    expectGolden("greeting-form", handedOver(EffectPersonalGreeting, code));
    const QStringList lines = crLfLines(code.head);
    EXPECT_EQ(lines.size(), 98);  // rows 81 and 82 left out
    // Enter (key code 13) in the box and the Save button both call setUsername with the typed
    // name.
    EXPECT_EQ(lines.value(80),
              "       document.write('<form>Please enter your name:<input type=text name=txtName onkeypress=\\'if "
              "(event.keyCode ==13) setUsername(form.txtName.value)\\'>' + '<br><br><input type=button value=Save "
              "onClick=\\'setUsername(form.txtName.value)\\'></form>');");
    EXPECT_EQ(lines.value(81), "}");
    EXPECT_FALSE(code.head.contains("window.prompt"));
    // Only the exact text picks the prompt box.
    c.askMethod = QStringLiteral("popup box");
    EXPECT_TRUE(CreateHTMLcode(c).head.contains("<form>"));
}

// The body starts with two breaks, then holds one script block per chosen call with showUsername
// always first. For example, visits on and last visit off gives "<br><br>\r\n" followed by the
// showUsername() and showUserCount() blocks, each closed by a <br> line and an empty line.
TEST(GreetingCode, BodyHoldsTheChosenCallsInOrder) {
    struct Case { bool visits, lastVisit; const char *calls; };
    const Case cases[] = {
        {false, false, "showUsername()"},
        {true, false, "showUsername() showUserCount()"},
        {false, true, "showUsername() showLastVisit()"},
        {true, true, "showUsername() showUserCount() showLastVisit()"},
    };
    for (const Case &k : cases) {
        GreetingChoices c;
        c.showVisits = k.visits;
        c.showLastVisit = k.lastVisit;
        const EffectCode code = CreateHTMLcode(c);
        QString expected = "<br><br>\r\n";
        for (const QString &call : QString::fromLatin1(k.calls).split(' '))
            expected += "<SCRIPT Language='JavaScript'>\r\n" + call + "\r\n</SCRIPT>\r\n<br>\r\n\r\n";
        EXPECT_EQ(code.body, expected) << k.calls;
        EXPECT_EQ(code.head, CreateHTMLcode(GreetingChoices{}).head) << "the head keeps all six functions";
    }
}

// A space is added only when the greeting does not already end in one: "Hi" becomes "Hi ",
// "Welcome back " keeps its single space and "Hi  " keeps both. An empty question takes the
// default prompt text, while a question of one space is used as typed.
TEST(GreetingCode, GreetingEndsWithOneSpaceAndAnEmptyQuestionTakesTheDefault) {
    struct Case { const char *greeting, *question, *greetingStart, *promptLine; };
    const Case cases[] = {
        {"Hi", "Name?", "       document.write('Hi ' + ", "       var retVal = window.prompt('Name?','')"},
        {"Welcome back ", "Who are you", "       document.write('Welcome back ' + ", "       var retVal = window.prompt('Who are you','')"},
        {"", "", "       document.write(' ' + ", "       var retVal = window.prompt('Please enter your name:','')"},
        {"Hi  ", " ", "       document.write('Hi  ' + ", "       var retVal = window.prompt(' ','')"},
    };
    for (const Case &k : cases) {
        GreetingChoices c;
        c.greeting = QLatin1String(k.greeting);
        c.question = QLatin1String(k.question);
        const EffectCode code = CreateHTMLcode(c);
        EXPECT_TRUE(greetingLine(code).startsWith(QLatin1String(k.greetingStart))) << k.greeting;
        EXPECT_EQ(crLfLines(code.head).value(80), QLatin1String(k.promptLine)) << k.question;
    }
}

// Typed texts are escaped for the script string they land in: apostrophes and backslashes get a
// backslash, CR LF becomes \r\n, and </script> becomes <\/script>. Angle brackets turn into
// entities only where the text is written into the page, not in the prompt.
TEST(GreetingCode, TypedTextsCannotBreakTheScript) {
    struct Case { const char *method, *question, *greeting, *questionLine, *greetingStart; };
    const Case cases[] = {
        // An apostrophe would end the script string.
        {"Popup box", "What's your name?", "G'day", "       var retVal = window.prompt('What\\'s your name?','')",
         "       document.write('G\\'day ' + "},
        // A prompt shows plain text; the page shows angle brackets as themselves.
        {"Popup box", "Name <first>:", "Hi <b>", "       var retVal = window.prompt('Name <first>:','')",
         "       document.write('Hi &lt;b&gt; ' + "},
        {"Web page Form", "Name <first>:", "Hi", "       document.write('<form>Name &lt;first&gt;:<input ",
         "       document.write('Hi ' + "},
        // A backslash and a line break stay inside the string.
        {"Popup box", "a\\b\r\nc", "Hi", "       var retVal = window.prompt('a\\\\b\\r\\nc','')", "       document.write('Hi ' + "},
        // The end of the script element cannot be typed into it.
        {"Popup box", "</script>", "Hi", "       var retVal = window.prompt('<\\/script>','')", "       document.write('Hi ' + "},
    };
    for (const Case &k : cases) {
        GreetingChoices c;
        c.askMethod = QLatin1String(k.method);
        c.question = QString::fromUtf8(k.question);
        c.greeting = QString::fromUtf8(k.greeting);
        const EffectCode code = CreateHTMLcode(c);
        EXPECT_TRUE(crLfLines(code.head).value(80).startsWith(QString::fromUtf8(k.questionLine))) << k.question;
        EXPECT_TRUE(greetingLine(code).startsWith(QString::fromUtf8(k.greetingStart))) << k.greeting;
        // Exactly one closing script tag, in any case, means nothing typed ended the script
        // element early.
        EXPECT_EQ(code.head.count("</SCRIPT>", Qt::CaseInsensitive), 1) << k.question;
    }
}
