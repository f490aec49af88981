#include <memory>
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

#include "document/DialogMenus.h"
#include "document/DocumentTable.h"
#include "document/HunspellChecker.h"
#include "document/SpellCheck.h"
#include "platform/LongWork.h"
#include "platform/Prompts.h"
#include "services/Settings.h"
#include "services/ToolbarStates.h"
#include "site/SiteManagerHooks.h"
#include "site/SiteMngr.h"
#include "support/LoadingPageFixture.h"
#include "support/UserKeys.h"

// What the user changes in a page is an edit whatever long work runs meanwhile (a site check, a
// colouring, a spell check, the page's own load): Save lights up, Close asks and Yes writes exactly
// the change. What the program does of its own accord (reading a page in, colouring it) is none.
namespace {

class EditsDuringLongWork : public CommandsDuringLoad {
protected:
    // Two pieces of the page go in with a turn of the event loop between them.
    EditsDuringLongWork() { pageSize = 300 << 10; }

    void SetUp() override {
        CommandsDuringLoad::SetUp();
        settings().WorkingDirectory = dir.path();
        // The checker's correction dialog answers from `corrections`.
        savedFactory = spellCheckerFactory();
        spellCheckerFactory() = [this](QString &) -> std::unique_ptr<SpellCheckControl> {
            return std::make_unique<HunspellChecker>(
                QStringLiteral("/usr/share/hunspell/en_US.aff"), QStringLiteral("/usr/share/hunspell/en_US.dic"),
                [this](const QString &word, const QStringList &) {
                    EXPECT_TRUE(corrections.contains(word)) << "asked about " << word.toStdString();
                    return SpellCorrection{SpellCorrection::Change, corrections.value(word, word)};
                });
        };
    }
    void TearDown() override {
        SiteMngr::setYieldEveryStepForTest(false);
        if (SiteMngr *w = SiteMngr::openWindow())
            delete w;
        siteManagerHooks() = SiteManagerHooks();
        spellCheckerFactory() = savedFactory;
        CommandsDuringLoad::TearDown();
    }

