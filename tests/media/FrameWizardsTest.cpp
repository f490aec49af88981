/*
 * Drives both frame wizards through their dialogs and checks the text they write into the
 * document. The MediaMenusTest fixture supplies the pieces used here: pages, menu items and
 * toolbar buttons, queued dialog handlers, recorded message boxes and queued file-open answers.
 * Nested whenDialogShows handlers answer the chooser first, then the wizard it opens. FrameMaker
 * tests set split percentages with scroll bars, step through the cells and compare the result with
 * framesetText. CstmFrame tests pick a layout, fill URL and name boxes and compare with
 * customFramesetHtml; they also check which preview and entry rows are visible and how the dialog
 * is laid out.
 */
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

#include "media/CstmFrame.h"
#include "media/CustomFramesetHtml.h"
#include "media/FrameMaker.h"
#include "media/FramesetHtml.h"
#include "MediaMenusFixture.h"
#include "support/TestDocument.h"

namespace {

using FrameWizardsTest = MediaMenusTest;

// Finds a scroll bar by object name; a wrong name yields a null pointer that callers dereference
// at once.
QScrollBar *scroll(QDialog &d, const char *name) { return d.findChild<QScrollBar *>(QLatin1String(name)); }


}  // namespace

// Through the Insert menu's Frame Wizard item: a new frameset page, the chooser, the
// do-it-yourself wizard, then the frameset written at the caret below the creation comment.
TEST_F(FrameWizardsTest, DoItYourselfWritesTheFramesetIntoTheNewFramesetPage) {
    Form2 *w = newPage("<BODY>|</BODY>");
    // The chooser's handler queues the wizard's handler before pressing Command1, so the
    // FrameMaker dialog opened by that press is answered by the inner lambda.
    whenDialogShows([this](QDialog &chooser) {
        EXPECT_EQ(chooser.windowTitle(), "Frames");
        whenDialogShows([](QDialog &d) {
            EXPECT_EQ(d.objectName(), "FrameMaker");
            EXPECT_EQ(child<QLabel>(d, "Label6")->text(), "Frame 1");
            EXPECT_EQ(child<QComboBox>(d, "Combo1")->count(), 20);  // every favourite, empty ones too
            // Row bars at 50 and 20 give sizes 20 and 30, three rows. The column bar at 40 gives
            // two columns, so Command2 counts 3 × 2 = 6 cells. These settings match the
            // FramesetChoices built after the dialog.
            scroll(d, "VScroll1")->setValue(50);
            scroll(d, "VScroll2")->setValue(20);
            scroll(d, "HScroll1")->setValue(40);
            child<QCheckBox>(d, "Check1")->setChecked(true);
            type(d, "Text1", "0");
            press(d, "Command2");
            EXPECT_EQ(static_cast<FrameMaker &>(d).intFrameCount, 6);
            EXPECT_EQ(static_cast<FrameMaker &>(d).pages->currentIndex(), 1);
            // Only the first cell gets a URL. The "No" typed in Combo2 stays for later cells,
            // since every expected cell tag carries SCROLLING="No", while Combo1 is emptied for
            // each new cell.
            typeUrl(d, "Combo1", "top.htm");
            typeUrl(d, "Combo2", "No");
            // Command5 moves to the next cell; the press on cell 6 finishes the wizard, so the
            // empty-box check covers cells 1 to 5 only.
            for (int cell = 1; cell <= 6; ++cell) {
                EXPECT_EQ(child<QLabel>(d, "Label6")->text(), QStringLiteral("Frame %1").arg(cell));
                press(d, "Command5");
                if (cell < 6)
                    EXPECT_TRUE(child<QComboBox>(d, "Combo1")->currentText().isEmpty());
            }
        });
        press(chooser, "Command1");
    });
    // The dialogs run modally inside trigger(), so both handlers have finished when it returns;
    // shown records each dialog in order.
    item(w, "mnuFrameMaker")->trigger();
    EXPECT_EQ(shown, (QStringList{"Frames", "FrameMaker"}));
    FramesetChoices f;
    f.rows = {20, 30};
    f.cols = {40, 0};
    f.frameBorder = true;
    f.spacing = "0";
    f.cellTags << "<FRAME SRC=\"top.htm\" SCROLLING=\"No\" NORESIZE>";
    for (int i = 0; i < 5; ++i)
        f.cellTags << "<FRAME SCROLLING=\"No\" NORESIZE>";
    // The frameset goes into a newly opened page, not the one the menu item was triggered from.
    Form2 *frameset = activeForm2();
    ASSERT_NE(frameset, w);
    const QString text = frameset->RichTextBox1->Text();
    EXPECT_TRUE(text.startsWith("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Frameset//EN\">"));
    EXPECT_TRUE(text.contains(" -->\r\n" + framesetText(f) + "\r\n")) << text.toStdString();
}

