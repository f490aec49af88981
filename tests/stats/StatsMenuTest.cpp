#include <QPushButton>

#include "support/MenuWindowFixture.h"
#include "mainwindow/ProgramWiring.h"
#include "stats/Stats.h"

// Tools > Web page statistics in a document window of the whole program opens the wizard modally
// over the main window and returns when it closes.
class StatsMenuTest : public MenuWindowTest {};

TEST_F(StatsMenuTest, ToolsMenuOpensTheWizardOverTheMainWindow) {
    connectProgramFeatures(frame);
    Form2 *page = newPage("A |B");
    QWidget *owner = nullptr;
    whenDialogShows([&](QDialog &d) {
        owner = d.parentWidget();
        auto *stats = qobject_cast<Stats *>(&d);
        ASSERT_TRUE(stats);
        EXPECT_EQ(stats->CurrentPage, 0);
        d.findChild<QPushButton *>("Command2")->click();
    });
    item(page, "mnuWebPageStats")->trigger();
    EXPECT_EQ(shown, QStringList{"Stats"});
    EXPECT_EQ(owner, frame);
    EXPECT_EQ(textWithCaret(page), "A |B");
}
