/*
 * Runs the effect wizards end to end against a scripted user. Each test queues answers in a
 * ModalAnswers script by window name, calls runEffectWizard, then checks which windows appeared
 * and in what order, what the document holds, whether the wizard is still loaded and which prompts
 * came up. The fixture installs the wizards and sets the caret before every test and unloads them
 * after, so no loaded wizard carries its typed text into the next test. Answers are queued in the
 * order the windows are expected to appear, and a later run can queue more.
 */
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "effects/EffectDialogs.h"
#include "effects/EffectTestSupport.h"
#include "effects/Preview.h"
#include "platform/HelpWindow.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {
// Fills the wizard's Text1 box and clicks Command1; for the Marquee wizard that leads on to the
// Preview window, as the tests' shown lists record.
void typeAndFinish(QDialog &wizard, const QString &text) {
    wizard.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(text);
    click<QPushButton>(wizard, "Command1");
}

class EffectCycle : public ::testing::Test {
protected:
    void SetUp() override {
        installEffectWizards();
        // Places the caret at the "|" marker of the page; an untouched document then reads
        // <P>ab</P>, as the cancel and close tests expect.
        doc.caretAt(QStringLiteral("|"));
    }
    void TearDown() override { unloadEffectWizards(); }
    TestDocument doc{page(QStringLiteral("<P>a|b</P>"))};
    FakeBrowsers browsers;
    // Records the text of every message box, so a test can check that none came up or which one
    // did.
    ScriptedPrompts prompts;
    ModalAnswers script;
};
}  // namespace

