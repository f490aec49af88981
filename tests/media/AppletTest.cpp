/*
 * Tests the Applet dialog on the media menus fixture. Pages come from savedPage with a | marking
 * the caret, which the expected texts show replaced by what is inserted. Callbacks given to
 * whenDialogShows fill the dialog with type, press and chooseAlign while a menu item runs it. Each
 * test then checks the page text, the dialog names in shown, the messages and
 * services().EditTagMode. Other tests build an Applet directly to check its list, its preview and
 * its browse button.
 */
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QToolButton>

#include "media/Applet.h"
#include "MediaMenusFixture.h"

namespace {

class AppletTest : public MediaMenusTest {
protected:
    // Adds one parameter through the real parameter dialog.
    void addParameter(QDialog &applet, const char *name, const char *value) {
        // Registered before Command4 is pressed, so it is in place when the parameter dialog
        // opens.
        whenDialogShows([name, value](QDialog &p) {
            EXPECT_EQ(p.windowTitle(), "Applet Parameter");
            type(p, "Text1", QLatin1String(name));
            type(p, "Text2", QLatin1String(value));
            press(p, "Command1");
        });
        press(applet, "Command4");
    }
};

// findText matches the whole entry; the ASSERT stops this helper if the entry is absent.
void chooseAlign(QDialog &d, const char *entry) {
    auto *combo = d.findChild<QComboBox *>("Combo1");
    const int index = combo->findText(QLatin1String(entry));
    ASSERT_GE(index, 0) << entry;
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, the signal a user's choice sends, so it is emitted
    // by hand.
    emit combo->activated(index);
}


}  // namespace

// The Insert menu's Java Applet item: the clock example in both tag cases, at the caret.
TEST_F(AppletTest, TheMenuItemInsertsTheAppletWithItsParametersAtTheCaret) {
    struct Case {
        qint16 upper;
        const char *expected;
    } cases[] = {
        {1, "<APPLET CODE=\"Clock.class\" CODEBASE=\"classes\" ALIGN=\"Top\" WIDTH=\"200\">\r\n"
            "\t<PARAM NAME=\"speed\" VALUE=\"5\">\r\n</APPLET>"},
        {0, "<applet code=\"Clock.class\" codebase=\"classes\" align=\"top\" width=\"200\">\r\n"
            "\t<param name=\"speed\" value=\"5\">\r\n</applet>"},
    };
    for (const Case &c : cases) {
        // 1 and 0 give the upper and lower-case markup of the two cases.
        settings().TagCaseUpper = c.upper;
        Form2 *w = savedPage("page.html", "<BODY>\r\nA|B\r\n</BODY>");
        // Cleared after the page is made, so each case sees only its own dialogs.
        shown.clear();
        whenDialogShows([this](QDialog &d) {
            type(d, "Text1", "Clock.class");
            type(d, "Text5", "classes");
            chooseAlign(d, "Top");
            type(d, "Text3", "200");
            addParameter(d, "speed", "5");
            auto *list = child<QListWidget>(d, "List1");
            EXPECT_EQ(list->count(), 1);
            // Remove stays disabled while no line is selected.
            EXPECT_FALSE(child<QPushButton>(d, "cmdRemove")->isEnabled());
            press(d, "Command1");
        });
        item(w, "mnuJavaApplet")->trigger();
        EXPECT_EQ(shown, (QStringList{"Applet", "Parametr"}));
        // The applet takes the place of the | between A and B.
        EXPECT_EQ(w->RichTextBox1->Text(), QString("<BODY>\r\nA") + c.expected + "B\r\n</BODY>") << c.upper;
        EXPECT_EQ(services().EditTagMode, 0);
    }
}

TEST_F(AppletTest, EmptyBoxesAreRefusedAndTheDialogKeepsItsEntries) {
    Form2 *w = savedPage("page.html", "<BODY>\r\nA|B\r\n</BODY>");
    whenDialogShows([this](QDialog &d) {
        auto &a = static_cast<Applet &>(d);
        // Starts on the second tab so the refusal can be seen switching back to the first.
        a.TabStrip1->setCurrentIndex(1);
        type(d, "Text3", "50");
        press(d, "Command1");
        // The code box is empty, so OK shows this message and keeps the dialog open with its
        // entries.
        EXPECT_EQ(messages.shown, QStringList{"Please enter Applet name in the box below."});
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(a.TabStrip1->currentIndex(), 0);
        EXPECT_EQ(child<QLineEdit>(d, "Text3")->text(), "50");
        whenDialogShows([this](QDialog &p) {
            type(p, "Text1", "speed");
            press(p, "Command1");  // no value
            EXPECT_TRUE(p.isVisible());
            type(p, "Text2", " ");  // blanks are a value
            press(p, "Command1");
        });
        press(d, "Command4");
        // The valueless parameter's refusal added this message.
        EXPECT_EQ(messages.shown.last(), "Enter a parameter name and value.");
        // The line comes out in lower case under this fixture's tag case.
        EXPECT_EQ(child<QListWidget>(d, "List1")->item(0)->text(), "<param name=\"speed\" value=\" \">");
        // Command2 closes without inserting; the page loses only its caret mark.
        press(d, "Command2");
    });
    item(w, "mnuJavaApplet")->trigger();
    EXPECT_EQ(w->RichTextBox1->Text(), "<BODY>\r\nAB\r\n</BODY>");
}

