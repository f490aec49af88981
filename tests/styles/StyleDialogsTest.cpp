/*
 * Drives the program's style and page-property dialogs through its menus, toolbars and direct
 * calls, with the program wired as start-up wires it. Each dialog runs modally and blocks the
 * trigger that opens it, so every test queues its answer first, with whenDialogShows or a
 * zero-delay timer, and only then triggers the action. The fixture's `shown` list records the
 * dialogs opened, in order, and `messages.shown` the messages. In page text given to newPage or
 * expected from textWithCaret, "|" marks the caret; Text() holds the page without it.
 */
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QLineEdit>
#include <QTimer>
#include <QComboBox>
#include <QPushButton>

#include "support/MenuWindowFixture.h"
#include "mainwindow/ProgramWiring.h"
#include "document/DocumentFiles.h"
#include "styles/BGCOLOR.h"
#include "styles/StyleState.h"
#include "styles/frmCSS.h"
#include "styles/frmCSSManager.h"

namespace {

// The program wired as start-up wires it.
class StyleDialogsTest : public MenuWindowTest {
protected:
    // Features are connected before any test triggers a menu item. The expected texts assume
    // TagCaseUpper is 1: the BGCOLOR attribute that Web Page Properties adds to a bare BODY tag
    // comes out in capitals.
    void SetUp() override {
        MenuWindowTest::SetUp();
        connectProgramFeatures(frame);
        settings().TagCaseUpper = 1;
    }
    // The action's object name is bar, underscore and key; for example "tbrInsert" and "Page
    // Properties" give "tbrInsert_Page Properties". A missing action gives null, so the caller's
    // trigger() would crash rather than fail the test.
    QAction *toolbarButton(const char *bar, const char *key) const {
        return frame->findChild<QAction *>(QLatin1String(bar) + QLatin1Char('_') + QLatin1String(key));
    }
    // Answers Web Page Properties: records whether its new-page box shows, then OK or Cancel.
    void expectPageProperties(bool switchShown, bool ok, const QString &bgColor = QString()) {
        // Only queues the answer; it runs when the next dialog opens. An empty bgColor leaves the
        // colour combo as the dialog filled it.
        whenDialogShows([=](QDialog &d) {
            auto &p = static_cast<BGCOLOR &>(d);
            EXPECT_EQ(p.Check2->isHidden(), !switchShown);
            if (!bgColor.isEmpty())
                p.cmbBGColor->setEditText(bgColor);
            (ok ? p.cmdOK : p.cmdCancel)->click();
        });
    }
};

// The menu route answers OK with "red" and the toolbar route answers Cancel, so only the first
// changes the page. The "missing" default coming back shows that neither route stored the
// ShowPageProps setting.
TEST_F(StyleDialogsTest, PagePropertiesFromTheMenuAndTheInsertToolbarHideTheNewPageSwitch) {
    Form2 *w = newPage("<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY>\r\n|x</BODY></HTML>");
    expectPageProperties(false, true, "red");
    item(w, "mnuPageProps")->trigger();
    expectPageProperties(false, false);
    toolbarButton("tbrInsert", "Page Properties")->trigger();
    EXPECT_EQ(shown, QStringList({"BGCOLOR", "BGCOLOR"}));
    EXPECT_EQ(w->RichTextBox1->Text(), "<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY BGCOLOR=\"red\">\r\nx</BODY></HTML>");
    EXPECT_EQ(SettingsStore::get(Section::Miscellaneous, Key::ShowPageProps, "missing"), "missing");
}

// With the setting at 0 the second New opens no dialog, so `shown` still holds a single entry.
TEST_F(StyleDialogsTest, FileNewShowsPagePropertiesWithItsSwitchWhenAsked) {
    settings().PagePropsOnNewDocument = 1;
    expectPageProperties(true, true);
    toolbarButton("tbrFile", "New")->trigger();
    EXPECT_EQ(shown, QStringList({"BGCOLOR"}));
    settings().PagePropsOnNewDocument = 0;
    toolbarButton("tbrFile", "New")->trigger();
    EXPECT_EQ(shown, QStringList({"BGCOLOR"}));
}

// Editing the BODY tag replaces only the bgcolor value, keeping the other attribute and the tag's
// lower case. The caret moves from before the line break to after it. EditTagMode must be back at
// 0 once the dialog closes.
TEST_F(StyleDialogsTest, EditTagOnBodyShowsPagePropertiesOverTheBodyTag) {
    Form2 *w = newPage("<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY bgcolor=\"white\" onload=\"go()\">|\r\nx</BODY></HTML>");
    expectPageProperties(true, true, "navy");
    item(w, "mnuEditTag")->trigger();
    EXPECT_EQ(shown, QStringList({"BGCOLOR"}));
    EXPECT_EQ(textWithCaret(w), "<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY bgcolor=\"navy\" onload=\"go()\">\r\n|x</BODY></HTML>");
    EXPECT_EQ(services().EditTagMode, 0);
}

TEST_F(StyleDialogsTest, TheStyleMenuTheFormatItemsAndTheFormatButtonOpenTheirStyleDialogs) {
    Form2 *w = newPage("<HTML><HEAD><STYLE>.n {x:1}</STYLE></HEAD><BODY>|</BODY></HTML>");
    QStringList captions;
    QList<int> modes;
    // Queues one timer per dialog expected. Each timer reads the modal dialog's name, title and
    // CSSmode, then rejects it, so the trigger returns.
    const auto record = [&](int times) {
        for (int i = 0; i < times; ++i)
            QTimer::singleShot(0, [&] {
                auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                ASSERT_TRUE(d);
                captions << d->objectName() + ": " + d->windowTitle();
                modes << styleState().CSSmode;
                d->reject();
            });
    };
    for (const char *name : {"mnuCSSsub(0)", "mnuCSSsub(1)", "mnuCSSsub(2)", "mnuCSSsub(4)", "mnuFormatChar"}) {
        record(1);
        item(w, name)->trigger();
    }
    record(1);
    toolbarButton("tbrFormat", "Format")->trigger();
    EXPECT_EQ(captions, QStringList({"frmCSS: Add Style", "frmCSSManager: ", "frmCSS: Insert Inline Style", "frmCSSManager: ",
                                     "frmCSS: Insert Inline Style", "frmCSS: Insert Inline Style"}));
    // mnuCSSsub(1) and mnuCSSsub(4) open the same manager but in modes 3 and 1; the inline-style
    // routes all use mode 4.
    EXPECT_EQ(modes, QList<int>({1, 3, 4, 1, 4, 4}));
}

// An inline style is an attribute of a start tag: with the caret (or the start of a selection)
// inside an end tag, every way to the wizard says so and leaves the page as it was.
TEST_F(StyleDialogsTest, AnInlineStyleIsNeverWrittenIntoAnEndTag) {
    // Caret places inside the end tag, including after a trailing space in a lower-case tag.
    const char *const endTagPlaces[] = {"<|/BODY>", "</|BODY>", "</BO|DY>", "</BODY|>", "</body |>"};
    const auto ways = [this](Form2 *w) {
        return QList<std::function<void()>>{[w] { item(w, "mnuCSSsub(2)")->trigger(); },
                                            [w] { item(w, "mnuFormatChar")->trigger(); },
                                            [this] { toolbarButton("tbrFormat", "Format")->trigger(); }};
    };
    for (const char *place : endTagPlaces) {
        const QString text = QStringLiteral("<HTML><BODY>\r\n<P>x</P>\r\n") + QLatin1String(place) + QStringLiteral("\r\n</HTML>");
        Form2 *w = newPage(text);
        for (const auto &way : ways(w)) {
            messages.shown.clear();
            way();
            // Each route must show exactly this one message and leave the text and the caret as
            // they were.
            EXPECT_EQ(messages.shown, QStringList{"You cannot insert a style into an end tag.  Place the cursor inside a start tag."})
                << place;
            EXPECT_EQ(textWithCaret(w), text) << place;
        }
    }
    // A selection that starts inside an end tag would put the SPAN's start tag there.
    Form2 *w = newPage("<P>x</P>|");
    // The selection starts inside the end tag, though the caret lies after it; only one message
    // shows and no dialog opens.
    w->RichTextBox1->select(5, 2);  // "/P" of "</P>"
    messages.shown.clear();
    item(w, "mnuCSSsub(2)")->trigger();
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(w->RichTextBox1->Text(), "<P>x</P>");
    EXPECT_TRUE(shown.isEmpty()) << shown.join(' ').toStdString();

    // In a start tag the style still goes in as an attribute.
    w = newPage("<HTML><BODY>\r\n<P|>x</P>\r\n</BODY>\r\n</HTML>");
    whenDialogShows([](QDialog &d) {
        auto &wizard = static_cast<frmCSS &>(d);
        wizard.chkItalic->setChecked(true);
        wizard.cmdOK->click();
    });
    messages.shown.clear();
    item(w, "mnuCSSsub(2)")->trigger();
    EXPECT_EQ(shown, QStringList{"frmCSS"});
    EXPECT_TRUE(messages.shown.isEmpty());
    // The wizard's attribute goes in just before the start tag's ">", followed by a space.
    EXPECT_EQ(w->RichTextBox1->Text(), "<HTML><BODY>\r\n<P style=\"font-style:italic;\" >x</P>\r\n</BODY>\r\n</HTML>");
}

// Apply Style writes a class as an attribute when the caret stands in a tag: never into an end
// tag. The manager says so when Apply Style is clicked and stays open; the page is unchanged.
TEST_F(StyleDialogsTest, AStyleIsNeverAppliedInsideAnEndTag) {
    const QString head = QStringLiteral("<HTML><HEAD><STYLE>\r\n.note {font-style: italic}\r\n</STYLE></HEAD>");
    // Picks `.note`, clicks Apply Style and, when the panel opens, the SPAN option and its OK.
    const auto applyNote = [this](Form2 *w) {
        // If Apply Style is refused, the apply panel stays hidden and the manager stays open, so
        // Cancel is needed for the modal call to return. Otherwise the first option, the SPAN, and
        // its OK are chosen.
        whenDialogShows([](QDialog &m) {
            auto *list = m.findChild<QListWidget *>("lstStyles");
            list->setCurrentItem(list->findItems(".note", Qt::MatchExactly).value(0));
            m.findChild<QPushButton *>("cmdApply")->click();
            if (m.findChild<QWidget *>("picApplyStyle")->isHidden()) {
                m.findChild<QPushButton *>("cmdCancel")->click();
                return;
            }
            m.findChild<QRadioButton *>("optApply(0)")->click();
            m.findChild<QPushButton *>("cmdOK2")->click();
        });
        messages.shown.clear();
        item(w, "mnuCSSsub(1)")->trigger();
    };
    const char *const endTagPlaces[] = {"<|/BODY>", "</|BODY>", "</BO|DY>", "</BODY|>", "</body |>"};
    for (const char *place : endTagPlaces) {
        const QString text = head + QStringLiteral("<BODY>\r\n<P>x</P>\r\n") + QLatin1String(place) + QStringLiteral("\r\n</HTML>");
        Form2 *w = newPage(text);
        applyNote(w);
        EXPECT_EQ(messages.shown, QStringList{"You cannot apply a style to an end tag.  Place the cursor inside a start tag."})
            << place;
        EXPECT_EQ(textWithCaret(w), text) << place;
    }
    // A selection that starts inside an end tag would put the SPAN's start tag there.
    Form2 *w = newPage(head + "<BODY><P>x</P>|</BODY></HTML>");
    const QString before = w->RichTextBox1->Text();
    w->RichTextBox1->select(before.indexOf("/P>"), 2);
    applyNote(w);
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(w->RichTextBox1->Text(), before);

    // In a start tag the class still goes in as an attribute.
    w = newPage(head + "<BODY>\r\n<P|>x</P>\r\n</BODY>\r\n</HTML>");
    applyNote(w);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(w->RichTextBox1->Text(), head + "<BODY>\r\n<P class=\"note\" >x</P>\r\n</BODY>\r\n</HTML>");
    // Seven openings: one for each of the five end-tag places, one for the selection and one for
    // the start tag.
    EXPECT_EQ(shown, QStringList({"frmCSSManager", "frmCSSManager", "frmCSSManager", "frmCSSManager", "frmCSSManager",
                                  "frmCSSManager", "frmCSSManager"}));
}

TEST_F(StyleDialogsTest, AStyleSheetOpenedAnyWayIsManaged) {
    // The file is written with a CRLF ending and given as the open dialog's answer, so
    // ShowOpenDocumentsDialog opens it without asking.
    QFile sheet(dir.filePath("look.css"));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.write("H1 {color:red}\r\n");
    sheet.close();
    dialogs.openAnswers << QStringList{dir.filePath("look.css")};
    whenDialogShows([](QDialog &d) {
        auto &m = static_cast<frmCSSManager &>(d);
        // Over a CSS document the manager runs in mode 1: Add shows, Apply is hidden, and the
        // sheet's single rule is listed.
        EXPECT_EQ(styleState().CSSmode, 1);
        EXPECT_FALSE(m.cmdAdd->isHidden());
        EXPECT_TRUE(m.cmdApply->isHidden());
        EXPECT_EQ(m.lstStyles->count(), 1);
        m.cmdCancel->click();
    });
    ShowOpenDocumentsDialog();
    EXPECT_EQ(shown, QStringList{"frmCSSManager"});
    EXPECT_FALSE(item(activeForm2(), "mnuCSSsub(1)")->isEnabled());
    messages.shown.clear();
    item(activeForm2(), "mnuCSSsub(1)")->trigger();  // disabled: nothing happens
    EXPECT_TRUE(messages.shown.isEmpty());
    // Calling the handler directly goes past the disabled menu item and reaches its own refusal
    // message.
    mnuCSSsub_Click(1);
    EXPECT_EQ(messages.shown, QStringList{"You cannot apply a style to a CSS document.  Use the Style Manager to add or edit a style."});
}

TEST_F(StyleDialogsTest, ANewStyleSheetGetsItsRulesAsAStyleSheet) {
    whenDialogShows([this](QDialog &d) {
        auto &m = static_cast<frmCSSManager &>(d);
        EXPECT_EQ(styleState().CSSmode, 1);
        EXPECT_TRUE(m.cmdApply->isHidden());
        // Queued from inside the manager's answer, so it applies to the wizard that Add opens, not
        // to the manager.
        whenDialogShows([](QDialog &wizard) {
            auto &w = static_cast<frmCSS &>(wizard);
            // The second element type with the name "note" yields the class selector ".note" in
            // the written rule.
            w.optCSSElementType[1]->click();
            w.txtCSSElementName->setText("note");
            w.cmdNextPrevious->click();
            w.chkItalic->setChecked(true);
            w.cmdOK->click();
        });
        m.cmdAdd->click();
        m.cmdOK->click();
    });
    // Object name "tbrFile_New_CSS": the CSS entry under the File toolbar's New button.
    toolbarButton("tbrFile_New", "CSS")->trigger();
    EXPECT_EQ(shown, QStringList({"frmCSSManager", "frmCSS"}));
    EXPECT_EQ(activeForm2()->RichTextBox1->Text(), "\r\n.note\r\n{\r\n\tfont-style:italic;\r\n}\r\n");
}

}  // namespace
