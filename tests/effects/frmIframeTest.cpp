/*
 * Tests the inline frame dialog. OK turns the source, size and option controls into an iframe tag.
 * The tag follows the upper- or lower-case tag setting and is checked against stored golden
 * copies. OK refuses to proceed while the source or the size is missing. Typed quotes are escaped
 * inside the src attribute. Browse writes the chosen file as a path relative to the active page.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include "effects/frmIframe.h"
#include "effects/EffectGolden.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {
// Fills the only three values OK needs: the source in Combo1 and the two size boxes.
void fillRequired(frmIframe &d) {
    d.Combo1->setEditText(QStringLiteral("page.htm"));
    d.Text1->setText(QStringLiteral("100%"));
    d.Text2->setText(QStringLiteral("200"));
}
}  // namespace

TEST(frmIframe, HandsOverTheFrameWithTheDefaultsInEitherCase) {
    TestDocument doc(page(QStringLiteral("|")));
    // TagCaseUpper 1 gives the upper-case golden, and 0 below gives the lower-case one.
    settings().TagCaseUpper = 1;
    frmIframe upper;
    fillRequired(upper);
    upper.cmdOK->click();
    expectGolden("iframe-defaults-upper", handOverText());

    settings().TagCaseUpper = 0;
    frmIframe lower;
    fillRequired(lower);
    // Every optional control is set in the lower-case run, so its golden covers all choices.
    lower.Combo1->setEditText(QStringLiteral("Page.HTM"));
    lower.Combo2->setCurrentText(QStringLiteral("Center"));
    lower.Check1->setChecked(true);
    lower.Check2->setChecked(true);
    lower.Text3->setText(QStringLiteral("5"));
    lower.Text4->setText(QStringLiteral("6"));
    lower.Text6->setText(QStringLiteral("Your browser shows no frames"));
    lower.cmdOK->click();
    expectGolden("iframe-lower-all-choices", handOverText());
}

TEST(frmIframe, AsksForTheUrlFirstThenTheSize) {
    TestDocument doc(page(QStringLiteral("|")));
    ScriptedPrompts prompts;
    resetEffectStateForTest();
    frmIframe d;
    d.Text1->setText(QStringLiteral("1"));
    // The first OK has no source, so it asks for the source, even though a size box is filled. The
    // second OK has a source but one size box is empty, so it asks for the size. Neither queues an
    // effect or any body HTML.
    d.cmdOK->click();
    d.Combo1->setEditText(QStringLiteral("page.htm"));
    d.cmdOK->click();
    EXPECT_EQ(prompts.shown, QStringList({QStringLiteral("Please enter Source URL in the box below."),
                                          QStringLiteral("Please enter Frame width and height in the appropriate box below.")}));
    EXPECT_EQ(effects().PendingEffectId, 0);
    EXPECT_EQ(services().PendingBodyHtml, QString());
}

TEST(frmIframe, ATypedQuoteCannotEndTheSourceAttribute) {
    TestDocument doc(page(QStringLiteral("|")));
    frmIframe d;
    fillRequired(d);
    // The quote is written as &quot;, so the text stays inside src and no onload attribute is
    // formed.
    d.Combo1->setEditText(QStringLiteral("a\" onload=\"x"));
    d.cmdOK->click();
    EXPECT_TRUE(services().PendingBodyHtml.startsWith(QStringLiteral("<iframe src=\"a&quot; onload=&quot;x\" height=")));
}

TEST(frmIframe, BrowseWritesThePageRelativeToTheActivePage) {
    // The active page is /site/index.html, so the picked /site/pages/news.htm is written as
    // pages/news.htm.
    TestDocument doc(page(QStringLiteral("|")), QStringLiteral("/site/index.html"));
    ScriptedDialogs dialogs;
    dialogs.openAnswers << QStringList{QStringLiteral("/site/pages/news.htm")};
    frmIframe d;
    d.cmdBrowse->click();
    EXPECT_EQ(d.Combo1->currentText(), QStringLiteral("pages/news.htm"));
    d.cmdBrowse->click();  // cancelled: the box keeps its text
    EXPECT_EQ(d.Combo1->currentText(), QStringLiteral("pages/news.htm"));
}
