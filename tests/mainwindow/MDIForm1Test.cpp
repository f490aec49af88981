/*
 * Tests the main window MDIForm1 in four groups. The MainWindow fixture checks a started window's
 * toolbars, menus, side panel, status bar and hooks. Startup tests store settings, start the
 * program and check geometry, panels, the first document and the calls to neighbouring windows.
 * Shutdown tests close the window and check the save questions and the layout written back, and
 * AutoSave drives the backup timer by hand. Many Startup tests loop over rows and call SetUp and
 * TearDown themselves, so each row gets a fresh store and window. Stored sizes are in twips,
 * turned to pixels with twipsToPixelsX/Y, and dock widths are compared with a 2-pixel tolerance.
 */
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "document/DialogMenus.h"
#include "document/DocumentFiles.h"
#include "document/RecentListsMenus.h"
#include "mainwindow/FileBrowserCommands.h"
#include "platform/DateFormat.h"
#include "platform/HelpWindow.h"
#include "platform/ProgramFolder.h"
#include "services/ColorizeSession.h"
#include "services/ColorizeYield.h"
#include "services/DocumentFilesHooks.h"
#include "services/ToolbarStates.h"
#include "support/FrameTestFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"
#include "support/UserKeys.h"

namespace {
// SetUp chains to FrameTest::SetUp before quietStart and start, so every test body sees a started
// frame.
class MainWindow : public FrameTest {
protected:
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
    // The toolbars are joined with single spaces in a fixed order, File, Insert, Format, Tools,
    // Special Effects, which the expected strings below follow.
    QString allFlags() const {
        return enabledFlags(frame->tbrFile) + ' ' + enabledFlags(frame->tbrInsert) + ' ' + enabledFlags(frame->tbrFormat) +
               ' ' + enabledFlags(frame->tbrTools) + ' ' + enabledFlags(frame->tbrSpecialEffects);
    }
};
}

// Each row pairs a member pointer with the keys held in QAction::data. Empty keys are separators,
// and the last empty key of tbrFile is the find box, whose flag the next test shows staying on.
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
        // frame->*c.bar reads the toolbar through the pointer to member, so one loop serves all
        // five rows.
        QToolBar *bar = frame->*c.bar;
        QStringList keys;
        for (QAction *a : bar->actions()) {
            keys << a->data().toString();
            // Only actions that carry a key must have a tooltip and an icon; separators and the
            // find box are skipped.
            if (!a->isSeparator() && !a->data().toString().isEmpty()) {
                EXPECT_FALSE(a->toolTip().isEmpty()) << s(a->objectName());
                EXPECT_FALSE(a->icon().isNull()) << s(a->objectName());
            }
        }
        EXPECT_EQ(keys, c.keys) << s(bar->objectName());
    }
    EXPECT_EQ(s(frame->findChild<QAction *>("tbrFile_Save")->toolTip()), "Save (Ctrl-S)");
    // The caption is compared with its padding spaces, so a trimmed text would fail.
    EXPECT_EQ(s(frame->findChild<QAction *>("tbrSpecialEffects_Special Effects")->text()), " Special Effects  ");
    QStringList kinds;
    // The New button's drop-down lists the kinds as key=caption, in the order HTML, ASP, CSS, XML,
    // XSL.
    for (QAction *a : frame->findChild<QAction *>("tbrFile_New")->menu()->actions())
        kinds << a->data().toString() + "=" + a->text();
    EXPECT_EQ(kinds, (QStringList{"HTML=HTML document", "ASP=ASP document", "CSS=CSS document", "XML=XML document",
                                  "XSL=XSL document"}));
}

// Each call is made twice to show that enabling and disabling are idempotent. Once disabled, only
// New, Open and the find box on File, FTP (the last Tools flag) stay on; Special Effects goes off.
TEST_F(MainWindow, DocumentButtonsFollowTheDocuments) {
    EnableDocumentToolbarButtons();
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

// The File List item starts checked. Each trigger flips the panel and the check together and
// writes "no" or "yes" to ShowFileList.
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

// The panel's own close button acts like the menu item. Deleting the frame and starting again
// reads the hidden state back from the store.
TEST_F(MainWindow, PanelCloseButtonHidesItForTheNextStartToo) {
    frame->cmdCloseFileList->click();
    EXPECT_FALSE(frame->Picture3->isVisible());
    EXPECT_FALSE(frameItem("mnuView(0)")->isChecked());
    delete frame;
    frame = nullptr;
    start();
    EXPECT_FALSE(frame->Picture3->isVisible());
    EXPECT_FALSE(frameItem("mnuView(0)")->isChecked());
}

// Moving the panel to a side writes AlignFileListLeft at once: "1" for left, "0" for right.
TEST_F(MainWindow, DockingSideIsRecordedWhenItChanges) {
    frame->addDockWidget(Qt::LeftDockWidgetArea, frame->Picture3);
    EXPECT_EQ(s(SettingsStore::get(Section::Miscellaneous, Key::AlignFileListLeft)), "1");
    frame->addDockWidget(Qt::RightDockWidgetArea, frame->Picture3);
    EXPECT_EQ(s(SettingsStore::get(Section::Miscellaneous, Key::AlignFileListLeft)), "0");
}

// A side of "0" docks right, where the new width is the start width less x: 3000 - 1000 gives
// 2000, but 3000 - 2500 would leave 500, so nothing changes. On the left the width is x itself:
// 400 is too narrow and 2000 is taken.
TEST_F(MainWindow, SplitterDropKeepsThePanelWiderThan600Twips) {
    const struct { const char *side; int startWidth; double x; int expected; } cases[] = {
        {"0", 3000, 1000, 2000},
        {"0", 3000, 2500, 3000},  // would leave 500: nothing changes
        {"1", 3000, 400, 3000},
        {"1", 3000, 2000, 2000},
    };
    for (const auto &c : cases) {
        store(Section::Miscellaneous, Key::AlignFileListLeft, c.side);
        frame->addDockWidget(QString(c.side) == "1" ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea, frame->Picture3);
        frame->resizeDocks({frame->Picture3}, {twipsToPixelsX(c.startWidth)}, Qt::Horizontal);
        QApplication::processEvents();  // the dock layout applies sizes on its next pass
        frame->ResizeFileList(c.x);
        QApplication::processEvents();
        // The 2-pixel tolerance allows for twips-to-pixel rounding in the dock layout.
        EXPECT_NEAR(frame->Picture3->width(), twipsToPixelsX(c.expected), 2) << c.side << " " << c.x;
    }
}

// Closing the validator pane only hides it; its text is still there when it is shown again.
TEST_F(MainWindow, ErrorPaneHidesWithItsCloseButtonAndKeepsItsText) {
    frame->txtTidyErrors->setPlainText("line 1 column 1 - Warning");
    frame->picErrorList->show();
    frame->picErrorList->findChild<QToolButton *>("cmdCloseValidator")->click();
    EXPECT_FALSE(frame->picErrorList->isVisible());
    EXPECT_EQ(s(frame->txtTidyErrors->toPlainText()), "line 1 column 1 - Warning");
}

// Panels are numbered from 1. Panel 2 has nullptr here and its text is not checked; it is the
// clock, whose tooltip offers the double-click.
TEST_F(MainWindow, StatusBarPanels) {
    const char *texts[] = {"Press F1 for Help", nullptr, "", "", "CAPS", "INS"};
    for (int i = 1; i <= 6; ++i)
        if (texts[i - 1])
            EXPECT_EQ(s(frame->statusPanelText(i)), texts[i - 1]) << i;
    EXPECT_EQ(s(frame->findChild<QWidget *>("StatusPanel2")->toolTip()), "Double-click to insert current time and date");
}

// The size and line panels follow the text typed.
TEST_F(MainWindow, TypingShowsThePagesSizeAndLineInTheStatusBar) {
    NewUntitledDocument();
    RichTextBox *editor = activeForm2()->RichTextBox1;
    QApplication::processEvents();
    for (const char *line : {"a", "\r\nbb", "\r\n" "0123456789"}) {
        editor->setSelText(QString::fromLatin1(line));
        QApplication::processEvents();
    }
    EXPECT_EQ(s(frame->statusPanelText(3)), " 17 bytes");
    EXPECT_EQ(s(frame->statusPanelText(4)), "Line:  3");
    // The page is marked unmodified at the end, as the other tests here that type into a page do.
    documentStateOf(activeForm2())->Modified = 0;
}

// The clock is pinned so the inserted text is known. Panel 2 with no document does nothing, and
// panel 3 leaves the text alone. A real double-click on StatusPanel2 replaces the 8-character
// selection "SELECTED" with the formatted time and date.
TEST_F(MainWindow, DoubleClickOnTheClockInsertsDateAndTime) {
    setClockForTest(QDateTime(QDate(2026, 3, 5), QTime(9, 7)));
    frame->StatusBar1_PanelDblClick(2);  // no document: nothing happens
    NewUntitledDocument();
    RichTextBox *editor = activeForm2()->RichTextBox1;
    editor->setText("abc SELECTED xyz");
    editor->select(4, 8);
    frame->StatusBar1_PanelDblClick(3);
    EXPECT_EQ(s(editor->Text()), "abc SELECTED xyz");
    QWidget *clock = frame->findChild<QWidget *>("StatusPanel2");
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), clock->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(clock, &dbl);
    EXPECT_EQ(s(editor->Text()), "abc March 05, 2026   9:07 AM xyz");
    // A null QDateTime releases the pinned clock.
    setClockForTest(QDateTime());
    documentStateOf(activeForm2())->Modified = 0;
}

