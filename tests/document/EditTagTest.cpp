/*
 * Tests Edit Tag: how findEditTag picks the tag before the caret, how readTag reads attribute
 * values, and how mnuEditTag_Click opens each tag kind's dialog filled from that tag and writes
 * the result back. The EditTagTest fixture resets service state and empties every dialog hook
 * before each test. Its editTag helper schedules a zero-delay timer before the menu handler runs,
 * because the handler blocks in the modal dialog's event loop and the timer only fires inside it.
 * Most tests check that OK without a change leaves the page text identical. The round-trip tests
 * type quotes, angle brackets and ampersands into the real dialogs and read them back. The last
 * group uses MenuWindowTest to reach Edit Tag through the Edit menu and the right-click menu.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "document/DialogMenus.h"
#include "dialogs/text/FormatChar.h"
#include "dialogs/text/frmHorizLine.h"
#include "dialogs/text/frmHyperlink.h"
#include "document/EditTag.h"
#include "media/Applet.h"
#include "media/Parametr.h"
#include "media/frmImage.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/Insertion.h"
#include "services/ModalDialog.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "services/TagText.h"
#include "styles/StyleDialogs.h"
#include "support/PieceReaders.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {

// "|" marks the caret.
int placeCaret(QString &text) {
    // The text must hold a "|". Callers pass an empty page as "|" or check for the marker first,
    // because indexOf gives -1 when it is absent.
    const int caret = text.indexOf(QLatin1Char('|'));
    // Removing the marker makes the returned index a position in the clean text. For example,
    // "<im|g" gives caret 3 in "<img", so the caret falls between "m" and "g".
    text.remove(caret, 1);
    return caret;
}

// One case of findEditTag. kind stays None both when nothing is found and when a tag is found that
// no dialog handles, such as "<B>" or "</FONT>".
struct FindCase {
    const char *text;
    bool found;
    const char *selected;  // the tag text taken, "<" through ">"
    EditTagKind kind;
};

// A tag counts only if its "<" lies before the caret. In "<B>x|<I>" the caret is 4 and "<I>"
// starts at 4, so "<B>" is taken. A tag with no ">" at all, as in "<img src=a|", finds nothing. An
// anchor with an end tag is taken through "</A>"; one without an end tag gives its opening tag
// alone. Kinds come only from ASCII letters: "<IMGX>" and "<HRX>" still match by prefix, but a
// leading blank or a dotless i matches no kind.
TEST(EditTagFind, TakesTheLastTagBeginningBeforeTheCaret) {
    const FindCase cases[] = {
        {"", false, "", EditTagKind::None},
        {"|<B>x", false, "", EditTagKind::None},
        {"plain| text", false, "", EditTagKind::None},
        {"<B>x|<I>", true, "<B>", EditTagKind::None},            // the caret before "<" edits the previous tag
        {"<img src=a.gif width=10> more|", true, "<img src=a.gif width=10>", EditTagKind::Image},
        {"<im|g src=a.gif>", true, "<img src=a.gif>", EditTagKind::Image},
        {"<IMGX>|", true, "<IMGX>", EditTagKind::Image},
        {"<APPLET code=a>|", true, "<APPLET code=a>", EditTagKind::Applet},
        {"<param name=a>|", true, "<param name=a>", EditTagKind::Parameter},
        {"<BODY bgcolor=red>|", true, "<BODY bgcolor=red>", EditTagKind::Body},
        {"<font color=red>|", true, "<font color=red>", EditTagKind::Font},
        {"<HRX>|", true, "<HRX>", EditTagKind::Rule},
        {"<a|  href=x>", true, "<a  href=x>", EditTagKind::None},  // one blank only
        {"</FONT>|", true, "</FONT>", EditTagKind::None},
        {"<!-- x -->|", true, "<!-- x -->", EditTagKind::None},
        {"<TABLE>|", true, "<TABLE>", EditTagKind::None},
        {"< IMG src=a>|", true, "< IMG src=a>", EditTagKind::None},
        {"<img alt=\"a>b\">|", true, "<img alt=\"a>b\">", EditTagKind::Image},  // a quoted ">" is the value's
        {"<img alt=\"a>b|", true, "<img alt=\"a>", EditTagKind::Image},  // a quote that never closes ends nothing
        {"<img src=a|", false, "", EditTagKind::None},
        {"<A HREF=\"x.htm\">Cl|ick</A> after", true, "<A HREF=\"x.htm\">Click</A>", EditTagKind::Anchor},
        {"<a href=x>T<|B>y</B></a>", true, "<B>", EditTagKind::None},
        {"<a href=x>no end|", true, "<a href=x>", EditTagKind::Anchor},
        {"<ımg src=a.gif>|", true, "<ımg src=a.gif>", EditTagKind::None},  // a dotless i is no "i"
    };
    for (const FindCase &c : cases) {
        QString text = QString::fromUtf8(c.text);
        // Only the empty case lacks a marker; it is searched at caret 0.
        const int caret = text.contains(QLatin1Char('|')) ? placeCaret(text) : 0;
        EditTagTarget t;
        SCOPED_TRACE(c.text);
        ASSERT_EQ(findEditTag(text, caret, t), c.found);
        if (!c.found)
            continue;
        // start and length are checked by cutting the substring out of the text and comparing it
        // to the expected tag.
        EXPECT_EQ(text.mid(t.start, t.length), QString::fromUtf8(c.selected));
        EXPECT_EQ(t.kind, c.kind);
    }
}

// The piecewise findEditTag overload takes the page's size and its pieces instead of the whole
// string, and must agree on every field for every caret. The filler is a 30-character phrase
// repeated 400 times, 12000 characters, so tags and quoted values run across piece boundaries.
TEST(EditTagFind, PiecesAroundTheCaretFindWhatTheWholePageFinds) {
    const QString filler = QStringLiteral("words without any tag in them ").repeated(400);
    const QString pages[] = {
        "<P>" + filler + "<A HREF=\"x.htm\">link " + filler + "</A> after",
        "<IMG SRC=\"a.gif\" ALT=\"" + filler + "\">" + filler,  // a tag longer than a piece
        "<img alt=\"a>b" + filler,                               // a quote that never closes
        "<a href=x>no end " + filler,
        filler + "<FONT COLOR=red>\r\n" + filler + "</FONT>",
        "<HR>\r\n<BODY BGCOLOR=red>\r\n" + filler,
        filler,
        QStringLiteral("<B>x</B>"),
    };
    RichTextBox box;
    for (const QString &page : pages) {
        // pieceReadersOf yields pairs of a reader's name and the pieces it produced for this page
        // and box; every reader is checked against the same whole-page result.
        for (const auto &[reader, pieces] : pieceReadersOf(page, box)) {
            const int size = int(page.size());
            for (const int caret : caretsAroundTags(page)) {
                SCOPED_TRACE(std::string("caret ") + std::to_string(caret) + " of " + std::to_string(size) + ", read by " + reader);
                EditTagTarget whole, read;
                // The bool result must match first. When both searches find nothing, the field
                // comparisons that follow compare default-constructed targets.
                ASSERT_EQ(findEditTag(pieces, size, caret, read), findEditTag(page, caret, whole));
                EXPECT_EQ(read.start, whole.start);
                EXPECT_EQ(read.length, whole.length);
                EXPECT_EQ(read.tagText, whole.tagText);
                EXPECT_EQ(read.opening, whole.opening);
                EXPECT_EQ(read.linkText, whole.linkText);
                EXPECT_EQ(read.closing, whole.closing);
                EXPECT_EQ(read.kind, whole.kind);
            }
        }
    }
}

// Caret 3 falls inside "<A HREF". tagText runs from just after the "<" through the end tag, so it
// equals text.mid(1). linkText is what lies between the opening tag and "</a>".
TEST(EditTagFind, AnchorKeepsItsLinkTextAndRunsThroughTheEndTag) {
    EditTagTarget t;
    const QString text = QStringLiteral("<A HREF=\"x.htm\" TARGET=main>Click here</a>");
    ASSERT_TRUE(findEditTag(text, 3, t));
    EXPECT_EQ(t.linkText, QStringLiteral("Click here"));
    EXPECT_EQ(t.tagText, text.mid(1));
}

// One attribute lookup: the tag with its caret marker, the attribute name in lower case, and the
// value expected.
struct ValueCase {
    const char *tag;
    const char *attribute;
    const char *value;
};

// The values Edit Tag fills the boxes with: a browser's reading of the start tag it selects.
TEST(EditTagParse, ReadsAttributeValuesAsABrowserDoes) {
    // Lookups use lower-case names but find upper-case attributes. "LOWSRC" is not "SRC". A
    // missing attribute or an empty value gives "". A blank before "=" is allowed. A double quote
    // that never closes gives the rest up to ">", here "open".
    const ValueCase cases[] = {
        {"<img src=a.gif width=10>|", "src", "a.gif"},
        {"<img src=a.gif width=10>|", "width", "10"},
        {"<img src=a.gif width=10>|", "border", ""},
        {"<IMG LOWSRC=lo.gif SRC=hi.gif>|", "src", "hi.gif"},
        {"<HR NOSHADE SIZE=3>|", "size", "3"},
        {"<font color=#FF0000>|", "color", "#FF0000"},
        {"<a href=\"x y.htm\" target=main>|", "href", "x y.htm"},
        {"<a href='x.htm' >|", "href", "x.htm"},
        {"<img src=a.gif\r\nalt=b>|", "src", "a.gif"},
        {"<img src=\"open>|", "src", "open"},
        {"<img src =a.gif>|", "src", "a.gif"},
        {"<A |HREF=x.htm>Click here</A>", "href", "x.htm"},
        {"<img src=>|", "src", ""},
    };
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(c.tag);
        QString text = QString::fromUtf8(c.tag);
        EditTagTarget t;
        ASSERT_TRUE(findEditTag(text, placeCaret(text), t));
        // Only the opening tag is parsed, so an anchor's link text can never supply a value.
        EXPECT_EQ(readTag(t.opening).value(QString::fromUtf8(c.attribute)), QString::fromUtf8(c.value));
    }
}

// A page in a real editor, every other subsystem's dialog hook empty.
class EditTagTest : public ::testing::Test {
protected:
    // Each test starts from fresh service state and empty hooks, so no other subsystem's dialog
    // can open and no state from an earlier test is visible.
    void SetUp() override {
        resetServiceStateForTest();
        dialogMenuHooks() = DialogMenuHooks{};
    }
    void TearDown() override { dialogMenuHooks() = DialogMenuHooks{}; }

    // The caret marker is required, as in placeCaret. The editor's selection starts at the
    // marker's position, with nothing selected.
    void setPage(QString text) {
        const int caret = placeCaret(text);
        page.editor->setText(text);
        page.editor->setSelStart(caret);
    }
    QString selected() const { return page.editor->SelText(); }

    // Runs Edit Tag; `drive` gets the modal dialog it opens and must close it.
    void editTag(const std::function<void(QDialog *)> &drive) {
        // Set from inside the timer callback. If it stays false, the menu handler opened no modal
        // dialog before returning.
        bool opened = false;
        // The zero-delay timer fires in the modal dialog's own event loop, after mnuEditTag_Click
        // has shown it.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // A failed ASSERT here only returns from the lambda. opened then stays false, and the
            // EXPECT after the handler reports it.
            ASSERT_NE(dialog, nullptr);
            opened = true;
            drive(dialog);
            // drive is meant to close the dialog. Rejecting a dialog still shown keeps the modal
            // loop from hanging the test.
            if (dialog->isVisible())
                dialog->reject();
        });
        mnuEditTag_Click();
        EXPECT_TRUE(opened);
        // Edit Tag mode is 1 while a dialog is being re-edited (checked inside several drivers)
        // and must be 0 once the handler returns.
        EXPECT_EQ(services().EditTagMode, 0);
    }
    // Looks up a named child widget of the dialog. A missing one records a non-fatal failure that
    // names it.
    template <class T>
    static T *child(QDialog *dialog, const char *name) {
        T *w = dialog->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // The document under test. prompts records the messages shown, so a test can expect that none
    // appeared.
    TestDocument page{};
    ScriptedPrompts prompts;
};

// For tags without a dialog, Edit Tag only selects the tag: no modal widget appears, the mode
// stays 0 and no prompt is shown.
TEST_F(EditTagTest, TagsWithoutADialogStaySelectedAndNothingOpens) {
    const char *pages[] = {"<B>te|xt", "</FONT>|", "<!-- x -->|", "<TABLE>|", "< IMG src=a>|"};
    for (const char *p : pages) {
        SCOPED_TRACE(p);
        setPage(QString::fromUtf8(p));
        mnuEditTag_Click();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(services().EditTagMode, 0);
        // The selection must be a whole tag, from "<" through ">".
        EXPECT_TRUE(selected().startsWith(QLatin1Char('<')) && selected().endsWith(QLatin1Char('>')));
    }
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// When nothing is found, the caret stays where it was and nothing is selected.
TEST_F(EditTagTest, NoTagToTakeLeavesTheEditorAlone) {
    const char *pages[] = {"", "|<B>", "plain te|xt", "<img src=a|"};
    for (const char *p : pages) {
        SCOPED_TRACE(p);
        // The empty page becomes a bare marker, because setPage needs one.
        setPage(QString::fromUtf8(p).isEmpty() ? QStringLiteral("|") : QString::fromUtf8(p));
        const int caret = page.editor->SelStart();
        mnuEditTag_Click();
        EXPECT_EQ(page.editor->SelStart(), caret);
        EXPECT_EQ(page.editor->SelLength(), 0);
        EXPECT_EQ(services().EditTagMode, 0);
    }
}

// Edit Tag on a tag the applet dialog wrote opens it filled, and OK without a change leaves the
// page as it was: the opening tag alone is written again, without one more line break, however
// often it is edited.
TEST_F(EditTagTest, AppletOpensFilledAndOkUnchangedLeavesThePageUnchanged) {
    // upper sets the tag-case setting the dialog writes in. align is what the alignment combo must
    // show: ALIGN="Bottom" shows the list's "Bottom(Default)", and an unlisted value is shown as
    // written.
    struct Case {
        qint16 upper;
        const char *page;
        const char *align;
    } cases[] = {
        {1, "<BODY>\r\n<APPLET CODE=\"Clock.class\" CODEBASE=\"classes\" ALIGN=\"Top\" WIDTH=\"200\">|\r\n"
            "\t<PARAM NAME=\"speed\" VALUE=\"5\">\r\n</APPLET>\r\n</BODY>", "Top"},
        {0, "<BODY>\r\n<applet code=\"Clock.class\" codebase=\"classes\" align=\"top\" width=\"200\">|\r\n"
            "\t<param name=\"speed\" value=\"5\">\r\n</applet>\r\n</BODY>", "Top"},
        {1, "<BODY>\r\n<APPLET CODE=\"A.class\" ALT=\"No &quot;Java&quot;\" ALIGN=\"Bottom\" HEIGHT=\"9\" VSPACE=\"1\" "
            "HSPACE=\"2\">|\r\n</APPLET>\r\n</BODY>", "Bottom(Default)"},
        // An alignment the list lacks is offered and kept.
        {1, "<BODY>\r\n<APPLET CODE=\"A.class\" ALIGN=\"center\">|\r\n</APPLET>\r\n</BODY>", "center"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        settings().TagCaseUpper = c.upper;
        QString withCaret = QString::fromUtf8(c.page);
        const QString text = QString(withCaret).remove(QLatin1Char('|'));
        // Two rounds on the same text show that OK unchanged does not add a line break or anything
        // else on each pass.
        for (int round = 0; round < 2; ++round) {
            setPage(withCaret);
            editTag([&](QDialog *d) {
                EXPECT_EQ(d->objectName(), QStringLiteral("Applet"));
                EXPECT_EQ(services().EditTagMode, 1);
                // "<BODY>\r\n" is 8 characters, so the applet tag starts at 8. The length is the
                // index of its ">" minus 8 plus 1, which is why 7 is subtracted. Only the opening
                // tag is selected, not the parameters or "</APPLET>".
                EXPECT_EQ(selected(), text.mid(8, text.indexOf(QLatin1Char('>'), 8) - 7));
                EXPECT_EQ(child<QComboBox>(d, "Combo1")->currentText(), QString::fromUtf8(c.align));
                child<QPushButton>(d, "Command1")->click();
            });
            EXPECT_EQ(page.text(), text);
        }
    }
    // A final edit of the first case changes only the width box, and only "200" becomes "300" in
    // the page.
    settings().TagCaseUpper = 1;
    setPage(QString::fromUtf8(cases[0].page));
    editTag([&](QDialog *d) {
        EXPECT_EQ(child<QLineEdit>(d, "Text1")->text(), QStringLiteral("Clock.class"));
        EXPECT_EQ(child<QLineEdit>(d, "Text5")->text(), QStringLiteral("classes"));
        EXPECT_EQ(child<QLineEdit>(d, "Text3")->text(), QStringLiteral("200"));
        EXPECT_EQ(child<QLineEdit>(d, "Text2")->text(), QString());
        child<QLineEdit>(d, "Text3")->setText(QStringLiteral("300"));
        child<QPushButton>(d, "Command1")->click();
    });
    EXPECT_EQ(page.text(), QString::fromUtf8(cases[0].page).remove(QLatin1Char('|')).replace("\"200\"", "\"300\""));
}

// Parameters added while the applet is re-edited go in after the opening tag; those already in
// the page and the closing tag stay.
TEST_F(EditTagTest, ParametersAddedWhileReEditingFollowTheOpeningTag) {
    // Command4 opens the parameter dialog while the applet dialog is still modal. The inner timer
    // fills and adds a new parameter once that dialog's loop runs.
    settings().TagCaseUpper = 1;
    setPage(QStringLiteral("<BODY>\r\n<APPLET CODE=\"A.class\">|\r\n\t<PARAM NAME=\"old\" VALUE=\"0\">\r\n</APPLET>\r\n</BODY>"));
    editTag([&](QDialog *d) {
        // Queued before Command4 is clicked. It fires inside the parameter dialog's modal loop,
        // where that dialog is the active modal widget.
        QTimer::singleShot(0, [] {
            auto *p = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(p, nullptr);
            p->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("new"));
            p->findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(QStringLiteral("1"));
            p->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        });
        child<QPushButton>(d, "Command4")->click();
        EXPECT_EQ(services().EditTagMode, 1);  // still re-editing once the parameter dialog has gone
        child<QPushButton>(d, "Command1")->click();
    });
    // The new parameter goes in right after the opening tag, ahead of the one already in the page.
    EXPECT_EQ(page.text(), QStringLiteral("<BODY>\r\n<APPLET CODE=\"A.class\">\r\n\t<PARAM NAME=\"new\" VALUE=\"1\">\r\n"
                                          "\t<PARAM NAME=\"old\" VALUE=\"0\">\r\n</APPLET>\r\n</BODY>"));
}

// A PARAM tag opens the parameter dialog, whose Add puts the new line in the tag's place; no
// applet dialog is left behind.
TEST_F(EditTagTest, ParameterOpensFilledAndAddReplacesTheTag) {
    // Two passes first: Cancel (Command2) and then Add unchanged (Command1) must both leave the
    // text as it was. A third pass changes the value.
    settings().TagCaseUpper = 1;
    const QString text = QStringLiteral("<BODY>\r\n<APPLET CODE=\"A.class\">\r\n\t<PARAM NAME=\"speed\" VALUE=\"5\">\r\n"
                                        "</APPLET>\r\n</BODY>");
    // The caret goes just before "NAME", inside the PARAM tag, so the PARAM tag is taken rather
    // than the APPLET tag above it.
    const int caret = text.indexOf(QStringLiteral("NAME"));
    for (const char *button : {"Command2", "Command1"}) {  // Cancel, then Add unchanged
        setPage(QString(text).insert(caret, QLatin1Char('|')));
        editTag([&](QDialog *d) {
            EXPECT_EQ(d->objectName(), QStringLiteral("Parametr"));
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Applet Parameter"));
            EXPECT_EQ(selected(), QStringLiteral("<PARAM NAME=\"speed\" VALUE=\"5\">"));
            EXPECT_EQ(child<QLineEdit>(d, "Text1")->text(), QStringLiteral("speed"));
            EXPECT_EQ(child<QLineEdit>(d, "Text2")->text(), QStringLiteral("5"));
            child<QPushButton>(d, button)->click();
        });
        EXPECT_EQ(page.text(), text) << button;
    }
    setPage(QString(text).insert(caret, QLatin1Char('|')));
    editTag([&](QDialog *d) {
        child<QLineEdit>(d, "Text2")->setText(QStringLiteral("say \"go\""));
        child<QPushButton>(d, "Command1")->click();
    });
    // The typed double quotes are written as "&quot;", and nothing else in the page changes.
    EXPECT_EQ(page.text(), QString(text).replace(QStringLiteral("VALUE=\"5\""), QStringLiteral("VALUE=\"say &quot;go&quot;\"")));
    // The parameter dialog runs alone here, so no applet dialog may remain among the top-level
    // widgets.
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), QStringLiteral("Applet"));
}

// The caret goes before "TEXT" inside the BODY tag. The background combo shows the colour without
// its "#".
TEST_F(EditTagTest, BodyOpensPagePropertiesFilledAndOkUnchangedLeavesThePageUnchanged) {
    settings().TagCaseUpper = 1;
    const QString text = QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n"
                                        "<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\">\r\nx\r\n</BODY>\r\n</HTML>");
    setPage(QString(text).insert(text.indexOf(QStringLiteral("TEXT")), QLatin1Char('|')));
    editTag([&](QDialog *d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("BGCOLOR"));
        EXPECT_EQ(child<QComboBox>(d, "cmbBGColor")->currentText(), QStringLiteral("FFFFFF"));
        child<QPushButton>(d, "cmdOK")->click();
    });
    EXPECT_EQ(page.text(), text);
}

TEST_F(EditTagTest, AnchorOpensTheHyperlinkDialogFilledAndCancelKeepsThePage) {
    const QString text = QStringLiteral("<BODY>\r\n<A HREF=\"x.htm\" TARGET=main>Click <IMG SRC=b.gif> here</A>\r\n</BODY>");
    // Index 10 is inside "<A HREF", because "<BODY>\r\n" takes 8 characters and "<A" takes 2 more.
    setPage(QString(text).insert(10, QLatin1Char('|')));
    editTag([&](QDialog *d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("frmHyperlink"));
        EXPECT_EQ(child<QComboBox>(d, "httpsite")->currentText(), QStringLiteral("x.htm"));
        EXPECT_EQ(child<QComboBox>(d, "Combo1")->currentText(), QStringLiteral("main"));
        // The link text box shows markup inside the link verbatim.
        EXPECT_EQ(child<QLineEdit>(d, "LText1")->text(), QStringLiteral("Click <IMG SRC=b.gif> here"));
        EXPECT_EQ(services().EditTagMode, 1);
        child<QPushButton>(d, "Command2")->click();
    });
    EXPECT_EQ(page.text(), text);
    // After Cancel the whole element stays selected: from index 8 up to the trailing
    // "\r\n</BODY>", whose 9 characters are left out of the length.
    EXPECT_EQ(selected(), text.mid(8, text.size() - 8 - 9));
}

// OK writes the whole element again: the new address in the opening tag and the new link text
// before "</A>", with "Old" gone.
TEST_F(EditTagTest, AnchorOkReplacesTheWholeElement) {
    setPage(QStringLiteral("<BODY>\r\n<A HREF=x.htm>|Old</A> tail\r\n</BODY>"));
    editTag([&](QDialog *d) {
        // An unquoted last value ends at the opening tag's ">", not in the link text.
        EXPECT_EQ(child<QComboBox>(d, "httpsite")->currentText(), QStringLiteral("x.htm"));
        child<QComboBox>(d, "httpsite")->setEditText(QStringLiteral("y.htm"));
        child<QLineEdit>(d, "LText1")->setText(QStringLiteral("New"));
        child<QPushButton>(d, "LtextOK")->click();
    });
    EXPECT_EQ(page.text(), QStringLiteral("<BODY>\r\n<A HREF=y.htm>New</A> tail\r\n</BODY>"));
    EXPECT_FALSE(page.text().contains(QStringLiteral("Old")));
}

// A link whose address holds a double quote (written "&quot;" in the page): the dialog shows the
// address as the user would type it, the favourite URLs keep it so, and OK writes it back as before.
TEST_F(EditTagTest, AnAddressWithAQuoteIsShownAndRememberedAsTypedAndWrittenEscaped) {
    // The store is cleared so the favourites start empty and only this edit can add an entry.
    SettingsStore::clearAll();
    const QString text = QStringLiteral("<BODY>\r\n<a href=\"find.htm?q=&quot;x&quot;\">Go</a>\r\n</BODY>");
    // Index 12 is inside "href", because "<BODY>\r\n" takes 8 characters and "<a h" takes 4 more.
    setPage(QString(text).insert(12, QLatin1Char('|')));
    editTag([&](QDialog *d) {
        EXPECT_EQ(child<QComboBox>(d, "httpsite")->currentText().toStdString(), "find.htm?q=\"x\"");
        child<QPushButton>(d, "LtextOK")->click();
    });
    EXPECT_EQ(page.text().toStdString(), text.toStdString());
    // The address is remembered with a real double quote, as slot 1 both in the settings store and
    // in settings(). Slot 2 staying empty shows only one entry was added.
    EXPECT_EQ(SettingsStore::get(Section::FavoriteURLs, Key::URL(1)).toStdString(), "find.htm?q=\"x\"");
    EXPECT_EQ(settings().FavoriteURLs[1].toStdString(), "find.htm?q=\"x\"");
    EXPECT_TRUE(SettingsStore::get(Section::FavoriteURLs, Key::URL(2)).isEmpty());
}

// Face, size and colour come from the tag. The colour box shows it without its "#", and attributes
// the tag lacks leave their boxes empty.
TEST_F(EditTagTest, FontOpensFormatTextFilled) {
    struct Case {
        const char *page;
        const char *face, *size, *color;
    } cases[] = {
        {"<FONT FACE=\"Arial Black\" SIZE=4 COLOR=#FF0000>|x</FONT>", "Arial Black", "4", "FF0000"},
        {"<font color=red>|x</font>", "", "", "red"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        setPage(QString::fromUtf8(c.page));
        editTag([&](QDialog *d) {
            EXPECT_EQ(child<QComboBox>(d, "Combo3")->currentText(), QString::fromUtf8(c.face));
            EXPECT_EQ(child<QComboBox>(d, "Combo1")->currentText(), QString::fromUtf8(c.size));
            EXPECT_EQ(child<QLineEdit>(d, "Text1")->text(), QString::fromUtf8(c.color));
            EXPECT_TRUE(selected().startsWith(QStringLiteral("<")));
            EXPECT_TRUE(selected().endsWith(QStringLiteral(">")));
        });
    }
}

TEST_F(EditTagTest, RuleOpensTheLineDialogFilledAndItsResultReplacesTheRule) {
    setPage(QStringLiteral("<BODY>\r\nabove<HR NOSHADE WIDTH=\"50%\" SIZE=3>|below\r\n</BODY>"));
    // A pending body is left over beforehand. The expected page holds no trace of it, so what
    // replaces the rule is the dialog's new result, not pending text from earlier.
    services().PendingBodyHtml = QStringLiteral("<B>stale</B>");
    editTag([&](QDialog *d) {
        EXPECT_EQ(child<QLineEdit>(d, "Text1")->text(), QStringLiteral("3"));
        EXPECT_EQ(child<QLineEdit>(d, "Text2")->text(), QStringLiteral("50%"));
        EXPECT_TRUE(child<QCheckBox>(d, "Check1")->isChecked());
        EXPECT_EQ(child<QComboBox>(d, "cmbAlign")->currentText(), QString());
        child<QLineEdit>(d, "Text1")->setText(QStringLiteral("5"));
        child<QPushButton>(d, "Command1")->click();
    });
    // The rule is replaced in place, between "above" and "below", with only SIZE changed and its
    // original case and quoting kept.
    EXPECT_EQ(page.text(), QStringLiteral("<BODY>\r\nabove<HR NOSHADE WIDTH=\"50%\" SIZE=5>below\r\n</BODY>"));
}

TEST_F(EditTagTest, RuleCancelLeavesThePageUnchanged) {
    const QString text = QStringLiteral("<BODY>\r\n<hr size=2 align=center>x\r\n</BODY>");
    // Index 12 is inside the hr tag, just after "<hr ".
    setPage(QString(text).insert(12, QLatin1Char('|')));
    services().PendingBodyHtml = QStringLiteral("<B>stale</B>");
    editTag([&](QDialog *d) {
        EXPECT_EQ(child<QComboBox>(d, "cmbAlign")->currentText(), QStringLiteral("center"));
        child<QPushButton>(d, "Command2")->click();
    });
    EXPECT_EQ(page.text(), text);
}

// The image dialog reads back every choice it writes, so OK without a change gives the same tag,
// identifier included (scripts of a surrounding link address the picture by it).
TEST_F(EditTagTest, ImageOpensInsertImageFilledAndWritesTheSameTagAgain) {
    // The two tags together cover every attribute the image dialog writes. OK unchanged must give
    // each back exactly, including NAME and ID.
    const QString tags[] = {
        QStringLiteral("<IMG SRC=\"a b.gif\" NAME=\"img1157\" ID=\"img1157\" LOWSRC=\"lo.gif\" DYNSRC=\"c.avi\" "
                       "LOOP=\"INFINITE\" START=\"FILEOPEN\" CONTROLLER=\"TRUE\" ALT=\"Alt\" ALIGN=\"Bottom\" WIDTH=\"10\" "
                       "HEIGHT=\"20\" BORDER=\"1\" VSPACE=\"3\" HSPACE=\"4\" ISMAP USEMAP=\"#map1\" />"),
        QStringLiteral("<IMG SRC=\"a.gif\" NAME=\"img2\" ID=\"img2\" DYNSRC=\"c.avi\" LOOP=\"1\" START=\"FALSE\" "
                       "CONTROLLER=\"FALSE\" ALT=\"\" ALIGN=\"Absmiddle\" BORDER=\"0\" />"),
    };
    for (const QString &tag : tags) {
        SCOPED_TRACE(tag.toStdString());
        settings().TagCaseUpper = 1;
        setPage(QStringLiteral("<BODY>\r\nx") + tag + QStringLiteral("|y\r\n</BODY>"));
        editTag([&](QDialog *d) {
            // The picture box shows the SRC value without its quotes.
            EXPECT_EQ(child<QLineEdit>(d, "GraphText")->text(), tag.contains("a b") ? "a b.gif" : "a.gif");
            child<QPushButton>(d, "LgraphOK")->click();
        });
        EXPECT_EQ(page.text(), QStringLiteral("<BODY>\r\nx") + tag + QStringLiteral("y\r\n</BODY>"));
    }
}

TEST_F(EditTagTest, ImageFieldsComeFromTheTagInAnyCase) {
    // Lower-case attributes: usemap checks Check2, enables Text7 and shows "map1" without the "#".
    // controls checks Check1. align=texttop is shown as the list's "Texttop".
    setPage(QStringLiteral("<BODY>\r\nx<img src=a.gif usemap=\"#map1\" controls=\"1\" align=texttop>|\r\n</BODY>"));
    editTag([&](QDialog *d) {
        EXPECT_TRUE(child<QCheckBox>(d, "Check2")->isChecked());
        EXPECT_TRUE(child<QLineEdit>(d, "Text7")->isEnabled());
        EXPECT_EQ(child<QLineEdit>(d, "Text7")->text(), QStringLiteral("map1"));
        EXPECT_TRUE(child<QCheckBox>(d, "Check1")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(d, "Check3")->isChecked());
        EXPECT_EQ(child<QLineEdit>(d, "Text3")->text(), QString());
        EXPECT_EQ(child<QComboBox>(d, "Combo1")->currentText(), QStringLiteral("Texttop"));
        EXPECT_EQ(child<QComboBox>(d, "XimageLink")->currentText(), QString());
    });
}

// The attributes the page properties dialog has no box for keep their place among the others,
// and OK writes the tag as it was however often it is edited.
TEST_F(EditTagTest, BodyAttributesWithoutABoxKeepTheirPlace) {
    // lang, Class and id have no box in the page properties dialog. Two rounds show they keep
    // their places and OK changes nothing.
    settings().TagCaseUpper = 1;
    const QString text = QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n"
                                        "<BODY lang=en BGCOLOR=\"#FFFFFF\" Class=\"wide\" TEXT=\"#000000\" id=\"top\">\r\nx\r\n"
                                        "</BODY>\r\n</HTML>");
    QString current = text;
    for (int round = 0; round < 2; ++round) {
        // +2 puts the caret inside "<BODY", after "<B".
        setPage(QString(current).insert(text.indexOf(QStringLiteral("<BODY")) + 2, QLatin1Char('|')));
        editTag([&](QDialog *d) { child<QPushButton>(d, "cmdOK")->click(); });
        current = page.text();
        EXPECT_EQ(current, text);
    }
    // A changed colour is written in the place its attribute had.
    setPage(QString(text).insert(text.indexOf(QStringLiteral("<BODY")) + 2, QLatin1Char('|')));
    editTag([&](QDialog *d) {
        // cmbColor(0) is the box for TEXT. Typing "FF0000" without a "#" writes "#FF0000" in
        // TEXT's place.
        child<QComboBox>(d, "cmbColor(0)")->setEditText(QStringLiteral("FF0000"));
        child<QPushButton>(d, "cmdOK")->click();
    });
    EXPECT_EQ(page.text(), QString(text).replace(QStringLiteral("#000000"), QStringLiteral("#FF0000")));
}

// An alignment the image dialog's list lacks is offered and written again, as the applet's is.
TEST_F(EditTagTest, ImageKeepsAnAlignmentItsListLacks) {
    // The unlisted "center" is offered and kept. The changed width is added as a new WIDTH
    // attribute at the end.
    settings().TagCaseUpper = 1;
    setPage(QStringLiteral("<BODY>\r\n<IMG SRC=\"a.gif\" NAME=\"img1\" ALIGN=\"center\">|\r\n</BODY>"));
    editTag([&](QDialog *d) {
        EXPECT_EQ(child<QComboBox>(d, "Combo1")->currentText(), QStringLiteral("center"));
        child<QLineEdit>(d, "Text1")->setText(QStringLiteral("5"));
        child<QPushButton>(d, "LgraphOK")->click();
    });
    EXPECT_EQ(page.text(), QStringLiteral("<BODY>\r\n<IMG SRC=\"a.gif\" NAME=\"img1\" ALIGN=\"center\" WIDTH=\"5\">\r\n</BODY>"));
}

// What a user may type into any box: a quote, angle brackets and an ampersand.
const QString kTyped = QStringLiteral("x\" < > &y");

// Types kTyped into the named boxes of `dialog`, as a user would.
void typeInto(QWidget *dialog, std::initializer_list<const char *> names) {
    // Line edits, editable combos and plain text boxes each get kTyped their own way. Any other
    // widget kind is a test failure.
    for (const char *name : names) {
        QWidget *box = dialog->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        if (auto *line = qobject_cast<QLineEdit *>(box))
            line->setText(kTyped);
        else if (auto *combo = qobject_cast<QComboBox *>(box))
            combo->setEditText(kTyped);
        else if (auto *text = qobject_cast<QPlainTextEdit *>(box))
            text->setPlainText(kTyped);
        else
            ADD_FAILURE() << name << " is no text box";
    }
}

// Runs `open`, which shows a modal dialog; `drive` gets that dialog and closes it.
void whenModal(const std::function<void()> &open, const std::function<void(QDialog *)> &drive) {
    // Same timer pattern as the fixture's editTag, but for any call that opens a modal dialog. It
    // is used for nested dialogs such as the meta tags dialog opened from page properties.
    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        opened = true;
        drive(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    open();
    EXPECT_TRUE(opened);
}

// Clicks a named button. A missing button stops only the calling helper, through the ASSERT.
void clickButton(QWidget *dialog, const char *name) {
    auto *button = dialog->findChild<QAbstractButton *>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

// One dialog's round trip: how it writes a tag, where Edit Tag starts on it, which box must show
// kTyped again, and which button closes the dialog.
struct RoundTripCase {
    const char *name;
    std::function<void()> insert;  // the real dialog, kTyped in every box Edit Tag fills, OK
    const char *tag;               // Edit Tag is run with the caret right after this text's "<"
    const char *shown;             // a box that must show kTyped again
    const char *ok;                // the button Edit Tag's dialog is closed with
};

// Every text box Edit Tag fills gets kTyped. Check2 is clicked before Text7 is typed into,
// matching the usemap test, where a checked Check2 goes with an enabled Text7.
void insertImage() {
    frmImage d(dialogParent());
    typeInto(&d, {"GraphText", "Alt", "Text8", "Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Combo2", "Combo3",
                  "XimageLink", "txtMouseOverImage"});
    d.Check2->click();
    typeInto(&d, {"Text7"});
    d.LgraphOK->click();
}

void insertAppletWithParameter() {
    Applet d(dialogParent());
    typeInto(&d, {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7"});
    // The parameter dialog gets the applet dialog's List1 and adds its line there with Command1,
    // before the applet's OK writes the tag.
    Parametr p(d.List1, &d);
    typeInto(&p, {"Text1", "Text2"});
    p.Command1->click();
    d.Command1->click();
}

void insertLink() {
    frmHyperlink d(dialogParent());
    typeInto(&d, {"httpsite", "Combo1", "LText1"});
    d.LtextOK->click();
}

void insertFont() {
    FormatChar d(dialogParent());
    typeInto(&d, {"Combo3", "Combo1", "Text1"});
    d.Command3->click();
}

void insertRule() {
    frmHorizLine d(dialogParent());
    typeInto(&d, {"Text1", "Text2", "cmbAlign"});
    d.Command1->click();
    // The rule dialog leaves its result in the pending head and body HTML, and this call puts that
    // result into the page.
    InsertHtmlInPage(services().PendingHeadHtml, services().PendingBodyHtml);
}

void insertPageProperties() {
    // Page properties opens as a modal dialog. Its meta tags dialog opens from cmdMetaTags as a
    // second, nested modal, driven by an inner whenModal.
    whenModal([] { showPageProperties(true); },
              [](QDialog *d) {
                  typeInto(d, {"Text5", "cmbBGColor", "cmbColor(0)", "cmbColor(1)", "cmbColor(2)", "cmbColor(3)", "Text9",
                               "Text12", "Text13"});
                  whenModal([d] { clickButton(d, "cmdMetaTags"); },
                            [](QDialog *m) {
                                typeInto(m, {"Text1", "Text2"});
                                m->findChild<QCheckBox *>(QStringLiteral("Check1"))->setChecked(true);
                                // Text3 gets "5" rather than kTyped, after Check1 is checked.
                                m->findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(QStringLiteral("5"));
                                typeInto(m, {"Text4"});
                                clickButton(m, "Command1");
                            });
                  clickButton(d, "cmdOK");
              });
}

// Every dialog Edit Tag opens writes what was typed so that its own Edit Tag reads it back: OK
// without a change leaves the page as it was, in either tag case.
TEST_F(EditTagTest, TypedQuotesAnglesAndAmpersandsSurviveEditTagInEveryDialog) {
    // The parameter case reuses the applet insertion and runs Edit Tag on the PARAM line instead.
    const RoundTripCase cases[] = {
        {"image", insertImage, "<img", "Alt", "LgraphOK"},
        {"applet", insertAppletWithParameter, "<applet", "Text4", "Command1"},
        {"parameter", insertAppletWithParameter, "<param", "Text2", "Command1"},
        {"link", insertLink, "<a href", "httpsite", "LtextOK"},
        {"font", insertFont, "<font", "Combo3", "Command3"},
        {"rule", insertRule, "<hr", "Text2", "Command1"},
        {"page properties", insertPageProperties, "<body", "cmbBGColor", "cmdOK"},
    };
    for (const qint16 upper : {qint16(0), qint16(1)}) {
        for (const RoundTripCase &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (upper ? " upper" : " lower"));
            // Cleared for each case so remembered values from one dialog cannot fill another.
            SettingsStore::clearAll();
            settings().TagCaseUpper = upper;
            // The leading "::" picks the free function page over the fixture's member of the same
            // name, and wraps a bare caret in a page.
            setPage(::page(QStringLiteral("|")));
            c.insert();
            const QString written = page.text();
            // Searched without regard to case, because the tag case alternates between the two
            // passes.
            const int tag = written.indexOf(QLatin1String(c.tag), 0, Qt::CaseInsensitive);
            ASSERT_GE(tag, 0) << written.toStdString();
            // The tag holds no raw angle bracket of what was typed.
            const int end = written.indexOf(QLatin1Char('>'), tag);
            // Between the tag's "<" and the first ">" after it, no "<" may appear, so the typed
            // "<" must have been written escaped.
            EXPECT_FALSE(written.mid(tag + 1, end - tag - 1).contains(QLatin1Char('<'))) << written.toStdString();
            // The caret goes right after the tag's "<", with nothing selected.
            page.editor->setSelStart(tag + 1);
            page.editor->setSelLength(0);
            editTag([&](QDialog *d) {
                QWidget *shown = d->findChild<QWidget *>(QString::fromLatin1(c.shown));
                ASSERT_NE(shown, nullptr);
                // The box to check is either a line edit or a combo; its text must be kTyped
                // exactly.
                const QString text = qobject_cast<QLineEdit *>(shown) ? qobject_cast<QLineEdit *>(shown)->text()
                                                                       : qobject_cast<QComboBox *>(shown)->currentText();
                EXPECT_EQ(text, kTyped);
                clickButton(d, c.ok);
            });
            EXPECT_EQ(page.text(), written);
        }
    }
}

}  // namespace

#include <QContextMenuEvent>
#include <QMenu>
#include <QTextCursor>

#include "document/TypingAids.h"
#include "support/MenuWindowFixture.h"

namespace {

// Uses the menu-window fixture: newPage, item, whenDialogShows and the list of dialogs shown come
// from it.
class EditTagMenuTest : public MenuWindowTest {};

// The dialog hook is set before the page exists. It records the active page's selection as the
// image dialog opens, then rejects the dialog.
TEST_F(EditTagMenuTest, TheEditMenuItemEditsTheTagOfItsPage) {
    QString seen;
    whenDialogShows([&](QDialog &d) {
        seen = activeForm2()->RichTextBox1->SelText();
        d.reject();
    });
    Form2 *w = newPage(QStringLiteral("<BODY><IMG SRC=a.gif>|</BODY>"));
    ASSERT_NE(item(w, QStringLiteral("mnuEditTag")), nullptr);
    item(w, QStringLiteral("mnuEditTag"))->trigger();
    // Only the image dialog opened, and the selection at that moment was exactly the tag before
    // the caret.
    EXPECT_EQ(shown, QStringList{"frmImage"});
    EXPECT_EQ(seen, QStringLiteral("<IMG SRC=a.gif>"));
    EXPECT_EQ(services().EditTagMode, 0);
}

// A right-click outside the selection first puts the caret where the click was, so the Edit menu's
// Edit Tag takes the tag clicked on; a right-click inside the selection keeps it.
TEST_F(EditTagMenuTest, RightClickThenEditTagTakesTheTagClickedOn) {
    // The text starts with "<BODY>", so index 8 is inside "<IMG SRC=a.gif>". The selection 8,6
    // covers "MG SRC", so a click on "SRC=a" falls inside it, and a click on "IMG SRC=b" falls
    // outside every case's selection.
    struct Case {
        const char *name;
        int selStart, selLength;  // before the click
        const char *clickedOn;    // the click lands on the first character of this text
        const char *taken;        // the tag Edit Tag then edits
    } cases[] = {
        {"caret elsewhere", 0, 0, "IMG SRC=b", "<IMG SRC=b.gif>"},
        {"caret in another tag", 8, 0, "IMG SRC=b", "<IMG SRC=b.gif>"},
        {"selection elsewhere", 0, 4, "IMG SRC=b", "<IMG SRC=b.gif>"},
        {"inside the selection", 8, 6, "SRC=a", "<IMG SRC=a.gif>"},
    };
    const QString text = QStringLiteral("<BODY><IMG SRC=a.gif> some text <IMG SRC=b.gif> more</BODY>");
    for (const Case &c : cases) {
        QString seen;
        Form2 *w = newPage(text);
        RichTextBox *editor = w->RichTextBox1;
        // The typing aids are installed before the right-click, so the context menu that holds
        // mnuEditTag can appear.
        installTypingAids(editor);
        editor->select(c.selStart, c.selLength);
        QTextCursor at(editor->document());
        at.setPosition(text.indexOf(QLatin1String(c.clickedOn)));
        // The caret rectangle sits at the character's leading edge. Moving 2 pixels right lands
        // the click on the character itself.
        const QPoint p = editor->cursorRect(at).center() + QPoint(2, 0);
        QContextMenuEvent click(QContextMenuEvent::Mouse, p, editor->viewport()->mapToGlobal(p));
        // The event is delivered at once, so the popup menu is already active when it is looked
        // up.
        QApplication::sendEvent(editor->viewport(), &click);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << c.name;
        QAction *editTag = nullptr;
        for (QAction *a : menu->actions())
            if (a->objectName() == QLatin1String("mnuEditTag"))
                editTag = a;
        ASSERT_TRUE(editTag) << c.name;
        // The menu is closed and its Edit Tag action is triggered directly, as choosing that item
        // would.
        menu->close();
        whenDialogShows([&](QDialog &d) {
            seen = activeForm2()->RichTextBox1->SelText();
            d.reject();
        });
        editTag->trigger();
        EXPECT_EQ(seen.toStdString(), c.taken) << c.name;
        // Clearing the modified flag lets close() treat the page as unchanged.
        if (DocumentState *state = documentStateOf(w))
            state->Modified = 0;
        w->close();
    }
}

}  // namespace