TEST_F(EffectCycle, InsertPlacesTheCodeAndUnloadsTheWizard) {
    script.then("Marquee", [](QDialog &w) { typeAndFinish(w, QStringLiteral("News")); });
    script.then("Preview", [](QDialog &p) { click<QPushButton>(p, "cmdInsert"); });
    runEffectWizard(EffectMarquee);
    EXPECT_EQ(script.shown, QStringList({QStringLiteral("Marquee"), QStringLiteral("Preview")}));
    EXPECT_EQ(doc.text(), page(QStringLiteral("<P>a<marquee direction=\"right\" behavior=scroll loop=infinite>News</marquee>b</P>")));
    // After Insert the wizard is unloaded, unlike after closing the previewer.
    EXPECT_EQ(loadedEffectWizard(EffectMarquee), nullptr);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(EffectCycle, EditShowsTheWizardAgainAsItWasLeft) {
    QString seen;
    script.then("Marquee", [](QDialog &w) { typeAndFinish(w, QStringLiteral("first")); });
    script.then("Preview", [](QDialog &p) { click<QPushButton>(p, "cmdPrevious"); });
    script.then("Marquee", [&](QDialog &w) {
        seen = w.findChild<QLineEdit *>(QStringLiteral("Text1"))->text();
        typeAndFinish(w, QStringLiteral("second"));
    });
    script.then("Preview", [](QDialog &p) { click<QPushButton>(p, "cmdInsert"); });
    runEffectWizard(EffectMarquee);
    EXPECT_EQ(script.shown, QStringList({QStringLiteral("Marquee"), QStringLiteral("Preview"), QStringLiteral("Marquee"),
                                         QStringLiteral("Preview")}));
    // Going back with cmdPrevious shows the same wizard with its text as it was left.
    EXPECT_EQ(seen, QStringLiteral("first"));
    EXPECT_TRUE(doc.text().contains(QStringLiteral(">second</marquee>b")));
    EXPECT_FALSE(doc.text().contains(QStringLiteral("first")));
    EXPECT_EQ(browsers.made, 2);  // a fresh previewer each time
}

TEST_F(EffectCycle, EscInThePreviewerGoesBackToTheWizard) {
    script.then("Marquee", [](QDialog &w) { typeAndFinish(w, QStringLiteral("x")); });
    script.then("Preview", [](QDialog &p) {
        // Escape acts like going back: the script's next answer is for the Marquee wizard again.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&p, &esc);
    });
    script.then("Marquee", [](QDialog &w) { click<QPushButton>(w, "Command2"); });  // Cancel unloads
    runEffectWizard(EffectMarquee);
    EXPECT_EQ(script.shown, QStringList({QStringLiteral("Marquee"), QStringLiteral("Preview"), QStringLiteral("Marquee")}));
    EXPECT_EQ(loadedEffectWizard(EffectMarquee), nullptr);
    EXPECT_EQ(doc.text(), page(QStringLiteral("<P>ab</P>")));
}

TEST_F(EffectCycle, ClosingThePreviewerKeepsTheWizardLoadedForTheNextOpening) {
    QString seen;
    script.then("Marquee", [](QDialog &w) { typeAndFinish(w, QStringLiteral("kept")); });
    // Closing the previewer window inserts nothing but leaves the wizard loaded, so the next run
    // reopens it with "kept" still typed.
    script.then("Preview", [](QDialog &p) { p.close(); });
    runEffectWizard(EffectMarquee);
    EXPECT_NE(loadedEffectWizard(EffectMarquee), nullptr);
    EXPECT_EQ(doc.text(), page(QStringLiteral("<P>ab</P>")));
    // Queued only after the first run ends, since the second runEffectWizard shows the wizard
    // again; Command2 cancels it.
    script.then("Marquee", [&](QDialog &w) {
        seen = w.findChild<QLineEdit *>(QStringLiteral("Text1"))->text();
        click<QPushButton>(w, "Command2");
    });
    runEffectWizard(EffectMarquee);
    EXPECT_EQ(seen, QStringLiteral("kept"));
}

TEST_F(EffectCycle, FlyingTextRemindsToPublishTheMovieAfterInserting) {
    script.then("frmFlyingText", [](QDialog &w) {
        w.findChild<QLineEdit *>(QStringLiteral("txtLine1"))->setText(QStringLiteral("Hi"));
        click<QPushButton>(w, "cmdDone");
    });
    script.then("Preview", [](QDialog &p) { click<QPushButton>(p, "cmdInsert"); });
    runEffectWizard(EffectFlyingText);
    // The reminder comes up once, after Insert, and the object code starts on a new line right
    // after the text before the caret.
    EXPECT_EQ(prompts.shown, QStringList{QStringLiteral("You must include the nameMotion.swf file when you "
                                                        "publish/upload your Web page to the Internet.")});
    EXPECT_TRUE(doc.text().contains(QStringLiteral("<P>a\r\n<OBJECT classid=")));
}

TEST_F(EffectCycle, AnEffectWithoutAWizardSaysSo) {
    // An effect number far past the last known one shows no window at all.
    runEffectWizard(EffectDigitalClock + 1000);
    EXPECT_TRUE(script.shown.isEmpty());
}

// Each listed topic number must resolve through HelpWindow::topicFile to a file that exists; the
// streamed number names the one that fails.
TEST(EffectHelp, TheWizardsHelpTopicsHaveAPage) {
    for (int topic : {26, 28, 34})
        EXPECT_TRUE(QFileInfo::exists(HelpWindow::topicFile(topic))) << topic;
}

TEST_F(EffectCycle, ThePreviewerShowsOnlyOnceItsPageHasLoaded) {
    // The first preview starts the browser engine; a window shown before its page came would stand
    // unpainted on the screen meanwhile.
    browsers.loadMs = 300;
    QString loadedAt;
    script.then("Marquee", [](QDialog &w) { typeAndFinish(w, QStringLiteral("News")); });
    script.then("Preview", [&](QDialog &p) {
        // Read as soon as the previewer is answered, before Insert closes it.
        loadedAt = browsers.last->loadedAt;
        click<QPushButton>(p, "cmdInsert");
    });
    runEffectWizard(EffectMarquee);
    // The fake browser's record must say the page loaded while the previewer was still hidden.
    EXPECT_EQ(loadedAt, QStringLiteral("hidden"));
    EXPECT_EQ(script.shown, QStringList({QStringLiteral("Marquee"), QStringLiteral("Preview")}));
}