// The lambda returns the object name of the popup the right-click opened, or an empty string, and
// closes it. The Special Effects strip never offers a menu, and the others offer mnuViewToolbars
// only once a document is open.
TEST_F(MainWindow, RightClickOnTheStripOffersTheToolbarsMenu) {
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
    EXPECT_EQ(s(rightClick(frame->tbrSpecialEffects)), "");
    EXPECT_EQ(s(rightClick(frame->tbrInsert)), "mnuViewToolbars");
    EXPECT_EQ(s(rightClick(frame->Picture1)), "mnuViewToolbars");
}

// Only visible items are listed, separators as "-", so this is the menu set a frame shows with no
// document open.
TEST_F(MainWindow, MainMenusCaptions) {
    QStringList items;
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

// Exit with no document closes straight away and writes the window size to the store.
TEST_F(MainWindow, ExitWithNoDocumentSavesTheLayout) {
    frameItem("mnuFileExit")->trigger();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(SettingsStore::contains(Section::Window, Key::WindowXSize));
}

// The hook runs with an untitled page already active, so the wizard has a page to work in.
TEST_F(MainWindow, WebWizardItemMakesAnEmptyPageFirst) {
    bool shown = false;
    mainWindowHooks().showWebWizard = [&] {
        shown = true;
        EXPECT_EQ(s(activeForm2()->Caption()), "Untitled:1");
    };
    frameItem("mnuHelp(2)")->trigger();
    EXPECT_TRUE(shown);
}

// The hooks are reset before the check, so the lambdas that capture calls are gone before it
// leaves scope. Project Create passes mode 0 and Project Open passes mode 1.
TEST_F(MainWindow, ItemsOfOtherWindowsGoToTheSameHooksAsTheDocumentWindows) {
    QStringList calls;
    documentFilesHooks().templatesDialog = [&] { calls << "templates"; };
    documentFilesHooks().projectManager = [&](int mode) { calls << QString("projects %1").arg(mode); };
    dialogMenuHooks().globalReplace = [&] { calls << "global replace"; };
    dialogMenuHooks().preferences = [&] { calls << "preferences"; };
    for (const char *name : {"mnuNewFile", "mnuProjectCreate", "mnuProjectOpen", "mnuEdit(0)", "mnuView(2)"})
        frameItem(name)->trigger();
    documentFilesHooks() = DocumentFilesHooks{};
    dialogMenuHooks() = DialogMenuHooks{};
    EXPECT_EQ(calls, (QStringList{"templates", "projects 0", "projects 1", "global replace", "preferences"}));
}

// Help Contents opens topic 0 and the tutorial topic 10. Each help window is deleted before the
// next row.
TEST_F(MainWindow, HelpItemsWithNoDocumentOpen) {
    const struct { const char *item; int topic; } cases[] = {{"mnuHelp(0)", 0}, {"mnuHelp(3)", 10}};
    for (const auto &c : cases) {
        frameItem(c.item)->trigger();
        HelpWindow *help = HelpWindow::instance();
        ASSERT_TRUE(help) << c.item;
        EXPECT_TRUE(help->isVisible()) << c.item;
        EXPECT_EQ(help->topic(), c.topic) << c.item;
        delete help;
    }
    EXPECT_EQ(helpTopicFor(frame), 10);  // F1 in the frame now opens the tutorial
    bool about = false;
    // The about box goes through the hook and is cleared right after, so the lambda holding
    // `about` does not outlive it.
    dialogMenuHooks().aboutBox = [&] { about = true; };
    frameItem("mnuHelp(5)")->trigger();
    dialogMenuHooks().aboutBox = nullptr;
    EXPECT_TRUE(about);
}

namespace {
// The work area of the primary screen, without the task bar, which the full-screen checks compare
// against.
QSize screenSize() { return QApplication::primaryScreen()->availableGeometry().size(); }
}

using Startup = FrameTest;

// The first start writes the edit-with entry listing the page MIME types, stores FirstRun as "no"
// and records the program folder in Path.
TEST_F(Startup, FirstRunRegistersTheEditCommandOnceAndRecordsIt) {
    quietStart();
    start();
    QFile entry(editWithDesktopEntryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.contains("Name=Edit with Pelorin\n"));
    for (const char *type : {"text/html", "application/x-asp", "application/javascript"})
        EXPECT_TRUE(text.contains(type)) << type;
    EXPECT_EQ(s(SettingsStore::get(Section::Miscellaneous, Key::FirstRun)), "no");
    EXPECT_EQ(s(SettingsStore::get(Section::Miscellaneous, Key::Path)), s(programFolder()));

    // The next start leaves registration alone, even when the entry has gone.
    delete frame;
    frame = nullptr;
    entry.remove();
    start();
    EXPECT_FALSE(QFile::exists(editWithDesktopEntryPath()));
}

// Only "yes" in any case registers; empty, "no" and "yes please" do not. Each row runs its own
// SetUp and TearDown so the entry of one row cannot satisfy the next.
TEST_F(Startup, FirstRunFlagIsReadIgnoringCase) {
    const struct { const char *stored; bool registers; } cases[] = {
        {"YES", true}, {"Yes", true}, {"no", false}, {"", false}, {"yes please", false},
    };
    for (const auto &c : cases) {
        SetUp();
        quietStart();
        store(Section::Miscellaneous, Key::FirstRun, c.stored);
        start();
        EXPECT_EQ(QFile::exists(editWithDesktopEntryPath()), c.registers) << c.stored;
        TearDown();
    }
}

// A size taken from the screen is the whole window's, title bar and borders included: the frame
// then fits the screen's work area on that side. A stored size is the window's inner size.
TEST_F(Startup, WindowSizeFollowsTheFullScreenRule) {
    const QRect work = QApplication::primaryScreen()->availableGeometry();
    // kScreen is a marker in the table and is never compared as a size.
    constexpr int kScreen = -1;  // the frame spans the work area on this side
    const struct { const char *x, *y; int width, height; } cases[] = {
        {nullptr, nullptr, kScreen, kScreen},   // nothing stored: the whole screen
        {"5000", "5000", kScreen, kScreen},     // the defaults stored: the same
        {"8000", "5000", twipsToPixelsX(8000), twipsToPixelsY(5000)},
        {"5000", "8000", twipsToPixelsX(5000), twipsToPixelsY(8000)},
        {"0", "4000", kScreen, twipsToPixelsY(4000)},   // a zero size alone takes the screen's
        {"6000", "0", twipsToPixelsX(6000), kScreen},
        {"abc", "3000", kScreen, twipsToPixelsY(3000)}, // not a number reads as 0
        {"7200twips", "3000", twipsToPixelsX(7200), twipsToPixelsY(3000)},
        {"99999999999", "-99999999999", kScreen, kScreen},  // beyond 32 bits: no size at all
    };
    // "7200twips" is read by its leading digits as 7200, while "abc" reads as 0 and so takes the
    // screen's size on that side alone.
    for (const auto &c : cases) {
        SetUp();
        quietStart();
        if (c.x) {
            store(Section::Window, Key::WindowXSize, c.x);
            store(Section::Window, Key::WindowYSize, c.y);
        }
        start();
        const std::string name = std::string(c.x ? c.x : "-") + " x " + (c.y ? c.y : "-");
        const QRect outer = frame->frameGeometry();
        // A side taken from the screen is checked on frameGeometry, borders included; a stored
        // side is checked on the inner width or height.
        if (c.width == kScreen) {
            EXPECT_EQ(outer.left(), work.left()) << name;
            EXPECT_EQ(outer.width(), work.width()) << name;
        } else {
            EXPECT_EQ(frame->width(), c.width) << name;
        }
        if (c.height == kScreen) {
            EXPECT_EQ(outer.top(), work.top()) << name;
            EXPECT_EQ(outer.height(), work.height()) << name;
        } else {
            EXPECT_EQ(frame->height(), c.height) << name;
        }
        // A frame that fills the work area is sized to it, not maximised.
        EXPECT_FALSE(frame->isMaximized());
        TearDown();
    }
}

// A stored position below zero is clamped to 0, and a missing one gives the corner.
TEST_F(Startup, NegativeOrMissingPositionIsTheCorner) {
    const struct { const char *left, *top; int x, y; } cases[] = {
        {nullptr, nullptr, 0, 0},
        {"-60", "-15", 0, 0},
        {"1440", "720", twipsToPixelsX(1440), twipsToPixelsY(720)},
    };
    for (const auto &c : cases) {
        SetUp();
        quietStart();
        if (c.left) {
            store(Section::Window, Key::LeftXCoord, c.left);
            store(Section::Window, Key::LeftYCoord, c.top);
        }
        start();
        EXPECT_EQ(frame->x(), c.x) << (c.left ? c.left : "-");
        EXPECT_EQ(frame->y(), c.y) << (c.left ? c.left : "-");
        // The size taken from the screen then ends where the work area ends.
        EXPECT_EQ(frame->frameGeometry().bottomRight(), QApplication::primaryScreen()->availableGeometry().bottomRight());
        TearDown();
    }
}

TEST_F(Startup, ToolbarsSwitchedOffInAnyCaseStayHidden) {
    quietStart();
    store(Section::Toolbars, Key::ToolbarFile, "OFF");
    store(Section::Toolbars, Key::ToolbarFormat, "off");
    // "OFF" and "off" both hide, so case is ignored, but "no" is not read as off.
    store(Section::Toolbars, Key::ToolbarInsert, "no");  // only "off" hides
    start();
    EXPECT_TRUE(frame->tbrFile->isHidden());
    EXPECT_TRUE(frame->tbrFormat->isHidden());
    EXPECT_FALSE(frame->tbrInsert->isHidden());
    EXPECT_FALSE(frame->tbrTools->isHidden());
    EXPECT_FALSE(frame->tbrSpecialEffects->isHidden());
    // A hidden toolbar keeps its place: the one beside it does not move.
    EXPECT_TRUE(frame->tbrFile->sizePolicy().retainSizeWhenHidden());
}

// Keys 1 and 3 are stored and keys 2, 4 and 5 are missing. The box still holds five items, the
// missing ones empty, and nothing is selected as its current text.
TEST_F(Startup, FindBoxListsTheFiveStoredWords) {
    quietStart();
    store(Section::Miscellaneous, Key::SearchKeyword(1), "table 1");
    store(Section::Miscellaneous, Key::SearchKeyword(3), "font 3");
    start();
    ASSERT_EQ(frame->cboFind->count(), 5);
    const char *expected[] = {"table 1", "", "font 3", "", ""};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s(frame->cboFind->itemText(i)), expected[i]) << i;
    EXPECT_EQ(s(frame->cboFind->currentText()), "");
}

