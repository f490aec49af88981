/*
 * Tests the Preview window, which shows an effect's pending head and body code on a scratch page
 * and puts it into the document on Insert. One test uses the real browser engine and reads values
 * back by running script. The others install FakeBrowsers, so no engine loads, or NoBrowsers,
 * which leaves only the text fallback. Each test sets the pending code in services() and the
 * effect number in effects() before building the Preview.
 */
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

#include "effects/EffectBrowser.h"
#include "effects/EffectHandOver.h"
#include "effects/Preview.h"
#include "effects/WebBrowserView.h"
#include "effects/EffectTestSupport.h"
#include "platform/HeadingBand.h"
#include "platform/ProgramFolder.h"
#include "support/TestDocument.h"

namespace {
// Waits for the browser's page, at most `ms` milliseconds; false when it did not load.
bool waitForPage(WebBrowserView *view, int ms = 60000) {
    QEventLoop loop;
    bool ok = false, answered = false;
    // The callback quits the loop when the page finishes, loaded or not.
    view->whenLoaded([&](bool loaded) {
        ok = loaded;
        answered = true;
        loop.quit();
    });
    // whenLoaded may answer at once, in which case the loop is never entered; otherwise the timer
    // bounds the wait and ok stays false on timeout.
    if (!answered) {
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return ok;
}

QVariant evaluate(WebBrowserView *view, const QString &script, int ms = 30000) {
    QEventLoop loop;
    QVariant result;
    view->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        loop.quit();
    });
    // On timeout the result stays an invalid QVariant, which converts to an empty string in the
    // checks below.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
}
}  // namespace

// The real browser engine shows the scratch page and runs the effect's script.
TEST(Preview, ShowsTheScratchPageWithItsScriptRunning) {
    TestDocument doc(page(QStringLiteral("|")));
    services().PendingHeadHtml = QStringLiteral("<script>var fxHead = 'from the head';</script>");
    services().PendingBodyHtml = QStringLiteral(
        "<div id='fx'>waiting</div><script>document.getElementById('fx').textContent = 'ran ' + fxHead;</script>");
    effects().PendingEffectId = EffectInlineFrame;
    Preview preview;
    preview.show();
    // The scratch page is fx-prvw.htm in the user data folder, and the browser is pointed at that
    // path.
    EXPECT_EQ(preview.pagePath, userDataFolder() + QStringLiteral("/fx-prvw.htm"));
    EXPECT_EQ(preview.WebBrowser1->location(), preview.pagePath);
    // Stops the test when the page did not load, since the evaluations below need it; the message
    // gives the engine's load error.
    ASSERT_TRUE(waitForPage(preview.WebBrowser1)) << effectBrowserLoadError().toStdString();
    EXPECT_EQ(evaluate(preview.WebBrowser1, QStringLiteral("document.getElementById('fx').textContent")).toString(),
              QStringLiteral("ran from the head"));
    // The page lies centred in a table that fills the window, and offers no context menu.
    EXPECT_EQ(evaluate(preview.WebBrowser1, QStringLiteral("document.body.getAttribute('oncontextmenu')")).toString(),
              QStringLiteral("return false;"));
    EXPECT_EQ(evaluate(preview.WebBrowser1, QStringLiteral("document.querySelector('td').getAttribute('valign')")).toString(),
              QStringLiteral("middle"));
}

namespace {
struct PageCase {
    int effectId;
    const char *body;  // the page's body after Insert
    bool headInHead;   // the head code went before </HEAD>
};
// Only the personal greeting and the marquee put the head code before </HEAD> and the body at the
// caret. Every other effect puts head, CR LF and body at the caret, giving aH\r\nBb between a and
// b.
const PageCase kPageCases[] = {
    {EffectDigitalClock, "<P>aH\r\nBb</P>", false},
    {EffectJumpMenu, "<P>aH\r\nBb</P>", false},
    {EffectBackgroundSound, "<P>aH\r\nBb</P>", false},
    {EffectPersonalGreeting, "<P>aBb</P>", true},
    {EffectInlineFrame, "<P>aH\r\nBb</P>", false},
    {EffectMarquee, "<P>aBb</P>", true},
    {EffectFlyingText, "<P>aH\r\nBb</P>", false},
};
}  // namespace

