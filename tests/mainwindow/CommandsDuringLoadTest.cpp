#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

#include "dialogs/text/Vowels.h"
#include "dialogs/text/frmFindReplace.h"
#include "document/DocumentTable.h"
#include "platform/LongWork.h"
#include "services/ColorizeYield.h"
#include "services/MainWindowHooks.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "services/ToolbarStates.h"
#include "site/GlobalReplace.h"
#include "site/SiteMngr.h"
#include "support/LoadingPageFixture.h"
#include "support/MenuWalkFixture.h"
#include "support/ShortcutBarClicks.h"
#include "support/UserKeys.h"

// Commands asked for while a large page is still going into its window, through the real File >
// Open, menu items, toolbar buttons and keys: each waits until the page is whole and then runs
// once, as it would have on the whole page; nothing writes or reads a part of the page.
namespace {

// The walk opens the page twice for each menu item and toolbar button, so it runs in parts: part k
// takes every kWalkParts-th item from the k-th on.
constexpr int kWalkParts = 16;

class EveryItemDuringLoad : public CommandsDuringLoad, public ::testing::WithParamInterface<int> {
protected:
    // A page of four pieces: each item opens it twice.
    EveryItemDuringLoad() { pageSize = 1 << 20; }
};

// Each menu item and toolbar button chosen while the page goes in leaves the page and its file
// exactly as the same item chosen once the page is whole: the command waited for the page.
TEST_P(EveryItemDuringLoad, LeavesThePageAsOnTheWholePage) {
    newPage(kPage);  // the items of a page's menus too
    const QStringList items = menuAndToolbarItems();
    closePages();
    ASSERT_GT(items.size(), 50);
    QStringList faults;
    for (int i = GetParam(); i < items.size(); i += kWalkParts) {
        const Outcome whole = runItem(items[i], false);
        const Outcome loading = runItem(items[i], true);
        if (!(loading == whole))
            faults << items[i] + QStringLiteral(":") + QString::fromStdString(difference(loading, whole));
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Parts, EveryItemDuringLoad, ::testing::Range(0, kWalkParts));

// Saving and closing while the page goes in, each as the user asks for it after typing a key into
// the page: the key goes in first, and what is saved is the whole page with it.
TEST_F(CommandsDuringLoad, SaveAndCloseWaitForTheWholePage) {
    const QString other = dir.filePath(QStringLiteral("copy.htm"));
    const auto menuItem = [](const char *name) {
        return [name](CommandsDuringLoad *t, Form2 *page) { t->itemOn(page, QLatin1String(name))->trigger(); };
    };
    const struct {
        const char *name;
        std::function<void(CommandsDuringLoad *, Form2 *)> command;
        bool open;
        const char *savedTo;   // the file the page went to; nullptr: no save
        const char *question;  // asked before the page went
    } cases[] = {
        {"Ctrl+S", [](CommandsDuringLoad *, Form2 *) { ASSERT_TRUE(typeKey(Qt::Key_S, Qt::ControlModifier)); }, true,
         "notes.htm", nullptr},
        {"File > Save", menuItem("FileSave"), true, "notes.htm", nullptr},
        {"File > Save As", menuItem("FileSaveAs"), true, "copy.htm", nullptr},
        {"File > Close, answered Yes", menuItem("FileClose"), false, "notes.htm", "has changed"},
        // Lit by the key typed for the page, an edit from the moment it is typed: the click waits.
        {"the Save button", menuItem("tbrFile_Save"), true, "notes.htm", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        closePages();
        writeFile(path, bytes);
        QFile::remove(other);
        dialogs.saveAnswers = QStringList{other};
        messages.shown.clear();
        savedAs = other;
        openPage([&](Form2 *page) {
            ASSERT_TRUE(typeText(QStringLiteral("x")));
            c.command(this, page);
        });
        const QString savedTo = c.savedTo ? dir.filePath(QLatin1String(c.savedTo)) : QString();
        const QByteArray whole = "x" + bytes;
        if (c.savedTo)
            EXPECT_EQ(fileBytes(savedTo) == whole, true) << "a file of " << fileBytes(savedTo).size() << " bytes";
        if (savedTo != path)
            EXPECT_EQ(fileBytes(path) == bytes, true) << "the page's own file changed";
        const Outcome o = outcome();
        EXPECT_EQ(o.open, c.open);
        if (c.open) {
            EXPECT_EQ(o.caption, c.savedTo ? savedTo : path);
            EXPECT_EQ(o.text + QStringLiteral("\r\n") == QString::fromLatin1(whole).replace("\n", "\r\n"), true);
            EXPECT_EQ(SaveButtonEnabled(), !c.savedTo);
        }
        EXPECT_EQ(messages.shown.size(), c.question ? 1 : 0) << messages.shown.join(QLatin1Char('\n')).toStdString();
        if (c.question && !messages.shown.isEmpty())
            EXPECT_TRUE(messages.shown.first().contains(QLatin1String(c.question)));
        dialogs.saveAnswers.clear();
    }
}

// A dialog asked for while the page goes in opens on the whole page, and what its OK writes goes
// where it would on the whole page: a link at the caret, a title into the page's own head.
TEST_F(CommandsDuringLoad, ADialogsOkWritesAsOnTheWholePage) {
    const auto setText = [](QWidget *dialog, const char *box, const char *text) {
        if (auto *line = dialog->findChild<QLineEdit *>(QLatin1String(box)))
            line->setText(QLatin1String(text));
        else if (auto *list = dialog->findChild<QComboBox *>(QLatin1String(box)))
            list->setEditText(QLatin1String(text));
        else
            ADD_FAILURE() << "no box " << box;
    };
    const auto click = [](QWidget *dialog, const char *button) {
        auto *b = dialog->findChild<QPushButton *>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    };
    const struct {
        const char *name;
        std::function<void(Form2 *)> command;
        std::function<void(QWidget *)> inside;
    } cases[] = {
        {"Ctrl+H",
         [this](Form2 *) {
             ASSERT_TRUE(waitUntilActive(frame));
             ASSERT_TRUE(typeKey(Qt::Key_H, Qt::ControlModifier));
         },
         [&](QWidget *d) {
             setText(d, "LText1", "the ridge");
             setText(d, "httpsite", "ridge.htm");
             click(d, "LtextOK");
         }},
        {"Insert > Page Properties", [this](Form2 *page) { itemOn(page, QStringLiteral("mnuPageProps"))->trigger(); },
         [&](QWidget *d) {
             setText(d, "Text5", "Ridge notes");
             click(d, "cmdOK");
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome whole = runOnPage(c.command, false, c.inside);
        const Outcome loading = runOnPage(c.command, true, c.inside);
        EXPECT_FALSE(whole.text == QString::fromLatin1(bytes).replace("\n", "\r\n").chopped(2)) << "the dialog wrote nothing";
        EXPECT_TRUE(loading == whole) << difference(loading, whole);
    }
}

// A tag clicked in the side panel while the page goes in lands where it would on the whole page.
TEST_F(CommandsDuringLoad, TheSidePanelWaitsForTheWholePage) {
    mainWindowHooks().LoadShortcutBar();
    openPage([this](Form2 *) { clickShortcutBarItem(frame->findChild<SSListBar *>(), QStringLiteral("TD")); });
    const Outcome o = outcome();
    ASSERT_TRUE(o.open);
    EXPECT_EQ(o.text + QStringLiteral("\r\n") == QStringLiteral("<td></td>") + QString::fromLatin1(bytes).replace("\n", "\r\n"), true)
        << o.text.left(40).toStdString();
    EXPECT_EQ(fileBytes(path) == bytes, true);
}

// The ways to a page beside its menus and buttons: the find box, a Find/Replace window, global
// replace, the site window and the Special Characters window, each opened before the page went in. Asked for while it goes in,
// each waits for the whole page, then leaves the pages, their files and what the user is told as
// it does on the whole page.
TEST_F(CommandsDuringLoad, PathsBesideTheMenusWaitForTheWholePage) {
    const QString other = dir.filePath(QStringLiteral("other.htm"));
    writeFile(other, "<html><body><p>Up the north ridge and down the north face.</p></body></html>\n");
    const QString copy = dir.filePath(QStringLiteral("copy.htm"));
    const QString page = path;
    const QString untitledPage = dir.filePath(QStringLiteral("notes.plt"));
    SettingsStore::save(Section::Apps, Key::Browser, QStringLiteral("/usr/bin/true"));
    // What the user sees once it is over: the pages open, the one in front with its selection and
    // the colour there, the messages, what was handed to a browser, a copy saved, what global
    // replace's find box offered, and each window that came up while a page was still going in.
    QString offered;
    QStringList overLoading;
    const auto cameUp = [&](const QString &window) {
        if (loadingPage())
            overLoading << window + QStringLiteral(" came up while a page went in");
    };
    const auto seen = [&] {
        QStringList n;
        for (Form2 *p : openDocumentWindows())
            n << p->Caption();
        if (Form2 *a = activeForm2()) {
            RichTextBox *e = a->RichTextBox1;
            n << QStringLiteral("front %1 selects %2+%3 colour %4").arg(a->Caption()).arg(e->SelStart()).arg(e->SelLength())
                     .arg(e->SelColor());
        }
        n << messages.shown << launched.opened;
        n << (QFile::exists(copy) ? QStringLiteral("copy of %1 bytes").arg(fileBytes(copy).size()) : QStringLiteral("no copy"));
        n << offered << overLoading;
        return n.join(QStringLiteral(" | "));
    };
    const auto findWindow = [this](int tab, const char *find, const char *replacement) {
        ShowFindReplace(frame);
        frmFindReplace *w = frmFindReplace::current();
        w->TabStrip1->setCurrentIndex(tab);
        w->txtFind->setText(QLatin1String(find));
        w->txtReplace->setText(QLatin1String(replacement));
    };
    const auto click = [](const char *button) {
        return [button](Form2 *) {
            frmFindReplace::current()->findChild<QPushButton *>(QLatin1String(button))->click();
        };
    };
    const auto siteWindow = [this] {
        SiteMngr::showForSite(frame);
        SiteMngr::openWindow()->setPaneFolder(dir.path() + QLatin1Char('/'));
    };
    const auto siteItem = [](const char *name) {
        return [name](Form2 *) { SiteMngr::openWindow()->findChild<QAction *>(QLatin1String(name))->trigger(); };
    };
    const auto globalReplace = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *g = qobject_cast<GlobalReplace *>(w); g && g->isVisible())
                return g;
        return static_cast<GlobalReplace *>(nullptr);
    };
    const struct {
        const char *name;
        std::function<void()> before;  // before the page goes in
        std::function<void(Form2 *)> command;
        bool untitled;  // the page opens from a template, untitled
    } cases[] = {
        {"Enter in the find box", [] {},
         [this](Form2 *) {
             auto *box = frame->findChild<QComboBox *>(QStringLiteral("cboFind"));
             box->setFocus();
             box->setEditText(QStringLiteral("</body>"));
             ASSERT_TRUE(typeKey(Qt::Key_Return));
         },
         false},
        {"Find Next", [&] { findWindow(0, "</body>", ""); }, click("cmdFind"), false},
        {"Replace, twice", [&] { findWindow(1, "</body>", "</BODY>"); },
         [&](Form2 *p) {
             click("cmdReplace")(p);
             click("cmdReplace")(p);
         },
         false},
        {"Replace All", [&] { findWindow(1, "html>", "HTML>"); }, click("cmdReplaceAll"), false},
        {"the site window's View with Browser", siteWindow, siteItem("mnuBrowser"), true},
        {"the site window's Open with Pelorin",
         [&] {
             siteWindow();
             services().SelectedFilePath = other;
         },
         siteItem("mnuOpenEditor"), false},
        {"the site window's Global Replace",
         [&] {
             siteWindow();
             searchState().LastSearchText = QStringLiteral("ridge");
         },
         siteItem("mnuGlobalReplace"), false},
        {"a double-click on a global find's result",
         [&] {
             showGlobalReplace(frame, false);
             GlobalReplace *g = globalReplace();
             g->setFolder(dir.path());
             g->File1->findItems(QStringLiteral("other.htm"), Qt::MatchExactly).first()->setSelected(true);
             g->Text1->setPlainText(QStringLiteral("north"));
             g->cmdFind->click();
         },
         [&](Form2 *) {
             GlobalReplace *g = globalReplace();
             QTreeWidgetItem *row = g->ListView1->topLevelItem(0);
             ASSERT_NE(row, nullptr);
             emit g->ListView1->itemDoubleClicked(row, 0);
         },
         false},
        {"a character from the Special Characters window", [this] { Vowels::showWindow(frame); },
         [](Form2 *) { QTest::mouseRelease(Vowels::instance()->Picture1, Qt::LeftButton, {}, QPoint(10, 10)); },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        path = c.untitled ? untitledPage : page;
        savedAs = copy;
        const auto run = [&](bool during) {
            closePages();
            QFile::remove(copy);
            dialogs.saveAnswers = QStringList{copy};
            c.before();
            messages.shown.clear();
            launched.opened.clear();
            offered.clear();
            overLoading.clear();
            // A page that is not the one going in comes up in front of it.
            const QMetaObject::Connection activated = QObject::connect(
                frame->findChild<QMdiArea *>(), &QMdiArea::subWindowActivated, frame, [&](QMdiSubWindow *w) {
                    if (w && w != loadingPage())
                        cameUp(w->windowTitle());
                });
            const Outcome o = runOnPage(c.command, during,
                                        [&](QWidget *d) {
                                            cameUp(d->objectName());
                                            if (auto *g = qobject_cast<GlobalReplace *>(d))
                                                offered = g->Text1->toPlainText();
                                        },
                                        seen);
            QObject::disconnect(activated);
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w != frame && w->isVisible())
                    w->close();
            QCoreApplication::processEvents();
            return o;
        };
        const Outcome whole = run(false);
        const Outcome loading = run(true);
        EXPECT_TRUE(loading == whole) << difference(loading, whole);
    }
    path = page;
}

// Esc stops the load: the page goes, and a save asked for meanwhile goes with it.
TEST_F(CommandsDuringLoad, EscDropsASaveThatWaitedForThePage) {
    openPage([](Form2 *) {
        ASSERT_TRUE(typeText(QStringLiteral("x")));
        ASSERT_TRUE(typeKey(Qt::Key_S, Qt::ControlModifier));
        ASSERT_TRUE(typeKey(Qt::Key_Escape));
    });
    EXPECT_FALSE(outcome().open);
    EXPECT_EQ(fileBytes(path), bytes);
}

// A tool asked for several times while the page goes in opens once.
TEST_F(CommandsDuringLoad, AToolAskedForAgainMeanwhileOpensOnce) {
    const QStringList opened = whileModal([&] {
        openPage([this](Form2 *page) {
            for (int i = 0; i < 3; ++i)
                itemOn(page, QStringLiteral("mnuVerifyLinks"))->trigger();
        });
    }, [](QWidget *) {});
    EXPECT_EQ(opened.size(), 1) << opened.join(QLatin1Char(' ')).toStdString();
}

}  // namespace