// With nothing stored, the panel is shown on the right at 3000 twips, on the File tab, with the
// error list hidden.
TEST_F(Startup, SidePanelDefaultsAreShownRightFileTab) {
    quietStart();
    start();
    EXPECT_TRUE(frame->Picture3->isVisible());
    EXPECT_EQ(frame->dockWidgetArea(frame->Picture3), Qt::RightDockWidgetArea);
    EXPECT_EQ(frame->TabStrip1->currentIndex(), 0);
    EXPECT_EQ(s(frame->lblFileList->text()), " File List");
    EXPECT_TRUE(frameItem("mnuView(0)")->isChecked());
    EXPECT_NEAR(frame->Picture3->width(), twipsToPixelsX(3000), 2);
    EXPECT_FALSE(frame->picErrorList->isVisible());
}

// FileListWidth lives in the Window section and the other keys in Miscellaneous. A stored width of
// 0 falls back to 3000 twips.
TEST_F(Startup, SidePanelSettings) {
    const struct {
        const char *key, *value;
        bool visible;
        Qt::DockWidgetArea area;
        int widthTwips;
    } cases[] = {
        {"ShowFileList", "no", false, Qt::RightDockWidgetArea, 3000},
        {"AlignFileListLeft", "1", true, Qt::LeftDockWidgetArea, 3000},
        {"FileListWidth", "0", true, Qt::RightDockWidgetArea, 3000},
        {"FileListWidth", "4500", true, Qt::RightDockWidgetArea, 4500},
    };
    for (const auto &c : cases) {
        SetUp();
        quietStart();
        // The section is chosen per row because only FileListWidth is a Window key here.
        store(QString(c.key) == "FileListWidth" ? Section::Window : Section::Miscellaneous, c.key, c.value);
        start();
        EXPECT_EQ(frame->Picture3->isVisible(), c.visible) << c.key << "=" << c.value;
        EXPECT_EQ(frameItem("mnuView(0)")->isChecked(), c.visible) << c.key;
        if (c.visible) {
            EXPECT_EQ(frame->dockWidgetArea(frame->Picture3), c.area) << c.key;
            EXPECT_NEAR(frame->Picture3->width(), twipsToPixelsX(c.widthTwips), 2) << c.key << "=" << c.value;
        }
        TearDown();
    }
}

