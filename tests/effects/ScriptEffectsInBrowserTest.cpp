/*
 * Loads each generated effect into the real previewer and queries the live page with JavaScript:
 * the clock's text and computed style, the jump menu's options and jump, and the greeting form.
 * preview sets the pending effect number and code as a wizard hands them over, then makes a new
 * Preview and blocks until its page loads. evaluate and waitFor run scripts in that page, and
 * errors collects the console lines that start with "error: ". Every wait runs a local event loop
 * with a timer bound, so a stuck engine ends the wait rather than the test run.
 */
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include "effects/DigitalClockCode.h"
#include "effects/EffectBrowser.h"
#include "effects/EffectHandOver.h"
#include "effects/GreetingCode.h"
#include "effects/JumpMenuCode.h"
#include "effects/Preview.h"
#include "effects/WebBrowserView.h"
#include "services/ServiceState.h"
#include "support/QStringPrinting.h"

// The previewer runs the generated scripts in the real browser engine; the engine's console
// must stay free of errors, also for typed text that would have broken the script unescaped.
namespace {

class ScriptEffectsInBrowser : public ::testing::Test {
protected:
    // Opens the previewer on the code and waits for its page.
    void preview(int effectId, const EffectCode &code) {
        effects().PendingEffectId = effectId;
        services().PendingHeadHtml = code.head;
        services().PendingBodyHtml = code.body;
        // Assigning a new previewer destroys the earlier one, so a test can preview twice.
        previewer = std::make_unique<Preview>();
        previewer->show();
        view = previewer->WebBrowser1;
        QEventLoop loop;
        bool ok = false;
        view->whenLoaded([&](bool loaded) {
            ok = loaded;
            loop.quit();
        });
        // The timer quits the loop after 60 seconds if the page never reports; ok then stays false
        // and the ASSERT leaves preview with a failure that shows the load error.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        ASSERT_TRUE(ok) << effectBrowserLoadError().toStdString();
    }
    QVariant evaluate(const QString &script) {
        QEventLoop loop;
        QVariant result;
        view->runJavaScript(script, [&](const QVariant &value) {
            result = value;
            loop.quit();
        });
        // On a timeout, result stays an invalid QVariant, whose string is empty.
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        return result;
    }
    // Evaluates `script` until it gives `expected`, a tenth of a second apart; the bound only
    // guards against a hang, as the page's own scripts take their time on a busy machine.
    QString waitFor(const QString &script, const QString &expected) {
        QElapsedTimer clock;
        clock.start();
        QString value;
        while ((value = evaluate(script).toString()) != expected && clock.elapsed() < 60000) {
            QEventLoop pause;
            QTimer::singleShot(100, &pause, &QEventLoop::quit);
            pause.exec();
        }
        // Returns the last value seen, so a failing check shows what the page held rather than
        // only the timeout.
        return value;
    }
    QStringList errors() const {
        // Only messages with the "error: " prefix count; other console output is allowed.
        return view->consoleMessages().filter(QRegularExpression(QStringLiteral("^error: ")));
    }

    std::unique_ptr<Preview> previewer;
    WebBrowserView *view = nullptr;
};

}  // namespace

