/*
 * Tests the META Tags dialog against the shared metaTagStrings store. On load the dialog shows the
 * stored strings, and the splash delay and address appear only when a delay is stored. OK writes
 * the fields back, and a Cancel after a refused OK leaves the store untouched. Further tests check
 * that closing resets services().EditTagMode and that ticking the splash box leaves its
 * explanation and fields at full height.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/DialogHelp.h"
#include "services/ServiceState.h"
#include "styles/Metatags.h"
#include "styles/PageMetaTags.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {

TEST(Metatags, LoadShowsTheStringsAndTheSplashPartOnlyWithADelay) {
    CleanTestDocument doc;
    resetMetaTagStringsForTest();
    metaTagStrings().MetaDescription = "Line 1\r\nLine 2";
    metaTagStrings().SplashURL = "next.htm";
    {
        Metatags d;
        EXPECT_EQ(d.windowTitle(), "META Tags");
        EXPECT_EQ(helpTopic(&d), 35);
        // The description is stored with CRLF and shown with plain newlines, and OK stores it back
        // with CRLF.
        EXPECT_EQ(d.Text1->toPlainText(), "Line 1\nLine 2");
        EXPECT_FALSE(d.Check1->isChecked());
        EXPECT_TRUE(d.Text4->isHidden());
        EXPECT_EQ(d.Text4->text(), "");
        EXPECT_TRUE(clickAccepts(d, "Command1"));
    }
    EXPECT_EQ(metaTagStrings().MetaDescription, "Line 1\r\nLine 2");
    // An address was stored but no delay, so the box loaded unticked and OK emptied the address.
    EXPECT_EQ(metaTagStrings().SplashURL, "") << "an unticked splash box empties the address";
    metaTagStrings().SplashSeconds = "5";
    metaTagStrings().SplashURL = "next.htm";
    // A stale refresh tag in the store; OK empties it while the delay and address keep their
    // values.
    metaTagStrings().MetaRefresh = "<meta old>";
    Metatags d;
    EXPECT_TRUE(d.Check1->isChecked());
    EXPECT_FALSE(d.Text3->isHidden());
    EXPECT_TRUE(d.Text3->isEnabled());
    EXPECT_EQ(d.Text3->text(), "5");
    d.Check1->click();  // unticked: hidden, the texts stay
    EXPECT_TRUE(d.Text3->isHidden());
    d.Check1->click();
    EXPECT_EQ(d.Text4->text(), "next.htm");
    EXPECT_TRUE(clickAccepts(d, "Command1"));
    EXPECT_EQ(metaTagStrings().MetaRefresh, "");
    EXPECT_EQ(metaTagStrings().SplashSeconds, "5");
}

TEST(Metatags, ARefusedOkThenCancelLeavesTheTagsAsTheyWere) {
    CleanTestDocument doc;
    resetMetaTagStringsForTest();
    metaTagStrings().MetaDescription = "Old";
    metaTagStrings().SplashSeconds = "5";
    metaTagStrings().SplashURL = "next.htm";
    ScriptedPrompts prompts;
    Metatags d;
    d.Text1->setPlainText("New");
    d.Text3->clear();
    // With the box ticked and the delay emptied, OK is refused with exactly one prompt. The Cancel
    // that follows must not write the "New" description or touch the splash fields.
    EXPECT_FALSE(clickAccepts(d, "Command1"));
    EXPECT_EQ(prompts.shown, QStringList{"Please enter the number of seconds and the Web page URL for the splash screen."});
    d.Command2->click();
    EXPECT_EQ(metaTagStrings().MetaDescription, "Old");
    EXPECT_EQ(metaTagStrings().SplashSeconds, "5");
    EXPECT_EQ(metaTagStrings().SplashURL, "next.htm");
}

TEST(Metatags, ClosingClearsTheEditTagFlag) {
    CleanTestDocument doc;
    services().EditTagMode = 1;
    {
        Metatags d;
        d.Command2->click();
    }
    EXPECT_EQ(services().EditTagMode, 0);
}

TEST(Metatags, TickingTheSplashBoxKeepsItsExplanationWhole) {
    CleanTestDocument doc;
    resetMetaTagStringsForTest();
    Metatags d;
    d.show();
    d.Check1->click();
    // Lets the layout settle after the tick, so the heights are read once the splash part is
    // shown; the label must be at least as tall as its wrapped text needs.
    QApplication::processEvents();
    auto *explanation = d.findChild<QLabel *>("Label3");
    ASSERT_TRUE(explanation);
    EXPECT_GE(explanation->height(), explanation->heightForWidth(explanation->width()));
    for (QWidget *w : {static_cast<QWidget *>(d.Text3), static_cast<QWidget *>(d.Text4)})
        EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
}

}  // namespace