// The stored tab is counted from 1, so "3" selects index 2, the QuickList tab. QuickListLoaded is
// -1 because that tab was loaded at start.
TEST_F(Startup, QuickListTabWithItsStoredType) {
    quietStart();
    store(Section::Window, Key::SideBarTab, "3");
    store(Section::Window, Key::QuickListType, "XML");
    start();
    EXPECT_EQ(frame->TabStrip1->currentIndex(), 2);
    EXPECT_EQ(s(frame->lblFileList->text()), " QuickList and Reference");
    EXPECT_EQ(s(frame->cboQuickList->currentText()), "XML");
    EXPECT_EQ(frame->QuickListLoaded, -1);
    // Switching tabs afterwards no longer resets the type.
    frame->cboQuickList->setCurrentIndex(0);
    frame->TabStrip1->setCurrentIndex(0);
    frame->TabStrip1->setCurrentIndex(2);
    EXPECT_EQ(s(frame->cboQuickList->currentText()), "ASP");
}

// The stored type is matched ignoring case, "javascript" becoming "JavaScript". QuickListLoaded
// stays 0 because the run started on another tab. After the user picks index 2 and leaves the tab,
// coming back shows the stored type again.
TEST_F(Startup, QuickListTabReselectsTheStoredTypeInARunStartedElsewhere) {
    quietStart();
    store(Section::Window, Key::QuickListType, "javascript");
    start();
    EXPECT_EQ(frame->QuickListLoaded, 0);
    frame->TabStrip1->setCurrentIndex(2);
    EXPECT_EQ(s(frame->cboQuickList->currentText()), "JavaScript");
    frame->cboQuickList->setCurrentIndex(2);
    frame->TabStrip1->setCurrentIndex(1);
    EXPECT_EQ(s(frame->lblFileList->text()), " Tools");
    frame->TabStrip1->setCurrentIndex(2);
    EXPECT_EQ(s(frame->cboQuickList->currentText()), "JavaScript");
}

// "0", "4" and "x" all leave the strip on the File tab, index 0.
TEST_F(Startup, OutOfRangeTabKeepsFile) {
    for (const char *tab : {"0", "4", "x"}) {
        SetUp();
        quietStart();
        store(Section::Window, Key::SideBarTab, tab);
        start();
        EXPECT_EQ(frame->TabStrip1->currentIndex(), 0) << tab;
        TearDown();
    }
}

// The hooks record their order. LoadShortcutBar, LoadCustomButtons and the group call always come
// first, then the pattern, start box and tip when due. The rows show an empty or missing group
// opening group 1, an empty start-box value showing the box, an empty tip hiding it, "Image" and
// "ALL" setting patterns, and "pictures" setting none.
TEST_F(Startup, HandsOverToTheNeighbouringWindowsInOrder) {
    const struct {
        const char *group, *startBox, *tip, *fileList;
        int openedGroup;
        bool startBoxShown, tipShown;
        const char *pattern;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, 1, true, true,
         "*.xsl;*.xml;*.shtml;*.phtml;*.php;*.js;*.jpg;*.html;*.htm;*.gif;*.dtd;*.css;*.asp"},
        {"4", "", "ON", "Image", 4, true, true, "*.jpg;*.gif"},
        {"", "off", "", "ALL", 1, false, false, "*.*"},
        {"2", "On", "off", "pictures", 2, true, false, nullptr},
    };
    for (const auto &c : cases) {
        SetUp();
        quietStart();
        if (c.group) {
            store(Section::Miscellaneous, Key::DefaultShortcutBarGroup, c.group);
            store(Section::Miscellaneous, Key::MainMenuBox, c.startBox);
            store(Section::Miscellaneous, Key::TipOfTheDay, c.tip);
            store(Section::Miscellaneous, Key::FileList, c.fileList);
        }
        QStringList calls;
        int group = 0;
        QString pattern;
        MainWindowHooks &h = mainWindowHooks();
        h.LoadShortcutBar = [&] { calls << "LoadShortcutBar"; };
        h.LoadCustomButtons = [&] { calls << "LoadCustomButtons"; };
        h.openShortcutBarGroup = [&](int g) { calls << "group"; group = g; };
        h.setFileListPattern = [&](const QString &p) { calls << "pattern"; pattern = p; };
        // The start box must appear only once the frame is visible.
        h.showStartBox = [&] { calls << "startBox"; EXPECT_TRUE(frame->isVisible()); };
        h.showDailyTip = [&] { calls << "tip"; };
        start();
        // The expected sequence is built per row, so a call out of order or an extra call fails
        // the comparison.
        QStringList expected{"LoadShortcutBar", "LoadCustomButtons", "group"};
        if (c.pattern)
            expected << "pattern";
        if (c.startBoxShown)
            expected << "startBox";
        if (c.tipShown)
            expected << "tip";
        EXPECT_EQ(calls, expected) << (c.group ? c.group : "-");
        EXPECT_EQ(group, c.openedGroup);
        EXPECT_EQ(s(pattern), c.pattern ? c.pattern : "");
        TearDown();
    }
}

// ---- The first document ----

TEST_F(Startup, CommandLineFileWinsOverANewPage) {
    const QString path = pageFile("my page.html", "<p>hello</p>\r\n");
    store(Section::Miscellaneous, Key::StartNewDoc, "1");
    start(path);
    const QList<Form2 *> open = openDocumentWindows();
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(s(open[0]->Caption()), s(path));
    EXPECT_EQ(s(services().TargetFilePath), s(path));
    EXPECT_TRUE(open[0]->RichTextBox1->isVisible());
}

// The window manager may make the main window active only while the page given on the command
// line is being coloured: the keyboard focus still ends in the page, and what the user typed
// meanwhile is in it.
TEST_F(Startup, CommandLinePageHasTheFocusAndKeepsWhatWasTypedWhileItWasColoured) {
    QByteArray page;
    for (int i = 0; i < 2000; ++i)
        page += "<p class=\"x\">line</p>\r\n";
    const QString path = pageFile("big page.html", page);
    store(Section::Miscellaneous, Key::RTFCascaded, "1");  // a maximised window would take the focus by itself
    QWidget elsewhere;  // the window that had the focus before the program started
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    g_colorizeYieldIntervalMs = 0;  // every check turns the event loop
    bool typedMidRun = false;
    setColorizeStatusHook([&](const QString &text, QObject *) {
        if (text != QLatin1String(kColorizeStartMessage))
            return;
        QTimer::singleShot(0, [&] {
            elsewhere.hide();
            frame->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
            // Records that the typing really happened while colouring was still in progress, so
            // the test does not pass on typing done afterwards.
            typedMidRun = services().ColorizingInProgress;
            typeText("hi");
        });
    });
    start(path);
    QApplication::processEvents();
    // The yield interval is set back to 25 ms and the hook removed before the checks, so later
    // tests are not slowed or called back.
    g_colorizeYieldIntervalMs = 25;
    setColorizeStatusHook(nullptr);
    Form2 *w = activeForm2();
    ASSERT_TRUE(w);
    EXPECT_TRUE(typedMidRun);
    EXPECT_EQ(QApplication::focusWidget(), w->RichTextBox1);
    EXPECT_FALSE(services().FindBoxHasFocus);
    const QString text = w->RichTextBox1->Text();
    EXPECT_EQ(s(text.left(15)), "hi<p class=\"x\">");
    // Two typed characters are added, and the file's final CRLF is not in the editor text, so the
    // length is 2 + page.size() - 2.
    EXPECT_EQ(text.size(), 2 + page.size() - 2);
    EXPECT_EQ(s(frame->cboFind->currentText()), "");
    documentStateOf(w)->Modified = 0;
}