// With every bar at zero, Next shows the message and stays on page 0. One column bar at 35 then
// gives sizes 35 and 0 and two frames.
TEST_F(FrameWizardsTest, NextWithoutBoundariesSaysSoAndStaysOnTheLayoutPage) {
    TestDocument doc(page("|"));
    FrameMaker d;
    press(d, "Command2");
    EXPECT_EQ(messages.shown, QStringList{"No Frames have been created.  Use the Scrollbars to create frame boundaries."});
    EXPECT_EQ(d.pages->currentIndex(), 0);
    scroll(d, "HScroll1")->setValue(35);
    press(d, "Command2");
    EXPECT_EQ(d.pages->currentIndex(), 1);
    EXPECT_EQ(d.intColSize1, 35);
    EXPECT_EQ(d.intFrameCount, 2);
}

TEST_F(FrameWizardsTest, PreviewLinesFollowTheBars) {
    TestDocument doc(page("|"));
    FrameMaker d;
    scroll(d, "HScroll1")->setValue(50);
    scroll(d, "HScroll2")->setValue(100);
    scroll(d, "VScroll1")->setValue(30);
    scroll(d, "VScroll2")->setValue(60);
    // 45 twips a percent across and 35 down, at 15 twips a pixel.
    EXPECT_EQ(d.Line1->x(), 150);
    EXPECT_EQ(d.Line2->x(), 300);
    EXPECT_EQ(d.Line4->y(), 70);
    EXPECT_EQ(d.Line5->y(), 140);
}

// The first dialog lives in its own block, so it is destroyed before the second is made.
// Cancelling after one of two cells leaves the selection untouched.
TEST_F(FrameWizardsTest, TheLastCellReplacesTheSelectionAndCancelWritesNothing) {
    TestDocument doc(page("<B>old</B>"));
    doc.select("<B>old</B>");
    {
        FrameMaker d;
        scroll(d, "VScroll1")->setValue(30);
        press(d, "Command2");
        press(d, "Command5");
        press(d, "Command4");  // cancel before the last cell
    }
    EXPECT_EQ(doc.text(), page("<B>old</B>"));
    FrameMaker d;
    // A single row bar at 30 gives two rows, so two Command5 presses finish the wizard. With
    // Check2 set the tags carry no NORESIZE, and the frameset replaces the selected text.
    scroll(d, "VScroll1")->setValue(30);
    press(d, "Command2");
    child<QCheckBox>(d, "Check2")->setChecked(true);
    press(d, "Command5");
    press(d, "Command5");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(doc.text(), page("<FRAMESET ROWS=\"30%,*\" FRAMEBORDER=\"0\">\r\n     <FRAME>\r\n     <FRAME>\r\n\r\n<NOFRAMES>\r\n"
                               "<BODY>\r\n     " + kNoFramesSentence + "\r\n</BODY>\r\n</NOFRAMES>\r\n\r\n</FRAMESET>"));
}

// Through the Insert toolbar's Frames button: the custom-made templates, one URL missing at first.
TEST_F(FrameWizardsTest, CustomMadeChecksTheUrlsThenWritesTheTemplate) {
    newPage("<BODY>|</BODY>");
    whenDialogShows([this](QDialog &chooser) {
        whenDialogShows([this](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), "Custom-Made Frames");
            auto &c = static_cast<CstmFrame &>(d);
            // Command2 steps back, so it is disabled on the first step; row 9 is the last layout.
            EXPECT_FALSE(c.Command2->isEnabled());
            c.List1->setCurrentRow(9);
            press(d, "Command1");
            EXPECT_EQ(c.lblHeadingText->text(), "Enter the appropriate URLs (Web page addresses) for each specific frame "
                                                 "in the layout.  Then press the 'Next' button.");
            // The empty third URL makes Next show the message and stay on step 1; once footer.htm
            // is typed, Next reaches the name step.
            const char *urls[] = {"banner.htm", "home.htm", "", "menu.htm"};
            for (int i = 0; i < 4; ++i)
                typeUrl(d, QStringLiteral("Combo1(%1)").arg(i), QLatin1String(urls[i]));
            press(d, "Command1");
            EXPECT_EQ(messages.shown, QStringList{"Please enter a URL for each frame."});
            EXPECT_EQ(c.intWizardStep, 1);
            EXPECT_TRUE(c.Frame3->isVisible());
            typeUrl(d, "Combo1(2)", "footer.htm");
            press(d, "Command1");
            EXPECT_TRUE(c.frameFrameNames->isVisible());
            // From the name step Next reaches the last step, where Command1 reads "Done". Back
            // returns to the names, and the two final presses go forward again and then finish.
            type(d, "txtFrameName(1)", " content ");
            press(d, "Command1");
            EXPECT_EQ(c.Command1->text(), "Done");
            EXPECT_TRUE(c.Label8->isVisible());
            press(d, "Command2");
            EXPECT_EQ(c.Command1->text(), "&Next");
            press(d, "Command1");
            press(d, "Command1");
        });
        press(chooser, "Command2");
    });
    clickButton("tbrInsert_Frames");
    EXPECT_EQ(shown, (QStringList{"Frames", "CstmFrame"}));
    const QString text = activeForm2()->RichTextBox1->Text();
    // The expected text uses the trimmed name, so the dialog must trim " content " before writing.
    const QString expected = customFramesetHtml(9, {"banner.htm", "home.htm", "footer.htm", "menu.htm"}, {"", "content", "", ""});
    EXPECT_TRUE(text.contains(" -->\r\n" + expected + "\r\n")) << text.toStdString();
    EXPECT_TRUE(expected.contains("<FRAME SRC=\"home.htm\" NAME=\"content\">"));
}

