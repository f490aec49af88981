/*
 * Drives frmCSSManager while it is modal over a test page. runManager sets a mode, schedules a
 * callback through a zero-delay timer and calls ProcessStyleInformation; the callback works the
 * controls while the dialog shows and must close it with OK or Cancel. Tests cover the sorted list
 * and definition box, editing and adding through a nested frmCSS, removal after a confirmation,
 * Cancel, apply mode 3 writing a class or ID into the page, a style-sheet document and the preview
 * file. ScriptedPrompts collects each message shown and answers with what a test queues.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "platform/DialogHelp.h"
#include "platform/ProgramFolder.h"
#include "styles/frmCSS.h"
#include "styles/frmCSSManager.h"
#include "styles/StyleState.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {

// Three rules of the three selector kinds, which the manager lists sorted as #top, .note, H1.
const QString kPage = "<HTML><HEAD><STYLE>\r\nH1 {color:red}\r\n.note {font-style: italic}\r\n#top {font-weight:normal}\r\n"
                      "</STYLE></HEAD><BODY>\r\nHello\r\n</BODY></HTML>";

// Runs `answer` on the next modal window once it shows.
void whenModal(std::function<void(QDialog &)> answer) {
    // A zero-delay timer fires once the event loop turns, which happens inside the modal loop, so
    // the dialog is the active modal widget by then; the assertion fails the test if none is.
    QTimer::singleShot(0, [answer] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        answer(*d);
    });
}

QStringList entries(const frmCSSManager &m) {
    QStringList l;
    for (int i = 0; i < m.lstStyles->count(); ++i)
        l << m.lstStyles->item(i)->text();
    return l;
}

// An entry not in the list yields a null item from value(0).
void select(frmCSSManager &m, const QString &entry) {
    m.lstStyles->setCurrentItem(m.lstStyles->findItems(entry, Qt::MatchExactly).value(0));
}

// Opens the manager in `mode` over the active page and lets `work` act on it while it shows.
void runManager(int mode, std::function<void(frmCSSManager &)> work) {
    // The timer is set before ProcessStyleInformation because that call shows the dialog and
    // returns only after it has closed.
    frmCSSManager m;
    m.SetCSSmode(mode);
    whenModal([work](QDialog &d) { work(static_cast<frmCSSManager &>(d)); });
    m.ProcessStyleInformation();
}

// Edit stays disabled until an entry is selected. Apply is enabled for the class .note but not for
// the element rule H1. The definition box shows the rule body on a new line indented by four
// blanks.
TEST(frmCSSManager, ListsTheRulesSortedAndShowsTheSelectedOne) {
    CleanTestDocument doc(kPage);
    runManager(1, [](frmCSSManager &m) {
        EXPECT_EQ(entries(m), QStringList({"#top", ".note", "H1"}));
        EXPECT_EQ(helpTopic(&m), 55);
        EXPECT_FALSE(m.cmdEdit->isEnabled());
        select(m, ".note");
        EXPECT_TRUE(m.cmdEdit->isEnabled());
        EXPECT_TRUE(m.cmdApply->isEnabled());
        EXPECT_EQ(m.txtDefinition->toPlainText(), "\n    font-style: italic");
        select(m, "H1");
        EXPECT_FALSE(m.cmdApply->isEnabled());
        m.cmdOK->click();
    });
    // Pressing OK with nothing changed writes nothing, and closing the dialog resets PageStyles.
    EXPECT_EQ(doc.text(), kPage) << "nothing changed: the page stays byte for byte";
    EXPECT_FALSE(styleState().PageStyles) << "released on close";
}

// The window opens at its design's size in either mode, the list and the definition box sharing
// the room.
TEST(frmCSSManager, OpensAtItsDesignSizeInEitherMode) {
    // Both modes are opened in turn over the same page, and the size is taken while each one
    // shows.
    CleanTestDocument doc(kPage);
    for (const int mode : {1, 3}) {
        QSize shown;
        runManager(mode, [&shown](frmCSSManager &m) {
            shown = m.size();
            m.cmdCancel->click();
        });
        EXPECT_EQ(shown, QSize(546, 339)) << "mode " << mode << ": " << shown.width() << "x" << shown.height();
    }
}

// An edit through a double-click, an add and a removal are all made in one session, and only OK
// writes them.
TEST(frmCSSManager, EditAddAndRemoveAreWrittenBackOnOk) {
    CleanTestDocument doc(kPage);
    ScriptedPrompts prompts;
    runManager(1, [](frmCSSManager &m) {
        select(m, "#top");
        whenModal([](QDialog &d) {
            auto &w = static_cast<frmCSS &>(d);
            EXPECT_EQ(w.windowTitle(), "Editing Style: #top");
            w.txtFontColor->setText("00ff00");
            w.cmdOK->click();
        });
        m.lstStyles->itemDoubleClicked(m.lstStyles->currentItem());
        // After the edit the box shows color before font-weight, each on its own four-blank line,
        // with a trailing indent.
        EXPECT_EQ(m.txtDefinition->toPlainText(), "\n    color:#00ff00;\n    font-weight:normal;\n    ");
        whenModal([](QDialog &d) {
            auto &w = static_cast<frmCSS &>(d);
            w.optCSSElementType[0]->click();
            w.lstHTMLElements->setCurrentItem(w.lstHTMLElements->findItems("P", Qt::MatchExactly).value(0));
            w.cmdNextPrevious->click();
            w.chkBold->setChecked(true);
            w.cmdOK->click();
        });
        m.cmdAdd->click();
        EXPECT_EQ(entries(m), QStringList({"#top", ".note", "H1", "P"}));
        select(m, "H1");
        m.cmdRemove->click();
        EXPECT_EQ(entries(m), QStringList({"#top", ".note", "P"}));
        // After the removal nothing is selected, so the definition box is empty and Apply is
        // disabled.
        EXPECT_EQ(m.txtDefinition->toPlainText(), "");
        EXPECT_FALSE(m.cmdApply->isEnabled());
        m.cmdOK->click();
    });
    // The one confirmation is shown, and with no answer queued the delete goes ahead. In the
    // written page the new P rule opens the block, .note keeps its original text and #top is
    // rewritten in the tab-indented layout.
    EXPECT_EQ(prompts.shown, QStringList{"Are you sure you want to delete the selected style?"});
    EXPECT_EQ(doc.text(), "<HTML><HEAD><STYLE>\r\nP\r\n{\r\n\tfont-weight:bold;\r\n}\r\n\r\n\r\n.note {font-style: italic}\r\n"
                          "#top {\r\n\tcolor:#00ff00;\r\n\tfont-weight:normal;\r\n}\r\n</STYLE></HEAD><BODY>\r\nHello\r\n</BODY></HTML>");
}

// A removal followed by Cancel leaves the page exactly as loaded.
TEST(frmCSSManager, CancelWritesNothing) {
    CleanTestDocument doc(kPage);
    ScriptedPrompts prompts;
    runManager(1, [](frmCSSManager &m) {
        select(m, "H1");
        m.cmdRemove->click();
        m.cmdCancel->click();
    });
    EXPECT_EQ(doc.text(), kPage);
}

// After the removal nothing is selected, yet Edit and Remove stay enabled, so clicking them shows
// a message instead of acting.
TEST(frmCSSManager, NothingSelectedIsReported) {
    CleanTestDocument doc(kPage);
    ScriptedPrompts prompts;
    runManager(1, [](frmCSSManager &m) {
        select(m, "H1");
        m.cmdRemove->click();
        EXPECT_TRUE(m.cmdEdit->isEnabled()) << "the buttons keep their states";
        m.cmdEdit->click();
        m.cmdRemove->click();
        m.cmdCancel->click();
    });
    EXPECT_EQ(prompts.shown, QStringList({"Are you sure you want to delete the selected style?",
                                          "Please select a style from the list in order to edit it.",
                                          "Please select a style from the list in order to delete it."}));
}

// In mode 3 a page without styles first asks whether to add some. Answering No returns from
// ProcessStyleInformation without showing the window. With no answer queued the manager opens with
// Add and OK shown.
TEST(frmCSSManager, ApplyModeWithoutStylesOffersToAddThem) {
    CleanTestDocument doc("<HTML><BODY></BODY></HTML>");
    {
        ScriptedPrompts prompts;
        prompts.answers << Prompts::No;
        frmCSSManager m;
        m.SetCSSmode(3);
        m.ProcessStyleInformation();  // closes unseen
        EXPECT_EQ(prompts.shown, QStringList{"There are no styles to apply in this document.  Would you like to add styles to this document?"});
    }
    ScriptedPrompts prompts;
    runManager(3, [](frmCSSManager &m) {
        EXPECT_FALSE(m.cmdAdd->isHidden());
        EXPECT_FALSE(m.cmdOK->isHidden());
        EXPECT_EQ(helpTopic(&m), 55);
        m.cmdCancel->click();
    });
}

// option indexes optApply. select is text to select; when it is empty, the caret goes to the start
// of the text in caret instead.
struct ManagerApplyCase {
    const char *what, *entry;
    int option;
    const char *select;
    const char *caret;
    const char *body;
};
// Option 0 wraps the selection in a SPAN with the class, option 1 in a DIV with the ID without its
// '#', and option 2 writes the same as option 0. With no selection and the caret before Hello, an
// empty span is written.
const ManagerApplyCase kManagerApplyCases[] = {
    {"a class in a SPAN around the selection", ".note", 0, "Hello", "", "<span class=\"note\">Hello</span>"},
    {"an ID in a DIV", "#top", 1, "Hello", "", "<div id=\"top\">Hello</div>"},
    {"the third option as the first", ".note", 2, "Hello", "", "<span class=\"note\">Hello</span>"},
    {"no selection after a tag: an empty element", ".note", 0, "", "Hello", "<span class=\"note\"></span>Hello"},
};

// In apply mode Add is hidden and the help topic differs from the one in mode 1. Pressing OK2
// before picking an option gives one prompt and keeps the panel open for the second press.
TEST(frmCSSManager, ApplyWritesTheClassOrIdIntoThePage) {
    for (const auto &c : kManagerApplyCases) {
        CleanTestDocument doc(kPage);
        if (*c.select)
            doc.select(c.select);
        else
            doc.editor->setSelStart(doc.text().indexOf(c.caret));
        ScriptedPrompts prompts;
        runManager(3, [&c](frmCSSManager &m) {
            EXPECT_EQ(helpTopic(&m), 58);
            EXPECT_TRUE(m.cmdAdd->isHidden());
            select(m, c.entry);
            m.cmdApply->click();
            EXPECT_FALSE(m.picApplyStyle->isHidden());
            m.cmdOK2->click();  // no option chosen yet
            m.optApply[c.option]->click();
            m.cmdOK2->click();
        });
        EXPECT_EQ(prompts.shown, QStringList{"Please select a method to apply this style."}) << c.what;
        QString expected = kPage;
        expected.replace("\r\nHello\r\n", "\r\n" + QString(c.body) + "\r\n");
        EXPECT_EQ(doc.text(), expected) << c.what;
    }
}

// A caption ending in .CSS, in any case, makes the document a style sheet: Apply is hidden and a
// new rule is appended after a blank line, with width defaulting to px.
TEST(frmCSSManager, AStyleSheetHasNoApplyAndGetsNewRulesAtItsEnd) {
    CleanTestDocument doc("H1 {color:red}\r\n", "/site/look.CSS");
    runManager(1, [](frmCSSManager &m) {
        EXPECT_TRUE(m.cmdApply->isHidden());
        whenModal([](QDialog &d) {
            auto &w = static_cast<frmCSS &>(d);
            w.optCSSElementType[1]->click();
            w.txtCSSElementName->setText("wide");
            w.cmdNextPrevious->click();
            w.txtWidth->setText("100");
            w.cmdOK->click();
        });
        m.cmdAdd->click();
        m.cmdOK->click();
    });
    EXPECT_EQ(doc.text(), "H1 {color:red}\r\n\r\n.wide\r\n{\r\n\twidth:100px;\r\n}\r\n");
}

// A selector spread over lines with a tab is still read as H1. P and p are listed apart with their
// case kept, and DIV, whose brace is never closed, is not listed. Selecting p shows a:1, the body
// of the P rule.
TEST(frmCSSManager, ReadingListsSpreadAndRepeatedSelectors) {
    CleanTestDocument doc("<STYLE>\r\n\tH1\r\n{x:1}\r\nP {a:1}\r\np {b:2}\r\nDIV {c:3\r\n</STYLE>");
    runManager(1, [](frmCSSManager &m) {
        EXPECT_EQ(entries(m), QStringList({"H1", "P", "p"}));
        select(m, "p");
        EXPECT_EQ(m.txtDefinition->toPlainText(), "\n    a:1");
        m.cmdCancel->click();
    });
}

// Preview writes cssprev.htm to the user data folder and asks the launcher to open it. Every rule
// that is not removed is shown as a class, so #top becomes .top, with a sample span for each, and
// the removed H1 is left out.
TEST(frmCSSManager, PreviewLeavesRemovedRulesOut) {
    CleanTestDocument doc(kPage);
    ScriptedPrompts prompts;
    RecordingLauncher launched;
    runManager(1, [](frmCSSManager &m) {
        select(m, "H1");
        m.cmdRemove->click();
        m.cmdPreview->click();
        m.cmdCancel->click();
    });
    const QString path = userDataFolder() + "/cssprev.htm";
    EXPECT_EQ(launched.opened, QStringList{path});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is read as Latin-1 to compare its bytes as characters.
    const QString page = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(page.startsWith("<html><head><style>\r\n.note{font-style: italic}\r\n.top{font-weight:normal}\r\n</style></head>"
                                "<body><span class=\"note\">This is a preview of .note</span><br><br>\r\n"));
    EXPECT_FALSE(page.contains("H1{"));
}

}  // namespace
