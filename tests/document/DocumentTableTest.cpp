#include <QMdiArea>
#include <gtest/gtest.h>

#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "mainwindow/MDIForm1.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/Settings.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedPrompts.h"

namespace {
class DocumentTableTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        showFrame();
    }
    // Closes the window in a slot without a question (its text is unchanged).
    void closeSlot(int slot) {
        Form2 *w = documentTable().DocumentWindows[slot];
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->close());
    }
};

// One step of a slot scenario: open a new page or close a slot, then the expected table.
struct SlotStep {
    int close;            // slot to close first, 0 for none
    int expectedSlot;     // slot the new page gets, 0 when the step only closes
    int expectedUpper;    // upper bound of the table afterwards
};

const SlotStep kSlotSteps[] = {
    {0, 1, 1},  // the first page gets slot 1 (slot 0 exists but is never used)
    {0, 2, 2},
    {0, 3, 3},
    {2, 2, 3},  // the lowest free slot is reused; the table keeps its size
    {0, 4, 4},  // all in use: the table grows by one
    {1, 0, 4},
    {3, 0, 4},
    {0, 1, 4},  // the lowest free of 1 and 3
    {0, 3, 4},
};
}

TEST_F(DocumentTableTest, SlotsFollowTheReuseAndGrowthRules) {
    int step = 0;
    for (const SlotStep &s : kSlotSteps) {
        ++step;
        if (s.close)
            closeSlot(s.close);
        if (s.expectedSlot) {
            NewUntitledDocument();
            EXPECT_EQ(documentTable().NewDocumentIndex, s.expectedSlot) << "step " << step;
            Form2 *w = activeForm2();
            ASSERT_TRUE(w) << "step " << step;
            EXPECT_EQ(w->Caption().toStdString(), "Untitled:" + std::to_string(s.expectedSlot)) << "step " << step;
            EXPECT_EQ(w->Tag.toStdString(), std::to_string(s.expectedSlot));
        }
        EXPECT_EQ(documentTable().DocumentStates.size() - 1, s.expectedUpper) << "step " << step;
        EXPECT_EQ(documentTable().DocumentWindows.size(), documentTable().DocumentStates.size());
    }
}

TEST_F(DocumentTableTest, NoTableMeansNoDocumentsOpen) {
    EXPECT_FALSE(AnyDocumentsOpen());
    NewUntitledDocument();
    EXPECT_TRUE(AnyDocumentsOpen());
    closeSlot(1);
    EXPECT_FALSE(AnyDocumentsOpen());
    EXPECT_EQ(documentTable().DocumentStates.size(), 2);
}

TEST_F(DocumentTableTest, ActiveEditorIsTheActiveWindowsEditor) {
    EXPECT_EQ(activeEditor(), nullptr);
    NewUntitledDocument();
    NewUntitledDocument();
    Form2 *second = activeForm2();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->slot(), 2);
    EXPECT_EQ(activeEditor(), second->RichTextBox1);
    EXPECT_EQ(activeDocumentWindow(), second);
    frame->mdiArea()->setActiveSubWindow(documentTable().DocumentWindows[1]);
    EXPECT_EQ(activeEditor(), documentTable().DocumentWindows[1]->RichTextBox1);
}
