/*
 * Tests the background-sound wizard from several sides. Clicking OK leaves an effect number and
 * head and body code in shared state, which is compared with a golden text. An empty file name is
 * refused with a prompt. backgroundSoundHtml escapes what is typed into both of its tags. Play
 * resolves the file name and hands it to a sound player that the test swaps in.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include "effects/BGSound.h"
#include "effects/BackgroundSoundHtml.h"
#include "effects/EffectGolden.h"
#include "services/SoundPlayer.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {
// Swaps itself in as the program's sound player for as long as it lives and records each path
// instead of playing it. The destructor sets the player back to nullptr, so nothing is left
// pointing at a destroyed object after the test.
class RecordingPlayer : public SoundPlayer {
public:
    RecordingPlayer() { setSoundPlayerForTest(this); }
    ~RecordingPlayer() override { setSoundPlayerForTest(nullptr); }
    void play(const QString &path) override { played << path; }
    QStringList played;
};
}  // namespace

TEST(BGSound, HandsOverTheScriptWithTheDefaults) {
    TestDocument doc(page(QStringLiteral("|")));
    settings().TagCaseUpper = 1;  // the script keeps its own case
    BGSound d;
    d.Text1->setText(QStringLiteral("sounds/welcome.wav"));
    // OK with the default loop count fills the shared hand-over state that handOverText reads. A
    // mismatch writes bgsound-defaults.txt.new beside the golden file.
    d.cmdOK->click();
    expectGolden("bgsound-defaults", handOverText());
}

TEST(BGSound, AsksForTheFileName) {
    TestDocument doc(page(QStringLiteral("|")));
    ScriptedPrompts prompts;
    // Clears any effect number left by an earlier test, so the zero checked below shows that OK
    // with an empty name handed nothing over.
    resetEffectStateForTest();
    BGSound d;
    d.cmdOK->click();
    EXPECT_EQ(prompts.shown, QStringList{QStringLiteral("Please enter sound filename in the box below.")});
    EXPECT_EQ(effects().PendingEffectId, 0);
}

// A typed file and loop count, and the src and loop attribute texts expected for them.
struct SoundCase {
    const char *file, *count, *src, *loop;
};
// An empty count is written as loop "1". Each typed character is escaped for both the attribute
// and the script string around it, so c:\x.wav becomes c:\\x.wav.
const SoundCase kSoundCases[] = {
    {"a.wav", "", "a.wav", "1"},
    {"a.wav", "Infinite", "a.wav", "Infinite"},
    // A quote or apostrophe cannot end the attribute or the script string around it.
    {"it's \"loud\".wav", "2", "it\\'s &quot;loud&quot;.wav", "2"},
    {"c:\\x.wav", "1'", "c:\\\\x.wav", "1\\'"},
    // A line or paragraph separator stays inside its string.
    {"a\u2028b\u2029.wav", "1", "a\\u2028b\\u2029.wav", "1"},
};

// Each case must appear in both the bgsound tag and the embed tag with the same src and loop, and
// the script must end with its closing tag followed by two line breaks.
TEST(BackgroundSoundHtml, WritesTheSameFileAndCountInBothTags) {
    for (const auto &c : kSoundCases) {
        const QString script = backgroundSoundHtml(QString::fromUtf8(c.file), QString::fromLatin1(c.count));
        const QString attributes = QStringLiteral("src=\"%1\"").arg(QString::fromUtf8(c.src));
        EXPECT_TRUE(script.contains(QStringLiteral("document.write('<bgsound ") + attributes +
                                    QStringLiteral(" loop=\"%1\">');").arg(QString::fromLatin1(c.loop))))
            << script.toStdString();
        EXPECT_TRUE(script.contains(QStringLiteral("document.write('<embed ") + attributes +
                                    QStringLiteral(" autostart=TRUE hidden=true loop=\"%1\">');").arg(QString::fromLatin1(c.loop))))
            << script.toStdString();
        EXPECT_TRUE(script.endsWith(QStringLiteral("</script>\r\n\r\n")));
    }
}

// Whatever is typed, the script ends only at its own closing tag, and no typed character ends a
// line inside one of its strings.
TEST(BGSound, TypedTextCannotEndTheScriptOrItsStrings) {
    const struct {
        const char *file, *count;
    } cases[] = {
        {"a</script><img src=x onerror=alert(1)>.wav", "1"},
        {"a.wav", "2</SCRIPT ><b>loud</b>"},
        {"<!--a.wav", "3"},
        {"line\u2028break\u2029.wav", "4\u2028"},
    };
    for (const auto &c : cases) {
        TestDocument doc(page(QStringLiteral("|")));
        BGSound d;
        d.Text1->setText(QString::fromUtf8(c.file));
        d.Combo1->setCurrentText(QString::fromUtf8(c.count));
        d.cmdOK->click();
        // The head and body code together make up everything the wizard hands over.
        const QString script = services().PendingHeadHtml + services().PendingBodyHtml;
        // A typed "</SCRIPT " would be found earlier than the script's own closing tag and make
        // the two positions differ.
        EXPECT_EQ(script.indexOf(QStringLiteral("</script"), 0, Qt::CaseInsensitive),
                  script.lastIndexOf(QStringLiteral("</script>\r\n")))
            << c.file << " " << c.count;
        EXPECT_FALSE(script.contains(QStringLiteral("<!--"))) << c.file;
        EXPECT_FALSE(script.contains(QChar(0x2028)) || script.contains(QChar(0x2029))) << c.file;
        // Each typed U+2028 must appear escaped twice, because the file and the count each go into
        // both tags. In the last case the file and the count hold one each, so typed is 2 and the
        // script must hold 4.
        const qsizetype typed = QString::fromUtf8(c.file).count(QChar(0x2028)) + QString::fromUtf8(c.count).count(QChar(0x2028));
        EXPECT_EQ(script.count(QStringLiteral("\\u2028")), 2 * typed) << c.file;
    }
}

TEST(BGSound, BrowsingAWaveFileEnablesPlayWhichPlaysTheChosenFile) {
    // The page lives in /site, so a file browsed inside that folder is shown relative to it.
    TestDocument doc(page(QStringLiteral("|")), QStringLiteral("/site/index.html"));
    ScriptedDialogs dialogs;
    RecordingPlayer player;
    BGSound d;
    EXPECT_FALSE(d.cmdPlay->isEnabled());
    dialogs.openAnswers << QStringList{QStringLiteral("/site/media/Bell.WAV")};
    d.cmdBrowse->click();
    // The .WAV extension in upper case still counts as a wave file and enables Play.
    EXPECT_EQ(d.Text1->text(), QStringLiteral("media/Bell.WAV"));
    EXPECT_TRUE(d.cmdPlay->isEnabled());
    d.cmdPlay->click();
    // Cancelling a browse leaves the box and Play as they were.
    d.cmdBrowse->click();
    EXPECT_TRUE(d.cmdPlay->isEnabled());
    dialogs.openAnswers << QStringList{QStringLiteral("/site/tune.mid")};
    d.cmdBrowse->click();
    // Browsing a .mid file turns Play off again.
    EXPECT_FALSE(d.cmdPlay->isEnabled());
    // Play hands the player the absolute path it resolved, not the relative text shown in the box.
    EXPECT_EQ(player.played, QStringList{QStringLiteral("/site/media/Bell.WAV")});
}

TEST(BGSound, PlayFindsATypedNameFromThePagesFolder) {
    // Declared outside both scopes so one recorder collects the plays from both documents.
    RecordingPlayer player;
    {
        TestDocument doc(page(QStringLiteral("|")), QStringLiteral("/site/index.html"));
        BGSound d;
        d.Text1->setText(QStringLiteral("../music/a.wav"));
        // The handler is called directly, which does not depend on whether the Play button is
        // enabled.
        d.cmdPlay_Click();
        d.Text1->setText(QStringLiteral("/abs/b.wav"));
        d.cmdPlay_Click();
    }
    {
        TestDocument doc(page(QStringLiteral("|")), QStringLiteral("Untitled:1"));
        // An untitled page has no folder of its own, so a typed name is resolved against the
        // working directory setting.
        settings().WorkingDirectory = QStringLiteral("/work/pages/");
        BGSound d;
        d.Text1->setText(QStringLiteral("c.wav"));
        d.cmdPlay_Click();
    }
    // ../music/a.wav from /site resolves to /music/a.wav, and an absolute name is played as it
    // stands.
    EXPECT_EQ(player.played, QStringList({QStringLiteral("/music/a.wav"), QStringLiteral("/abs/b.wav"),
                                          QStringLiteral("/work/pages/c.wav")}));
}
