/*
 * Checks the command table against the menus and toolbars both ways: every item a user can choose
 * must resolve to a command in its window's scope, and every command name must match some item.
 * Further tests trigger items by object name and check the results. Dialog items whose hook is
 * empty leave kNotAvailableYet on the status bar, while an installed hook runs in their place. The
 * File menu saves and exports, printing asks first, recent files open, and New and Project items
 * hand over to their hooks. The fixture empties the dialog hooks before and after each test so
 * that no hook outlives the test that set it.
 */
#include <QMenu>
#include <QToolBar>

#include "document/DialogMenus.h"
#include "support/PageFilesFixture.h"
#include "document/RecentListsMenus.h"
#include "platform/Commands.h"
#include "services/RunHook.h"

namespace {
// A main window with its menus and toolbars as start-up makes them, and no window of a part not
// built yet (all hooks empty).
class CommandTableTest : public PageFilesFixture {
protected:
    void SetUp() override {
        PageFilesFixture::SetUp();
        // With the hooks emptied, each dialog item falls back to its not-available path. TearDown
        // empties them again, so a hook that captures a test's locals by reference, like the
        // counter in the installed-window test, is dropped with that test.
        dialogMenuHooks() = DialogMenuHooks{};
    }
    void TearDown() override {
        dialogMenuHooks() = DialogMenuHooks{};
        PageFilesFixture::TearDown();
    }
    static void trigger(const QString &name) {
        // Looks the action up on the active document window, so a document must be open first. The
        // ASSERT in this helper returns from the helper only, not from the calling test.
        QAction *item = active()->findChild<QAction *>(name);
        ASSERT_TRUE(item) << name.toStdString();
        item->trigger();
    }
};

// The items a user can choose in a menu tree: no separators, no submenu heads.
void collectItems(const QMenu *menu, QList<QAction *> &items) {
    for (QAction *a : menu->actions()) {
        // Recursing into submenus counts nested items while leaving the submenu head itself out.
        if (a->menu())
            collectItems(a->menu(), items);
        else if (!a->isSeparator())
            items << a;
    }
}
QList<QAction *> menuItems(const QList<QMenu *> &bar) {
    QList<QAction *> items;
    for (const QMenu *menu : bar)
        collectItems(menu, items);
    return items;
}
// The buttons of the main window's toolbars and the items of their drop-downs.
QList<QAction *> toolbarButtons(MDIForm1 *frame) {
    QList<QAction *> buttons;
    for (QToolBar *bar : {frame->tbrFile, frame->tbrFormat, frame->tbrInsert, frame->tbrSpecialEffects, frame->tbrTools})
        for (QAction *a : bar->actions()) {
            if (a->isSeparator() || a->data().toString().isEmpty())
                continue;  // the find box's place on the File toolbar is no button
            buttons << a;
            // A drop-down's items are added as they are, without the empty-data check applied to
            // the buttons.
            if (a->menu())
                buttons << a->menu()->actions();
        }
    return buttons;
}

// Whether `name` (an item or a group) names one of `items`.
bool namesAnItem(const QString &name, const QList<QAction *> &items) {
    // A table name matches an item exactly, or as a group: "mnuCSSsub" matches "mnuCSSsub(0)"
    // because the item's name starts with the name followed by "(".
    for (const QAction *a : items)
        if (a->objectName() == name || a->objectName().startsWith(name + QLatin1Char('(')))
            return true;
    return false;
}
}

TEST_F(CommandTableTest, EveryMenuItemAndToolbarButtonHasACommandAndEveryCommandAnItem) {
    NewUntitledDocument();
    const QList<QAction *> documentItems = menuItems(active()->barMenus());
    QList<QAction *> mainItems = menuItems(frame->mainMenus()) + toolbarButtons(frame);
    // These lower bounds keep a walk that collected nothing from passing, since an empty list
    // would leave both reports below empty.
    ASSERT_GT(documentItems.size(), 150);  // the hidden file-list pop-ups included
    ASSERT_GT(mainItems.size(), 70);
    QStringList unbound;
    // Each item is looked up only in the scope of the window that carries it.
    for (const QAction *a : documentItems)
        if (!commandFor(CommandScope::DocumentWindow, a->objectName()))
            unbound << "document window: " + a->objectName() + " " + a->text();
    for (const QAction *a : mainItems)
        if (!commandFor(CommandScope::MainWindow, a->objectName()))
            unbound << "main window: " + a->objectName() + " " + a->text();
    EXPECT_EQ(unbound, QStringList());
    // A name in the table that no item carries is a misspelt one.
    QStringList unknown;
    // The reverse direction: every command name in a scope must match an item of that same window.
    for (const QString &name : commandNames(CommandScope::DocumentWindow))
        if (!namesAnItem(name, documentItems))
            unknown << "document window: " + name;
    for (const QString &name : commandNames(CommandScope::MainWindow))
        if (!namesAnItem(name, mainItems))
            unknown << "main window: " + name;
    EXPECT_EQ(unknown, QStringList());
}