    QString pagePath(const char *name) const { return dir.filePath(QLatin1String(name)); }
    // The saved page `name` holding `content`, opened through File > Open; it is the active page.
    Form2 *openFile(const char *name, const QByteArray &content) {
        writeFile(pagePath(name), content);
        dialogs.openAnswers << QStringList{pagePath(name)};
        itemOn(activeForm2(), QStringLiteral("FileOpen"))->trigger();
        settle();
        Form2 *page = activeForm2();
        EXPECT_TRUE(page && page->Caption() == pagePath(name));
        return page;
    }
    // The user goes to `page`: to the main window (a tool window may be in front), then to the page
    // from the Window menu.
    void goTo(Form2 *page) {
        frame->activateWindow();
        ASSERT_TRUE(waitUntilActive(frame));
        auto *menu = activeForm2()->findChild<QMenu *>(QStringLiteral("Windowmenu"));
        ASSERT_NE(menu, nullptr);
        emit menu->aboutToShow();
        for (QAction *entry : menu->actions())
            if (entry->text().endsWith(page->Caption()))
                entry->trigger();
        ASSERT_EQ(activeForm2(), page);
    }
    // Runs `user` at the first turn of the event loop; `userWhileBusy` says whether long work ran
    // all the while.
    void atFirstTurn(std::function<void()> user) {
        QTimer::singleShot(0, frame, [this, user] {
            const bool busyBefore = LongWork::any();
            user();
            userWhileBusy = busyBefore && LongWork::any();
        });
    }
    // The user goes to `page` and types `keys` into it.
    void typeInto(Form2 *page, const QString &keys) {
        goTo(page);
        ASSERT_EQ(QApplication::focusWidget(), page->RichTextBox1);
        ASSERT_TRUE(typeText(keys));
    }
    // Tools > the site manager, its file list on the pages' folder.
    SiteMngr *siteWindow() {
        itemOn(activeForm2(), QStringLiteral("mnuSiteTarvish"))->trigger();
        SiteMngr *w = SiteMngr::openWindow();
        EXPECT_NE(w, nullptr);
        SiteMngr::setYieldEveryStepForTest(true);
        return w;
    }
    // A click on `name` in the site window's file list.
    static void clickFile(SiteMngr *w, const char *name) {
        const auto items = w->File1->findItems(QLatin1String(name), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name;
        QTest::mouseClick(w->File1->viewport(), Qt::LeftButton, {}, w->File1->visualItemRect(items.first()).center());
    }
    static QString question(const QString &path) {
        return QStringLiteral("The text in [") + path + QStringLiteral("] has changed.\r\nDo you want to save the changes?");
    }
    // File > Close on `page`; the questions it asked, each answered Yes.
    QStringList closeAnsweringYes(Form2 *page) {
        messages.shown.clear();
        messages.answers = {Prompts::Yes};
        const QPointer<Form2> closing(page);
        itemOn(page, QStringLiteral("FileClose"))->trigger();
        settle();
        EXPECT_FALSE(closing && openDocumentWindows().contains(closing.data())) << "the page stayed open";
        messages.answers.clear();
        return messages.shown;
    }

    SpellCheckerFactory savedFactory;
    QHash<QString, QString> corrections{{"Ths", "This"}, {"tset", "test"}, {"speling", "spelling"}};
    bool userWhileBusy = false;
};

const QByteArray kMisspelt = "Ths is a tset of speling.";
const QByteArray kSecondPage = "<p>Second page</p>";
// A small page with links for the site window to check, and pages for it to crawl.
const QByteArray kLinkedPage = largePage(4 << 10);

// Each row: pages A and B open, A active; `work` runs long work on A (or on the whole program),
// arming keys for B or not. The edited page (A, or B) is then marked modified, Save lights up, the
// byte count follows, and File > Close asks and Yes writes exactly the change.
struct EditCase {
    const char *name;
    QByteArray a;
    std::function<void(Form2 *a, Form2 *b)> work;
    bool editsA;          // the work's own change to A is the edit; no keys typed
    QByteArray expected;  // the edited page's file after Yes
};

TEST_F(EditsDuringLongWork, AnEditMadeWhileLongWorkRunsIsSavedOnClose) {
    const QString keys = QStringLiteral("zzkeys");
    const QByteArray typed = "zzkeys" + kSecondPage;
    const auto spellCheck = [this](Form2 *a) { itemOn(a, QStringLiteral("mnuSpellCheck"))->trigger(); };
    const EditCase cases[] = {
        {"a spell check's corrections", kMisspelt, [&](Form2 *a, Form2 *) { spellCheck(a); }, true,
         "This is a test of spelling."},
        {"keys while the site window checks A from its file list", kLinkedPage,
         [&](Form2 *, Form2 *b) {
             SiteMngr *w = siteWindow();
             atFirstTurn([this, b, keys] { typeInto(b, keys); });
             clickFile(w, "a.htm");
         },
         false, typed},
        {"keys while Check Site crawls from A", kLinkedPage,
         [&](Form2 *, Form2 *b) {
             SiteMngr *w = siteWindow();
             clickFile(w, "a.htm");  // its check is over before the crawl starts
             atFirstTurn([this, b, keys] { typeInto(b, keys); });
             w->Command2->click();
         },
         false, typed},
        {"keys while A is coloured (F2)", kLinkedPage,
         [&](Form2 *, Form2 *b) {
             atFirstTurn([this, b, keys] { typeInto(b, keys); });
             ASSERT_TRUE(typeKey(Qt::Key_F2));
         },
         false, typed},
        {"keys while A is spell-checked, between its words", kMisspelt,
         [&](Form2 *a, Form2 *b) {
             atFirstTurn([this, b, keys] { typeInto(b, keys); });
             spellCheck(a);
         },
         false, typed},
    };
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.name);
        Form2 *b = openFile("b.htm", kSecondPage);
        Form2 *a = openFile("a.htm", c.a);
        ASSERT_TRUE(a && b);
        userWhileBusy = false;
        c.work(a, b);
        settle();
        if (!c.editsA)
            EXPECT_TRUE(userWhileBusy) << "the keys were not typed while the work ran";
        Form2 *edited = c.editsA ? a : b;
        const QString path = pagePath(c.editsA ? "a.htm" : "b.htm");
        ASSERT_EQ(activeForm2(), edited);
        const DocumentState *state = documentStateOf(edited);
        EXPECT_TRUE(state && state->Modified != 0) << "the page is not marked modified";
        EXPECT_TRUE(SaveButtonEnabled());
        EXPECT_EQ(frame->statusPanelText(3), QStringLiteral(" %1 bytes").arg(c.expected.size()));
        EXPECT_EQ(closeAnsweringYes(edited), QStringList{question(path)});
        EXPECT_EQ(fileBytes(path), c.expected);
        const QString other = pagePath(c.editsA ? "b.htm" : "a.htm");
        EXPECT_EQ(fileBytes(other), c.editsA ? kSecondPage : c.a) << "the other page's file changed";
        closePages();
        if (SiteMngr *w = SiteMngr::openWindow())
            delete w;
    }
}