// The program's folder is not the user's: a first start opens files and shows the file list in
// the home folder; a stored folder is taken as it stands.
TEST_F(Startup, AFirstStartWorksInTheHomeFolder) {
    struct Case {
        const char *stored;  // nullptr: the first start, nothing stored
        QString expected;
    } cases[] = {{nullptr, QDir::homePath()}, {"STORED", dir.path()}};
    for (const Case &c : cases) {
        SettingsStore::clearAll();
        quietStart();
        if (c.stored) {
            store(Section::Directory, Key::WorkingDirectory, dir.path());
            store(Section::Directory, Key::FileListFolder, dir.path());
        }
        delete frame;
        frame = new MDIForm1;
        installFileBrowser(frame);
        frame->Form_Load();
        EXPECT_EQ(s(mainWindowHooks().fileListFolder()), s(c.expected));
        ScriptedDialogs dialogs;
        frameItem("FileOpen")->trigger();
        ASSERT_EQ(dialogs.askedFolders.size(), 1);
        // cleanPath removes a trailing slash or doubled separators before the comparison.
        EXPECT_EQ(s(QDir::cleanPath(dialogs.askedFolders[0])), s(c.expected));
    }
}

// The name given relative to the folder the program started in is still found, although start-up
// changes to the stored FileListFolder.
TEST_F(Startup, RelativeCommandLineIsFoundInTheFolderTheProgramStartedFrom) {
    const QString path = pageFile("page two.html");
    store(Section::Directory, Key::FileListFolder, QDir::tempPath());  // start-up moves there
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    start("page two.html");
    QDir::setCurrent(before);
    ASSERT_EQ(openDocumentWindows().size(), 1);
    EXPECT_EQ(s(activeForm2()->Caption()), s(path));
}

TEST_F(Startup, MissingCommandLineFileIsReportedAndLeavesNoDocument) {
    ScriptedPrompts prompts;
    // The quotes stay in the file name, so no such file exists and "Document doesn't exist" is
    // shown.
    start(dir.filePath("\"quoted.html\""));
    EXPECT_TRUE(prompts.shown.contains("Document doesn't exist"));
    EXPECT_FALSE(AnyDocumentsOpen());
    // With nothing open the page buttons are greyed; New and Open stay usable.
    EXPECT_FALSE(frame->findChild<QAction *>("tbrFile_Save")->isEnabled());
    EXPECT_TRUE(frame->findChild<QAction *>("tbrFile_Open")->isEnabled());
}

// The new page has no changes, so Save is off while page buttons such as Bold are on.
TEST_F(Startup, NewPageAtStart) {
    store(Section::Miscellaneous, Key::StartNewDoc, "1");
    start();
    ASSERT_EQ(openDocumentWindows().size(), 1);
    EXPECT_EQ(s(activeForm2()->Caption()), "Untitled:1");
    EXPECT_FALSE(SaveButtonEnabled());
    EXPECT_TRUE(frame->findChild<QAction *>("tbrFormat_Bold")->isEnabled());
}

// A start box that requests a beginner start leads to the web wizard, which finds an open page
// holding a single space.
TEST_F(Startup, BeginnerStartGetsABlankPageAndTheWizard) {
    store(Section::Miscellaneous, Key::StartNewDoc, "1");
    bool wizard = false;
    mainWindowHooks().showStartBox = [] { shellState().BeginnerStartRequested = 1; };
    mainWindowHooks().showWebWizard = [&] {
        wizard = true;
        ASSERT_TRUE(activeForm2());
        EXPECT_EQ(s(activeForm2()->RichTextBox1->Text()), " ");
    };
    start();
    EXPECT_TRUE(wizard);
}

// "Not Used" as the first recent file, in any case, opens nothing, and OpenMRUDoc "0" opens
// nothing either. Browser1 follows whether a page opened, while FTP is always on.
TEST_F(Startup, MostRecentFileOrNothing) {
    const QString recent = pageFile("recent.html");
    const struct {
        const char *startNew, *openRecent, *recentFile;
        bool opens;
    } cases[] = {
        {"0", "1", "recent", true},
        {"0", "1", "Not Used", false},
        {"0", "1", "not used", false},
        {"0", "0", "recent", false},
    };
    for (const auto &c : cases) {
        SetUp();
        store(Section::Miscellaneous, Key::StartNewDoc, c.startNew);
        store(Section::Miscellaneous, Key::OpenMRUDoc, c.openRecent);
        store(Section::Startup, Key::RecentFile(1), QString(c.recentFile) == "recent" ? recent : QString(c.recentFile));
        start();
        EXPECT_EQ(AnyDocumentsOpen(), c.opens) << c.openRecent << " " << c.recentFile;
        if (c.opens)
            EXPECT_EQ(s(activeForm2()->Caption()), s(recent));
        // The recent list is in the menu whichever way start-up went.
        EXPECT_TRUE(frameItem("mnuRecentFile(0)")->isVisible() || QString(c.recentFile) != "recent");
        if (!c.opens)
            EXPECT_FALSE(frame->findChild<QAction *>("tbrFile_Save")->isEnabled()) << c.recentFile;
        EXPECT_EQ(frame->findChild<QAction *>("tbrTools_Browser1")->isEnabled(), c.opens) << c.recentFile;
        EXPECT_TRUE(frame->findChild<QAction *>("tbrTools_FTP")->isEnabled());
        TearDown();
    }
}

// The auto-save timer fires every 60000 ms, one minute, and its count starts at "0".
TEST_F(Startup, TimerStartsCountingFromZero) {
    quietStart();
    start();
    EXPECT_TRUE(frame->TimerAutoSave->isActive());
    EXPECT_EQ(frame->TimerAutoSave->interval(), 60000);
    EXPECT_EQ(s(frame->TimerAutoSaveTag()), "0");
    EXPECT_TRUE(frame->HelpFile.endsWith("/pelorn.hlp"));
}

// ---- Edge cases of stored settings and the command line ----

TEST_F(Startup, AnEmptyStoreGivesTheFirstStartState) {
    QStringList calls;
    int group = 0;
    MainWindowHooks &h = mainWindowHooks();
    h.openShortcutBarGroup = [&](int g) { group = g; };
    h.showStartBox = [&] { calls << (AnyDocumentsOpen() ? "start box after the page" : "start box"); };
    h.showDailyTip = [&] { calls << "tip"; };
    start();

    EXPECT_TRUE(QFile::exists(editWithDesktopEntryPath()));
    EXPECT_EQ(frame->frameGeometry(), QApplication::primaryScreen()->availableGeometry());
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_TRUE(frame->Picture3->isVisible());
    EXPECT_EQ(frame->dockWidgetArea(frame->Picture3), Qt::RightDockWidgetArea);
    EXPECT_NEAR(frame->Picture3->width(), twipsToPixelsX(3000), 2);
    EXPECT_EQ(frame->TabStrip1->currentIndex(), 0);
    EXPECT_EQ(s(frame->lblFileList->text()), " File List");
    EXPECT_EQ(group, 1);
    for (QToolBar *bar : {frame->tbrFile, frame->tbrFormat, frame->tbrInsert, frame->tbrTools, frame->tbrSpecialEffects})
        EXPECT_TRUE(bar->isVisible()) << s(bar->objectName());
    ASSERT_EQ(frame->cboFind->count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s(frame->cboFind->itemText(i)), "") << i;
    EXPECT_EQ(s(frame->cboFind->currentText()), "");
    EXPECT_EQ(calls, (QStringList{"start box", "tip"}));
    ASSERT_EQ(openDocumentWindows().size(), 1);
    EXPECT_EQ(s(activeForm2()->Caption()), "Untitled:1");
    EXPECT_TRUE(activeForm2()->RichTextBox1->isVisible());
    EXPECT_TRUE(activeForm2()->RichTextBox1->Text().contains("<html>", Qt::CaseInsensitive));
}

