/*
 * Tests the Special Characters window together with the grid hit-testing it relies on. The window
 * is a single instance reached through showWindow and instance. A tab strip picks which of three
 * pictures shows over the shared area. Releasing any mouse button on a picture inserts the cell's
 * HTML over the selection and shows one confirmation prompt, while misses insert nothing and show
 * nothing. Without an active document a release does nothing, and closing the window deletes it,
 * so the next showWindow builds a new one.
 */
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include "TestDocument.h"
#include "dialogs/text/CharacterGridTable.h"
#include "dialogs/text/Vowels.h"
#include "support/ScriptedPrompts.h"

namespace {
const char *const kSymbolA = "<FONT FACE=\"Symbol\">A</FONT>";
// The one prompt text each successful insertion shows.
const char *const kConfirmation = "The special character was inserted successfully.";

struct HitCase {
    int page;
    double x, y;
    const char *expected;
};

// Closes the window after each test, so the next one starts with a fresh instance.
struct OpenWindow {
    // showWindow opens the window, or returns the one already open, as the first Vowels test
    // checks.
    Vowels *w = Vowels::showWindow(nullptr);
    // Deleting through instance() also covers a test that already closed the window and left
    // instance() null.
    ~OpenWindow() {
        if (Vowels *v = Vowels::instance())
            delete v;
    }
    void release(int page, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        // The page constants index this array here and are also used as tab indexes below.
        QWidget *pictures[3] = {w->Picture1, w->Picture2, w->Picture3};
        // Sends only a release, with no press, at a point in the picture's own coordinates; the
        // tests expect that release alone to insert.
        QTest::mouseRelease(pictures[page], button, {}, at);
    }
};
}

TEST(CharacterGridTable, HitsTheCellsAtTheirBoundaries) {
    const HitCase cases[] = {
        {VowelsPage, 10, 10, "&Agrave;"},
        {VowelsPage, 0, 10, ""},            // the left border belongs to no cell
        {VowelsPage, 10, 0, ""},            // nor does the top border
        {VowelsPage, 0.5, 0.5, "&Agrave;"},
        {VowelsPage, 36.9, 10, "&Agrave;"},
        {VowelsPage, 37, 10, "&Aacute;"},   // an edge belongs to the cell on its right
        {VowelsPage, 10, 27.9, "&Agrave;"},
        {VowelsPage, 10, 28, "&agrave;"},   // and to the row below it
        {VowelsPage, 266.9, 10, "&AElig;"},
        {VowelsPage, 267, 10, ""},          // right of row 1's last cell
        {VowelsPage, 299, 60, "&Iuml;"},
        {VowelsPage, 299.9, 60, "&Iuml;"},
        {VowelsPage, 300, 60, ""},          // rows 3 and 4 end at 300, short of rows 5 and 6
        {VowelsPage, 303, 80, ""},
        {VowelsPage, 303, 110, "&Ucirc;"},   // the longer rows go on past 300
        {VowelsPage, 379.9, 110, "&Yacute;"},
        {VowelsPage, 380, 110, ""},
        {VowelsPage, 414.9, 149.9, "&yuml;"},
        {VowelsPage, 10, 150, ""},          // below the last row
        {VariousPage, 10, 10, "&#185;"},
        {VariousPage, 280.9, 22.9, "&#153;"},
        {VariousPage, 160, 30, ""},         // a blank cell in row 2
        {VariousPage, 153, 30, ""},
        {VariousPage, 152.9, 30, "&#187;"},
        {VariousPage, 179, 30, "&#166;"},
        {VariousPage, 140, 60, "&quot;"},
        {VariousPage, 240, 60, "&amp;"},
        {VariousPage, 60, 80, "&Oslash;"},
        {VariousPage, 140, 80, "&szlig;"},
        {VariousPage, 140, 100, ""},
        {VariousPage, 10, 127, ""},
        {MathPage, 10, 10, kSymbolA},
        {MathPage, 167.5, 10, "<FONT FACE=\"Symbol\">F</FONT>"},
        {MathPage, 168, 10, "<FONT FACE=\"Symbol\">G</FONT>"},
        {MathPage, 359.9, 55.9, "<FONT FACE=\"Symbol\">Z</FONT>"},
        {MathPage, 360, 40, ""},
        {MathPage, 312.9, 60, "<FONT FACE=\"Symbol\">m</FONT>"},
        {MathPage, 313, 60, ""},
        {MathPage, 329.9, 90, "<FONT FACE=\"Symbol\">z</FONT>"},
        {MathPage, 100, 120, ""},           // the set symbols insert nothing
        {MathPage, 201.9, 120, ""},
        {MathPage, 202, 120, "&equiv;"},
        {MathPage, 229, 120, "&nequiv;"},
        {MathPage, 257, 120, ""},
        {MathPage, 10, 140, "&lt;"},
        {MathPage, 159.9, 159.9, "&infin;"},
        {MathPage, 10, 160, ""},
    };
    // The checks match those of the table test, plus the cases around x 300, where rows 3 and 4
    // end but rows 5 and 6 go on.
    for (const auto &c : cases)
        EXPECT_EQ(specialCharacterAt(c.page, c.x, c.y), QString::fromUtf8(c.expected))
            << "page " << c.page << " at " << c.x << "," << c.y;
}