TEST_F(CommandTableTest, ItemsOfPartsNotBuiltYetSaySoOnTheStatusBar) {
    NewUntitledDocument();
    active()->setCaption(path("page.htm"));  // a saved page: no save warning comes first
    const char *const documentItems[] = {
        "mnuPageProps", "Graphics", "mnuJavaApplet", "mnuembed", "mnuTableMaker", "mnuForm", "mnuImageMap",
        "mnuSpecialEffectsMain", "mnuFormatChar", "mnuCSSsub(0)", "mnuCSSsub(1)", "mnuCSSsub(4)",
        "mnuGlobalReplace", "mnuPrefs", "mnuVerifyLinks", "mnuSpellCheck", "mnuSiteTarvish", "mnuToolsValidate",
        "mnuWebPageStats", "mnuProjectNew", "mnuProjectOpen",
    };
    for (const char *name : documentItems) {
        // Resetting to "before" each time ensures the message read afterwards comes from this item
        // and not from the previous one.
        frame->setStatusMessage("before");
        trigger(name);
        EXPECT_EQ(frame->statusMessage(), kNotAvailableYet) << name;
    }
    const char *const mainItems[] = {
        "mnuEdit(0)", "mnuView(2)", "mnuProjectCreate", "tbrInsert_Page Properties", "tbrInsert_Image",
        "tbrInsert_Table Wizard", "tbrInsert_Form Wizard", "tbrSpecialEffects_Special Effects", "tbrFormat_Format",
        "tbrTools_Spellcheck", "tbrTools_Validate", "tbrTools_Check Links", "tbrInsert_Frames",
    };
    for (const char *name : mainItems) {
        frame->setStatusMessage("before");
        QAction *item = frame->findChild<QAction *>(name);
        ASSERT_TRUE(item) << name;
        item->trigger();
        EXPECT_EQ(frame->statusMessage(), kNotAvailableYet) << name;
    }
    // The Frame Wizard makes its frameset page, then misses the frame chooser.
    frame->setStatusMessage("before");
    trigger("mnuFrameMaker");
    EXPECT_EQ(frame->statusMessage(), kNotAvailableYet);
    // Expects three open windows and no prompt, so missing the chooser neither closes the pages
    // already made nor asks anything.
    EXPECT_EQ(openCount(), 3);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(CommandTableTest, AnInstalledWindowOpensInsteadAndTheStatusBarStaysQuiet) {
    NewUntitledDocument();
    int tables = 0;
    dialogMenuHooks().tableWizard = [&] { ++tables; };
    frame->setStatusMessage("before");
    trigger("mnuTableMaker");
    frame->findChild<QAction *>("tbrInsert_Table Wizard")->trigger();
    // The menu item and the toolbar button reach the same hook, one call each, and the untouched
    // status shows the not-available message was skipped.
    EXPECT_EQ(tables, 2);
    EXPECT_EQ(frame->statusMessage(), "before");
}

TEST_F(CommandTableTest, TheFileMenuSavesAndExports) {
    NewUntitledDocument();
    active()->RichTextBox1->setText("a\r\nb");
    dialogs.saveAnswers << path("p.htm") << path("p.unix");
    trigger("FileSave");
    // Saving ends the text with a line break, so "a\r\nb" is written as "a\r\nb\r\n". The UNIX
    // export then writes each line break as LF, giving "a\nb\n".
    EXPECT_EQ(readBytes(path("p.htm")), QByteArray("a\r\nb\r\n"));
    EXPECT_EQ(activeCaption(), path("p.htm"));
    trigger("mnuUNIXsave");
    EXPECT_EQ(readBytes(path("p.unix")), QByteArray("a\nb\n"));
    EXPECT_EQ(dialogs.askedTitles, QStringList({"Save As", "Save UNIX File As..."}));
}

TEST_F(CommandTableTest, PrintAsksFirstAndNoPrintsNothing) {
    NewUntitledDocument();
    active()->RichTextBox1->setText("a");
    // The queued No answers the print question, and the unchanged text shows that declining does
    // nothing to the page.
    prompts.answers << Prompts::No;
    trigger("FilePrint");
    EXPECT_EQ(prompts.shown, QStringList({"Do you want to print this entire HTML document?"}));
    EXPECT_EQ(activeText(), "a");
}

TEST_F(CommandTableTest, ARecentFileItemOpensItsFile) {
    writeBytes(path("r.htm"), "recent");
    // RecentFile1 is stored before the document is made so that its menu lists the file, and
    // "mnuRecentFile(1)" then maps to that first entry.
    SettingsStore::save("Startup", "RecentFile1", path("r.htm"));
    NewDocumentOfKind("HTML");  // shows the recent files in its menu
    trigger("mnuRecentFile(1)");
    EXPECT_EQ(activeCaption(), path("r.htm"));
    EXPECT_EQ(openCount(), 1);  // the untouched first page gave way
}

TEST_F(CommandTableTest, NewAndProjectItemsHandOver) {
    int templates = 0;
    QList<int> modes;
    documentFilesHooks().templatesDialog = [&] { ++templates; };
    documentFilesHooks().projectManager = [&](int mode) { modes << mode; };
    NewUntitledDocument();
    trigger("mnuNewFile");
    trigger("mnuProjectNew");
    trigger("mnuProjectOpen");
    // New File opens the templates hook once, and Project New and Project Open call the project
    // manager with modes 0 and 1, in that order.
    EXPECT_EQ(templates, 1);
    EXPECT_EQ(modes, QList<int>({0, 1}));
}