// Each row stores some settings (and perhaps a command line), starts the program and checks
// what the user sees.
TEST_F(Startup, EdgeCasesOfTheStoredSettings) {
    struct Stored { const QString &section; const QString &key; const char *value; };
    struct Case {
        const char *name;
        QList<Stored> stored;
        const char *commandLine;  // "FILE": an existing page; nullptr: none
        std::function<void()> check;
    };
    const QString &win = Section::Window, &misc = Section::Miscellaneous;
    int group = 0;
    QString pattern;
    bool patternSet = false;
    QStringList messages;
    const Case cases[] = {
        {"8000 by 5000 keeps its size", {{win, Key::WindowXSize, "8000"}, {win, Key::WindowYSize, "5000"}}, nullptr,
         [&] { EXPECT_EQ(frame->size(), QSize(twipsToPixelsX(8000), twipsToPixelsY(5000))); }},
        {"5000 by 5000 is the whole screen", {{win, Key::WindowXSize, "5000"}, {win, Key::WindowYSize, "5000"}}, nullptr,
         [&] { EXPECT_EQ(frame->frameGeometry().size(), screenSize()); }},
        {"a negative left is the screen's edge", {{win, Key::LeftXCoord, "-60"}, {win, Key::LeftYCoord, "720"}}, nullptr,
         [&] { EXPECT_EQ(frame->pos(), QPoint(0, twipsToPixelsY(720))); }},
        {"panel width 0 is 3000 twips", {{win, Key::FileListWidth, "0"}}, nullptr,
         [&] { EXPECT_NEAR(frame->Picture3->width(), twipsToPixelsX(3000), 2); }},
        {"tab 3 with XML", {{win, Key::SideBarTab, "3"}, {win, Key::QuickListType, "XML"}}, nullptr,
         [&] {
             EXPECT_EQ(frame->TabStrip1->currentIndex(), 2);
             EXPECT_EQ(s(frame->cboQuickList->currentText()), "XML");
             frame->cboQuickList->setCurrentIndex(0);
             frame->TabStrip1->setCurrentIndex(0);
             frame->TabStrip1->setCurrentIndex(2);
             EXPECT_EQ(s(frame->cboQuickList->currentText()), "ASP");  // no longer reset
         }},
        {"the Image filter in any case", {{misc, Key::FileList, "Image"}}, nullptr,
         [&] { EXPECT_EQ(s(pattern), "*.jpg;*.gif"); }},
        {"an unknown filter keeps the design pattern", {{misc, Key::FileList, "pictures"}}, nullptr,
         [&] { EXPECT_FALSE(patternSet); }},
        {"a hidden panel", {{misc, Key::ShowFileList, "no"}}, nullptr,
         [&] {
             EXPECT_FALSE(frame->Picture3->isVisible());
             EXPECT_FALSE(frameItem("mnuView(0)")->isChecked());
         }},
        {"shortcut-bar group 4", {{misc, Key::DefaultShortcutBarGroup, "4"}}, nullptr,
         [&] { EXPECT_EQ(group, 4); }},
        {"an empty shortcut-bar group is group 1", {{misc, Key::DefaultShortcutBarGroup, ""}}, nullptr,
         [&] { EXPECT_EQ(group, 1); }},
        {"a shortcut-bar group beyond 32 bits leaves the group as it was",
         {{misc, Key::DefaultShortcutBarGroup, "99999999999"}, {win, Key::FileListWidth, "-99999999999"},
          {win, Key::File1Top, "99999999999"}},
         nullptr, [&] { EXPECT_EQ(group, 1); }},
        {"the command line beats StartNewDoc", {{misc, Key::StartNewDoc, "1"}}, "FILE",
         [&] {
             ASSERT_EQ(openDocumentWindows().size(), 1);
             EXPECT_EQ(s(activeForm2()->Caption()), s(dir.filePath("page one.html")));
         }},
        {"a quoted command line is a missing document", {{misc, Key::StartNewDoc, "1"}}, "\"page one.html\"",
         [&] {
             EXPECT_EQ(messages, QStringList{"Document doesn't exist"});
             EXPECT_FALSE(AnyDocumentsOpen());
         }},
        {"StartNewDoc off, OpenMRUDoc off: nothing open, page buttons greyed",
         {{misc, Key::StartNewDoc, "0"}, {misc, Key::OpenMRUDoc, "0"}}, nullptr,
         [&] {
             EXPECT_FALSE(AnyDocumentsOpen());
             EXPECT_FALSE(frame->findChild<QAction *>("tbrFormat_Bold")->isEnabled());
             EXPECT_TRUE(frame->findChild<QAction *>("tbrFile_New")->isEnabled());
         }},
    };
    for (const Case &c : cases) {
        SetUp();
        quietStart();
        for (const Stored &v : c.stored)
            store(v.section, v.key, v.value);
        // The capture variables are reset per row so one row's hook calls cannot pass the next
        // row's check.
        group = 0;
        pattern.clear();
        patternSet = false;
        mainWindowHooks().openShortcutBarGroup = [&](int g) { group = g; };
        mainWindowHooks().setFileListPattern = [&](const QString &p) {
            pattern = p;
            patternSet = true;
        };
        ScriptedPrompts prompts;
        const QString file = pageFile("page one.html");
        QString commandLine;
        if (c.commandLine)
            commandLine = QString(c.commandLine) == "FILE" ? file : dir.filePath(c.commandLine);
        start(commandLine);
        // The case lambdas were built before prompts existed, so the shown messages are copied
        // into `messages`, which they capture.
        messages = prompts.shown;
        // SCOPED_TRACE labels every failure in the check with the row's name.
        SCOPED_TRACE(c.name);
        c.check();
        TearDown();
    }
}

namespace {
// A modified untitled page.
Form2 *modifiedPage(const QString &text) {
    // The text is typed in with setSelText, so the new page is marked modified and closing it asks
    // about saving.
    NewUntitledDocument();
    Form2 *w = activeForm2();
    w->RichTextBox1->setSelText(text);
    return w;
}
}

using Shutdown = FrameTest;

