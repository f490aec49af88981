#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <climits>

#include "document/DocumentFiles.h"
#include "platform/Conversions.h"
#include "services/ColorizeSession.h"
#include "services/ColorizeYield.h"
#include "support/FrameTestFixture.h"
#include "services/ToolbarStates.h"
#include "support/FrameTestFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"
#include "support/UserKeys.h"

namespace {
class DocumentWindow : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        quietStart();
        start();
    }
    Form2 *newPage() {
        NewUntitledDocument();
        return activeForm2();
    }
    Form2 *modifiedPage(const QString &text = "changed") {
        Form2 *w = newPage();
        w->RichTextBox1->setSelText(text);
        return w;
    }
    QString panel(int n) const { return frame->statusPanelText(n); }
    // Colours the page file at `path` through the menus: Tools > Refresh Tag Colors when that page
    // is the active one, otherwise File > Open of it from the window `from`.
    static void colourThroughMenus(Form2 *from, const QString &path, bool refresh, ScriptedDialogs &dialogs) {
        if (refresh) {
            item(activeForm2(), "mnuColorize")->trigger();
        } else {
            dialogs.openAnswers << QStringList{path};
            item(from, "FileOpen")->trigger();
        }
        QApplication::processEvents();
    }
    // A page long enough that its colouring turns the event loop many times.
    static QByteArray longPage() {
        QByteArray page;
        for (int i = 0; i < 2000; ++i)
            page += "<p class=\"x\">line</p>\r\n";
        return page;
    }
    // Where the keyboard is as a large page is asked for: the main window's find box, another
    // page, or the main window itself with no widget holding it.
    enum Keyboard { FindBox, OtherEditor, MainWindow };
    void putKeyboard(Keyboard where, Form2 *other) {
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        switch (where) {
        case FindBox: frame->cboFind->setFocus(); break;
        case OtherEditor: other->RichTextBox1->setFocus(); break;
        case MainWindow: if (QWidget *f = QApplication::focusWidget()) f->clearFocus(); break;
        }
    }
    // A page of at least `bytes` bytes of short paragraphs.
    static QByteArray pageOfLines(int bytes) {
        QByteArray page;
        while (page.size() < bytes)
            page += "<p class=\"x\">a line of the page</p>\r\n";
        return page;
    }
    // Closes a window without its question.
    static void discard(Form2 *w) {
        documentStateOf(w)->Modified = 0;
        ASSERT_TRUE(w->close());
    }
};
}