TEST_F(ScriptEffectsInBrowser, ClockWritesTheDateAndTimeEverySecond) {
    ClockChoices c;
    c.show = ClockChoices::DateAndTime;
    c.dayOfWeek = true;
    c.dateFormat = QStringLiteral("28/11/2001");
    c.showSeconds = true;
    c.showAMPM = true;
    c.bgColor = QStringLiteral("#000080");
    c.fontColor = QStringLiteral("#FFFF00");
    c.fontStyle = QStringLiteral("Bold");
    preview(EffectDigitalClock, CreateCode(c));
    // A weekday, the date as dd/dd/yyyy, a space, a non-breaking space and a space, then the time
    // with seconds and AM or PM.
    const QString pattern = QStringLiteral("^[A-Z][a-z]+day, \\d\\d/\\d\\d/\\d{4} \u00a0 \\d{1,2}:\\d\\d:\\d\\d [AP]M$");
    const QString check = QStringLiteral("new RegExp('%1').test(document.getElementById('spnClock').textContent) ? 'clock' : "
                                         "document.getElementById('spnClock').textContent")
                              .arg(QString(pattern).replace(QLatin1String("\\"), QLatin1String("\\\\")));
    EXPECT_EQ(waitFor(check, QStringLiteral("clock")), QStringLiteral("clock"));
    // Bold as the font style computes to weight 700.
    EXPECT_EQ(evaluate(QStringLiteral("getComputedStyle(document.getElementById('spnClock')).fontWeight")).toString(),
              QStringLiteral("700"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
}

TEST_F(ScriptEffectsInBrowser, ClockStyleWithQuotesAndSemicolonsStaysOneStyle) {
    ClockChoices c;
    c.show = ClockChoices::TimeOnly;
    c.font = QStringLiteral("'Comic Sans MS', \"Courier New\"");
    c.fontSize = QStringLiteral("14;color:red");
    c.padding = QStringLiteral("3px</script>");
    preview(EffectDigitalClock, CreateCode(c));
    EXPECT_EQ(waitFor(QStringLiteral("/^\\d{1,2}:\\d\\d$/.test(document.getElementById('spnClock').textContent) ? 'time' : "
                                     "document.getElementById('spnClock').textContent"),
                      QStringLiteral("time")),
              QStringLiteral("time"));
    // The two quoted family names survive together as one font-family value.
    EXPECT_EQ(evaluate(QStringLiteral("getComputedStyle(document.getElementById('spnClock')).fontFamily")).toString(),
              QStringLiteral("\"Comic Sans MS\", \"Courier New\""));
    // The typed "color:red" stayed inside the size's declaration instead of colouring the clock.
    EXPECT_NE(evaluate(QStringLiteral("getComputedStyle(document.getElementById('spnClock')).color")).toString(),
              QStringLiteral("rgb(255, 0, 0)"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
}

TEST_F(ScriptEffectsInBrowser, JumpMenuShowsItsEntriesAndJumpsWithoutAnError) {
    JumpMenuChoices c;
    c.items = QStringList{"Home", kMenuSeparator, "It's </SELECT> \"here\""};
    c.urls = QStringList{"index.html", "", "a\"b.html"};
    c.target = QStringLiteral("it's");
    c.showAllItems = true;
    preview(EffectJumpMenu, jumpMenuCode(c));
    EXPECT_EQ(evaluate(QStringLiteral("typeof JumpTo")).toString(), QStringLiteral("function"));
    EXPECT_EQ(evaluate(QStringLiteral("Array.from(document.forms[0].elements[0].options).map(o => o.text + '=' + "
                                      "o.getAttribute('value')).join('|')"))
                  .toString(),
              QStringLiteral("Home=index.html|--------------------=#|It's </SELECT> \"here\"=a\"b.html"));
    // showAllItems with three entries gives the select a size of 3; the separator's option value
    // is "#".
    EXPECT_EQ(evaluate(QStringLiteral("document.forms[0].elements[0].size")).toInt(), 3);

    // The default frame "self" is the page's own window: the separator jumps to "#" in place.
    c.target = QStringLiteral("self");
    preview(EffectJumpMenu, jumpMenuCode(c));
    // Selects the separator and clicks the form's second element; the trailing string gives the
    // script a value to return.
    evaluate(QStringLiteral("document.forms[0].elements[0].selectedIndex = 1; "
                            "document.forms[0].elements[1].click(); 'clicked'"));
    // A jump to "#" in the same window changes only the fragment, so the address comes to end in
    // "#".
    EXPECT_EQ(waitFor(QStringLiteral("location.href.slice(-1)"), QStringLiteral("#")), QStringLiteral("#"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
}

TEST_F(ScriptEffectsInBrowser, GreetingFormShowsTheQuestionAsTyped) {
    GreetingChoices c;
    c.askMethod = QStringLiteral("Web page Form");
    c.question = QStringLiteral("What's your name? </script> <b>");
    c.showVisits = true;
    preview(EffectPersonalGreeting, CreateHTMLcode(c));
    // The question's "</script>" and "<b>" come out as text in the form, not as markup.
    EXPECT_EQ(evaluate(QStringLiteral("document.forms[0].firstChild.textContent")).toString(), c.question);
    EXPECT_EQ(evaluate(QStringLiteral("typeof setUsername")).toString(), QStringLiteral("function"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
}