// The questions come in the order the pages opened. No discards Untitled:1 and Cancel on the
// second question stops the close, so the third page is never asked about and no layout keys are
// written.
TEST_F(Shutdown, CancelOnOneQuestionKeepsTheProgramRunning) {
    quietStart();
    start();
    Form2 *first = modifiedPage("one");
    Form2 *second = modifiedPage("two");
    Form2 *third = modifiedPage("three");
    ScriptedPrompts prompts;
    prompts.answers = {Prompts::No, Prompts::Cancel};
    EXPECT_FALSE(frame->close());
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(s(prompts.shown[0]), "The text in [Untitled:1] has changed.\r\nDo you want to save the changes?");
    EXPECT_EQ(s(prompts.titles[0]), "Pelorin 2005");
    // The window closed before the cancelled one stays closed; the rest stay open.
    const QList<Form2 *> open = openDocumentWindows();
    EXPECT_EQ(open, (QList<Form2 *>{second, third}));
    (void)first;
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(SettingsStore::contains(Section::Window, Key::LeftXCoord));
    EXPECT_FALSE(SettingsStore::contains(Section::Miscellaneous, Key::DefaultShortcutBarGroup));
}

// Yes on an untitled page goes through Save As with the queued path. The text is written with a
// CRLF added, and the close goes on to save the layout.
TEST_F(Shutdown, YesSavesAnUntitledPageThroughSaveAs) {
    quietStart();
    start();
    modifiedPage("kept text");
    ScriptedPrompts prompts;
    ScriptedDialogs dialogs;
    prompts.answers = {Prompts::Yes};
    dialogs.saveAnswers << dir.filePath("kept.html");
    EXPECT_TRUE(frame->close());
    QFile saved(dir.filePath("kept.html"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), "kept text\r\n");
    EXPECT_TRUE(SettingsStore::contains(Section::Window, Key::WindowXSize));
}

// The expected values pass through the pixel conversion and back, as the frame sees them. Tab
// index 2 is saved as "3" and quick list index 2 as "XML", and the folder is saved with its
// surrounding spaces trimmed.
TEST_F(Shutdown, NoDiscardsEveryPageAndTheLayoutIsSaved) {
    quietStart();
    start();
    modifiedPage("one");
    modifiedPage("two");
    frame->showNormal();
    frame->move(twipsToPixelsX(1440), twipsToPixelsY(720));
    frame->resize(twipsToPixelsX(9000), twipsToPixelsY(6000));
    frame->TabStrip1->setCurrentIndex(2);
    frame->cboQuickList->setCurrentIndex(2);
    mainWindowHooks().fileListFolder = [] { return QStringLiteral(" /srv/site "); };
    ScriptedPrompts prompts;
    prompts.answers = {Prompts::No, Prompts::No};
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(AnyDocumentsOpen());
    // Section and key are held by reference to the shared constants, and expected is computed once
    // frame->Picture3 has its final width.
    const struct { const QString &section; const QString &key; QString expected; } saved[] = {
        {Section::Window, Key::LeftXCoord, QString::number(pixelsToTwipsX(twipsToPixelsX(1440)))},
        {Section::Window, Key::LeftYCoord, QString::number(pixelsToTwipsY(twipsToPixelsY(720)))},
        {Section::Window, Key::WindowXSize, QString::number(pixelsToTwipsX(twipsToPixelsX(9000)))},
        {Section::Window, Key::WindowYSize, QString::number(pixelsToTwipsY(twipsToPixelsY(6000)))},
        {Section::Window, Key::FileListWidth, QString::number(pixelsToTwipsX(frame->Picture3->width()))},
        {Section::Window, Key::SideBarTab, "3"},
        {Section::Window, Key::QuickListType, "XML"},
        {Section::Directory, Key::FileListFolder, "/srv/site"},
        {Section::Miscellaneous, Key::DefaultShortcutBarGroup, "1"},
    };
    for (const auto &v : saved)
        EXPECT_EQ(s(SettingsStore::get(v.section, v.key)), s(v.expected)) << s(v.key);
}

// Position and size written at close come back unchanged at the next start, in pixels.
TEST_F(Shutdown, SavedGeometryComesBackAtTheNextStart) {
    quietStart();
    start();
    frame->move(twipsToPixelsX(720), twipsToPixelsY(360));
    frame->resize(twipsToPixelsX(8000), twipsToPixelsY(5500));
    ASSERT_TRUE(frame->close());
    delete frame;
    frame = nullptr;
    start();
    EXPECT_EQ(frame->pos(), QPoint(twipsToPixelsX(720), twipsToPixelsY(360)));
    EXPECT_EQ(frame->size(), QSize(twipsToPixelsX(8000), twipsToPixelsY(5500)));
}

// A frame moved off the top-left edge saves its position as "0", not as a negative value.
TEST_F(Shutdown, NegativePositionIsSavedAsZero) {
    quietStart();
    start();
    frame->move(-8, -8);
    ASSERT_TRUE(frame->close());
    EXPECT_EQ(s(SettingsStore::get(Section::Window, Key::LeftXCoord)), "0");
    EXPECT_EQ(s(SettingsStore::get(Section::Window, Key::LeftYCoord)), "0");
}

// The extra top-level window stays up while the close is cancelled and goes only when the close
// goes through.
TEST_F(Shutdown, WindowsStillOpenGoWithTheMainWindow) {
    quietStart();
    start();
    modifiedPage("text");
    QWidget tool(nullptr, Qt::Window);  // a tool or help window that stands alone
    tool.show();
    ScriptedPrompts prompts;
    prompts.answers = {Prompts::Cancel};
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(tool.isVisible());  // the program goes on running, and so does the tool window
    prompts.answers = {Prompts::No};
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(tool.isVisible());
}

// Both a wider and a narrower width are kept exactly, after the pixel round trip, while the panel
// is hidden.
TEST_F(Shutdown, AHiddenPanelKeepsItsWidthForTheNextStart) {
    for (const char *width : {"4000", "2000"}) {
        SetUp();
        quietStart();
        store(Section::Miscellaneous, Key::ShowFileList, "no");
        store(Section::Window, Key::FileListWidth, width);
        start();
        ASSERT_FALSE(frame->Picture3->isVisible());
        ASSERT_TRUE(frame->close());
        const int twips = QString(width).toInt();
        EXPECT_EQ(s(SettingsStore::get(Section::Window, Key::FileListWidth)),
                  s(QString::number(pixelsToTwipsX(twipsToPixelsX(twips)))))
            << width;
        TearDown();
    }
}

// A minimised window writes none of the Window keys, but still saves the group the shortcut bar
// reports, 5 here in place of the stored 3.
TEST_F(Shutdown, MinimisedWindowSavesOnlyTheShortcutBarGroup) {
    quietStart();
    store(Section::Miscellaneous, Key::DefaultShortcutBarGroup, "3");
    start();
    mainWindowHooks().shortcutBarGroup = [] { return 5; };
    frame->showMinimized();
    ASSERT_TRUE(frame->isMinimized());
    ASSERT_TRUE(frame->close());
    for (const QString &key : {Key::LeftXCoord, Key::WindowXSize, Key::FileListWidth, Key::SideBarTab, Key::QuickListType})
        EXPECT_FALSE(SettingsStore::contains(Section::Window, key)) << s(key);
    EXPECT_EQ(s(SettingsStore::get(Section::Miscellaneous, Key::DefaultShortcutBarGroup)), "5");
}

// ---- Auto-save ----

class AutoSave : public FrameTest {
protected:
    // A page opened from a file and then changed, so a backup has somewhere to go.
    void SetUp() override {
        // The page is opened from a real file and then edited, so there is a folder to write the
        // backup into.
        FrameTest::SetUp();
        quietStart();
        start();
        page = pageFile("page.html");
        ASSERT_TRUE(OpenDocumentFile(page));
        activeForm2()->RichTextBox1->setSelText("changed ");
        // The backup is expected beside the page, its name prefixed with "Backup of ".
        backup = dir.filePath("Backup of page.html");
    }
    // Ticks once; true when that tick wrote a backup.
    bool tick() {
        // The old backup is removed first, so the result tells only whether this tick wrote one.
        QFile::remove(backup);
        frame->TimerAutoSave_Timer();
        return QFile::exists(backup);
    }
    QString page, backup;
};