TEST_F(DocumentWindow, ChangeShowsSizeAndLineInTheStatusBar) {
    const struct { const char *before, *typed; bool selectAll; const char *bytes, *line; } cases[] = {
        {"", "x", false, " 1 bytes", "Line:  1"},
        {"", "a\r\nb", false, " 4 bytes", "Line:  2"},  // a line break counts two
        {"", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12", false, " 37 bytes", "Line:  12"},
        {"some text\r\nmore", "", true, " 0 bytes", "Line:  1"},  // emptied
    };
    for (const auto &c : cases) {
        Form2 *w = newPage();
        w->RichTextBox1->setText(c.before);
        if (c.selectAll)
            w->RichTextBox1->select(0, w->RichTextBox1->textLength());
        w->RichTextBox1->setSelText(c.typed);
        EXPECT_EQ(s(panel(3)), c.bytes) << c.typed;
        EXPECT_EQ(s(panel(4)), c.line) << c.typed;
        discard(w);
    }
}

TEST_F(DocumentWindow, ChangeMarksThePageModifiedAndEnablesSave) {
    Form2 *w = newPage();
    EXPECT_EQ(documentStateOf(w)->Modified, 0);
    EXPECT_FALSE(SaveButtonEnabled());
    w->RichTextBox1->setSelText("x");
    EXPECT_EQ(documentStateOf(w)->Modified, -1);
    EXPECT_TRUE(SaveButtonEnabled());
}

TEST_F(DocumentWindow, ChangeWhileColouringIsNotAnEditButAnotherPagesChangeIs) {
    Form2 *other = newPage();
    Form2 *w = newPage();
    frame->setStatusPanelText(3, "before");
    {
        const ColorizeSession colouring(w->RichTextBox1);
        w->RichTextBox1->setSelText("<b>");
        EXPECT_EQ(documentStateOf(w)->Modified, 0);
        EXPECT_FALSE(SaveButtonEnabled());
        EXPECT_EQ(s(panel(3)), "before");
        // Typed into another page while this one is coloured: that page has something to save.
        other->RichTextBox1->setSelText("typed");
        EXPECT_EQ(documentStateOf(other)->Modified, -1);
    }
    EXPECT_EQ(documentStateOf(w)->Modified, 0);
}

TEST_F(DocumentWindow, ActivationShowsThatPagesSizeAndSaveState) {
    Form2 *changed = modifiedPage("12345");
    Form2 *clean = newPage();
    EXPECT_FALSE(SaveButtonEnabled());
    frame->mdiArea()->setActiveSubWindow(changed);
    EXPECT_EQ(s(panel(3)), " 5 bytes");
    EXPECT_TRUE(SaveButtonEnabled());
    frame->mdiArea()->setActiveSubWindow(clean);
    EXPECT_EQ(s(panel(3)), " 0 bytes");
    EXPECT_FALSE(SaveButtonEnabled());
    // The program getting the focus back re-activates the same window: that is no activation
    // (a frameset page keeps the Save button its maker left enabled).
    SetSaveButtonEnabled(true);
    emit frame->mdiArea()->subWindowActivated(nullptr);
    emit frame->mdiArea()->subWindowActivated(clean);
    EXPECT_TRUE(SaveButtonEnabled());
}

TEST_F(DocumentWindow, CloseQuestion) {
    const QString existing = pageFile("saved.html", "old\r\n");
    const struct {
        const char *name;
        bool modified, titled;
        QList<Prompts::Answer> answers;
        const char *saveAs;   // the Save As dialog's answer ("" cancels)
        bool asked, closes;
        const char *fileText; // what the page file holds afterwards (nullptr: no file)
    } cases[] = {
        {"unchanged", false, false, {}, "", false, true, nullptr},
        {"no", true, false, {Prompts::No}, "", true, true, nullptr},
        {"cancel", true, false, {Prompts::Cancel}, "", true, false, nullptr},
        {"yes, save as cancelled", true, false, {Prompts::Yes}, "", true, false, nullptr},
        {"yes, saved as", true, false, {Prompts::Yes}, "new.html", true, true, "edited\r\n\r\n"},
        {"yes, titled", true, true, {Prompts::Yes}, "", true, true, "edited\r\nold\r\n"},
    };
    for (const auto &c : cases) {
        QFile::remove(dir.filePath("new.html"));
        pageFile("saved.html", "old\r\n");
        ScriptedPrompts prompts;
        ScriptedDialogs dialogs;
        prompts.answers = c.answers;
        if (*c.saveAs)
            dialogs.saveAnswers << dir.filePath(c.saveAs);
        Form2 *w;
        if (c.titled) {
            ASSERT_TRUE(OpenDocumentFile(existing));
            w = activeForm2();
        } else {
            w = newPage();
        }
        const int slot = w->slot();
        if (c.modified)
            w->RichTextBox1->setSelText("edited\r\n");
        const int upper = documentTable().DocumentStates.size();
        const bool closed = w->close();
        EXPECT_EQ(closed, c.closes) << c.name;
        EXPECT_EQ(!prompts.shown.isEmpty(), c.asked) << c.name;
        if (c.asked)
            EXPECT_EQ(prompts.shown.value(0).startsWith("The text in ["), true) << c.name;
        EXPECT_EQ(documentTable().DocumentStates[slot].SlotFree, c.closes ? -1 : 0) << c.name;
        EXPECT_EQ(documentTable().DocumentStates.size(), upper) << c.name;
        const QString written = c.titled ? existing : dir.filePath("new.html");
        if (c.fileText) {
            QFile f(written);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.name;
            EXPECT_EQ(f.readAll().toStdString(), c.fileText) << c.name;
        } else if (!c.titled) {
            EXPECT_FALSE(QFile::exists(dir.filePath("new.html"))) << c.name;
        }
        if (!closed) {
            EXPECT_EQ(s(w->RichTextBox1->Text()), "edited\r\n") << c.name;
            discard(w);
        }
    }
}

TEST_F(DocumentWindow, AFailedSaveKeepsTheWindowAndItsText) {
    ScriptedPrompts prompts;
    // A page whose folder is a regular file: no one can write there, root included.
    const QString blocker = pageFile("blocker");
    Form2 *w = modifiedPage("precious");
    w->setCaption(blocker + "/page.html");
    prompts.answers = {Prompts::Yes};
    EXPECT_FALSE(w->close());
    EXPECT_GE(prompts.shown.size(), 2);  // the question, then the save's own message
    EXPECT_TRUE(AnyDocumentsOpen());
    EXPECT_EQ(s(w->RichTextBox1->Text()), "precious");
    EXPECT_EQ(documentStateOf(w)->Modified, -1);
}

TEST_F(DocumentWindow, CloseAllStopsAtTheFirstCancel) {
    Form2 *first = modifiedPage("1");
    Form2 *second = modifiedPage("2");
    Form2 *third = modifiedPage("3");
    ScriptedPrompts prompts;
    prompts.answers = {Prompts::No, Prompts::Cancel};
    item(third, "mnuCloseAll")->trigger();
    EXPECT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(openDocumentWindows(), (QList<Form2 *>{second, third}));
    (void)first;
    prompts.answers = {Prompts::No, Prompts::No};
    item(second, "mnuCloseAll")->trigger();
    EXPECT_FALSE(AnyDocumentsOpen());
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(DocumentWindow, ClosingTheLastWindowGreysThePageButtons) {
    Form2 *a = newPage();
    Form2 *b = newPage();
    QAction *bold = frame->findChild<QAction *>("tbrFormat_Bold");
    EXPECT_TRUE(bold->isEnabled());
    item(a, "FileClose")->trigger();
    EXPECT_TRUE(bold->isEnabled());
    item(b, "FileClose")->trigger();
    EXPECT_FALSE(bold->isEnabled());
    EXPECT_TRUE(frame->findChild<QAction *>("tbrFile_New")->isEnabled());
    newPage();
    EXPECT_TRUE(bold->isEnabled());
}

// The page's size fits its panel up to nine digits (a 100 MB page); once no page is open the
// size and line panels are empty.
TEST_F(DocumentWindow, ThePagesFiguresFitTheStatusBarAndGoWithTheLastPage) {
    auto *bytes = frame->findChild<QLabel *>("StatusPanel3");
    ASSERT_TRUE(bytes);
    frame->setStatusPanelText(3, " 123456789 bytes");
    EXPECT_LE(bytes->sizeHint().width(), bytes->width());
    EXPECT_LE(bytes->fontMetrics().horizontalAdvance(bytes->text()), bytes->contentsRect().width());
    Form2 *a = modifiedPage("one");
    Form2 *b = modifiedPage("two\r\nlines");
    EXPECT_EQ(s(panel(3)), " 10 bytes");
    EXPECT_EQ(s(panel(4)), "Line:  2");
    discard(b);
    EXPECT_FALSE(panel(3).isEmpty());
    discard(a);
    EXPECT_EQ(s(panel(3)), "");
    EXPECT_EQ(s(panel(4)), "");
}

// The line field shows any line number a page can have whole: its caret's on a page of more
// than 100,000 lines, and the largest the program counts to.
TEST_F(DocumentWindow, TheLineFieldFitsAnyLineNumber) {
    auto *line = frame->findChild<QLabel *>("StatusPanel4");
    ASSERT_TRUE(line);
    const auto fits = [line] {
        return line->fontMetrics().horizontalAdvance(line->text()) <= line->contentsRect().width();
    };
    Form2 *w = newPage();
    w->RichTextBox1->setText(QString("\r\n").repeated(661328) + "last");
    w->RichTextBox1->setSelStart(w->RichTextBox1->textLength());
    EXPECT_EQ(s(line->text()), "Line:  661329");
    EXPECT_TRUE(fits()) << s(line->text()) << " in " << line->contentsRect().width() << " pixels";
    for (const int number : {999999, 99999999, INT_MAX}) {
        frame->setStatusPanelText(4, "Line: " + signedNumberText(number));
        EXPECT_TRUE(fits()) << s(line->text()) << " in " << line->contentsRect().width() << " pixels";
    }
}

TEST_F(DocumentWindow, ExitClosesTheProgramThroughEveryWindow) {
    Form2 *w = modifiedPage();
    ScriptedPrompts prompts;
    prompts.answers = {Prompts::Cancel};
    item(w, "FileExit")->trigger();
    EXPECT_TRUE(frame->isVisible());
    prompts.answers = {Prompts::No};
    item(w, "FileExit")->trigger();
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(DocumentWindow, MenuBarIsTheActiveWindowsOrTheFramesOwn) {
    auto captions = [this] {
        QStringList list;
        for (QAction *a : frame->menuBar()->actions())
            list << a->text();
        return list.join(' ');
    };
    EXPECT_EQ(s(captions()), "&File &Edit &View &Help");
    Form2 *w = newPage();
    EXPECT_EQ(s(captions()), "&File &Edit &View &Insert F&ormat &Tools &Window &Help");
    EXPECT_EQ(frame->menuBar()->actions().first(), w->barMenus().first()->menuAction());
    w->close();
    EXPECT_EQ(s(captions()), "&File &Edit &View &Help");
}

TEST_F(DocumentWindow, LoadSetsTheCheckMarksFromTheSettings) {
    const struct {
        const char *fileList, *toolbarInsert;
        qint16 wordWrap, fileListVisible;
        const char *checkedFilter;  // nullptr: none of the four
        bool insertChecked;
    } cases[] = {
        {nullptr, nullptr, 1, -1, "mnuBothview", true},  // defaults: "both" and "on"
        {"html", "on", 0, 0, "mnuHTMLview", true},
        {"image", "off", 1, -1, "mnuImageview", false},
        {"all", "On", 1, -1, "mnuAllFileview", false},  // the document window compares exactly
        {"Both", "", 1, -1, nullptr, false},
    };
    for (const auto &c : cases) {
        SettingsStore::remove(Section::Miscellaneous, Key::FileList);
        SettingsStore::remove(Section::Toolbars, Key::ToolbarInsert);
        if (c.fileList)
            store(Section::Miscellaneous, Key::FileList, c.fileList);
        if (c.toolbarInsert)
            store(Section::Toolbars, Key::ToolbarInsert, c.toolbarInsert);
        settings().WordWrapOn = c.wordWrap;
        settings().FileListVisible = c.fileListVisible;
        Form2 *w = newPage();
        for (const char *filter : {"mnuHTMLview", "mnuImageview", "mnuBothview", "mnuAllFileview"})
            EXPECT_EQ(item(w, filter)->isChecked(), c.checkedFilter && QString(filter) == c.checkedFilter)
                << filter << " for " << (c.fileList ? c.fileList : "-");
        EXPECT_EQ(item(w, "mnuViewToolbarInsert")->isChecked(), c.insertChecked) << (c.toolbarInsert ? c.toolbarInsert : "-");
        EXPECT_TRUE(item(w, "mnuViewToolbarFile")->isChecked());
        EXPECT_EQ(item(w, "mnuWordWrap")->isChecked(), c.wordWrap == 1);
        EXPECT_EQ(w->RichTextBox1->lineWrapMode() == QPlainTextEdit::WidgetWidth, c.wordWrap == 1);
        EXPECT_EQ(item(w, "mnuFileList")->isChecked(), c.fileListVisible == -1);
        w->close();
    }
}

TEST_F(DocumentWindow, ToolbarItemSwitchesTheToolbarForEveryWindow) {
    Form2 *a = newPage();
    Form2 *b = newPage();
    const QPoint effectsAt = frame->tbrSpecialEffects->pos();
    item(a, "mnuViewToolbarInsert")->trigger();
    EXPECT_TRUE(frame->tbrInsert->isHidden());
    EXPECT_EQ(s(SettingsStore::get(Section::Toolbars, Key::ToolbarInsert)), "off");
    EXPECT_FALSE(item(a, "mnuViewToolbarInsert")->isChecked());
    EXPECT_FALSE(item(b, "mnuViewToolbarInsert")->isChecked());
    EXPECT_EQ(frame->tbrSpecialEffects->pos(), effectsAt);
    Form2 *c = newPage();
    EXPECT_FALSE(item(c, "mnuViewToolbarInsert")->isChecked());
    item(b, "mnuViewToolbarInsert")->trigger();
    EXPECT_FALSE(frame->tbrInsert->isHidden());
    EXPECT_EQ(s(SettingsStore::get(Section::Toolbars, Key::ToolbarInsert)), "on");
    for (Form2 *w : {a, b, c})
        EXPECT_TRUE(item(w, "mnuViewToolbarInsert")->isChecked());
}

TEST_F(DocumentWindow, FileListItemTogglesThePanelAndEveryCheckMark) {
    settings().FileListVisible = -1;
    Form2 *a = newPage();
    Form2 *b = newPage();
    item(a, "mnuFileList")->trigger();
    EXPECT_EQ(settings().FileListVisible, 0);
    EXPECT_FALSE(frame->Picture3->isVisible());
    EXPECT_EQ(s(SettingsStore::get(Section::Miscellaneous, Key::ShowFileList)), "no");
    for (QAction *item : {item(a, "mnuFileList"), item(b, "mnuFileList"), frameItem("mnuView(0)")})
        EXPECT_FALSE(item->isChecked());
    item(b, "mnuFileList")->trigger();
    EXPECT_TRUE(frame->Picture3->isVisible());
    EXPECT_EQ(s(SettingsStore::get(Section::Miscellaneous, Key::ShowFileList)), "yes");
    for (QAction *item : {item(a, "mnuFileList"), item(b, "mnuFileList"), frameItem("mnuView(0)")})
        EXPECT_TRUE(item->isChecked());
}

TEST_F(DocumentWindow, WindowMenuArrangesAndMoves) {
    settings().DocumentsCascaded = 1;
    Form2 *a = newPage();
    Form2 *b = newPage();
    Form2 *c = newPage();
    item(c, "mnuWindowArrange(0)")->trigger();  // cascade keeps each page readable
    for (Form2 *w : {a, b, c})
        EXPECT_GT(w->RichTextBox1->height(), 100);
    item(c, "mnuWindowArrange(1)")->trigger();  // one above the other
    EXPECT_EQ(a->width(), b->width());
    EXPECT_LT(a->y(), b->y());
    EXPECT_LT(b->y(), c->y());
    item(c, "mnuWindowArrange(2)")->trigger();  // side by side
    EXPECT_LT(a->x(), b->x());
    EXPECT_EQ(a->y(), b->y());
    QList<Form2 *> visited;
    for (int i = 0; i < 3; ++i) {
        item(activeForm2(), "mnuWindowMove(0)")->trigger();
        visited << activeForm2();
    }
    EXPECT_EQ(QSet<Form2 *>(visited.begin(), visited.end()).size(), 3);
    item(activeForm2(), "mnuWindowMove(1)")->trigger();
    EXPECT_EQ(activeForm2(), visited[1]);
}

TEST_F(DocumentWindow, WindowMenuListsTheOpenWindows) {
    newPage();
    Form2 *b = newPage();
    auto *menu = b->findChild<QMenu *>("Windowmenu");
    emit menu->aboutToShow();
    QStringList entries;
    for (QAction *a : menu->actions())
        if (a->text().startsWith('&') && a->text().contains("Untitled"))
            entries << a->text() + (a->isChecked() ? " *" : "");
    EXPECT_EQ(entries, (QStringList{"&1 Untitled:1", "&2 Untitled:2 *"}));
}

// Keys typed while a page is being opened or recoloured, sent where a user's keys go (the focus
// widget of the active window). Esc stops the colouring wherever the focus was when the page
// started opening; other keys are typed into the page once it shows, and the page's editor has
// the focus. The main window may also become active only during the colouring, as a window
// manager makes it after a start-up box closed.
TEST_F(DocumentWindow, KeysTypedWhileAPageIsColouredReachIt) {
    enum Focus { FindBox, OtherEditor, MainWindow, ActivatedMidRun, ThisEditor };
    struct Case {
        const char *name;
        Focus focus;     // where the keyboard focus is when the command starts
        bool refresh;    // Refresh Tag Colors on the open page; otherwise File > Open of the page
        const char *typed;  // "\x1b" is Esc
    } cases[] = {
        {"Esc, find box", FindBox, false, "\x1b"},
        {"Esc, other page", OtherEditor, false, "\x1b"},
        {"Esc, main window", MainWindow, false, "\x1b"},
        {"Esc, activated mid-run", ActivatedMidRun, false, "\x1b"},
        {"Esc, Refresh Tag Colors", ThisEditor, true, "\x1b"},
        {"Esc, Refresh Tag Colors from the find box", FindBox, true, "\x1b"},
        {"Esc, Refresh Tag Colors from the main window", MainWindow, true, "\x1b"},
        {"typing, find box", FindBox, false, "xy"},
        {"typing, activated mid-run", ActivatedMidRun, false, "xy"},
        {"typing, Refresh Tag Colors", ThisEditor, true, "xy"},
    };
    QStringList status;
    setColorizeStatusHook([&](const QString &text, QObject *) { status << text; });
    g_colorizeYieldIntervalMs = 0;  // every check turns the event loop, so keys come in mid-run
    settings().ColorTagsOn = 1;
    settings().HTMLTagColor = 0x0000C0;
    settings().DocumentsCascaded = 1;  // a maximised window would take the focus by itself
    const QByteArray page = longPage() + "<b>last</b>\r\n";
    QWidget elsewhere;  // another program's window
    ScriptedDialogs dialogs;
    ScriptedPrompts prompts;
    int n = 0;
    for (const Case &c : cases) {
        const QString path = pageFile(QString("page%1.html").arg(++n), page);
        Form2 *other = modifiedPage("<i>other</i>");
        if (c.refresh) {
            settings().ColorTagsOn = 0;  // opened black, so a stopped recolouring shows
            ASSERT_TRUE(OpenDocumentFile(path)) << c.name;
            settings().ColorTagsOn = 1;
        }
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame)) << c.name;
        switch (c.focus) {
        case FindBox: frame->cboFind->setFocus(); break;
        case OtherEditor: other->RichTextBox1->setFocus(); break;
        case MainWindow: if (QWidget *f = QApplication::focusWidget()) f->clearFocus(); break;
        case ActivatedMidRun:
            elsewhere.show();
            elsewhere.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere)) << c.name;
            break;
        case ThisEditor: activeForm2()->RichTextBox1->setFocus(); break;
        }
        status.clear();
        bool typedMidRun = false;
        QTimer::singleShot(0, [&] {
            if (c.focus == ActivatedMidRun) {
                elsewhere.hide();
                frame->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
            }
            typedMidRun = services().ColorizingInProgress;
            if (QString(c.typed) == "\x1b")
                typeKey(Qt::Key_Escape);
            else
                typeText(c.typed);
        });
        colourThroughMenus(other, path, c.refresh, dialogs);
        Form2 *w = activeForm2();
        ASSERT_TRUE(w && w->Caption() == path) << c.name;
        RichTextBox *editor = w->RichTextBox1;
        EXPECT_TRUE(typedMidRun) << c.name;
        EXPECT_EQ(QApplication::focusWidget(), editor) << c.name;
        EXPECT_TRUE(editor->isVisible()) << c.name;
        EXPECT_FALSE(services().ColorizingInProgress) << c.name;
        const int last = editor->Text().lastIndexOf("<b>");
        if (QString(c.typed) == "\x1b") {
            // Stopped: the end of the page stays black and the Esc hint stays in the status line.
            EXPECT_EQ(editor->colorAt(last), kDefaultTextColor) << c.name;
            EXPECT_EQ(s(status.value(status.size() - 1)), kColorizeStartMessage) << c.name;
            EXPECT_EQ(editor->Text() == QString::fromLatin1(page).chopped(2), true) << c.name;
        } else {
            EXPECT_EQ(editor->colorAt(last), 0x0000C0) << c.name;
            EXPECT_EQ(s(editor->Text().left(6)), s(c.typed + QString("<p c"))) << c.name;
            EXPECT_EQ(editor->Text() == c.typed + QString::fromLatin1(page).chopped(2), true) << c.name;
            EXPECT_EQ(documentStateOf(w)->Modified, -1) << c.name;
        }
        EXPECT_EQ(s(frame->cboFind->currentText()), "") << c.name;
        discard(w);
        discard(other);
    }
    g_colorizeYieldIntervalMs = 25;
    setColorizeStatusHook(nullptr);
}