// Check Site crawls from A while the user goes to B and types on: the box that ends the check comes
// up on its own, and a space typed for B before it was on the screen (still queued as it comes)
// goes into B and never presses the box's OK.
TEST_F(EditsDuringLongWork, ASpaceTypedBeforeTheBoxThatEndsASiteCheckGoesIntoThePage) {
    Form2 *b = openFile("b.htm", kSecondPage);
    Form2 *a = openFile("a.htm", kLinkedPage);
    ASSERT_TRUE(a && b);
    SiteMngr *w = siteWindow();
    clickFile(w, "a.htm");  // its check is over before the crawl starts
    bool delivered = false;
    std::unique_ptr<TypingQueuedUntilAWindowComes> typing;
    atFirstTurn([this, b, &delivered, &typing] {
        typeInto(b, QStringLiteral("zz"));
        typing = std::make_unique<TypingQueuedUntilAWindowComes>(QStringLiteral(" "), delivered);
    });
    // The real box, answered by its OK once the keys are in, unless they pressed it.
    Prompts *scripted = &prompts();
    setPrompts(nullptr);
    QStringList upAfterTheKeys;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, frame, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !delivered)
            return;
        upAfterTheKeys << box->text().section(QLatin1Char('.'), 0, 0);
        box->button(QMessageBox::Ok)->click();
    });
    answer.start(5);
    w->Command2->click();
    answer.stop();
    setPrompts(scripted);
    settle();
    EXPECT_TRUE(userWhileBusy) << "the keys were not typed while the check ran";
    EXPECT_TRUE(delivered);
    EXPECT_EQ(upAfterTheKeys, QStringList{QStringLiteral("Web site analysis is complete")});
    ASSERT_EQ(activeForm2(), b);
    EXPECT_EQ(b->RichTextBox1->Text(), QStringLiteral("zz ") + QString::fromLatin1(kSecondPage));
}

// Keys typed into a page while it goes in or is coloured, then the main window's close box at once,
// as the window manager sends it: the program waits for the page, asks about it, and Yes writes
// the keys with the whole page. Each row closes the program, so each has a program of its own.
enum class KeysDuring { Load, Colouring };

class CloseBoxAfterKeys : public EditsDuringLongWork, public ::testing::WithParamInterface<KeysDuring> {};

TEST_P(CloseBoxAfterKeys, AsksAndWritesTheKeysWithTheWholePage) {
    const QString keys = GetParam() == KeysDuring::Load ? QStringLiteral("zzload") : QStringLiteral("zzcol");
    const auto typeAndCloseTheProgram = [&] {
        ASSERT_TRUE(typeText(keys));
        // Kept for the page till it shows, the keys are its edit from the moment they are typed.
        EXPECT_TRUE(SaveButtonEnabled());
        frame->close();
    };
    openFile("b.htm", kSecondPage);
    if (GetParam() == KeysDuring::Load) {
        openPage([&](Form2 *) {
            userWhileBusy = LongWork::any();
            typeAndCloseTheProgram();
        });
    } else {
        openPage();
        Form2 *a = activeForm2();
        atFirstTurn([&] {
            ASSERT_TRUE(a->RichTextBox1->isHidden() && LongWork::busy(a->RichTextBox1)) << "not colouring";
            typeAndCloseTheProgram();
        });
        ASSERT_TRUE(typeKey(Qt::Key_F2));
        settle();
    }
    EXPECT_TRUE(userWhileBusy);
    EXPECT_FALSE(frame->isVisible()) << "the program did not close";
    EXPECT_EQ(messages.shown, QStringList{question(path)});
    EXPECT_EQ(fileBytes(path) == keys.toLatin1() + bytes, true) << "a file of " << fileBytes(path).size() << " bytes";
    EXPECT_EQ(fileBytes(pagePath("b.htm")), kSecondPage);
}