TEST(Preview, InsertPlacesTheCodeInThePageByTheEffectNumber) {
    FakeBrowsers browsers;
    for (const auto &c : kPageCases) {
        TestDocument doc(page(QStringLiteral("<P>a|b</P>")));
        doc.caretAt(QStringLiteral("|"));
        services().PendingHeadHtml = QStringLiteral("H");
        services().PendingBodyHtml = QStringLiteral("B");
        effects().PendingEffectId = c.effectId;
        Preview preview;
        preview.cmdInsert->click();
        // Insert closes the previewer with the Inserted result.
        EXPECT_EQ(preview.result(), Preview::Inserted);
        QString expected = page(QString::fromLatin1(c.body));
        if (c.headInHead)
            expected.replace(QStringLiteral("</HEAD>"), QStringLiteral("H</HEAD>"));
        EXPECT_EQ(doc.text(), expected) << c.effectId;
    }
}

TEST(Preview, AnEmptyHeadStillInsertsTheLineBreakBeforeTheFrame) {
    FakeBrowsers browsers;
    TestDocument doc(page(QStringLiteral("<P>a|b</P>")));
    doc.caretAt(QStringLiteral("|"));
    services().PendingHeadHtml.clear();
    services().PendingBodyHtml = QStringLiteral("<IFRAME></IFRAME>");
    effects().PendingEffectId = EffectInlineFrame;
    Preview preview;
    // Building the previewer makes exactly one browser, before any button is pressed.
    EXPECT_EQ(browsers.made, 1);
    preview.cmdInsert->click();
    // The CR LF goes in even with no head code, so the frame starts its own line.
    EXPECT_EQ(doc.text(), page(QStringLiteral("<P>a\r\n<IFRAME></IFRAME>b</P>")));
}

TEST(Preview, NeverLoadsTheEngineWhenATestBrowserIsInstalled) {
    FakeBrowsers browsers;
    TestDocument doc(page(QStringLiteral("|")));
    Preview preview;
    EXPECT_EQ(preview.WebBrowser1->location(), userDataFolder() + QStringLiteral("/fx-prvw.htm"));
    EXPECT_EQ(preview.lblHeading->text(), QStringLiteral("Special Effect Previewer"));
    // The heading background is reachable by its object name as well as through the member.
    EXPECT_EQ(preview.findChild<QWidget *>(QStringLiteral("lblHeaderBkg")), static_cast<QWidget *>(preview.lblHeaderBkg));
}

namespace {
// Registers itself as the browser factory for its lifetime and creates no views, so the previewer
// must do without an engine.
class NoBrowsers : public WebBrowserFactory {
public:
    NoBrowsers() { setWebBrowserFactoryForTest(this); }
    ~NoBrowsers() override { setWebBrowserFactoryForTest(nullptr); }
    WebBrowserView *createView(QWidget *) override { return nullptr; }
};
}  // namespace

TEST(Preview, WithoutABrowserEngineShowsThePageAsText) {
    NoBrowsers none;
    TestDocument doc(page(QStringLiteral("|")));
    services().PendingHeadHtml.clear();
    services().PendingBodyHtml = QStringLiteral("<b>Bold news</b>");
    Preview preview;
    // Even without an engine the view must report a loaded page.
    ASSERT_TRUE(waitForPage(preview.WebBrowser1, 1000));
    auto *text = qobject_cast<QTextBrowser *>(preview.WebBrowser1->widget());
    ASSERT_TRUE(text);
    // The tags are rendered rather than shown, so only the words remain as plain text.
    EXPECT_EQ(text->toPlainText().trimmed(), QStringLiteral("Bold news"));
}