// Each layout shows the preview frames and the URL and name rows of exactly the slots it writes.
TEST_F(FrameWizardsTest, EveryLayoutShowsTheRowsOfItsFrames) {
    TestDocument doc(page("|"));
    CstmFrame d;
    d.show();
    const QLabel *labels[] = {d.lblTopFrame, d.lblMainFrame, d.lblBottomFrame, d.lblSideFrame};
    // For each layout, a slot's preview label, URL box and name box are visible exactly when
    // customFrameLayoutSlots lists it, tying the dialog to the same slot table the HTML uses.
    for (int layout = 0; layout < 10; ++layout) {
        d.List1->setCurrentRow(layout);
        const QList<int> used = customFrameLayoutSlots(layout);
        for (int slot = 0; slot < 4; ++slot) {
            const bool shown = used.contains(slot);
            EXPECT_EQ(!labels[slot]->isHidden(), shown) << layout << " " << slot;
            EXPECT_EQ(!d.Combo1[size_t(slot)]->isHidden(), shown) << layout << " " << slot;
            EXPECT_EQ(!d.txtFrameName[size_t(slot)]->isHidden(), shown) << layout << " " << slot;
        }
    }
    // The last layout: full-width top and bottom, the side frame only between them.
    EXPECT_EQ(d.lblTopFrame->geometry(), QRect(8, 16, 237, 28));
    EXPECT_EQ(d.lblSideFrame->geometry(), QRect(8, 48, 41, 144));
    // Going back to another layout keeps what was typed in boxes now hidden.
    d.Combo1[3]->setEditText("menu.htm");
    d.List1->setCurrentRow(0);
    d.List1->setCurrentRow(9);
    EXPECT_EQ(d.Combo1[3]->currentText(), "menu.htm");
}

// Rejecting the chooser ends the flow: no second dialog is shown and no modal widget is left.
TEST_F(FrameWizardsTest, CancellingTheChooserOpensNoWizard) {
    newPage("<BODY>|</BODY>");
    whenDialogShows([](QDialog &chooser) { chooser.reject(); });
    clickButton("tbrInsert_Frames");
    EXPECT_EQ(shown, QStringList{"Frames"});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// On the new untitled frameset page a browsed page goes in by its bare name; a cancelled
// Internet-shortcut pick empties the URL box.
TEST_F(FrameWizardsTest, BrowsingFillsTheUrlBoxes) {
    // "Untitled:2" makes the document the untitled page. The three queued answers are consumed in
    // order by the browse clicks: a.htm, a cancelled pick, then b.htm.
    TestDocument doc(page("|"), "Untitled:2");
    dialogs.openAnswers << QStringList{dir.filePath("site/pages/a.htm")} << QStringList{}
                        << QStringList{dir.filePath("site/b.htm")};
    FrameMaker d;
    d.Command14->click();
    EXPECT_EQ(d.Combo1->currentText(), "a.htm");
    d.Command6->click();  // cancelled
    EXPECT_EQ(d.Combo1->currentText(), "");

    CstmFrame c;
    c.cmdBrowse[2]->click();
    EXPECT_EQ(c.Combo1[2]->currentText(), "b.htm");
    // A pick in CstmFrame also sets the working directory to the picked file's folder, with a
    // trailing slash.
    EXPECT_EQ(settings().WorkingDirectory, dir.filePath("site") + "/");
    c.cmdBrowse[2]->click();  // cancelled: the box keeps its text
    EXPECT_EQ(c.Combo1[2]->currentText(), "b.htm");
}

// The ten layout names show whole and all at once, each on its own line, with the buttons below
// the list and the heading band across the whole window.
TEST_F(FrameWizardsTest, EveryLayoutNameShowsWholeWithoutScrolling) {
    TestDocument doc(page("|"));
    CstmFrame d;
    d.show();
    // processEvents lets the shown dialog finish its layout before item rectangles are measured.
    QApplication::processEvents();
    const QRect room = d.List1->viewport()->rect();
    for (int i = 0; i < d.List1->count(); ++i) {
        const QListWidgetItem *item = d.List1->item(i);
        const QRect r = d.List1->visualItemRect(item);
        EXPECT_TRUE(room.contains(r)) << item->text().toStdString();
        EXPECT_LE(d.List1->fontMetrics().horizontalAdvance(item->text()), r.width()) << item->text().toStdString();
        // Less than two line spacings high means the name did not wrap.
        EXPECT_LT(r.height(), 2 * d.List1->fontMetrics().lineSpacing()) << item->text().toStdString();
    }
    EXPECT_GE(d.Command1->y(), d.List1->geometry().bottom());
    EXPECT_EQ(d.lblHeadingBkg->width(), d.width());
}