// Every 5 minutes gives backups at 5, 10 and 15 over 16 ticks, and every minute at 1, 2 and 3. 0
// writes none while the count still climbs to 12.
TEST_F(AutoSave, BacksUpEveryIntervalOfMinutes) {
    const struct { qint16 minutes; int ticks; QList<int> backupsAt; } cases[] = {
        {5, 16, {5, 10, 15}},
        {1, 3, {1, 2, 3}},
        {0, 12, {}},
    };
    for (const auto &c : cases) {
        settings().AutoSaveMinutes = c.minutes;
        QList<int> at;
        for (int minute = 1; minute <= c.ticks; ++minute)
            if (tick())
                at << minute;
        EXPECT_EQ(at, c.backupsAt) << c.minutes;
        if (c.minutes == 0)
            EXPECT_EQ(s(frame->TimerAutoSaveTag()), "12");
        // For a non-zero interval, ticking until the count is back at "0" means the next row
        // starts counting from zero.
        while (frame->TimerAutoSaveTag() != "0" && c.minutes > 0)
            tick();
    }
}

// The count that passes the new interval is not lost. After the reset, the backups fall every 5
// minutes again, at 5 and 10.
TEST_F(AutoSave, ASmallerIntervalDoesNotStopTheBackups) {
    settings().AutoSaveMinutes = 10;
    for (int minute = 1; minute <= 7; ++minute)
        EXPECT_FALSE(tick());
    settings().AutoSaveMinutes = 5;
    // The count (8) is already past the new interval: the next minute backs up and restarts it.
    EXPECT_TRUE(tick());
    EXPECT_EQ(s(frame->TimerAutoSaveTag()), "0");
    QList<int> at;
    for (int minute = 1; minute <= 10; ++minute)
        if (tick())
            at << minute;
    EXPECT_EQ(at, (QList<int>{5, 10}));
}

// A backup leaves the page marked modified at -1, so its changes are still unsaved.
TEST_F(AutoSave, PagesStayMarkedModified) {
    settings().AutoSaveMinutes = 1;
    EXPECT_TRUE(tick());
    EXPECT_EQ(documentStateOf(activeForm2())->Modified, -1);
}

// A page named on the command line opens in a window whose File menu lists the stored recent
// files, as the main window's does.
TEST_F(Startup, ACommandLinePageShowsTheRecentFilesInItsFileMenu) {
    quietStart();
    const QStringList recent = {"/srv/www/one.html", "/srv/www/two.html", "/home/me/three.htm", "/tmp/four.html"};
    for (int n = 1; n <= recent.size(); ++n)
        store(Section::Startup, Key::RecentFile(n), recent[n - 1]);
    start(pageFile("page one.html"));
    ASSERT_EQ(openDocumentWindows().size(), 1);
    for (QWidget *window : {static_cast<QWidget *>(frame), static_cast<QWidget *>(activeForm2())}) {
        QStringList shown;
        for (int n = 1; n <= recent.size(); ++n) {
            QAction *item = windowMenuItem(window, "mnuRecentFile", n);
            ASSERT_TRUE(item) << n;
            shown << (item->isVisible() ? recentItemPath(item) : QString("-"));
        }
        EXPECT_EQ(shown, recent) << window->metaObject()->className();
        EXPECT_TRUE(windowMenuItem(window, "mnuRecentFile", 0)->isVisible());
    }
}

// A size and place stored at another resolution or on a larger screen come back within the work
// area of the screen the window opens on: the window keeps what fits and gives up the rest.
TEST_F(Startup, AStoredWindowThatDoesNotFitTheScreenIsFittedToIt) {
    const QRect work = QApplication::primaryScreen()->availableGeometry();
    const QSize kept(450, 350);
    const struct {
        const char *name;
        QRect stored;                     // the window's place and inner size, in pixels
        std::function<void()> check;
    } cases[] = {
        // A whole-screen window stored at 96 DPI and read back at 144: half as large again.
        {"larger than the screen", {0, 0, work.width() * 3 / 2, work.height() * 3 / 2},
         [&] { EXPECT_EQ(frame->frameGeometry(), work); }},
        {"beyond the right and bottom edges", {QPoint(work.right() - 100, work.bottom() - 50), kept},
         [&] {
             EXPECT_EQ(frame->size(), kept);
             EXPECT_EQ(frame->frameGeometry().bottomRight(), work.bottomRight());
         }},
        {"larger and beyond", {work.width() / 2, work.height() / 2, work.width() + 40, work.height() + 40},
         [&] { EXPECT_EQ(frame->frameGeometry(), work); }},
        {"fits", {QPoint(10, 20), kept},
         [&] {
             EXPECT_EQ(frame->size(), kept);
             EXPECT_EQ(frame->pos(), QPoint(10, 20));
         }},
    };
    for (const auto &c : cases) {
        SetUp();
        quietStart();
        store(Section::Window, Key::LeftXCoord, QString::number(pixelsToTwipsX(c.stored.x())));
        store(Section::Window, Key::LeftYCoord, QString::number(pixelsToTwipsY(c.stored.y())));
        store(Section::Window, Key::WindowXSize, QString::number(pixelsToTwipsX(c.stored.width())));
        store(Section::Window, Key::WindowYSize, QString::number(pixelsToTwipsY(c.stored.height())));
        start();
        SCOPED_TRACE(c.name);
        c.check();
        // Whatever the row, the whole frame, borders included, lies inside the work area.
        EXPECT_TRUE(work.contains(frame->frameGeometry()));
        TearDown();
    }
}

// A line of the settings file that holds no setting is told once at start and left out; the
// program's settings are read past it, and the saves that follow are written without a word.
TEST_F(Startup, ALineTheSettingsCannotHoldIsToldOnceAndHoldsUpNothing) {
    quietStart();
    store(Section::Window, Key::WindowXSize, "8000");
    store(Section::Window, Key::WindowYSize, "5000");
    {
        QFile file(SettingsStore::fileName());
        ASSERT_TRUE(file.open(QIODevice::Append));
        // The appended line has an empty key, and the valid SideBarTab=2 line comes after it, so
        // reading must carry on past the bad line.
        file.write("\n[Window]\n=emptykey\nSideBarTab=2\n");
    }
    ScriptedPrompts messages;
    start();
    // The bad line is reported once, and its message quotes the line itself.
    ASSERT_EQ(messages.shown.size(), 1) << messages.shown.join(" | ").toStdString();
    EXPECT_TRUE(messages.shown[0].contains("=emptykey")) << messages.shown[0].toStdString();
    EXPECT_EQ(frame->size(), QSize(twipsToPixelsX(8000), twipsToPixelsY(5000)));
    // SideBarTab=2, read after the bad line, selects index 1, and the stored size before it is
    // kept too.
    EXPECT_EQ(frame->TabStrip1->currentIndex(), 1);
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(SettingsStore::save(Section::Miscellaneous, Key::SearchKeyword(n), "word"));
    EXPECT_EQ(messages.shown.size(), 1) << messages.shown.join(" | ").toStdString();
    QFile file(SettingsStore::fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.contains("emptykey"));
    EXPECT_FALSE(bytes.contains("@Invalid()"));
}