// A page of more than a megabyte goes into its window a piece at a time with the event loop
// turning between the pieces. Esc sent where a user's key goes stops the open there: the window
// goes, no page is left behind and no colouring starts; other keys are typed into the page.
TEST_F(DocumentWindow, EscWhileALargePageGoesInStopsTheOpen) {
    const struct {
        const char *name;
        Keyboard focus;
        const char *typed;  // "\x1b" is Esc
    } cases[] = {
        {"Esc, find box", FindBox, "\x1b"},
        {"Esc, other page", OtherEditor, "\x1b"},
        {"Esc, main window", MainWindow, "\x1b"},
        {"typing, find box", FindBox, "xy"},
    };
    QStringList status;
    setColorizeStatusHook([&](const QString &text, QObject *) { status << text; });
    g_colorizeYieldIntervalMs = 0;  // every piece turns the event loop
    settings().ColorTagsOn = 1;
    settings().HTMLTagColor = 0x0000C0;
    settings().DocumentsCascaded = 1;
    const QByteArray page = pageOfLines(3 << 20);
    ScriptedDialogs dialogs;
    ScriptedPrompts prompts;
    int n = 0;
    for (const auto &c : cases) {
        const QString path = pageFile(QString("large%1.html").arg(++n), page);
        Form2 *other = modifiedPage("<i>other</i>");
        ASSERT_NO_FATAL_FAILURE(putKeyboard(c.focus, other)) << c.name;
        status.clear();
        bool loading = false;
        QTimer::singleShot(0, [&] {
            // The page's window is there, its editor still hidden and not yet coloured.
            Form2 *w = activeForm2();
            loading = w && w->Caption() == path && w->RichTextBox1->isHidden() && !services().ColorizingInProgress;
            if (QString(c.typed) == "\x1b")
                typeKey(Qt::Key_Escape);
            else
                typeText(c.typed);
        });
        colourThroughMenus(other, path, false, dialogs);
        EXPECT_TRUE(loading) << c.name;
        EXPECT_FALSE(services().ColorizingInProgress) << c.name;
        bool open = false;
        for (Form2 *w : openDocumentWindows())
            open = open || w->Caption() == path;
        if (QString(c.typed) == "\x1b") {
            EXPECT_FALSE(open) << c.name;
            EXPECT_FALSE(status.contains(kColorizeStartMessage)) << c.name;
            EXPECT_TRUE(prompts.shown.isEmpty()) << c.name;
        } else {
            Form2 *w = activeForm2();
            ASSERT_TRUE(w && w->Caption() == path) << c.name;
            EXPECT_EQ(w->RichTextBox1->Text() == c.typed + QString::fromLatin1(page).chopped(2), true) << c.name;
            EXPECT_EQ(w->RichTextBox1->colorAt(w->RichTextBox1->textLength() - 3), 0x0000C0) << c.name;
            // The page went in from its end; the window still shows its start, the caret after the keys.
            EXPECT_EQ(w->RichTextBox1->SelStart(), 2) << c.name;
            EXPECT_EQ(w->RichTextBox1->verticalScrollBar()->value(), 0) << c.name;
            discard(w);
        }
        discard(other);
    }
    g_colorizeYieldIntervalMs = 25;
    setColorizeStatusHook(nullptr);
}

