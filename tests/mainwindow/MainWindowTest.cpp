/*
 * Exercises the started main frame: the keys and order of its five toolbars' buttons, the enabling
 * of the buttons that need a document, the file list panel (shown, hidden, docked and resized),
 * the error pane, the status bar panels, the right-click toolbar menu, and where each frame menu
 * item leads. The fixture starts the frame before every test. Several tests replace functions in
 * documentFilesHooks, dialogMenuHooks or mainWindowHooks, so that calls can be recorded without
 * real dialogs. Some tests put the hooks back afterwards.
 */
#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

#include "document/DialogMenus.h"
#include "mainwindow/FrameTestFixture.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MenuListing.h"
#include "platform/DateFormat.h"
#include "platform/HelpWindow.h"
#include "services/DocumentFilesHooks.h"
#include "services/ToolbarStates.h"
#include "support/ScriptedPrompts.h"

namespace {
class MainWindow : public FrameTest {
protected:
    // Each test begins with a started frame whose menus and toolbars are already built.
    void SetUp() override {
        FrameTest::SetUp();
        quietStart();
        start();
    }
    // The enabled flags of a toolbar's buttons in order, separators included ("1" or "0").
    QString enabledFlags(QToolBar *bar) const {
        QString flags;
        for (QAction *a : bar->actions())
            flags += a->isEnabled() ? '1' : '0';
        return flags;
    }
    // Joins the five toolbars in a fixed order (File, Insert, Format, Tools, Special Effects), one
    // space apart, so that a single string holds the state of every button.
    QString allFlags() const {
        return enabledFlags(frame->tbrFile) + ' ' + enabledFlags(frame->tbrInsert) + ' ' + enabledFlags(frame->tbrFormat) +
               ' ' + enabledFlags(frame->tbrTools) + ' ' + enabledFlags(frame->tbrSpecialEffects);
    }
};
}

// Each case names a toolbar by member pointer, so one loop covers all five toolbars. A key is the
// action's data string, and an empty key stands for a separator or for a slot with no key of its
// own.
TEST_F(MainWindow, ToolbarsHoldTheirButtonsInOrder) {
    const struct { QToolBar *MDIForm1::*bar; QStringList keys; } cases[] = {
        {&MDIForm1::tbrFile, {"New", "Open", "Save", "Print", "", "Cut", "Copy", "Paste", "", "Find", ""}},
        {&MDIForm1::tbrInsert, {"Page Properties", "Hyperlink", "Image", "Anchor", "Special Characters", "Table Wizard",
                                "Frames", "Form Wizard", "Bulleted List", "Numbered List"}},
        {&MDIForm1::tbrFormat, {"Bold", "Italic", "Underline", "Format", "", "Align Left", "Align Center", "Align Right",
                                "Justify", "Indent", "", "BR", "HR", "Comment"}},
        {&MDIForm1::tbrTools, {"Browser1", "Browser2", "", "Color Tags", "Color Picker", "Spellcheck", "Check Links",
                               "Validate", "FTP"}},
        {&MDIForm1::tbrSpecialEffects, {"Special Effects"}},
    };
    for (const auto &c : cases) {
        QToolBar *bar = frame->*c.bar;
        QStringList keys;
        for (QAction *a : bar->actions()) {
            keys << a->data().toString();
            // Only keyed, non-separator buttons must have a tooltip and an icon. Keyless slots are
            // exempt.
            if (!a->isSeparator() && !a->data().toString().isEmpty()) {
                EXPECT_FALSE(a->toolTip().isEmpty()) << s(a->objectName());
                EXPECT_FALSE(a->icon().isNull()) << s(a->objectName());
            }
        }
        EXPECT_EQ(keys, c.keys) << s(bar->objectName());
    }
    // A tooltip gives the shortcut after the caption.
    EXPECT_EQ(s(frame->findChild<QAction *>("tbrFile_Save")->toolTip()), "Save (Ctrl-S)");
    // The Special Effects caption keeps its leading and trailing spaces exactly.
    EXPECT_EQ(s(frame->findChild<QAction *>("tbrSpecialEffects_Special Effects")->text()), " Special Effects  ");
    QStringList kinds;
    // The New button carries a drop-down menu. Each of its items pairs a document-kind key (its
    // data) with a caption, and the order is checked too.
    for (QAction *a : frame->findChild<QAction *>("tbrFile_New")->menu()->actions())
        kinds << a->data().toString() + "=" + a->text();
    EXPECT_EQ(kinds, (QStringList{"HTML=HTML document", "ASP=ASP document", "CSS=CSS document", "XML=XML document",
                                  "XSL=XSL document"}));
}