INSTANTIATE_TEST_SUITE_P(EditsDuringLongWork, CloseBoxAfterKeys, ::testing::Values(KeysDuring::Load, KeysDuring::Colouring),
                         [](const ::testing::TestParamInfo<KeysDuring> &info) {
                             return std::string(info.param == KeysDuring::Load ? "DuringItsLoad" : "DuringItsColouring");
                         });

// Keys typed into a page while it is coloured, then the page's own close box: it waits for the
// colouring as File > Close does, asks, and Yes writes the keys with the whole page.
TEST_F(EditsDuringLongWork, ThePagesOwnCloseBoxDuringItsColouringKeepsTheKeys) {
    openFile("b.htm", kSecondPage);
    openPage();
    Form2 *a = activeForm2();
    atFirstTurn([&] {
        ASSERT_TRUE(a->RichTextBox1->isHidden() && LongWork::busy(a->RichTextBox1)) << "not colouring";
        ASSERT_TRUE(typeText(QStringLiteral("zzcol")));
        a->close();
    });
    ASSERT_TRUE(typeKey(Qt::Key_F2));
    settle();
    EXPECT_FALSE(outcome().open);
    EXPECT_EQ(messages.shown, QStringList{question(path)});
    EXPECT_EQ(fileBytes(path) == "zzcol" + bytes, true) << "a file of " << fileBytes(path).size() << " bytes";
    EXPECT_EQ(fileBytes(pagePath("b.htm")), kSecondPage);
}

// The program's own work on a page, and the user's only going from one page to another, leave
// nothing to save: the active page's Save button stays greyed, the byte count is its own, File >
// Close asks nothing and no file changes. Each row starts with page B open.
struct NoEditCase {
    const char *name;
    std::function<void(Form2 *b)> work;
    const char *leftOn;  // the page active afterwards
    bool notesOpen;      // the large page stays open
};

TEST_F(EditsDuringLongWork, TheProgramsOwnWorkLeavesNothingToSave) {
    const NoEditCase cases[] = {
        {"opening a page, coloured as it opens", [this](Form2 *) { openPage(); }, "notes.htm", true},
        {"colouring it (F2)",
         [this](Form2 *) {
             openPage();
             ASSERT_TRUE(typeKey(Qt::Key_F2));
         },
         "notes.htm", true},
        {"Esc during its load, a key typed for it first",
         [this](Form2 *) {
             openPage([](Form2 *) {
                 ASSERT_TRUE(typeText(QStringLiteral("x")));
                 ASSERT_TRUE(typeKey(Qt::Key_Escape));
             });
         },
         "b.htm", false},
        {"going to B while A is spell-checked",
         [this](Form2 *b) {
             Form2 *a = openFile("a.htm", kMisspelt);
             atFirstTurn([this, b] { goTo(b); });
             itemOn(a, QStringLiteral("mnuSpellCheck"))->trigger();
             EXPECT_TRUE(userWhileBusy);
         },
         "b.htm", false},
    };
    for (const NoEditCase &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, bytes);
        Form2 *b = openFile("b.htm", kSecondPage);
        messages.shown.clear();
        c.work(b);
        settle();
        const QStringList openedOrChecked = messages.shown;
        EXPECT_TRUE(openedOrChecked.filter(QStringLiteral("has changed")).isEmpty()) << openedOrChecked.join('\n').toStdString();
        EXPECT_EQ(outcome().open, c.notesOpen);
        Form2 *left = activeForm2();
        ASSERT_TRUE(left && left->Caption() == pagePath(c.leftOn));
        const DocumentState *state = documentStateOf(left);
        EXPECT_TRUE(state && state->Modified == 0) << "the page is marked modified";
        EXPECT_FALSE(SaveButtonEnabled());
        EXPECT_EQ(frame->statusPanelText(3), QStringLiteral(" %1 bytes").arg(left->RichTextBox1->textLength()));
        EXPECT_EQ(closeAnsweringYes(left), QStringList());
        EXPECT_EQ(fileBytes(path) == bytes, true) << "the large page's file changed";
        EXPECT_EQ(fileBytes(pagePath("b.htm")), kSecondPage);
        closePages();
    }
}

}  // namespace