// A large page's file is read a part at a time, its window already in front, with the event loop
// turning between the parts (a page of many megabytes; here the test makes it so for a smaller
// one), and from the start of the read until the page is whole the status bar says that Esc stops
// the open; the empty window says the page is being opened, and the size field shows no size yet.
// Esc typed during the read (at its first turn, after the file's bytes, its second, after their
// check, or its third, before their decoding), from wherever the keyboard was, stops it: the
// window goes, no message comes and the status bar says the open was cancelled; no part of the
// file is read after it. A key typed then is the page's.
TEST_F(DocumentWindow, EscWhileALargePageIsReadStopsTheOpen) {
    const struct {
        const char *name;
        Keyboard focus;
        int turn;  // the turn of the read's event loop at which the key is typed
        bool esc;  // else "x"
    } cases[] = {
        {"Esc, find box, after the bytes", FindBox, 1, true},
        {"Esc, from the other page, after the bytes", OtherEditor, 1, true},
        {"Esc, main window, after the bytes' check", MainWindow, 2, true},
        {"Esc, find box, before the decoding", FindBox, 3, true},
        {"x, from the other page", OtherEditor, 1, false},
    };
    setEveryOpenReadTurnsForTest(true);  // every part of the read turns the event loop
    g_colorizeYieldIntervalMs = 0;       // and every piece of the load
    settings().ColorTagsOn = 1;
    settings().DocumentsCascaded = 1;
    const QByteArray page = pageOfLines(1 << 20);
    ScriptedDialogs dialogs;
    ScriptedPrompts prompts;
    int n = 0;
    for (const auto &c : cases) {
        const QString name = QString("read%1.html").arg(++n);
        const QString path = pageFile(name, page);
        const QString said = QStringLiteral("Opening ") + name + QStringLiteral("...  Press Esc to cancel");
        Form2 *other = modifiedPage("<i>other</i>");
        ASSERT_NO_FATAL_FAILURE(putKeyboard(c.focus, other)) << c.name;
        frame->setStatusMessage(QStringLiteral("Before"));
        const auto windowOf = [&path]() -> Form2 * {
            for (Form2 *w : openDocumentWindows())
                if (w->Caption() == path)
                    return w;
            return nullptr;
        };
        int readTurns = 0;
        QStringList saidWhileRead, saidWhileLoaded, windowSaid, sizeShown;
        QTimer turns;
        turns.setInterval(0);
        QObject::connect(&turns, &QTimer::timeout, [&] {
            Form2 *w = windowOf();
            if (!w || !w->RichTextBox1->isHidden())
                return;
            // Still empty and not yet going in: the file is being read.
            if (!w->RichTextBox1->isLoading() && w->RichTextBox1->textLength() == 0 && !services().ColorizingInProgress) {
                saidWhileRead << frame->statusMessage();
                windowSaid << w->lblPleaseWait->text();
                sizeShown << panel(3);
                if (++readTurns != c.turn)
                    return;
                if (c.esc)
                    typeKey(Qt::Key_Escape);
                else
                    typeText("x");
            } else if (w->RichTextBox1->isLoading()) {
                saidWhileLoaded << frame->statusMessage();
            }
        });
        turns.start();
        colourThroughMenus(other, path, false, dialogs);
        turns.stop();
        EXPECT_GE(readTurns, c.turn) << c.name;
        EXPECT_EQ(saidWhileRead.value(0), said) << c.name;
        EXPECT_EQ(s(windowSaid.value(0)), s("Opening " + name + "...\r\nPress 'Escape' to cancel")) << c.name;
        EXPECT_EQ(s(sizeShown.value(0)), "") << c.name;
        EXPECT_TRUE(prompts.shown.isEmpty()) << c.name;
        Form2 *w = windowOf();
        if (c.esc) {
            EXPECT_EQ(w, nullptr) << c.name;
            // At once: no part of the file is read after the Esc's.
            EXPECT_EQ(readTurns, c.turn) << c.name;
            EXPECT_EQ(s(frame->statusMessage()), s("Opening " + name + " was cancelled.")) << c.name;
            EXPECT_EQ(s(other->RichTextBox1->Text()), "<i>other</i>") << c.name;
        } else {
            ASSERT_NE(w, nullptr) << c.name;
            EXPECT_EQ(w->RichTextBox1->Text() == "x" + QString::fromLatin1(page).chopped(2), true) << c.name;
            // Once the page is in, the window's words are the colouring's again, and the size is the page's.
            EXPECT_EQ(s(w->lblPleaseWait->text()), "Please wait while colorizing HTML tags...\r\nPress 'Escape' to cancel") << c.name;
            EXPECT_EQ(s(panel(3)), s(signedNumberText(w->RichTextBox1->textLength()) + " bytes")) << c.name;
            EXPECT_EQ(s(other->RichTextBox1->Text()), "<i>other</i>") << c.name;
            EXPECT_FALSE(saidWhileLoaded.isEmpty()) << c.name;
            for (const QString &text : saidWhileLoaded)
                EXPECT_EQ(text, said) << c.name;
            discard(w);
        }
        discard(other);
    }
    setEveryOpenReadTurnsForTest(false);
    g_colorizeYieldIntervalMs = 25;
}

