/*
 * Runs the clock, greeting, jump menu and inline frame wizards end to end from showSpecialEffects,
 * with each modal dialog answered by a queued ModalAnswers step named after the dialog it expects.
 * A test queues its steps in the order the dialogs appear (chooser, wizard, previewer), calls
 * showSpecialEffects, then checks script.done(). It then compares the page with the generator's
 * own code for the same choices. The last two tests read the inserted page as a browser would, to
 * check that typed text stays inside its own declaration or frame.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "effects/DigitalClockCode.h"
#include "effects/EffectDialogs.h"
#include "effects/EffectTestSupport.h"
#include "effects/GreetingCode.h"
#include "effects/JumpMenuCode.h"
#include "support/BrowserReading.h"
#include "support/ModalWatchdog.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

// The clock, greeting and jump menu as a user reaches them: from the chooser, through the
// previewer, into the page at the place each one belongs.
namespace {

class ScriptEffectsCycle : public ::testing::Test {
protected:
    // Every test starts from reset effect state with the wizards installed and the caret at the
    // "|" of "<P>|</P>"; TearDown unloads the wizards, so one kept loaded by a test cannot reach
    // the next.
    void SetUp() override {
        resetEffectStateForTest();
        installEffectWizards();
        doc.caretAt(QStringLiteral("|"));
    }
    void TearDown() override { unloadEffectWizards(); }

    // The chooser's step that picks a built-in effect by its list text.
    void choose(const char *effect) {
        script.then("frmSpecialEffects", [effect](QDialog &w) {
            auto *list = w.findChild<QListWidget *>(QStringLiteral("lstSpecialEffects"));
            // findItems(...).value(0) gives a null item when no entry has that exact text, so a
            // misspelt effect name clears the selection instead of crashing here.
            list->setCurrentItem(list->findItems(QLatin1String(effect), Qt::MatchExactly).value(0));
            click<QPushButton>(w, "cmdNext");
        });
    }
    // In the previewer, cmdInsert puts the code into the page and cmdPrevious goes back to the
    // wizard for editing.
    void previewer(const char *button) {
        script.then("Preview", [button](QDialog &p) { click<QPushButton>(p, button); });
    }
    // The clock wizard through its pages to Done, with the first date format, `font` and `size`.
    void finishClock(const QString &font, const QString &size = QStringLiteral("12")) {
        // Three Next clicks: page one to two, two to three, and on the third page, after the font
        // and size are set, the last click acts as Done; the lambda copies font and size because
        // it runs after this call returns.
        script.then("frmDateTime", [font, size](QDialog &w) {
            w.findChild<QListWidget *>(QStringLiteral("lstDateTimeFormat"))->setCurrentRow(0);
            click<QPushButton>(w, "cmdNext");
            click<QPushButton>(w, "cmdNext");
            w.findChild<QComboBox *>(QStringLiteral("cboFont"))->setEditText(font);
            w.findChild<QComboBox *>(QStringLiteral("cboFontSize"))->setEditText(size);
            click<QPushButton>(w, "cmdNext");
        });
    }

    ModalWatchdog watchdog;
    TestDocument doc{page(QStringLiteral("<P>|</P>"))};
    // Counts the previewer's browsers; the edit test expects one for each preview shown.
    FakeBrowsers browsers;
    ScriptedPrompts prompts;
    ModalAnswers script;
};

// The clock of the first date format in `font`, the rest as the wizard opens.
EffectCode clockIn(const QString &font) {
    // "November 28, 2001" is the first entry of the date format list that finishClock selects;
    // every other choice keeps its ClockChoices default.
    ClockChoices c;
    c.dateFormat = QStringLiteral("November 28, 2001");
    c.font = font;
    return CreateCode(c);
}

}  // namespace

TEST_F(ScriptEffectsCycle, ClockFromTheChooserGoesInAtTheCaretWithItsHeadFirst) {
    choose("Digital Clock");
    finishClock(QStringLiteral("Arial"));
    previewer("cmdInsert");
    // The queued steps answer the dialogs that this call opens, in order.
    showSpecialEffects();
    EXPECT_TRUE(script.done());
    const EffectCode code = clockIn(QStringLiteral("Arial"));
    // The head code comes first at the caret, separated from the body by CR LF, with both inside
    // the paragraph.
    EXPECT_EQ(doc.text(), page("<P>" + code.head + "\r\n" + code.body + "</P>"));
    EXPECT_EQ(effects().PendingEffectId, EffectDigitalClock);
    // The clock wizard is unloaded once its code is inserted, while the effect number stays set.
    EXPECT_EQ(loadedEffectWizard(EffectDigitalClock), nullptr);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(ScriptEffectsCycle, EditBringsTheClockBackOnItsLastPageWithItsChoices) {
    QString headingOnReturn, fontOnReturn;
    choose("Digital Clock");
    finishClock(QStringLiteral("Courier"));
    // cmdPrevious returns to the wizard instead of inserting, so the following step answers the
    // clock wizard again.
    previewer("cmdPrevious");
    script.then("frmDateTime", [&](QDialog &w) {
        headingOnReturn = w.findChild<QLabel *>(QStringLiteral("lblHeading"))->text();
        fontOnReturn = w.findChild<QComboBox *>(QStringLiteral("cboFont"))->currentText();
        w.findChild<QComboBox *>(QStringLiteral("cboFont"))->setEditText(QStringLiteral("Terminal"));
        click<QPushButton>(w, "cmdNext");
    });
    previewer("cmdInsert");
    showSpecialEffects();
    EXPECT_TRUE(script.done());
    // The wizard comes back on step 3 still holding the font typed on the first pass; only the
    // font is changed before Done.
    EXPECT_EQ(headingOnReturn, "Digital Clock - Step 3: Set clock properties");
    EXPECT_EQ(fontOnReturn, "Courier");
    const EffectCode code = clockIn(QStringLiteral("Terminal"));
    EXPECT_EQ(doc.text(), page("<P>" + code.head + "\r\n" + code.body + "</P>"));
    // Two previews were shown, and one browser was counted for each.
    EXPECT_EQ(browsers.made, 2);
}

TEST_F(ScriptEffectsCycle, GreetingPutsItsScriptIntoTheHeadAndItsCallsAtTheCaret) {
    choose("Personal Greeting");
    // Next from the first page, the greeting typed on the second, visit counting ticked on the
    // third, whose Next acts as Done.
    script.then("frmPersonalize", [](QDialog &w) {
        click<QPushButton>(w, "cmdNext");
        w.findChild<QLineEdit *>(QStringLiteral("txtGreeting"))->setText(QStringLiteral("Hi"));
        click<QPushButton>(w, "cmdNext");
        w.findChild<QCheckBox *>(QStringLiteral("chkVisits"))->setChecked(true);
        click<QPushButton>(w, "cmdNext");  // Done
    });
    previewer("cmdInsert");
    showSpecialEffects();
    EXPECT_TRUE(script.done());
    GreetingChoices c;
    c.greeting = QStringLiteral("Hi");
    c.showVisits = true;
    const EffectCode code = CreateHTMLcode(c);
    // The head code goes directly before "</HEAD>"; it ends with an empty line of its own.
    EXPECT_EQ(doc.text(), page("<P>" + code.body + "</P>", "<TITLE>t</TITLE>\r\n" + code.head.chopped(2)));
    // As with the clock, the effect number stays set and the wizard is unloaded.
    EXPECT_EQ(effects().PendingEffectId, EffectPersonalGreeting);
    EXPECT_EQ(loadedEffectWizard(EffectPersonalGreeting), nullptr);
}

TEST_F(ScriptEffectsCycle, JumpMenuGoesInAtTheCaretAndItsBuilderKeepsItsItems) {
    choose("Dropdown/Jumpto Menu");
    script.then("Pulldown", [](QDialog &w) { click<QPushButton>(w, "Command1"); });
    script.then("PulldownURL", [](QDialog &d) {
        d.findChild<QLineEdit *>(QStringLiteral("txtMenuItem"))->setText(QStringLiteral("Home"));
        d.findChild<QLineEdit *>(QStringLiteral("txtMenuItemURL"))->setText(QStringLiteral("www.example.com"));
        click<QPushButton>(d, "cmdOK");
    });
    script.then("Pulldown", [](QDialog &w) { click<QPushButton>(w, "cmdDone"); });
    previewer("cmdInsert");
    showSpecialEffects();
    EXPECT_TRUE(script.done());
    JumpMenuChoices c;
    c.items = QStringList{QStringLiteral("Home")};
    c.urls = QStringList{QStringLiteral("http://www.example.com")};
    const EffectCode code = jumpMenuCode(c);
    EXPECT_EQ(doc.text(), page("<P>" + code.head + "\r\n" + code.body + "</P>"));
    // Unlike the clock and the greeting, the jump menu wizard stays loaded after its insert, so
    // its entries survive.
    ASSERT_NE(loadedEffectWizard(EffectJumpMenu), nullptr);

    // The next opening in the same run shows the items it held; Cancel then unloads it.
    int itemsOnReturn = -1;
    choose("Dropdown/Jumpto Menu");
    script.then("Pulldown", [&](QDialog &w) {
        itemsOnReturn = w.findChild<QListWidget *>(QStringLiteral("List1"))->count();
        // Command5 closes the builder without Done, so no previewer step follows.
        click<QPushButton>(w, "Command5");
    });
    showSpecialEffects();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(itemsOnReturn, 1);
    // This close, unlike Done, unloads the builder.
    EXPECT_EQ(loadedEffectWizard(EffectJumpMenu), nullptr);
}

TEST_F(ScriptEffectsCycle, GreetingDoneAgainAfterEditGivesTheSameCode) {
    QString firstHead, firstBody, pageOnReturn;
    choose("Personal Greeting");
    script.then("frmPersonalize", [](QDialog &w) {
        // Three Next clicks with nothing typed reach Done with the wizard's default choices,
        // matched below by GreetingChoices{}.
        for (int i = 0; i < 3; ++i)
            click<QPushButton>(w, "cmdNext");
    });
    script.then("Preview", [&](QDialog &p) {
        firstHead = services().PendingHeadHtml;
        firstBody = services().PendingBodyHtml;
        click<QPushButton>(p, "cmdPrevious");
    });
    script.then("frmPersonalize", [&](QDialog &w) {
        // The wizard reopens on its last page, whose Next button reads "&Done".
        pageOnReturn = w.findChild<QPushButton *>(QStringLiteral("cmdNext"))->text();
        click<QPushButton>(w, "cmdNext");
    });
    previewer("cmdInsert");
    showSpecialEffects();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(pageOnReturn, "&Done");
    const EffectCode code = CreateHTMLcode(GreetingChoices{});
    // The code handed over by the first Done must equal the default code, and the second Done must
    // insert the same code.
    EXPECT_EQ(firstHead, code.head);
    EXPECT_EQ(firstBody, code.body);
    EXPECT_EQ(doc.text(), page("<P>" + code.body + "</P>", "<TITLE>t</TITLE>\r\n" + code.head.chopped(2)));
}

TEST_F(ScriptEffectsCycle, JumpMenuEditRebuildsFromTheCurrentEntries) {
    choose("Dropdown/Jumpto Menu");
    script.then("Pulldown", [](QDialog &w) {
        // Done accepts a list that holds only a separator.
        click<QPushButton>(w, "Command3");  // a separator only
        click<QPushButton>(w, "cmdDone");
    });
    previewer("cmdPrevious");
    script.then("Pulldown", [](QDialog &w) {
        // "Option1(1)" is the object name of the second Option1 radio button; switching it on sets
        // showAllItems when Done rebuilds, and the separator entry is kept.
        w.findChild<QRadioButton *>(QStringLiteral("Option1(1)"))->setChecked(true);
        click<QPushButton>(w, "cmdDone");
    });
    previewer("cmdInsert");
    showSpecialEffects();
    EXPECT_TRUE(script.done());
    JumpMenuChoices c;
    c.items = QStringList{kMenuSeparator};
    c.urls = QStringList{QString()};
    c.showAllItems = true;
    const EffectCode code = jumpMenuCode(c);
    EXPECT_EQ(doc.text(), page("<P>" + code.head + "\r\n" + code.body + "</P>"));
}

namespace {
// The declarations a browser reads from the style attribute of the start tag at `lt` of `html`.
QStringList styleRead(const QString &html, qsizetype lt) {
    // Returns "(no style)" when the tag at lt has no end or no style attribute; otherwise it
    // returns each declaration as "name:value" after character references are decoded, plus
    // "(unsure)" when decoding reports it could not be sure.
    const browser::StartTag tag = browser::readStartTag(html, lt);
    const browser::Attribute *style = tag.find(QStringLiteral("style"));
    if (tag.end < 0 || !style)
        return {QStringLiteral("(no style)")};
    bool sure = false;
    QStringList out;
    for (const browser::Declaration &d : browser::readDeclarations(browser::decodeReferences(style->value, &sure)))
        out << d.name + QLatin1Char(':') + d.value;
    if (!sure)
        out << QStringLiteral("(unsure)");
    return out;
}
}  // namespace

// Whatever is typed into the clock's font and size boxes stays the value of its own declaration,
// in the page's SPAN and in the SPAN the script writes.
TEST_F(ScriptEffectsCycle, TheClocksFontAndSizeStayInTheirDeclarations) {
    // Each pair is a font and a size that hold quotes, comment starts, references, tags,
    // semicolons or braces; the page is reset for every case, so only one clock is in it.
    const char *const cases[][2] = {
        {"Arial/*", "12"},   {"O'Brien", "12'"},         {"A&amp;B", "1&lt;2"},
        {"x<b>y", "12;color:red"}, {"'Comic Sans MS', serif", "9"}, {"Times\"", "1}2"},
    };
    for (const auto &c : cases) {
        const QString font = QString::fromUtf8(c[0]);
        const QString size = QString::fromUtf8(c[1]);
        doc.editor->setText(page(QStringLiteral("<P>|</P>")));
        doc.caretAt(QStringLiteral("|"));
        choose("Digital Clock");
        finishClock(font, size);
        previewer("cmdInsert");
        showSpecialEffects();
        ASSERT_TRUE(script.done()) << c[0];
        // The size gets "pt" appended and the padding stays 2, so any typed text that leaked into
        // another declaration changes this list.
        const QStringList expected{QStringLiteral("font-family:") + font, QStringLiteral("font-size:") + size + QStringLiteral("pt"),
                                   QStringLiteral("padding:2")};
        const QString html = browser::preprocessed(doc.text());
        EXPECT_EQ(styleRead(html, html.indexOf(QLatin1String("<SPAN ID='spnClock'"))), expected) << c[0];
        // "strClock = " is 11 characters long, so the index lands on the opening quote of the
        // script string that holds the clock's SPAN.
        const qsizetype quote = html.indexOf(QLatin1String("strClock = \"<span")) + 11;
        const browser::ScriptString written = browser::readScriptString(html, quote);
        // An end above 0 means the script string was closed, so the typed text did not break the
        // literal.
        ASSERT_GT(written.end, 0) << c[0];
        // The SPAN written by the script must read the same three declarations as the SPAN in the
        // page.
        EXPECT_EQ(styleRead(written.value, 0), expected) << c[0];
    }
}

// Typed alternative text of an inline frame cannot end the frame: only the "<" of a typed
// "</iframe" is written "&lt;", every other character as typed.
TEST_F(ScriptEffectsCycle, TheInlineFramesAlternativeTextCannotEndTheFrame) {
    // Each pair is the typed text and the expected content between the frame's tags; only "</"
    // followed by "iframe", in any case, gets its "<" written "&lt;", so "</ifram" and "&amp;"
    // stay as typed.
    const char *const cases[][2] = {
        {"</iframe><script>alert(1)</script>", "&lt;/iframe><script>alert(1)</script>"},
        {"a </IFRAME\tx> b </iFrame", "a &lt;/IFRAME\tx> b &lt;/iFrame"},
        {"<b>No frames</b> &amp; </ifram> <!-- x", "<b>No frames</b> &amp; </ifram> <!-- x"},
    };
    for (const auto &c : cases) {
        doc.editor->setText(page(QStringLiteral("<P>|</P>")));
        doc.caretAt(QStringLiteral("|"));
        choose("Inline Frame");
        script.then("frmIframe", [&c](QDialog &d) {
            // The other boxes get fixed values; only Text6 varies between cases.
            d.findChild<QComboBox *>(QStringLiteral("Combo1"))->setEditText(QStringLiteral("page.htm"));
            d.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("100"));
            d.findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(QStringLiteral("50"));
            d.findChild<QLineEdit *>(QStringLiteral("Text6"))->setText(QString::fromUtf8(c[0]));
            click<QPushButton>(d, "cmdOK");
        });
        previewer("cmdInsert");
        showSpecialEffects();
        ASSERT_TRUE(script.done()) << c[0];
        const QString html = browser::preprocessed(doc.text());
        const browser::StartTag frame = browser::readStartTag(html, html.indexOf(QLatin1String("<iframe")));
        ASSERT_GT(frame.end, 0) << c[0];
        // rawTextEnd finds where a browser ends the frame's content, so an unescaped typed end tag
        // would end it early and fail the next two checks.
        const qsizetype end = browser::rawTextEnd(html, frame.end, QStringLiteral("iframe"));
        EXPECT_EQ(html.mid(frame.end, end - frame.end), QLatin1Char('\n') + QString::fromUtf8(c[1]) + QLatin1Char('\n')) << c[0];
        // What follows must be the frame's own end tag, then the ends of the paragraph and the
        // body.
        EXPECT_TRUE(html.mid(end).startsWith(QLatin1String("</iframe></P>\n</BODY>"))) << html.toStdString();
    }
}
