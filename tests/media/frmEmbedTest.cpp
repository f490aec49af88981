#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QToolButton>

#include "services/SoundPlayer.h"
#include "media/frmEmbed.h"
#include "MediaMenusFixture.h"

namespace {

// Records what Play hands over instead of playing it.
class RecordingPlayer : public SoundPlayer {
public:
    RecordingPlayer() { setSoundPlayerForTest(this); }
    ~RecordingPlayer() override { setSoundPlayerForTest(nullptr); }
    void play(const QString &path) override { played << path; }
    QStringList played;
};

using EmbedTest = MediaMenusTest;

void choose(QDialog &d, const char *combo, const char *entry) {
    auto *box = d.findChild<QComboBox *>(QLatin1String(combo));
    box->setCurrentIndex(box->findText(QLatin1String(entry)));
}

}  // namespace

// The Insert menu's multimedia item: the song example in both tag cases, at the caret.
TEST_F(EmbedTest, TheMenuItemInsertsTheEmbedTagAtTheCaret) {
    struct Case {
        qint16 upper;
        const char *expected;
    } cases[] = {
        {1, "<EMBED SRC=\"media/song.mid\" WIDTH=\"2\" HEIGHT=\"4\" ALIGN=\"Bottom\" CONTROLS=\"SMALLCONSOLE\" "
            "AUTOSTART=\"TRUE\" LOOP=\"TRUE\" ALT=\"Tune\">"},
        {0, "<embed src=\"media/song.mid\" alt=\"Tune\" width=\"2\" height=\"4\" align=\"bottom\" "
            "controls=\"smallconsole\" autostart=\"true\" loop=\"true\">"},
    };
    for (const Case &c : cases) {
        settings().TagCaseUpper = c.upper;
        Form2 *w = savedPage("page.html", "<BODY>\r\nA|B\r\n</BODY>");
        shown.clear();
        whenDialogShows([](QDialog &d) {
            auto &e = static_cast<frmEmbed &>(d);
            EXPECT_EQ(e.lblHeading->text(), "Embed Sound/Multimedia object");
            EXPECT_FALSE(e.cmdPlay->isEnabled());
            type(d, "Text1", "media/song.mid");
            type(d, "Text2", "2");
            type(d, "Text3", "4");
            type(d, "Text4", "Tune");
            choose(d, "Combo1", "Small");
            choose(d, "Combo2", "Bottom");
            child<QCheckBox>(d, "Check1")->setChecked(true);
            child<QCheckBox>(d, "Check2")->setChecked(true);
            press(d, "cmdOK");
        });
        item(w, "mnuembed")->trigger();
        EXPECT_EQ(shown, QStringList{"frmEmbed"});
        EXPECT_EQ(w->RichTextBox1->Text(), QString("<BODY>\r\nA") + c.expected + "B\r\n</BODY>") << c.upper;
    }
}

TEST_F(EmbedTest, CancelAndAnEmptyFileInsertNothing) {
    Form2 *w = savedPage("page.html", "<BODY>\r\nA|B\r\n</BODY>");
    whenDialogShows([](QDialog &d) {
        type(d, "Text1", "x.wav");
        press(d, "cmdOK");
    });
    item(w, "mnuembed")->trigger();
    EXPECT_EQ(w->RichTextBox1->Text(), "<BODY>\r\nA<embed src=\"x.wav\">B\r\n</BODY>");
    // A later Cancel inserts nothing, although the earlier OK left its tag behind.
    whenDialogShows([this](QDialog &d) {
        press(d, "cmdOK");
        EXPECT_EQ(messages.shown, QStringList{"Please enter object to be embedded in the box below."});
        EXPECT_TRUE(d.isVisible());
        press(d, "cmdCancel");
    });
    item(w, "mnuembed")->trigger();
    EXPECT_EQ(w->RichTextBox1->Text(), "<BODY>\r\nA<embed src=\"x.wav\">B\r\n</BODY>");
}

// Cancel inserts nothing, so it takes nothing from Undo either: the typing before it can still
// be undone. An insertion empties the undo buffer first: Undo takes back the insertion alone.
TEST_F(EmbedTest, CancelKeepsTheUndoBuffer) {
    const struct {
        const char *button;
        const char *afterUndo;
    } cases[] = {
        {"cmdCancel", "<BODY>\r\nAB\r\n</BODY>"},
        {"cmdOK", "<BODY>\r\nAZB\r\n</BODY>"},  // the insertion undone, the typing before it kept
    };
    for (const auto &c : cases) {
        Form2 *w = savedPage("page.html", "<BODY>\r\nA|B\r\n</BODY>");
        w->RichTextBox1->setSelText("Z");
        whenDialogShows([&c](QDialog &d) {
            type(d, "Text1", "x.wav");
            press(d, c.button);
        });
        item(w, "mnuembed")->trigger();
        w->RichTextBox1->undoLast();
        w->RichTextBox1->undoLast();
        EXPECT_EQ(w->RichTextBox1->Text(), c.afterUndo) << c.button;
    }
}

// Play hands the player the file the box names, a relative one taken from the page's folder; no
// program is started for it.
TEST_F(EmbedTest, PlayHandsTheResolvedFileToThePlayer) {
    RecordingPlayer player;
    QDir().mkpath(dir.filePath("site/sounds"));
    savedPage("site/page.html", "<BODY>\r\n|\r\n</BODY>");
    frmEmbed d;
    dialogs.openAnswers << QStringList{dir.filePath("site/sounds/bell.WAV")} << QStringList{dir.filePath("site/song.mid")};
    d.cmdBrowse->click();
    EXPECT_EQ(d.Text1->text(), "sounds/bell.WAV");
    EXPECT_TRUE(d.cmdPlay->isEnabled());  // the extension in any case
    d.cmdPlay->click();
    d.Text1->setText("../other.wav");
    d.cmdPlay->click();
    EXPECT_EQ(player.played, (QStringList{dir.filePath("site/sounds/bell.WAV"), dir.filePath("other.wav")}));
    d.cmdBrowse->click();
    EXPECT_EQ(d.Text1->text(), "song.mid");
    EXPECT_FALSE(d.cmdPlay->isEnabled());
    d.cmdBrowse->click();  // cancelled
    EXPECT_EQ(d.Text1->text(), "song.mid");
    EXPECT_FALSE(d.cmdPlay->isEnabled());
    EXPECT_TRUE(launched.started.isEmpty());
    EXPECT_TRUE(launched.opened.isEmpty());
}

TEST_F(EmbedTest, OnAnUntitledPageTheBrowsedFilesFolderIsUsed) {
    RecordingPlayer player;
    newPage("<BODY>\r\n|\r\n</BODY>");
    frmEmbed d;
    dialogs.openAnswers << QStringList{dir.filePath("sounds/bell.wav")};
    d.cmdBrowse->click();
    EXPECT_EQ(d.Text1->text(), "bell.wav");
    d.cmdPlay->click();
    EXPECT_EQ(player.played, QStringList{dir.filePath("sounds/bell.wav")});
}