// A large page changed by another program while its file is read opens as the file it is now,
// whole: cut short, or written over in place with other bytes of the same length. Never as the
// part read before the change, nor as a mix of the two.
TEST_F(DocumentWindow, APageChangedWhileItIsReadOpensAsTheNewFileWhole) {
    const QByteArray page = pageOfLines(1 << 20);
    QByteArray other = page;
    other.replace("a line", "b line");
    const QByteArray cut = "<p>what is left</p>\r\n";
    const struct {
        const char *name;
        const QByteArray *now;
        bool inPlace;  // else cut short and written anew
    } cases[] = {
        {"cut short", &cut, false},
        {"written over in place", &other, true},
    };
    setEveryOpenReadTurnsForTest(true);
    g_colorizeYieldIntervalMs = 0;
    settings().ColorTagsOn = 1;
    ScriptedDialogs dialogs;
    ScriptedPrompts prompts;
    int n = 0;
    for (const auto &c : cases) {
        const QString path = pageFile(QString("changed%1.html").arg(++n), page);
        Form2 *from = modifiedPage("<i>other</i>");
        bool changed = false;
        QTimer turns;
        turns.setInterval(0);
        QObject::connect(&turns, &QTimer::timeout, [&] {
            Form2 *w = activeForm2();
            // The first turn of the read, the file's bytes read.
            if (changed || !w || w->Caption() != path || w->RichTextBox1->isLoading() || w->RichTextBox1->textLength() > 0)
                return;
            QFile f(path);
            ASSERT_TRUE(f.open(c.inPlace ? QIODevice::ReadWrite : QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(*c.now);
            changed = true;
        });
        turns.start();
        colourThroughMenus(from, path, false, dialogs);
        turns.stop();
        ASSERT_TRUE(changed) << c.name;
        EXPECT_TRUE(prompts.shown.isEmpty()) << c.name;
        Form2 *w = activeForm2();
        ASSERT_TRUE(w && w->Caption() == path) << c.name;
        EXPECT_EQ(w->RichTextBox1->Text() == QString::fromLatin1(*c.now).chopped(2), true)
            << c.name << ": " << w->RichTextBox1->textLength() << " characters";
        discard(w);
        discard(from);
    }
    setEveryOpenReadTurnsForTest(false);
    g_colorizeYieldIntervalMs = 25;
}

// While the editor is hidden (as a colouring hides it), keys go to the window itself: Esc stops the
// work on the page; typed keys reach the page once the work is over and the editor shows again.
TEST_F(DocumentWindow, KeysWhileTheEditorIsHiddenGoToTheWindow) {
    Form2 *w = newPage();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    w->RichTextBox1->setFocus();
    w->RichTextBox1->hide();
    {
        const LongWork work(w->RichTextBox1, QStringLiteral("waiting"));
        EXPECT_EQ(QApplication::focusWidget(), w);
        typeText("a");
        EXPECT_FALSE(work.cancelled());
        typeKey(Qt::Key_Escape);
        EXPECT_TRUE(work.cancelled());
        EXPECT_EQ(s(w->RichTextBox1->Text()), "");
        w->RichTextBox1->show();
    }
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->RichTextBox1);
    EXPECT_EQ(s(w->RichTextBox1->Text()), "a");
    discard(w);
}

// A key typed in the main window shows the page's new size and caret line in the status bar,
// enables Save and takes away a wait cursor left on the page's window.
TEST_F(DocumentWindow, AKeyTypedInTheMainWindowShowsThePagesNewFigures) {
    const struct { const char *name; Qt::Key key; bool waitCursor; const char *bytes, *line; } cases[] = {
        {"letter", Qt::Key_X, true, " 9 bytes", "Line:  2"},
        {"Backspace", Qt::Key_Backspace, false, " 7 bytes", "Line:  2"},
        {"Enter", Qt::Key_Return, true, " 10 bytes", "Line:  3"},
    };
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    for (const auto &c : cases) {
        Form2 *w = newPage();
        w->RichTextBox1->setText("one\r\ntwo");
        w->RichTextBox1->setSelStart(w->RichTextBox1->textLength());
        w->RichTextBox1->setFocus();
        SetSaveButtonEnabled(false);
        if (c.waitCursor)
            w->setCursor(Qt::WaitCursor);
        typeKey(c.key);
        EXPECT_EQ(s(panel(3)), c.bytes) << c.name;
        EXPECT_EQ(s(panel(4)), c.line) << c.name;
        EXPECT_TRUE(SaveButtonEnabled()) << c.name;
        EXPECT_FALSE(w->testAttribute(Qt::WA_SetCursor)) << c.name;
        EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor) << c.name;
        discard(w);
    }
}