// Enable and Disable are each called twice in a row: repeating either one leaves the flags as they
// were.
TEST_F(MainWindow, DocumentButtonsFollowTheDocuments) {
    EnableDocumentToolbarButtons();
    // All 45 slots are on (11 + 10 + 14 + 9 + 1), separators included.
    EXPECT_EQ(s(allFlags()), "11111111111 1111111111 11111111111111 111111111 1");
    DisableDocumentToolbarButtons();
    // New, Open, the find box and FTP stay usable; separators are greyed with the rest.
    EXPECT_EQ(s(allFlags()), "11000000001 0000000000 00000000000000 000000001 0");
    DisableDocumentToolbarButtons();
    EXPECT_EQ(s(allFlags()), "11000000001 0000000000 00000000000000 000000001 0");
    EnableDocumentToolbarButtons();
    EnableDocumentToolbarButtons();
    EXPECT_EQ(s(allFlags()), "11111111111 1111111111 11111111111111 111111111 1");
}

// mnuView(0) is the File List item and starts checked. Each trigger flips three things together:
// the check mark, the visibility of Picture3 and the stored ShowFileList value ("yes" or "no").
TEST_F(MainWindow, FileListSwitchTwiceFromTheViewMenu) {
    QAction *item = frameItem("mnuView(0)");
    ASSERT_TRUE(item->isChecked());
    item->trigger();
    EXPECT_FALSE(frame->Picture3->isVisible());
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(s(SettingsStore::get(Section::Miscellaneous, Key::ShowFileList)), "no");
    item->trigger();
    EXPECT_TRUE(frame->Picture3->isVisible());
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(s(SettingsStore::get(Section::Miscellaneous, Key::ShowFileList)), "yes");
}

// Closing the panel with its own button must outlast the frame. The frame is deleted and started
// again, and the panel still comes back hidden and the item unchecked.
TEST_F(MainWindow, PanelCloseButtonHidesItForTheNextStartToo) {
    frame->cmdCloseFileList->click();
    EXPECT_FALSE(frame->Picture3->isVisible());
    EXPECT_FALSE(frameItem("mnuView(0)")->isChecked());
    // The frame is deleted and cleared before start() makes the next one, as a new session would.
    delete frame;
    frame = nullptr;
    start();
    EXPECT_FALSE(frame->Picture3->isVisible());
    EXPECT_FALSE(frameItem("mnuView(0)")->isChecked());
}

// Docking Picture3 writes AlignFileListLeft at once: "1" for the left side, "0" for the right.
TEST_F(MainWindow, DockingSideIsRecordedWhenItChanges) {
    frame->addDockWidget(Qt::LeftDockWidgetArea, frame->Picture3);
    EXPECT_EQ(s(SettingsStore::get(Section::Miscellaneous, Key::AlignFileListLeft)), "1");
    frame->addDockWidget(Qt::RightDockWidgetArea, frame->Picture3);
    EXPECT_EQ(s(SettingsStore::get(Section::Miscellaneous, Key::AlignFileListLeft)), "0");
}

TEST_F(MainWindow, SplitterDropKeepsThePanelWiderThan600Twips) {
    // The fields are: side, starting width in twips, drop x, and expected width. On the right the
    // new width is the old width less x (3000 − 1000 = 2000). On the left it is x itself (2000). A
    // result under 600 twips, such as 3000 − 2500 = 500 or 400, leaves the width unchanged.
    const struct { const char *side; int startWidth; double x; int expected; } cases[] = {
        {"0", 3000, 1000, 2000},
        {"0", 3000, 2500, 3000},  // would leave 500: nothing changes
        {"1", 3000, 400, 3000},
        {"1", 3000, 2000, 2000},
    };
    for (const auto &c : cases) {
        store(Section::Miscellaneous, Key::AlignFileListLeft, c.side);
        // The stored side and the dock's real side are set to agree before the drop.
        frame->addDockWidget(QString(c.side) == "1" ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea, frame->Picture3);
        frame->resizeDocks({frame->Picture3}, {twipsToPixelsX(c.startWidth)}, Qt::Horizontal);
        QApplication::processEvents();  // the dock layout applies sizes on its next pass
        frame->ResizeFileList(c.x);
        QApplication::processEvents();
        // The expectation is converted from twips, and a 2-pixel margin absorbs rounding.
        EXPECT_NEAR(frame->Picture3->width(), twipsToPixelsX(c.expected), 2) << c.side << " " << c.x;
    }
}

// The close button only hides the pane; the validator text in txtTidyErrors stays.
TEST_F(MainWindow, ErrorPaneHidesWithItsCloseButtonAndKeepsItsText) {
    frame->txtTidyErrors->setPlainText("line 1 column 1 - Warning");
    frame->picErrorList->show();
    frame->picErrorList->findChild<QToolButton *>("cmdCloseValidator")->click();
    EXPECT_FALSE(frame->picErrorList->isVisible());
    EXPECT_EQ(s(frame->txtTidyErrors->toPlainText()), "line 1 column 1 - Warning");
}

