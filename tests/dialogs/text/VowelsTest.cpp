/*
 * Tests the special character window, which is a single instance. A second showWindow call returns
 * the same window. The three tab pages change which picture lies under the grid. Releasing a mouse
 * button over a filled cell writes that character into the active document and records one
 * confirmation. OpenWindow opens the window when it is built and deletes any live instance when it
 * is destroyed, so no tab choice or state carries over between tests. Most tests build a
 * TestDocument first, so an active document exists before the window opens.
 */
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include "dialogs/text/CharacterGridTable.h"
#include "dialogs/text/Vowels.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {
// Each successful insertion records this exact prompt once, so a prompt list of n copies means n
// characters were written.
const char *const kConfirmation = "The special character was inserted successfully.";

// Closes the window after each test, so the next one starts with a fresh instance.
struct OpenWindow {
    // Because showWindow hands back the live instance, any later showWindow call in the same test
    // yields this same pointer.
    Vowels *w = Vowels::showWindow(nullptr);
    ~OpenWindow() {
        // The guard skips deletion when no instance is live.
        if (Vowels *v = Vowels::instance())
            delete v;
    }
    // The page must be 0, 1 or 2, since it indexes the three pictures directly. The point is in
    // the picture's own coordinates, and no keyboard modifiers are sent.
    void release(int page, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QWidget *pictures[3] = {w->Picture1, w->Picture2, w->Picture3};
        QTest::mouseRelease(pictures[page], button, {}, at);
    }
};
}

TEST(Vowels, IsOneWindowWithThreePages) {
    TestDocument doc;
    OpenWindow open;
    EXPECT_EQ(Vowels::showWindow(nullptr), open.w);
    EXPECT_EQ(open.w->windowTitle(), "Special Characters");
    ASSERT_EQ(open.w->TabStrip1->count(), 3);
    EXPECT_EQ(open.w->TabStrip1->tabText(0), " Vowels ");
    EXPECT_EQ(open.w->TabStrip1->tabText(1), " Various ");
    EXPECT_EQ(open.w->TabStrip1->tabText(2), " Math ");
    // Whatever widget lies at the centre of the first grid cell belongs to the current page. It is
    // Picture1 on the first tab and Picture3 once tab 2 is chosen.
    EXPECT_EQ(open.w->childAt(open.w->Picture4[0]->geometry().center()), open.w->Picture1);
    open.w->TabStrip1->setCurrentIndex(2);
    EXPECT_EQ(open.w->childAt(open.w->Picture4[0]->geometry().center()), open.w->Picture3);
}

// Each case produces the same text whether TagCaseUpper is 0 or 1, so neither the entity nor the
// FONT tag follows the tag case setting. The last two rows show that right and middle buttons also
// insert, and that a Math cell can produce a named entity rather than a Symbol-font letter.
TEST(Vowels, InsertsTheCharacterKeepingItsCaseInBothTagCases) {
    struct Case {
        qint16 upper;
        int page;
        QPoint at;
        Qt::MouseButton button;
        const char *expected;
    };
    const Case cases[] = {
        {0, VowelsPage, {10, 10}, Qt::LeftButton, "<P>&Agrave;</P>"},
        {1, VowelsPage, {10, 10}, Qt::LeftButton, "<P>&Agrave;</P>"},
        {0, MathPage, {10, 10}, Qt::LeftButton, "<P><FONT FACE=\"Symbol\">A</FONT></P>"},
        {1, MathPage, {10, 10}, Qt::LeftButton, "<P><FONT FACE=\"Symbol\">A</FONT></P>"},
        {0, VariousPage, {10, 10}, Qt::RightButton, "<P>&#185;</P>"},  // any button inserts
        {0, MathPage, {210, 120}, Qt::MiddleButton, "<P>&equiv;</P>"},
    };
    // Every case builds its own document, settings, prompt recorder and window, so no case sees
    // another's insertion or tab.
    for (const auto &c : cases) {
        TestDocument doc("<P>x</P>");
        settings().TagCaseUpper = c.upper;
        doc.select("x");  // the character replaces the selection
        ScriptedPrompts prompts;
        OpenWindow open;
        open.w->TabStrip1->setCurrentIndex(c.page);
        open.release(c.page, c.at, c.button);
        EXPECT_EQ(doc.text(), c.expected);
        EXPECT_EQ(prompts.shown, QStringList{kConfirmation});
    }
}

// The caret stays after each insertion, so the two hits append Agrave then Aacute. The four misses
// add no text and record no prompt: the border at x=0, x=300 past the last cell, a blank Various
// cell and the Math point (100,120).
TEST(Vowels, ConfirmsEveryInsertionAndNothingElse) {
    TestDocument doc("<P>|</P>");
    doc.caretAt("|");
    ScriptedPrompts prompts;
    OpenWindow open;
    open.release(VowelsPage, {10, 10});
    open.release(VowelsPage, {40, 10});
    open.release(VowelsPage, {0, 10});     // the border: nothing, and no message
    open.release(VowelsPage, {300, 10});   // right of the row's last cell
    open.release(VariousPage, {160, 30});  // a blank cell
    open.release(MathPage, {100, 120});    // a set symbol
    EXPECT_EQ(doc.text(), "<P>&Agrave;&Aacute;</P>");
    EXPECT_EQ(prompts.shown, (QStringList{kConfirmation, kConfirmation}));
}

TEST(Vowels, WithoutADocumentInsertsAndConfirmsNothing) {
    // Settings are reset here because no TestDocument sets them up. The provider is then cleared,
    // so a cell hit finds no document to write to.
    resetSettingsForTest();
    setActiveDocumentProvider(nullptr, nullptr);
    ScriptedPrompts prompts;
    OpenWindow open;
    open.release(VowelsPage, {10, 10});
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST(Vowels, ClosingReleasesTheWindow) {
    TestDocument doc;
    Vowels *first = Vowels::showWindow(nullptr);
    // close() only schedules deletion; delivering the DeferredDelete events is what leaves
    // instance() null.
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Vowels::instance(), nullptr);
    // The reopened window is a fresh one, back on the first page with Picture1 under the grid.
    OpenWindow open;
    EXPECT_EQ(open.w->childAt(open.w->Picture4[0]->geometry().center()), open.w->Picture1);
}