TEST_F(AppletTest, RemoveTakesTheSelectedLineOnly) {
    savedPage("page.html", "<BODY>\r\n|\r\n</BODY>");
    Applet d;
    d.List1->addItems({"<PARAM NAME=\"a\" VALUE=\"1\">", "<PARAM NAME=\"b\" VALUE=\"2\">"});
    // With no row selected, Remove takes nothing.
    press(d, "cmdRemove");
    EXPECT_EQ(d.List1->count(), 2);
    d.List1->setCurrentRow(0);
    EXPECT_TRUE(d.cmdRemove->isEnabled());
    press(d, "cmdRemove");
    ASSERT_EQ(d.List1->count(), 1);
    EXPECT_EQ(d.List1->item(0)->text(), "<PARAM NAME=\"b\" VALUE=\"2\">");
}

TEST_F(AppletTest, TheAlignPreviewShowsWhereTheAppletGoes) {
    savedPage("page.html", "<BODY>\r\n|\r\n</BODY>");
    Applet d;
    // Shown so the preview's isVisible checks can turn true, since children of a hidden window
    // never report visible.
    d.show();
    d.TabStrip1->setCurrentIndex(1);
    const AlignPreview &p = d.alignPreview;
    chooseAlign(d, "Left");
    EXPECT_TRUE(p.Leftimage2->isVisible());
    EXPECT_FALSE(p.Redtext->isVisible());
    EXPECT_EQ(p.Toplabel->text(), "This is neighboring text and more text.");
    EXPECT_EQ(p.Label12->text(), "Aligns applet to the left margin and wraps multiple lines of text next to (to the right of) the image.");
    chooseAlign(d, "Absbottom");
    EXPECT_TRUE(p.Redtext->isVisible());
    // Absbottom lines up the bottom of the preview image with the bottom of the red text.
    EXPECT_EQ(p.Leftimage->y() + p.Leftimage->height(), p.Redtext->y() + p.Redtext->height());
    // AlignAttribute holds the attribute with its leading space, ready to append to the tag; None
    // empties it.
    EXPECT_EQ(d.AlignAttribute, " ALIGN=\"Absbottom\"");
    chooseAlign(d, "None");
    EXPECT_FALSE(p.Redtext->isVisible());
    EXPECT_FALSE(p.Label12->isVisible());
    EXPECT_TRUE(d.AlignAttribute.isEmpty());
}

TEST_F(AppletTest, BrowsingWritesTheClassFileRelativeToThePage) {
    savedPage("site/page.html", "<BODY>\r\n|\r\n</BODY>");
    // One open answer is queued, so the second click gets none, as if cancelled.
    dialogs.openAnswers << QStringList{dir.filePath("site/classes/Clock.class")};
    Applet d;
    d.btnBrowse->click();
    EXPECT_EQ(d.Text1->text(), "classes/Clock.class");
    d.btnBrowse->click();  // cancelled: the box keeps its text
    EXPECT_EQ(d.Text1->text(), "classes/Clock.class");
}

// The Edit menu's Edit Tag over an applet and over one of its parameters, in the wired program.
TEST_F(AppletTest, EditTagFromTheEditMenuReEditsTheAppletAndItsParameters) {
    settings().TagCaseUpper = 1;
    const QString text = "<BODY>\r\n<APPLET CODE=\"Clock.class\" WIDTH=\"200\">\r\n\t<PARAM NAME=\"speed\" VALUE=\"5\">\r\n"
                         "</APPLET>\r\n</BODY>";
    // The | before CODE puts the caret inside the APPLET tag, so Edit Tag opens the applet dialog
    // filled from it.
    Form2 *w = savedPage("page.html", QString(text).insert(text.indexOf("CODE"), '|'));
    whenDialogShows([](QDialog &d) {
        EXPECT_EQ(child<QLineEdit>(d, "Text1")->text(), "Clock.class");
        // In this dialog Text2 becomes the HEIGHT attribute, added after WIDTH.
        type(d, "Text2", "90");
        press(d, "Command1");
    });
    item(w, "mnuEditTag")->trigger();
    QString edited = QString(text).replace("WIDTH=\"200\">", "WIDTH=\"200\" HEIGHT=\"90\">");
    // Only the opening tag changes; the parameter line and the closing tag stay as they were.
    EXPECT_EQ(w->RichTextBox1->Text(), edited);

    // Moves the caret into the PARAM tag, so Edit Tag now opens the parameter dialog with the
    // value in Text2.
    w->RichTextBox1->setSelStart(edited.indexOf("VALUE"));
    whenDialogShows([](QDialog &d) {
        EXPECT_EQ(child<QLineEdit>(d, "Text2")->text(), "5");
        type(d, "Text2", "9");
        press(d, "Command1");
    });
    item(w, "mnuEditTag")->trigger();
    EXPECT_EQ(shown, (QStringList{"Applet", "Parametr"}));
    // replace also changes edited, which then holds the text after both edits.
    EXPECT_EQ(w->RichTextBox1->Text(), edited.replace("VALUE=\"5\"", "VALUE=\"9\""));
    EXPECT_EQ(services().EditTagMode, 0);
}