TEST_F(MainWindow, StatusBarPanels) {
    // Panels are numbered from 1. Panel 2's text is not compared (nullptr), and only its tooltip
    // is checked below.
    const char *texts[] = {"Press F1 for Help", nullptr, "", "", "CAPS", "INS"};
    for (int i = 1; i <= 6; ++i)
        if (texts[i - 1])
            EXPECT_EQ(s(frame->statusPanelText(i)), texts[i - 1]) << i;
    EXPECT_EQ(s(frame->findChild<QWidget *>("StatusPanel2")->toolTip()), "Double-click to insert current time and date");
}

TEST_F(MainWindow, DoubleClickOnTheClockInsertsDateAndTime) {
    // The clock is fixed, so the inserted text is known in advance.
    setClockForTest(QDateTime(QDate(2026, 3, 5), QTime(9, 7)));
    frame->StatusBar1_PanelDblClick(2);  // no document: nothing happens
    NewUntitledDocument();
    RichTextBox *editor = activeForm2()->RichTextBox1;
    editor->setText("abc SELECTED xyz");
    // select(4, 8) covers the 8 letters of SELECTED, starting at index 4.
    editor->select(4, 8);
    // Panel 3 is not the clock, so the selection is left untouched.
    frame->StatusBar1_PanelDblClick(3);
    EXPECT_EQ(s(editor->Text()), "abc SELECTED xyz");
    QWidget *clock = frame->findChild<QWidget *>("StatusPanel2");
    // A real double-click event on the StatusPanel2 widget replaces the selection with the fixed
    // date and time.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), clock->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(clock, &dbl);
    EXPECT_EQ(s(editor->Text()), "abc March 05, 2026   9:07 AM xyz");
    // A null QDateTime gives the clock back. Modified is set to 0 so the page no longer counts the
    // edit made above.
    setClockForTest(QDateTime());
    documentStateOf(activeForm2())->Modified = 0;
}

TEST_F(MainWindow, RightClickOnTheStripOffersTheToolbarsMenu) {
    // Sends a context-menu event and returns the object name of any popup it opened. The popup is
    // closed so the next click starts clean; "" means no menu appeared.
    auto rightClick = [](QWidget *w) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(w, &event);
        QWidget *popup = QApplication::activePopupWidget();
        const QString name = popup ? popup->objectName() : QString();
        if (popup)
            popup->close();
        return name;
    };
    EXPECT_EQ(s(rightClick(frame->Picture1)), "");  // no document: no menu to show
    NewUntitledDocument();
    // With a document open, the Special Effects toolbar still offers no menu. The Insert toolbar
    // and the Picture1 strip both give mnuViewToolbars.
    EXPECT_EQ(s(rightClick(frame->tbrSpecialEffects)), "");
    EXPECT_EQ(s(rightClick(frame->tbrInsert)), "mnuViewToolbars");
    EXPECT_EQ(s(rightClick(frame->Picture1)), "mnuViewToolbars");
}

TEST_F(MainWindow, MainMenusCaptions) {
    QStringList items;
    // Only visible items are listed, so the hidden recent-project and recent-file slots drop out,
    // and a separator reads "-".
    for (QMenu *menu : frame->mainMenus()) {
        items << menu->title() + ":";
        for (QAction *a : menu->actions())
            if (a->isVisible())
                items << (a->isSeparator() ? QString("-") : a->text());
    }
    EXPECT_EQ(items.join('|'),
              "&File:|&New...|&Open...|-|&Projects|-|&Import|-|E&xit|"
              "&Edit:|&Global Find and Replace...|"
              "&View:|File &List|-|&Preferences...|"
              "&Help:|&Contents...|-|&Web Wizard...|&Tutorial...|-|&About...");
}

// With no document open, Exit closes the frame and writes the window size to the Window section.
TEST_F(MainWindow, ExitWithNoDocumentSavesTheLayout) {
    frameItem("mnuFileExit")->trigger();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(SettingsStore::contains(Section::Window, Key::WindowXSize));
}

TEST_F(MainWindow, WebWizardItemMakesAnEmptyPageFirst) {
    bool shown = false;
    // The lambda checks the caption at the moment it is called, which proves an empty page already
    // exists before the wizard is shown.
    mainWindowHooks().showWebWizard = [&] {
        shown = true;
        EXPECT_EQ(s(activeForm2()->Caption()), "Untitled:1");
    };
    frameItem("mnuHelp(2)")->trigger();
    EXPECT_TRUE(shown);
}