TEST(CharacterGridTable, EveryDrawnCellInsertsWhatItsCentreHits) {
    for (int page : {VowelsPage, VariousPage, MathPage}) {
        const QRectF picture(QPointF(0, 0), specialCharacterPictureSize(page));
        for (const SpecialCharacterCell &cell : specialCharacterCells(page)) {
            EXPECT_TRUE(picture.contains(cell.area)) << cell.glyph.toStdString();
            const QPointF c = cell.area.center();
            EXPECT_EQ(specialCharacterAt(page, c.x(), c.y()), cell.html) << cell.glyph.toStdString();
        }
    }
}

TEST(Vowels, IsOneWindowWithThreePages) {
    TestDocument doc;
    OpenWindow open;
    // A second showWindow returns the same window rather than building another.
    EXPECT_EQ(Vowels::showWindow(nullptr), open.w);
    EXPECT_EQ(open.w->windowTitle(), "Special Characters");
    ASSERT_EQ(open.w->TabStrip1->count(), 3);
    EXPECT_EQ(open.w->TabStrip1->tabText(0), " Vowels ");
    EXPECT_EQ(open.w->TabStrip1->tabText(1), " Various ");
    EXPECT_EQ(open.w->TabStrip1->tabText(2), " Math ");
    // Picture4[0] marks the area the pages share. childAt its centre finds the picture of the
    // current tab: Picture1 at first, Picture3 after switching to the third tab.
    EXPECT_EQ(open.w->childAt(open.w->Picture4[0]->geometry().center()), open.w->Picture1);
    open.w->TabStrip1->setCurrentIndex(2);
    EXPECT_EQ(open.w->childAt(open.w->Picture4[0]->geometry().center()), open.w->Picture3);
}

TEST(Vowels, InsertsTheCharacterKeepingItsCaseInBothTagCases) {
    struct Case {
        qint16 upper;
        int page;
        QPoint at;
        Qt::MouseButton button;
        const char *expected;
    };
    // Both tag cases give the same text, since entities and the FONT tag are written as stored;
    // the surrounding <P> comes from the document.
    const Case cases[] = {
        {0, VowelsPage, {10, 10}, Qt::LeftButton, "<P>&Agrave;</P>"},
        {1, VowelsPage, {10, 10}, Qt::LeftButton, "<P>&Agrave;</P>"},
        {0, MathPage, {10, 10}, Qt::LeftButton, "<P><FONT FACE=\"Symbol\">A</FONT></P>"},
        {1, MathPage, {10, 10}, Qt::LeftButton, "<P><FONT FACE=\"Symbol\">A</FONT></P>"},
        {0, VariousPage, {10, 10}, Qt::RightButton, "<P>&#185;</P>"},  // any button inserts
        {0, MathPage, {210, 120}, Qt::MiddleButton, "<P>&equiv;</P>"},
    };
    for (const auto &c : cases) {
        TestDocument doc("<P>x</P>");
        settings().TagCaseUpper = c.upper;
        doc.select("x");  // the character replaces the selection
        ScriptedPrompts prompts;
        // Opened after the prompt recorder is set up, so its confirmation is caught.
        OpenWindow open;
        open.w->TabStrip1->setCurrentIndex(c.page);
        // The release goes straight to the picture for c.page, which the tab switch above has just
        // brought to the front.
        open.release(c.page, c.at, c.button);
        EXPECT_EQ(doc.text(), c.expected);
        EXPECT_EQ(prompts.shown, QStringList{kConfirmation});
    }
}

TEST(Vowels, ConfirmsEveryInsertionAndNothingElse) {
    TestDocument doc("<P>|</P>");
    doc.caretAt("|");
    ScriptedPrompts prompts;
    OpenWindow open;
    // Hits at x 10 and 40 fall in the first two cells of row 1, giving &Agrave; then &Aacute; at
    // the caret.
    open.release(VowelsPage, {10, 10});
    open.release(VowelsPage, {40, 10});
    open.release(VowelsPage, {0, 10});     // the border: nothing, and no message
    open.release(VowelsPage, {300, 10});   // right of the row's last cell
    open.release(VariousPage, {160, 30});  // a blank cell
    open.release(MathPage, {100, 120});    // a set symbol
    EXPECT_EQ(doc.text(), "<P>&Agrave;&Aacute;</P>");
    // Only the two hits produce a prompt; the four misses add none.
    EXPECT_EQ(prompts.shown, (QStringList{kConfirmation, kConfirmation}));
}

TEST(Vowels, WithoutADocumentInsertsAndConfirmsNothing) {
    // Settings are reset and no document provider is set, so no document is active when the
    // release arrives.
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
    // close followed by processing deferred deletes destroys the window and clears instance().
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Vowels::instance(), nullptr);
    OpenWindow open;
    // The new window starts back on the first page.
    EXPECT_EQ(open.w->childAt(open.w->Picture4[0]->geometry().center()), open.w->Picture1);
}
