/*
 * Tests the hyperlink dialog. fill enters a LinkFields into the named boxes, and runOk accepts
 * with LtextOK. The link is inserted at the caret or over the selection, with the caret left after
 * it. Further tests check the refusal messages, the favourite and target lists, the browse
 * buttons, Cancel, and the second tab's hover choices written as rules in a STYLE block in the
 * HEAD. The last test reads the inserted tag back with the browser reading helpers, so a typed
 * status text must return exactly as typed.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "dialogs/text/frmHyperlink.h"
#include "platform/SettingKeys.h"
#include "support/BrowserReading.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {

// The boxes of the dialog as a user fills them.
struct LinkFields {
    const char *text = "";
    const char *url = "http://";
    // toAnchor is applied with a click rather than setChecked, so the handler that shows the
    // anchor box also runs.
    bool toAnchor = false;
    const char *anchor = "";
    const char *target = "";
    const char *status = "";
    const char *tip = "";
    bool bold = false;
    bool underline = false;
};

void fill(frmHyperlink &d, const LinkFields &f) {
    d.findChild<QLineEdit *>("LText1")->setText(f.text);
    d.findChild<QComboBox *>("httpsite")->setEditText(f.url);
    // The box starts unchecked, so one click checks it.
    if (f.toAnchor)
        d.findChild<QCheckBox *>("Check1")->click();
    d.findChild<QLineEdit *>("Text1")->setText(f.anchor);
    d.findChild<QComboBox *>("Combo1")->setEditText(f.target);
    d.findChild<QLineEdit *>("txtStatusOver")->setText(f.status);
    d.findChild<QLineEdit *>("txtToolTip")->setText(f.tip);
    d.findChild<QCheckBox *>("chkBold")->setChecked(f.bold);
    d.findChild<QCheckBox *>("chkUnderline")->setChecked(f.underline);
}

// Fills and confirms the dialog; true when it closed with OK.
bool runOk(const LinkFields &f) {
    // The dialog is destroyed on return, so anything it does on closing is done before the caller
    // checks.
    frmHyperlink d;
    fill(d, f);
    return clickAccepts(d, "LtextOK");
}

struct OkCase {
    const char *what;
    LinkFields fields;
    bool upper;
    const char *bodyAfter;  // the body with the link in place of "|"
};
const OkCase kOkCases[] = {
    {"plain link", {"Home", "http://x.org/"}, true, "See <A HREF=\"http://x.org/\">Home</A> now"},
    {"plain link lower", {"Home", "http://x.org/"}, false, "See <a href=\"http://x.org/\">Home</a> now"},
    {"target typed with capitals keeps them", {"A", "a.htm", false, "", "MainFrame"}, false,
     "See <a href=\"a.htm\" target=\"MainFrame\">A</a> now"},
    {"link into another page's anchor", {"P", "b.htm", true, "sec2"}, true, "See <A HREF=\"b.htm#sec2\">P</A> now"},
    {"empty URL with an anchor", {"P", "", true, "sec2"}, false, "See <a href=\"#sec2\">P</a> now"},
    {"HTTP:// in capitals counts as a URL", {"P", "HTTP://"}, false, "See <a href=\"HTTP://\">P</a> now"},
    {"http:// with a blank counts as a URL", {"P", "http:// "}, false, "See <a href=\"http:// \">P</a> now"},
    {"blank link text passes", {"  ", "a.htm"}, true, "See <A HREF=\"a.htm\">  </A> now"},
    {"status and tip", {"L", "a.htm", false, "", "", "Go", "Tip"}, true,
     "See <A HREF=\"a.htm\" OnMouseOver=\"window.status='Go'; return true\" OnMouseOut=\"window.status=' '; return true\" "
     "TITLE=\"Tip\">L</A> now"},
    {"quotes typed into the boxes stay inside their values", {"L", "a\".htm", false, "", "", "it's", "\"x\""}, false,
     "See <a href=\"a&quot;.htm\" OnMouseOver=\"window.status='it\\&#39;s'; return true\" OnMouseOut=\"window.status=' '; return true\" "
     "title=\"&quot;x&quot;\">L</a> now"},
};

// The caret must stand where " now" begins, straight after the inserted link.
TEST(frmHyperlink, OkInsertsTheLinkAtTheCaret) {
    for (const auto &c : kOkCases) {
        CleanTestDocument doc(page("See | now"));
        doc.caretAt("|");
        settings().TagCaseUpper = c.upper ? 1 : 0;
        ScriptedPrompts prompts;
        EXPECT_TRUE(runOk(c.fields)) << c.what;
        EXPECT_TRUE(prompts.shown.isEmpty()) << c.what;
        EXPECT_EQ(doc.text(), page(c.bodyAfter)) << c.what;  // no STYLE block without hover choices
        // The caret stands right after the link.
        EXPECT_EQ(doc.editor->SelStart(), doc.text().indexOf(" now")) << c.what;
    }
}

struct RefusalCase {
    LinkFields fields;
    const char *message;
    const char *focus;  // the box that gets the focus, or "" when it stays
};
// The checks run in order: link text, then an empty URL, then the bare placeholder. An anchor box
// checked with no name is refused both with a file URL and with an empty one. These last two
// refusals leave the focus where it was.
const RefusalCase kRefusalCases[] = {
    {{"", "a.htm"}, "Please enter text to be linked in the box below.", "LText1"},
    {{"L", ""}, "Please enter the URL you wish to link to.", "httpsite"},
    {{"L", "http://"}, "Please enter Web site to be linked in the appropriate box", "httpsite"},
    {{"L", "a.htm", true, ""}, "Please enter the bookmark name you wish to link to.", ""},
    {{"L", "", true, ""}, "Please enter the bookmark name you wish to link to.", ""},
};

// Each refusal is tried in both tag cases. The dialog is shown so that focus can move at all, and
// a focus inside the URL combo's own editor counts as the combo. The typed URL is stored as
// favourite 1 even when refused, empty text included.
TEST(frmHyperlink, RefusalsKeepTheDialogOpenButRecordTheUrl) {
    for (const auto &c : kRefusalCases) {
        for (const bool upper : {false, true}) {
            CleanTestDocument doc(page("See | now"));
            doc.caretAt("|");
            settings().TagCaseUpper = upper ? 1 : 0;
            ScriptedPrompts prompts;
            frmHyperlink d;
            d.show();
            fill(d, c.fields);
            QWidget *before = d.focusWidget();
            EXPECT_FALSE(clickAccepts(d, "LtextOK")) << c.message;
            EXPECT_EQ(prompts.shown, QStringList{c.message});
            EXPECT_EQ(prompts.titles, QStringList{kAppTitle});
            EXPECT_EQ(doc.text(), page("See  now")) << c.message;
            if (*c.focus) {
                QWidget *expected = d.findChild<QWidget *>(c.focus);
                EXPECT_TRUE(d.focusWidget() == expected || expected->isAncestorOf(d.focusWidget())) << c.message;
            } else {
                EXPECT_EQ(d.focusWidget(), before) << c.message;
            }
            // The URL went into the favourites before the checks, whatever it held.
            EXPECT_EQ(SettingsStore::get(Section::FavoriteURLs, Key::URL(1)), c.fields.url) << c.message;
        }
    }
}

TEST(frmHyperlink, SamePageAnchorGoesStraightIntoTheSelection) {
    struct Case {
        const char *anchor;
        bool upper;
        const char *link;
    } cases[] = {
        {"top", true, "<A HREF=\"#top\">Up</A>"},
        {"top", false, "<a href=\"#top\">Up</a>"},
        {"", false, "<a href=\"#\">Up</a>"},  // no name: "#" alone, and no message
    };
    for (const auto &c : cases) {
        CleanTestDocument doc(page("Go up"));
        doc.select("up");
        settings().TagCaseUpper = c.upper ? 1 : 0;
        ScriptedPrompts prompts;
        EXPECT_TRUE(runOk({"Up", "http://", true, c.anchor}));
        EXPECT_TRUE(prompts.shown.isEmpty());
        EXPECT_EQ(doc.text(), page(QStringLiteral("Go ") + c.link));
    }
}

// The selected text seeds the link text box, and OK replaces the selection with the link.
TEST(frmHyperlink, SelectedTextBecomesTheLinkTextAndIsReplaced) {
    CleanTestDocument doc(page("Read the manual today"));
    doc.select("the manual");
    frmHyperlink d;
    EXPECT_EQ(d.findChild<QLineEdit *>("LText1")->text(), "the manual");
    d.findChild<QComboBox *>("httpsite")->setEditText("man.htm");
    d.findChild<QPushButton *>("LtextOK")->click();
    EXPECT_EQ(doc.text(), page("Read <a href=\"man.htm\">the manual</a> today"));
}

TEST(frmHyperlink, OpeningFillsTheListsFromTheFavouritesAndTargets) {
    CleanTestDocument doc(page("x"));
    settings().FavoriteURLs[1] = "http://one.org/";
    settings().FavoriteURLs[3] = "http://three.org/";
    frmHyperlink d;
    auto *urls = d.findChild<QComboBox *>("httpsite");
    ASSERT_EQ(urls->count(), 21);
    EXPECT_EQ(urls->itemText(0), "http://");
    EXPECT_EQ(urls->itemText(1), "http://one.org/");
    EXPECT_EQ(urls->itemText(2), "");  // an empty favourite is a blank row
    EXPECT_EQ(urls->itemText(3), "http://three.org/");
    auto *targets = d.findChild<QComboBox *>("Combo1");
    QStringList t;
    for (int i = 0; i < targets->count(); ++i)
        t << targets->itemText(i);
    EXPECT_EQ(t, QStringList({"_blank", "_parent", "_self", "_top"}));
    EXPECT_EQ(targets->currentText(), "");
    EXPECT_EQ(d.windowTitle(), "HyperLink");
    EXPECT_TRUE(d.findChild<QLineEdit *>("Text1")->isHidden());
    d.findChild<QCheckBox *>("Check1")->click();
    EXPECT_FALSE(d.findChild<QLineEdit *>("Text1")->isHidden());
    EXPECT_FALSE(d.findChild<QLabel *>("Label3")->isHidden());
    d.findChild<QCheckBox *>("Check1")->click();
    EXPECT_TRUE(d.findChild<QLineEdit *>("Text1")->isHidden());
}

// The document sits in the temporary folder, so the page browse (Command1) gives a path relative
// to it. Cancelling it keeps the box. Command3 reads the URL= line of the chosen shortcut file,
// and cancelling it empties the box.
TEST(frmHyperlink, BrowseButtonsFillTheUrlBox) {
    QTemporaryDir dir;
    const QString shortcut = dir.filePath("site.url");
    QFile f(shortcut);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[InternetShortcut]\r\nURL=http://example.org/page\r\n");
    f.close();

    CleanTestDocument doc(page("x"), dir.path() + "/index.html");
    ScriptedDialogs dialogs;
    frmHyperlink d;
    auto *urls = d.findChild<QComboBox *>("httpsite");
    dialogs.openAnswers << QStringList{dir.path() + "/pages/about.htm"};
    d.findChild<QToolButton *>("Command1")->click();
    EXPECT_EQ(urls->currentText(), "pages/about.htm");
    d.findChild<QToolButton *>("Command1")->click();  // cancelled: the box keeps its text
    EXPECT_EQ(urls->currentText(), "pages/about.htm");

    dialogs.openAnswers << QStringList{shortcut};
    d.findChild<QToolButton *>("Command3")->click();
    EXPECT_EQ(urls->currentText(), "http://example.org/page");
    d.findChild<QToolButton *>("Command3")->click();  // cancelled: the box is emptied
    EXPECT_EQ(urls->currentText(), "");
}

// Opening sets styleState().PageStyles. Cancel writes neither the link nor a STYLE block, records
// no favourite, and leaves EditTagMode at 0 and PageStyles off.
TEST(frmHyperlink, CancelWritesNothingAndClearsEditTagMode) {
    CleanTestDocument doc(page("See | now"));
    doc.caretAt("|");
    services().EditTagMode = 1;
    {
        frmHyperlink d;
        EXPECT_TRUE(styleState().PageStyles);
        fill(d, {"L", "a.htm", false, "", "", "", "", true, true});
        d.findChild<QPushButton *>("Command2")->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_EQ(doc.text(), page("See  now"));
    EXPECT_EQ(services().EditTagMode, 0);
    EXPECT_FALSE(styleState().PageStyles);
    EXPECT_EQ(SettingsStore::get(Section::FavoriteURLs, Key::URL(1)), "");
}

// ---- The hover rules of the second tab ----

QString styleBlockPage(const QString &rules, const QString &body = QStringLiteral("See | now")) {
    // Builds a page whose HEAD holds a title and a STYLE block with the given rules verbatim.
    return page(body, QStringLiteral("<TITLE>t</TITLE>\r\n<STYLE type=\"text/css\">") + rules + QStringLiteral("</STYLE>"));
}

// Underline alone adds a STYLE block after the title, with visited, link and hover rules in that
// order, each declaration on its own tab-indented line. The caret still lands after the link, so
// its position accounts for the longer HEAD.
TEST(frmHyperlink, UnderlineAloneMakesAStyleBlockWithThreeRules) {
    CleanTestDocument doc(page("See | now"));
    doc.caretAt("|");
    EXPECT_TRUE(runOk({"L", "a.htm", false, "", "", "", "", false, true}));
    const QString head =
        "<TITLE>t</TITLE>\r\n\r\n<STYLE type=\"text/css\">\r\n"
        "A:visited\r\n{\r\n\ttext-decoration:none;\r\n}\r\n"
        "\r\nA:link\r\n{\r\n\ttext-decoration:none;\r\n}\r\n"
        "\r\nA:hover\r\n{\r\n\ttext-decoration:underline ;\r\n}\r\n\r\n\r\n</STYLE>\r\n";
    EXPECT_EQ(doc.text(), page("See <a href=\"a.htm\">L</a> now", head));
    // The caret still stands right after the link although the HEAD grew.
    EXPECT_EQ(doc.editor->SelStart(), doc.text().indexOf(" now"));
}

TEST(frmHyperlink, ColourAndBoldGoIntoTheHoverRule) {
    CleanTestDocument doc(page("See | now"));
    doc.caretAt("|");
    ScriptedDialogs dialogs;
    dialogs.colorAnswers << QColor(255, 128, 0);
    frmHyperlink d;
    fill(d, {"L", "a.htm", false, "", "", "", "", true, true});
    auto *swatch = d.findChild<QLabel *>("lblTextColorPicker");
    EXPECT_EQ(swatch->text(), "Click to select color");
    // The fixed size keeps the point (5,5) inside the swatch.
    swatch->setFixedSize(40, 20);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(swatch, &press);
    QCoreApplication::sendEvent(swatch, &release);
    EXPECT_EQ(swatch->text(), "");
    EXPECT_EQ(swatch->palette().color(QPalette::Window), QColor(255, 128, 0));
    d.findChild<QPushButton *>("LtextOK")->click();
    const QString t = doc.text();
    // The colour (255,128,0) is written as upper case hex #FF8000, followed by bold and underline
    // inside the hover rule.
    EXPECT_TRUE(t.contains("A:hover\r\n{\r\n\tcolor:#FF8000;\r\n\tfont-weight:bold;\r\n\ttext-decoration:underline ;\r\n}")) << t.toStdString();
    EXPECT_TRUE(t.contains("A:link\r\n{\r\n\ttext-decoration:none;\r\n}"));
    EXPECT_TRUE(t.contains("A:visited\r\n{\r\n\ttext-decoration:none;\r\n}"));
}

// The page's A:HOVER fills the swatch with red but keeps the prompt text, and ticks both boxes.
// Unticking them removes nothing: the rules are rewritten one declaration per line, "Bold" lowered
// to "bold", "underline overline" kept, and "UL A" left as written.
TEST(frmHyperlink, ExistingRulesAreReadAndRewritten) {
    const QString rules = "\r\nA:HOVER {color:red; font-weight:Bold; text-decoration:underline overline}\r\n"
                          "A:link {color:#0000FF;font-weight:bold}\r\nUL A {color:green}\r\n";
    CleanTestDocument doc(styleBlockPage(rules));
    doc.caretAt("|");
    frmHyperlink d;
    // The page's hover rule shows in the swatch and the boxes.
    EXPECT_EQ(d.findChild<QLabel *>("lblTextColorPicker")->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(d.findChild<QLabel *>("lblTextColorPicker")->text(), "Click to select color");
    EXPECT_TRUE(d.findChild<QCheckBox *>("chkBold")->isChecked());
    EXPECT_TRUE(d.findChild<QCheckBox *>("chkUnderline")->isChecked());
    // Clearing bold changes nothing: the rule stays bold.
    d.findChild<QCheckBox *>("chkBold")->setChecked(false);
    d.findChild<QCheckBox *>("chkUnderline")->setChecked(false);
    d.findChild<QLineEdit *>("LText1")->setText("L");
    d.findChild<QComboBox *>("httpsite")->setEditText("a.htm");
    d.findChild<QPushButton *>("LtextOK")->click();
    const QString expectedRules = "\r\nA:HOVER {\r\n\tcolor:red;\r\n\tfont-weight:bold;\r\n\ttext-decoration:underline overline ;\r\n}\r\n"
                                  "A:link {\r\n\tcolor:#0000FF;\r\n\tfont-weight:bold;\r\n}\r\nUL A {color:green}\r\n";
    EXPECT_EQ(doc.text(), styleBlockPage(expectedRules, "See <a href=\"a.htm\">L</a> now"));
}

// Bold moves to a new hover rule. A:link, whose only declaration was bold, stays as written, while
// A:visited is rewritten keeping only its colour.
TEST(frmHyperlink, BoldMovesFromTheLinkRulesToHover) {
    CleanTestDocument doc(styleBlockPage("\r\nA:link {font-weight:bold}\r\nA:visited {font-weight:bold;color:gray}\r\n"));
    doc.caretAt("|");
    EXPECT_TRUE(runOk({"L", "a.htm", false, "", "", "", "", true, false}));
    const QString t = doc.text();
    EXPECT_TRUE(t.contains("A:hover\r\n{\r\n\tfont-weight:bold;\r\n}"));
    // A:link has nothing left and so is not written; A:visited keeps its colour only.
    EXPECT_TRUE(t.contains("A:link {font-weight:bold}"));
    EXPECT_TRUE(t.contains("A:visited {\r\n\tcolor:gray;\r\n}"));
}

}  // namespace

namespace {
// Status texts that try to end the script string or the attribute they land in.
const char *const kStatusTexts[] = {
    "Hello&#39;; alert(1); var x=&#39;",
    "it's \"quoted\" &amp; back\\slash",
    "</script><script>alert(1)</script>",
    "&quot; onmouseout=&quot;alert(1)",
    "100% sure %27 \t tab",
};
}  // namespace

TEST(frmHyperlink, ATypedStatusTextComesBackAsTypedWhenTheBrowserRunsIt) {
    // Each status text is inserted with lower case tags and then parsed as a browser would read
    // it. The start tag must end right before "L</a> now", and the onmouseover value must decode
    // without doubt. From index 14, the apostrophe after "window.status=", the script string must
    // equal the typed text, followed only by "; return true".
    for (const char *status : kStatusTexts) {
        CleanTestDocument doc(page("See | now"));
        doc.caretAt("|");
        settings().TagCaseUpper = 0;
        EXPECT_TRUE(runOk({"L", "a.htm", false, "", "", status}));
        const QString text = doc.text();
        const browser::StartTag tag = browser::readStartTag(text, text.indexOf("<a "));
        EXPECT_EQ(text.mid(tag.end, 9), "L</a> now") << text.toStdString();
        ASSERT_NE(tag.find("onmouseover"), nullptr) << text.toStdString();
        bool sure = false;
        const QString code = browser::decodeReferences(tag.find("onmouseover")->value, &sure);
        EXPECT_TRUE(sure) << text.toStdString();
        ASSERT_TRUE(code.startsWith("window.status='")) << code.toStdString();
        const browser::ScriptString s = browser::readScriptString(code, 14);
        EXPECT_EQ(s.value, status) << code.toStdString();
        EXPECT_EQ(code.mid(s.end), "; return true") << code.toStdString();
    }
}
