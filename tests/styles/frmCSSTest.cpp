/*
 * Drives the frmCSS style wizard directly. It covers adding in modes 1 and 5 across the naming and
 * properties pages, editing in mode 2 over a PageStyles collection and list set up by
 * WizardOverManager, and inline styles in mode 4. It also covers colour swatches, the colour, file
 * and font pickers, and the preview with its failure message. clickAccepts reports whether a
 * button click closed the dialog as accepted. The last tests type text holding quotes, braces,
 * semicolons, comments and tag fragments, then reread the page with the browser-style readers to
 * check each value stays inside its own declaration or attribute.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "platform/DialogHelp.h"
#include "platform/ProgramFolder.h"
#include "services/MainWindowHooks.h"
#include "services/ColorSwatchLabel.h"
#include "styles/frmCSS.h"
#include "styles/frmCSSManager.h"
#include "styles/StyleSheetDocument.h"
#include "styles/StyleSheetText.h"
#include "styles/StyleState.h"
#include "styles/StyleWizardText.h"
#include "support/RecordingLauncher.h"
#include "support/BrowserReading.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {

// Picks the element option and selects the named entry; an entry not in the list gives a null
// item.
void chooseElement(frmCSS &d, const QString &element) {
    d.optCSSElementType[0]->click();
    d.lstHTMLElements->setCurrentItem(d.lstHTMLElements->findItems(element, Qt::MatchExactly).value(0));
}

// optCSStype 0 makes the name a class and 1 makes it an ID.
void chooseCustom(frmCSS &d, const QString &name, bool asClass) {
    d.optCSSElementType[1]->click();
    d.txtCSSElementName->setText(name);
    d.optCSStype[asClass ? 0 : 1]->click();
}

// A swatch's colour is read from the Window role of its label's palette.
QColor swatch(QLabel *label) { return label->palette().color(QPalette::Window); }

// caption is the document's path, and its ending decides whether the wizard writes into a page or
// a style sheet.
struct AddCase {
    const char *what;
    const char *page;
    const char *caption;
    std::function<void(frmCSS &)> name;
    std::function<void(frmCSS &)> properties;
    const char *expected;
};
// A page without a STYLE block gets one typed text/css after TITLE. A .CSS document gets the rule
// appended, and an existing P is replaced in place. A rule with nothing set writes empty braces
// around a blank line. A size typed without a unit is given pt.
const AddCase kAddCases[] = {
    {"an element rule makes the STYLE block", "<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY></BODY></HTML>", "/site/a.htm",
     [](frmCSS &d) { chooseElement(d, "TABLE"); },
     [](frmCSS &d) {
         d.chkBold->setChecked(true);
         d.cmbFontSize->setEditText("12");
     },
     "<HTML><HEAD><TITLE>t</TITLE>\r\n<STYLE type=\"text/css\">\r\nTABLE\r\n{\r\n\tfont-size:12pt;\r\n\tfont-weight:bold;\r\n}\r\n\r\n"
     "\r\n</STYLE>\r\n\r\n</HEAD><BODY></BODY></HTML>"},
    {"a class rule at the end of a style sheet", "P {color:red}\r\n", "/site/MAIN.CSS",
     [](frmCSS &d) { chooseCustom(d, "note", true); }, [](frmCSS &d) { d.chkItalic->setChecked(true); },
     "P {color:red}\r\n\r\n.note\r\n{\r\n\tfont-style:italic;\r\n}\r\n"},
    {"an existing rule is replaced without a question", "<STYLE>\r\nP {color:red}\r\n</STYLE>", "/site/a.htm",
     [](frmCSS &d) { chooseElement(d, "P"); }, [](frmCSS &d) { d.txtFontColor->setText("0000ff"); },
     "<STYLE>\r\nP {\r\n\tcolor:#0000ff;\r\n}\r\n</STYLE>"},
    {"an ID rule with nothing set", "<STYLE></STYLE>", "/site/a.htm", [](frmCSS &d) { chooseCustom(d, "top", false); },
     [](frmCSS &) {}, "<STYLE>\r\n#top\r\n{\r\n\r\n}\r\n</STYLE>"},
};

// OK stays hidden on the naming page and appears only after Next, and no row may show any prompt.
TEST(frmCSS, AddStyleWritesTheRuleIntoThePageOrTheStyleSheet) {
    for (const auto &c : kAddCases) {
        CleanTestDocument doc(c.page, c.caption);
        ScriptedPrompts prompts;
        frmCSS d;
        d.SetCSSmode(1);
        EXPECT_TRUE(d.cmdOK->isHidden()) << c.what;
        c.name(d);
        d.cmdNextPrevious->click();
        EXPECT_FALSE(d.cmdOK->isHidden()) << c.what;
        c.properties(d);
        EXPECT_TRUE(clickAccepts(d, "cmdOK")) << c.what;
        EXPECT_EQ(doc.text(), QString(c.expected)) << c.what;
        EXPECT_TRUE(prompts.shown.isEmpty()) << c.what;
    }
}

TEST(frmCSS, ANewStyleSheetGetsRulesNeverAStyleBlock) {
    // The caption alone does not mark the document; markAsNewStyleSheet does, so the rule goes in
    // bare, preceded by CRLF.
    CleanTestDocument doc("", "Untitled:2");
    markAsNewStyleSheet(doc.window.get());
    frmCSS d;
    d.SetCSSmode(1);
    chooseElement(d, "P");
    d.cmdNextPrevious->click();
    d.chkBold->setChecked(true);
    EXPECT_TRUE(clickAccepts(d, "cmdOK"));
    EXPECT_EQ(doc.text(), "\r\nP\r\n{\r\n\tfont-weight:bold;\r\n}\r\n");
    // Saved under a page's name it is a page again.
    doc.window->setWindowTitle("/site/page.htm");
    EXPECT_FALSE(activeDocumentIsStyleSheet());
}

// In mode 5, Next with no element chosen gives the first message. With a custom name left empty it
// gives the second and moves the focus to the name box. A name of blanks is accepted, after which
// the button reads Previous.
TEST(frmCSS, TheNamingPageRefusesAMissingName) {
    CleanTestDocument doc("<STYLE></STYLE>");
    ScriptedPrompts prompts;
    frmCSS d;
    d.SetCSSmode(5);
    d.show();
    d.cmdNextPrevious->click();
    d.optCSSElementType[1]->click();
    d.cmdNextPrevious->click();
    EXPECT_EQ(prompts.shown, QStringList({"Please select an HTML element from the list below.",
                                          "Please enter the name of the CSS style in the text box below."}));
    EXPECT_EQ(d.focusWidget(), d.txtCSSElementName);
    EXPECT_TRUE(d.cmdOK->isHidden());
    d.txtCSSElementName->setText("   ");  // blanks pass
    d.cmdNextPrevious->click();
    EXPECT_FALSE(d.cmdOK->isHidden());
    EXPECT_EQ(d.cmdNextPrevious->text(), "<< &Previous");
}

// Going back and forth keeps the current tab and the typed values. Choosing the element option
// only disables the name and type controls without clearing them, so the ID name #x survives.
TEST(frmCSS, PreviousAndNextKeepTheNameTheValuesAndTheTab) {
    CleanTestDocument doc("<STYLE></STYLE>");
    frmCSS d;
    d.SetCSSmode(1);
    chooseCustom(d, "x", false);
    d.cmdNextPrevious->click();
    d.TabStrip1->setCurrentIndex(3);
    d.txtWidth->setText("10");
    d.cmdNextPrevious->click();
    EXPECT_TRUE(d.cmdOK->isHidden());
    d.optCSSElementType[0]->click();  // back and forth: the name stays, only disabled
    EXPECT_FALSE(d.txtCSSElementName->isEnabled());
    EXPECT_FALSE(d.optCSStype[1]->isEnabled());
    d.optCSSElementType[1]->click();
    d.cmdNextPrevious->click();
    EXPECT_EQ(d.TabStrip1->currentIndex(), 3);
    EXPECT_EQ(d.txtWidth->text(), "10");
    EXPECT_EQ(d.GetStyleName(), "#x");
}

// Each row gives the mode, caption, help topic, element list size and whether Next shows. The edit
// caption takes the list's current entry, P. The combo contents and default units are the same in
// every mode.
TEST(frmCSS, EachModeOpensWithItsCaptionHelpAndLists) {
    CleanTestDocument doc;
    resetStyleStateForTest();
    styleState().PageStyles = std::make_unique<CSSStyleCollection>();
    QListWidget list;
    list.addItems({"H1", "P"});
    list.setCurrentRow(1);
    const struct {
        int mode;
        const char *caption;
        int help;
        int elements;
        bool next;
    } cases[] = {{1, "Add Style", 56, 101, true}, {5, "Add Style", 56, 101, true}, {2, "Editing Style: P", 56, 0, false},
                 {4, "Insert Inline Style", 57, 0, false}};
    for (const auto &c : cases) {
        frmCSS d;
        d.setStyleList(&list);
        d.SetCSSmode(c.mode);
        EXPECT_EQ(styleState().CSSmode, c.mode);
        EXPECT_EQ(d.windowTitle(), c.caption);
        EXPECT_EQ(helpTopic(&d), c.help);
        EXPECT_EQ(d.lstHTMLElements->count(), c.elements);
        EXPECT_EQ(!d.cmdNextPrevious->isHidden(), c.next);
        EXPECT_EQ(d.cmbFontSize->count(), 17);
        EXPECT_EQ(d.cmbFont->count(), 10);
        EXPECT_EQ(d.cmbLetterSpacing->count(), 16);
        EXPECT_EQ(d.cmbTopUnits->count(), 9);
        EXPECT_EQ(d.cmbFontSizeUnits->currentText(), "pt");
        EXPECT_EQ(d.cmbIndentUnits->currentText(), "px");
        EXPECT_EQ(d.cmbFontCase->currentText(), "");
        EXPECT_FALSE(d.cmbBGImageTile->isEnabled());
        EXPECT_EQ(d.TabStrip1->currentIndex(), 0);
    }
    frmCSS d;
    d.SetCSSmode(1);
    // The element list is sorted, running from A to XMP, the last of its 101 entries.
    EXPECT_EQ(d.lstHTMLElements->item(0)->text(), "A");
    EXPECT_EQ(d.lstHTMLElements->item(5)->text(), "ACRONYM");
    EXPECT_EQ(d.lstHTMLElements->item(100)->text(), "XMP");
}

struct WizardInlineCase {
    const char *what, *page, *select, *expected;
};
// '|' marks the caret and is removed from the page by caretAt. Inside a tag the attribute is put
// at the caret with a blank before '>', and the bare colour gains its '#'.
const WizardInlineCase kWizardInlineCases[] = {
    {"inside a tag: plain, at the caret", "<BODY>\r\n<p|>x</p>\r\n</BODY>", "", "<BODY>\r\n<p style=\"color:#ff0000;\" >x</p>\r\n</BODY>"},
    {"a selection in the body is wrapped", "<BODY>\r\n<p>|Hello</p>\r\n</BODY>", "Hello",
     "<BODY>\r\n<p><span style=\"color:#ff0000;\">Hello</span></p>\r\n</BODY>"},
    {"after a tag an empty span", "<BODY>\r\n<p>|x</p>\r\n</BODY>", "", "<BODY>\r\n<p><span style=\"color:#ff0000;\"></span>x</p>\r\n</BODY>"},
};

TEST(frmCSS, InlineStyleGoesWhereTheCaretIs) {
    for (const auto &c : kWizardInlineCases) {
        CleanTestDocument doc(c.page);
        doc.caretAt("|");
        if (*c.select)
            doc.select(c.select);
        frmCSS d;
        d.SetCSSmode(4);
        d.txtFontColor->setText("ff0000");
        EXPECT_TRUE(clickAccepts(d, "cmdOK")) << c.what;
        EXPECT_EQ(doc.text(), QString(c.expected)) << c.what;
    }
}

// The manager's side of the wizard: a collection, a list and the entry selected.
class WizardOverManager : public ::testing::Test {
protected:
    // Each test starts from reset style state and a PageStyles holding H1 and .note, both listed.
    void SetUp() override {
        resetStyleStateForTest();
        styleState().PageStyles = std::make_unique<CSSStyleCollection>();
        loadRules({{"H1", "font-weight:normal;color:#800000"}, {".note", "font-style:italic"}});
    }
    // Each rule is parsed into PageStyles and added to the list through the same helper the wizard
    // uses.
    void loadRules(const QList<QPair<QString, QString>> &rules) {
        for (const auto &r : rules) {
            ParseStyleDefinition(r.first, r.second);
            addStyleListEntry(&list, r.first);
        }
    }
    QStringList entries() const {
        QStringList l;
        for (int i = 0; i < list.count(); ++i)
            l << list.item(i)->text();
        return l;
    }
    // A page with an empty STYLE block; tests here expect it never to change, since only the
    // manager writes the page.
    CleanTestDocument doc{"<STYLE></STYLE>"};
    QListWidget list;
};

// Editing H1 reads font-weight normal as Bold unticked, the colour without '#' and an empty unit.
// Ticking underline stores the rule with Status 1, keeps the normal weight and writes the
// decoration with its trailing blank.
TEST_F(WizardOverManager, EditFillsTheFieldsAndStoresThemBack) {
    list.setCurrentRow(entries().indexOf("H1"));
    frmCSS d;
    d.setStyleList(&list);
    d.SetCSSmode(2);
    d.FillFormFields(*styleState().PageStyles);
    EXPECT_EQ(d.windowTitle(), "Editing Style: H1");
    EXPECT_FALSE(d.chkBold->isChecked()) << "normal is not bold";
    EXPECT_EQ(d.txtFontColor->text(), "800000");
    EXPECT_EQ(d.cmbFontSizeUnits->currentText(), "") << "the stored unit, empty here";
    d.chkUnderline[0]->setChecked(true);
    EXPECT_TRUE(clickAccepts(d, "cmdOK"));
    const auto rule = styleState().PageStyles->Item("H1");
    EXPECT_EQ(rule->Status, 1);
    EXPECT_EQ(rule->Definition, "color:#800000;font-weight:normal;text-decoration:underline ;");
    EXPECT_EQ(doc.text(), "<STYLE></STYLE>") << "the manager writes the page";
}

// The new rule is listed in sorted place with nothing selected, CurrentStyle points to it, and
// width 50 is given px.
TEST_F(WizardOverManager, AddFromTheManagerListsTheNewRuleInItsPlace) {
    frmCSS d;
    d.setStyleList(&list);
    d.SetCSSmode(5);
    chooseCustom(d, "box", true);
    d.cmdNextPrevious->click();
    d.txtWidth->setText("50");
    EXPECT_TRUE(clickAccepts(d, "cmdOK"));
    EXPECT_EQ(entries(), QStringList({".box", ".note", "H1"}));
    EXPECT_TRUE(list.selectedItems().isEmpty());
    const auto rule = styleState().PageStyles->Item(".box");
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->Status, 1);
    EXPECT_EQ(rule->Definition, "width:50px;");
    EXPECT_EQ(styleState().CurrentStyle, rule);
}

// Both note and NOTE clash with .note, so the prompt shows each time. No keeps the dialog open
// with the weight unset, and Yes overwrites it, but either way there is never a second entry. The
// weight is cleared after each round so the next one starts clean.
TEST_F(WizardOverManager, AnExistingNameInAnyCaseIsAskedAboutAndListedOnce) {
    for (const char *name : {"note", "NOTE"}) {
        for (const bool yes : {false, true}) {
            ScriptedPrompts prompts;
            prompts.answers << (yes ? Prompts::Yes : Prompts::No);
            frmCSS d;
            d.setStyleList(&list);
            d.SetCSSmode(5);
            chooseCustom(d, name, true);
            d.cmdNextPrevious->click();
            d.chkBold->setChecked(true);
            EXPECT_EQ(clickAccepts(d, "cmdOK"), yes) << name;
            EXPECT_EQ(prompts.shown, QStringList{"A style with this name already exists.  Would you like to overwrite it?"}) << name;
            EXPECT_EQ(entries(), QStringList({".note", "H1"})) << name;
            EXPECT_EQ(styleState().PageStyles->Count(), 2) << name;
            EXPECT_EQ(styleState().PageStyles->Item(".note")->FontWeight, yes ? "bold" : "") << name;
            styleState().PageStyles->Item(".note")->FontWeight.clear();
        }
    }
}

// Preview shows the controls as they stand, so the newly ticked bold comes before the stored
// italic, and .note is used as the class without its dot.
TEST_F(WizardOverManager, PreviewShowsTheControlsAsTheyAreInTheUsersDataFolder) {
    RecordingLauncher launched;
    list.setCurrentRow(entries().indexOf(".note"));
    frmCSS d;
    d.setStyleList(&list);
    d.SetCSSmode(2);
    d.FillFormFields(*styleState().PageStyles);
    d.chkBold->setChecked(true);
    d.cmdPreview->click();
    const QString path = userDataFolder() + "/cssprev.htm";
    EXPECT_EQ(launched.opened, QStringList{path});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(f.readAll()),
              "<html><head><style>\r\n.note {\tfont-weight:bold;\r\n\tfont-style:italic;}</style></head><body><span "
              "class=\"note\">This is a preview of the Style that you've created.</span></body></html>\r\n");
}

// With no browser or no launcher on the desktop the preview cannot be shown: the user is told so
// and offered the settings where the browser is named.
TEST_F(WizardOverManager, APreviewNoBrowserCanShowIsToldWithTheSettingsOnOffer) {
    // With the launcher failing and Yes queued, the message with its title is shown and
    // showPreferences runs once. The hook is cleared right after so later tests do not call it.
    RecordingLauncher launched;
    launched.openFails = true;
    ScriptedPrompts prompts;
    prompts.answers << Prompts::Yes;
    int preferences = 0;
    mainWindowHooks().showPreferences = [&] { ++preferences; };
    list.setCurrentRow(entries().indexOf(".note"));
    frmCSS d;
    d.setStyleList(&list);
    d.SetCSSmode(2);
    d.FillFormFields(*styleState().PageStyles);
    d.cmdPreview->click();
    mainWindowHooks().showPreferences = nullptr;
    EXPECT_EQ(launched.opened, QStringList{userDataFolder() + "/cssprev.htm"});
    EXPECT_EQ(prompts.shown, QStringList{"Could not locate browser using the specified path/filename found in the "
                                         "settings.  Check your Preference settings.  Would you like to view your "
                                         "settings now?"});
    EXPECT_EQ(prompts.titles, QStringList{"Incorrect Browser path/filename"});
    EXPECT_EQ(preferences, 1);
}

// Setting x first makes every row a change, so the swatch is repainted each time. An empty box
// gives grey, and names are matched with their case, so red and Red give different swatches.
TEST(frmCSS, ColourBoxesPreviewWhatTheyHold) {
    CleanTestDocument doc;
    frmCSS d;
    d.SetCSSmode(4);
    const struct {
        const char *text;
        QColor colour;
    } cases[] = {{"red", QColor(255, 0, 0)}, {"Red", QColor(14, 208, 0)}, {"", QColor(192, 192, 192)}, {"#00ff00", QColor(0, 255, 0)}};
    for (const auto &c : cases) {
        d.txtBGColor->setText("x");
        d.txtBGColor->setText(c.text);
        EXPECT_EQ(swatch(d.Label14), c.colour) << c.text;
    }
    d.txtFontColor->setText("fuchsia");
    EXPECT_EQ(d.txtFontColor->text(), "fuchsia") << "a name is taken whole";
    EXPECT_EQ(swatch(d.Label10), QColor(255, 0, 255));
}

TEST(frmCSS, TheColourDialogOpensAtTheColourInTheBox) {
    CleanTestDocument doc;
    ScriptedDialogs dialogs;
    frmCSS d;
    d.SetCSSmode(4);
    d.txtBGColor->setText("00ff00");
    // With no answer queued the dialog is cancelled, but it has still been asked once, starting at
    // the box's colour.
    QTest::mouseClick(d.Label14, Qt::LeftButton);  // cancelled: no answer scripted
    ASSERT_EQ(dialogs.askedColors.size(), 1);
    EXPECT_EQ(dialogs.askedColors.first(), QColor(0, 255, 0));
}

TEST(frmCSS, PickersBrowseAndFontDialog) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("img");
    CleanTestDocument doc("", dir.path() + "/page.htm");
    ScriptedDialogs dialogs;
    frmCSS d;
    d.SetCSSmode(4);
    dialogs.colorAnswers << QColor(255, 0, 0);
    // The chosen colour is written without '#' and the label's caption is cleared, and cancelling
    // the dialog does the same to the other label. A browsed file is written relative to the
    // page's folder, its folder is kept in ImageDirectory with a trailing slash, and the tile
    // combo is enabled.
    d.Label10_Click();
    EXPECT_EQ(d.txtFontColor->text(), "ff0000");
    EXPECT_EQ(d.Label10->text(), "");
    d.Label14_Click();  // cancelled: the box stays, the caption goes
    EXPECT_EQ(d.txtBGColor->text(), "");
    EXPECT_EQ(d.Label14->text(), "");
    dialogs.openAnswers << QStringList{dir.path() + "/img/bg.gif"};
    d.cmdBrowse->click();
    EXPECT_EQ(d.txtBGImage->text(), "img/bg.gif");
    EXPECT_EQ(settings().ImageDirectory, dir.path() + "/img/");
    EXPECT_TRUE(d.cmbBGImageTile->isEnabled());
    d.txtBGImage->clear();
    EXPECT_TRUE(d.cmbBGImageTile->isEnabled()) << "stays enabled once changed";
    dialogs.fontAnswers << QFont("Serif Family");
    d.cmdMoreFonts->click();
    EXPECT_EQ(d.cmbFont->currentText(), "Serif Family");
    d.cmdMoreFonts->click();  // cancelled
    EXPECT_EQ(d.cmbFont->currentText(), "Serif Family");
}

}  // namespace

namespace {

// Adds a rule for P with the font and colour typed into the wizard's boxes; the page after OK.
QString pageWithTypedRule(const QString &font, const QString &colour) {
    // The font is set as edit text, while the colour is typed key by key, so the colour box's own
    // key handling applies.
    CleanTestDocument doc("<HTML><HEAD><STYLE>\r\n</STYLE></HEAD><BODY></BODY></HTML>");
    frmCSS d;
    d.SetCSSmode(1);
    chooseElement(d, "P");
    d.cmdNextPrevious->click();
    d.findChild<QComboBox *>("cmbFont")->setEditText(font);
    QTest::keyClicks(d.findChild<QLineEdit *>("txtFontColor"), colour);
    EXPECT_TRUE(clickAccepts(d, "cmdOK"));
    return doc.text();
}

// The rule's declarations as a browser reads them; empty when the STYLE element or the rule
// ends anywhere but where the program wrote its end.
QList<browser::Declaration> declarationsAsABrowserReads(const QString &page) {
    // 7 is the length of "<STYLE>". The style text must end where the program's closing tag is. It
    // is then read from just after its first brace, closed gets the closing brace's offset, or
    // stays negative when there is none, and anything but blanks after that brace rejects the
    // result.
    const qsizetype open = page.indexOf("<STYLE>");
    const qsizetype end = browser::rawTextEnd(page, open + 7, "style");
    if (end != page.indexOf("</STYLE></HEAD>"))
        return {};
    const QString sheet = page.mid(open + 7, end - open - 7);
    const qsizetype brace = sheet.indexOf('{');
    qsizetype closed = -1;
    const QList<browser::Declaration> read = browser::readDeclarations(sheet.mid(brace + 1), &closed);
    if (closed < 0 || sheet.mid(brace + 1 + closed + 1).trimmed() != "")
        return {};
    return read;
}

}  // namespace

// Each colour, whether hash, name, rgb() or a hash value typed with its '#', must be written
// exactly as typed.
TEST(frmCSS, TheTextColourBoxTakesAWholeColour) {
    for (const char *colour : {"#ff0000", "fuchsia", "rgb(1,2,3)", "#cc0000"}) {
        const QString page = pageWithTypedRule("", colour);
        EXPECT_TRUE(page.contains(QStringLiteral("\tcolor:%1;").arg(colour))) << colour << "\n" << page.toStdString();
    }
}

// Each typed font and colour must come back from the browser-style read as exactly two
// declarations, font-family then color, each equal to the text typed.
TEST(frmCSS, TypedFontsAndColoursStayInsideTheirDeclaration) {
    const struct {
        const char *font, *colour;
    } cases[] = {
        {"Arial</style><script>alert(1)</script>", "red; background-image:url(x.gif)"},
        {"\"Times New Roman\", serif", "rgb(1,2,3"},
        {"Arial} P {color:red", "#ff0000 /* open"},
        {"a\\b 'c", "blue\"; x:y"},
        {"&lt;b&gt; &amp; }", "green]"},
    };
    for (const auto &c : cases) {
        const QString page = pageWithTypedRule(c.font, c.colour);
        const QList<browser::Declaration> read = declarationsAsABrowserReads(page);
        ASSERT_EQ(read.size(), 2) << page.toStdString();
        EXPECT_EQ(read[0].name, "font-family");
        EXPECT_EQ(read[0].value, c.font) << page.toStdString();
        EXPECT_EQ(read[1].name, "color");
        EXPECT_EQ(read[1].value, c.colour) << page.toStdString();
    }
}

// The span must carry exactly one attribute and end right before Hello. Once its character
// references are decoded, with sure confirming the decoding, the style must read back as the two
// typed values.
TEST(frmCSS, ATypedInlineStyleStaysInsideItsAttribute) {
    const QString font = "x\" onmouseover=\"alert(1)&quot;; color:red";
    const QString colour = "red; background-image:url(x.gif)";
    CleanTestDocument doc("<BODY>\r\n<p>|Hello</p>\r\n</BODY>");
    doc.caretAt("|");
    doc.select("Hello");
    frmCSS d;
    d.SetCSSmode(4);
    d.findChild<QComboBox *>("cmbFont")->setEditText(font);
    QTest::keyClicks(d.findChild<QLineEdit *>("txtFontColor"), colour);
    EXPECT_TRUE(clickAccepts(d, "cmdOK"));
    const QString page = doc.text();
    const browser::StartTag span = browser::readStartTag(page, page.indexOf("<span"));
    ASSERT_EQ(span.attributes.size(), 1) << page.toStdString();
    EXPECT_EQ(page.mid(span.end, 5), "Hello");
    bool sure = false;
    const QList<browser::Declaration> read = browser::readDeclarations(browser::decodeReferences(span.attributes[0].value, &sure));
    EXPECT_TRUE(sure);
    ASSERT_EQ(read.size(), 2) << page.toStdString();
    EXPECT_EQ(read[0].value, font);
    EXPECT_EQ(read[1].value, colour);
}

// The wizard shows a rule it wrote as it was typed, and OK without a change writes it again.
TEST_F(WizardOverManager, ARuleWithEscapedValuesShowsThemAsTyped) {
    // Values holding a closing tag and semicolons are written through BuildStyleDefinition, loaded
    // as P, shown in the wizard as typed, and written again on OK; reading the stored definition
    // must give the same font family and colour.
    const QString font = "Arial</style>; x";
    const QString colour = "red; y";
    StyleChoices typed;
    typed.font = font;
    typed.fontColor = colour;
    const QString written = BuildStyleDefinition(typed, false);
    loadRules({{"P", written}});
    list.setCurrentRow(entries().indexOf("P"));
    frmCSS d;
    d.setStyleList(&list);
    d.SetCSSmode(2);
    d.FillFormFields(*styleState().PageStyles);
    EXPECT_EQ(d.cmbFont->currentText(), font);
    EXPECT_EQ(d.txtFontColor->text(), colour);
    EXPECT_TRUE(clickAccepts(d, "cmdOK"));
    const CSSstyle again = styleRuleFromDefinition("P", styleState().PageStyles->Item("P")->Definition);
    EXPECT_EQ(again.FontFamily, font);
    EXPECT_EQ(again.Color, colour);
}