TEST_F(DocumentWindow, EditorFocusEndsTheFindBoxFocus) {
    Form2 *w = newPage();
    services().FindBoxHasFocus = true;
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(w->RichTextBox1, &in);
    EXPECT_FALSE(services().FindBoxHasFocus);
}

TEST_F(DocumentWindow, PleaseWaitLabel) {
    Form2 *w = newPage();
    EXPECT_EQ(s(w->lblPleaseWait->text()), "Please wait while colorizing HTML tags...\r\nPress 'Escape' to cancel");
}

// File > Close on a page while it is being coloured, whichever run colours it: the run stops, the
// window goes, and nothing of the run is left behind (flags, wait cursor, the Esc hint, hidden
// editors); the other page is untouched.
TEST_F(DocumentWindow, ClosingAPageWhileItIsColouredEndsTheRunAndClosesTheWindow) {
    QStringList status;
    setColorizeStatusHook([&](const QString &text, QObject *) { status << text; });
    g_colorizeYieldIntervalMs = 0;  // every check turns the event loop, so the close comes in mid-run
    const QByteArray page = longPage() + "<b>x</b> # note\r\n";
    struct Case {
        const char *name;
        bool refresh;  // Tools > Refresh Tag Colors on the open page; otherwise File > Open colours it
        bool exit;     // File > Exit instead of File > Close: every page goes, the program closes
    } cases[] = {{"page.html", true, false}, {"script.pl", true, false}, {"opened.html", false, false},
                 {"exit.html", true, true}};
    ScriptedDialogs dialogs;
    for (const Case &c : cases) {
        const QString path = pageFile(c.name, page);
        Form2 *other = modifiedPage();  // not the untouched first page, which an Open replaces
        if (c.exit)
            documentStateOf(other)->Modified = 0;
        if (c.refresh)
            ASSERT_TRUE(OpenDocumentFile(path));
        bool closedMidRun = false;
        status.clear();
        QTimer::singleShot(0, [&] {
            Form2 *w = activeForm2();
            closedMidRun = services().ColorizingInProgress && w && w->Caption() == path;
            if (w)
                item(w, c.exit ? "FileExit" : "FileClose")->trigger();
        });
        colourThroughMenus(other, path, c.refresh, dialogs);
        EXPECT_TRUE(closedMidRun) << c.name;
        EXPECT_EQ(openDocumentWindows(), c.exit ? QList<Form2 *>{} : QList<Form2 *>{other}) << c.name;
        EXPECT_FALSE(services().ColorizingInProgress) << c.name;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.name;
        EXPECT_EQ(s(status.value(status.size() - 1)), kColorizeEndMessage) << c.name;
        if (c.exit) {
            EXPECT_FALSE(frame->isVisible());
            break;
        }
        EXPECT_TRUE(other->RichTextBox1->isVisible()) << c.name;
        discard(other);
    }
    g_colorizeYieldIntervalMs = 25;
    setColorizeStatusHook(nullptr);
}