// The frame's items lead to the same hooks the document windows use. Each call is recorded, so
// order and arguments both show: Create passes 0 to projectManager and Open passes 1.
TEST_F(MainWindow, ItemsOfOtherWindowsGoToTheSameHooksAsTheDocumentWindows) {
    QStringList calls;
    documentFilesHooks().templatesDialog = [&] { calls << "templates"; };
    documentFilesHooks().projectManager = [&](int mode) { calls << QString("projects %1").arg(mode); };
    dialogMenuHooks().globalReplace = [&] { calls << "global replace"; };
    dialogMenuHooks().preferences = [&] { calls << "preferences"; };
    for (const char *name : {"mnuNewFile", "mnuProjectCreate", "mnuProjectOpen", "mnuEdit(0)", "mnuView(2)"})
        frameItem(name)->trigger();
    // The hook tables go back to default-constructed values, so later tests do not reach these
    // lambdas or the local list they capture.
    documentFilesHooks() = DocumentFilesHooks{};
    dialogMenuHooks() = DialogMenuHooks{};
    EXPECT_EQ(calls, (QStringList{"templates", "projects 0", "projects 1", "global replace", "preferences"}));
}

TEST_F(MainWindow, HelpItemsWithNoDocumentOpen) {
    // Contents opens help at topic 0 and Tutorial at topic 10.
    const struct { const char *item; int topic; } cases[] = {{"mnuHelp(0)", 0}, {"mnuHelp(3)", 10}};
    for (const auto &c : cases) {
        frameItem(c.item)->trigger();
        HelpWindow *help = HelpWindow::instance();
        ASSERT_TRUE(help) << c.item;
        EXPECT_TRUE(help->isVisible()) << c.item;
        EXPECT_EQ(help->topic(), c.topic) << c.item;
        // The help window is deleted after each case, so the next case checks a window of its own.
        delete help;
    }
    EXPECT_EQ(helpTopicFor(frame), 10);  // F1 in the frame now opens the tutorial
    bool about = false;
    dialogMenuHooks().aboutBox = [&] { about = true; };
    frameItem("mnuHelp(5)")->trigger();
    // The lambda captures the local flag by reference, so it is cleared before the test returns.
    dialogMenuHooks().aboutBox = nullptr;
    EXPECT_TRUE(about);
}

// The frame's own menus with every item, hidden ones included, as the window is made.
TEST(MainMenus, TheMenuBarAsCreated) {
    // The menus are built for a plain widget, apart from the started frame.
    QWidget owner;
    const QStringList expected = {
        "mnuFile &File",
        "  mnuNewFile &New...",
        "  FileOpen &Open...",
        "  -",
        "  mnuProjects &Projects",
        "    mnuProjectCreate &Create...",
        "    -",
        "    mnuProjectOpen &Open...",
        "    mnuProjectRecent(0) - (hidden)",
        "    mnuProjectRecent(1) mnuRecentProject1 (hidden)",
        "    mnuProjectRecent(2) mnuRecentProject2 (hidden)",
        "    mnuProjectRecent(3) mnuRecentProject3 (hidden)",
        "    mnuProjectRecent(4) mnuRecentProject4 (hidden)",
        "    mnuProjectRecent(5) mnuRecentProject5 (hidden)",
        "  -",
        "  mnuImport &Import",
        "    mnuOpenMac Open &Mac File...",
        "    mnuOpenUNIX Open &UNIX File...",
        "  mnuRecentFile(0) - (hidden)",
        "  mnuRecentFile(1) RecentFile1 (hidden)",
        "  mnuRecentFile(2) RecentFile2 (hidden)",
        "  mnuRecentFile(3) RecentFile3 (hidden)",
        "  mnuRecentFile(4) RecentFile4 (hidden)",
        "  mnuRecentFile(5) RecentFile5 (hidden)",
        "  mnuRecentFile(6) RecentFile6 (hidden)",
        "  mnuRecentFile(7) RecentFile7 (hidden)",
        "  mnuRecentFile(8) RecentFile8 (hidden)",
        "  mnuRecentFile(9) RecentFile9 (hidden)",
        "  mnuRecentFile(10) RecentFile10 (hidden)",
        "  -",
        "  mnuFileExit E&xit",
        "mnuEditMain &Edit",
        "  mnuEdit(0) &Global Find and Replace...",
        "mnuViewMain &View",
        "  mnuView(0) File &List (checked)",
        "  mnuView(1) -",
        "  mnuView(2) &Preferences...",
        "mnuHelpMain &Help",
        "  mnuHelp(0) &Contents...",
        "  mnuHelp(1) -",
        "  mnuHelp(2) &Web Wizard...",
        "  mnuHelp(3) &Tutorial...",
        "  mnuHelp(4) -",
        "  mnuHelp(5) &About...",
    };
    EXPECT_EQ(listMenuBar(buildMainMenus(&owner)).join('\n').toStdString(), expected.join('\n').toStdString());
}
