#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <gtest/gtest.h>

#include "dialogs/text/frmXMLdoc.h"
#include "effects/BGSound.h"
#include "effects/Marquee.h"
#include "effects/Pulldown.h"
#include "effects/frmDateTime.h"
#include "effects/frmIframe.h"
#include "mainwindow/ProgramWiring.h"
#include "media/CstmFrame.h"
#include "media/FrameMaker.h"
#include "media/UsemapURL.h"
#include "services/ModalDialog.h"
#include "tables/HTMLTable.h"
#include "platform/HelpWindow.h"
#include "support/EventsSettled.h"
#include "support/MenuWalkFixture.h"
#include "support/UserKeys.h"

// The keyboard in the program's dialogs, reached as a user reaches them: through the real menu
// items and toolbar buttons of a wired program, with real key events to the focused widget.
namespace {

class DialogKeysTest : public MenuWalkTest {
protected:
    void SetUp() override {
        MenuWalkTest::SetUp();
        installHelpKey();
    }
    void TearDown() override {
        delete HelpWindow::instance();
        MenuWalkTest::TearDown();
    }
    // What is wrong with where typing goes as `window` opens, once the events of its opening have
    // run; empty when nothing is. Typing goes to a box or button of the window; to a tab strip only
    // when nothing else in the window takes the keyboard, and to the window itself when nothing does.
    static QString keyboardFault(QWidget *window) {
        QList<QWidget *> takers;
        for (QWidget *w : window->findChildren<QWidget *>())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                takers << w;
        const bool onlyTabStrips =
            std::all_of(takers.begin(), takers.end(), [](QWidget *w) { return qobject_cast<QTabBar *>(w); });
        const auto fits = [&](QWidget *focus) {
            if (!focus || focus == window)
                return takers.isEmpty();
            return window->isAncestorOf(focus) && (onlyTabStrips || !qobject_cast<QTabBar *>(focus));
        };
        if (!eventsSettled())
            return QStringLiteral("events without end");
        if (fits(QApplication::focusWidget()))
            return QString();
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            return QStringLiteral("nothing");
        return QLatin1String(focus->metaObject()->className()) + QLatin1Char(' ') + focus->objectName();
    }
    // What is wrong with the text of the box that has the keyboard as `window` opens: a one-line
    // box, spin box or editable list box that holds a value has all of it selected, as when Tab
    // moves into it, so what is typed first replaces it. Empty when nothing is. A multi-line box
    // (a text, a script) keeps its caret where its window put it, as Tab leaves it.
    static QString firstBoxFault(QWidget *window) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || !window->isAncestorOf(focus))
            return QString();
        QLineEdit *line = qobject_cast<QLineEdit *>(focus);
        if (auto *box = qobject_cast<QComboBox *>(focus))
            line = box->lineEdit();
        else if (qobject_cast<QAbstractSpinBox *>(focus))
            line = focus->findChild<QLineEdit *>();
        QString text, selected;
        if (line) {
            text = line->text();
            selected = line->selectedText();
        }
        if (text.isEmpty() || selected.size() == text.size())
            return QString();
        return QLatin1String(focus->metaObject()->className()) + QLatin1Char(' ') + focus->objectName() +
               QStringLiteral(" holds \"") + text + QStringLiteral("\", selected \"") + selected + QLatin1Char('"');
    }
    static QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    // Runs the item `name`, if it can be chosen, and hands `check` each window it opens: a modal
    // dialog while it is up, a tool window or modeless dialog once the item has returned (then
    // closed).
    void forEachWindowOpened(const QString &name, const std::function<void(const QString &, QWidget *)> &check) {
        QAction *action = usableItem(name);
        if (!action)
            return;
        QList<QWidget *> before;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before << w;
        whileModal(action, [&](QWidget *dialog) { check(name, dialog); });
        QList<QPointer<QWidget>> opened;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.contains(w) && !qobject_cast<HelpWindow *>(w) && !w->inherits("QMenu") &&
                !w->inherits("MDIForm1"))
                opened << w;
        for (const QPointer<QWidget> &w : opened) {
            if (!w || !w->isVisible())
                continue;
            (void)waitUntilActive(w);
            check(name, w);
            if (w)
                w->close();
        }
        delete HelpWindow::instance();
    }
    // F1 as the user presses it in `window`: to the widget there that has the keyboard, else to
    // the window. The help window it opened, if any.
    static HelpWindow *pressHelpKey(QWidget *window) {
        QWidget *to = QApplication::focusWidget() && window->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : window;
        QTest::keyClick(to, Qt::Key_F1);
        QCoreApplication::processEvents();
        return HelpWindow::instance();
    }
};

// Where typing goes as a dialog opens, which button Enter presses, and where Tab goes next.
TEST_F(DialogKeysTest, TypingStartsInTheFirstBoxAndTabGoesToTheNextOne) {
    const struct {
        const char *name;
        const char *page;    // "|" marks the caret
        const char *action;  // the menu item
        const char *focus;
        const char *enter;     // the default button; nullptr: not checked
        const char *afterTab;  // nullptr: not checked
    } cases[] = {
        {"image with a client-side map", "<BODY><img src=\"a.png\" usemap=\"#m1\">|</BODY>", "mnuEditTag", "GraphText", "LgraphOK", nullptr},
        {"image with a server-side map", "<BODY><img src=\"a.png\" ismap>|</BODY>", "mnuEditTag", "GraphText", "LgraphOK", nullptr},
        {"image with its alternative text", "<BODY><IMG SRC=a.gif ALT=\"A\">|</BODY>", "mnuEditTag", "GraphText", "LgraphOK", nullptr},
        {"image with a video clip", "<BODY><IMG DYNSRC=v.avi SRC=a.gif LOOP=2>|</BODY>", "mnuEditTag", "GraphText", "LgraphOK", nullptr},
        {"page properties from the BODY tag", "<HTML><HEAD><TITLE>Home</TITLE></HEAD><BODY BGCOLOR=\"#FFFFFF\">|</BODY></HTML>",
         "mnuEditTag", "Text5", "cmdOK", nullptr},
        {"table wizard's first step", "<BODY>|</BODY>", "mnuTableMaker", "Text9", nullptr, "Text10"},
        {"form wizard's first step", "<BODY>|</BODY>", "mnuForm", "txtFormName", nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Form2 *w = newPage(QString::fromUtf8(c.page));
        QAction *action = item(w, QLatin1String(c.action));
        ASSERT_NE(action, nullptr);
        QString start, enter, afterTab;
        const QStringList opened = whileModal(action, [&](QWidget *dialog) {
            start = focused();
            enter = defaultButton(dialog);
            if (c.afterTab) {
                typeKey(Qt::Key_Tab);
                afterTab = focused();
            }
        });
        ASSERT_EQ(opened.size(), 1) << opened.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(start, QLatin1String(c.focus));
        if (c.enter)
            EXPECT_EQ(enter, QLatin1String(c.enter));
        if (c.afterTab)
            EXPECT_EQ(afterTab, QLatin1String(c.afterTab));
    }
}

// What a user types as the Java applet dialog opens goes into its class file box: a new class name
// and Enter write it into the page, from the Insert menu and from Edit Tag alike.
TEST_F(DialogKeysTest, AClassNameTypedAsTheAppletDialogOpensReachesThePage) {
    settings().TagCaseUpper = 1;
    const struct {
        const char *name;
        const char *page;  // "|" marks the caret
        const char *action;
        const char *expected;
    } cases[] = {
        {"Insert > Java Applet", "<BODY>|</BODY>", "mnuJavaApplet",
         "<BODY>\r\n\r\n<APPLET CODE=\"Clock.class\">\r\n</APPLET></BODY>"},
        {"Edit Tag on an applet", "<BODY><APPLET CODE=\"a.class\" WI|DTH=10 HEIGHT=10></APPLET></BODY>", "mnuEditTag",
         "<BODY><APPLET CODE=\"Clock.class\" WIDTH=10 HEIGHT=10></APPLET></BODY>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Form2 *w = newPage(QString::fromUtf8(c.page));
        QAction *action = item(w, QLatin1String(c.action));
        ASSERT_NE(action, nullptr);
        QString start;
        const QStringList opened = whileModal(action, [&](QWidget *dialog) {
            QWidget *focus = QApplication::focusWidget();
            start = focus ? focus->objectName() : QStringLiteral("(nothing)");
            if (!focus || !dialog->isAncestorOf(focus))
                return;
            QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);  // the class name already there goes
            QTest::keyClicks(focus, QStringLiteral("Clock.class"));
            QTest::keyClick(focus, Qt::Key_Return);
        });
        EXPECT_EQ(opened, QStringList{QStringLiteral("Applet")});
        EXPECT_EQ(start, QStringLiteral("Text1"));
        EXPECT_EQ(w->RichTextBox1->Text(), QString::fromUtf8(c.expected));
        closePages();
    }
}

// Every dialog and tool window that a menu item or toolbar button opens takes what is typed as it
// opens, typed over the value its first box holds; it closes on Esc, and its F1 (as its Help
// button) opens a help page that exists.
TEST_F(DialogKeysTest, EveryDialogAndToolWindowTheMenusAndToolbarsOpenTakesTypingAndClosesOnEsc) {
    settings().HRPropsDialogOn = 1;  // the line item opens its dialog
    newPage(kPage);
    const QStringList actions = menuAndToolbarItems();
    ASSERT_GT(actions.size(), 50);

    QStringList notClosed, noPage, noKeyboard, notSelected, windows;
    auto check = [&](const QString &action, QWidget *window) {
        const QString name = action + QStringLiteral(" > ") + window->objectName();
        windows << name;
        if (const QString fault = keyboardFault(window); !fault.isEmpty())
            noKeyboard << name + QStringLiteral(" (") + fault + QLatin1Char(')');
        else if (const QString box = firstBoxFault(window); !box.isEmpty())
            notSelected << name + QStringLiteral(" (") + box + QLatin1Char(')');
        if (HelpWindow *help = pressHelpKey(window)) {
            if (help->txtHelp->toPlainText().contains(QLatin1String("There is no help page")))
                noPage << name + QStringLiteral(" (topic %1)").arg(help->topic());
            delete help;
        }
        QWidget *to = QApplication::focusWidget() && window->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : window;
        const QPointer<QWidget> kept(window);
        QTest::keyClick(to, Qt::Key_Escape);
        QCoreApplication::processEvents();
        if (kept && kept->isVisible())
            notClosed << name;
    };
    for (const QString &name : actions)
        forEachWindowOpened(name, check);
    EXPECT_TRUE(notClosed.isEmpty()) << "Esc left open: " << notClosed.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(noPage.isEmpty()) << "no help page: " << noPage.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(noKeyboard.isEmpty()) << "typing does not start in a box or button: "
                                      << noKeyboard.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(notSelected.isEmpty()) << "typing does not replace the first box's value: "
                                       << notSelected.join(QStringLiteral(", ")).toStdString();
    // The walk reached the tool windows and the dialogs alike.
    const QString all = windows.join(QLatin1Char(' '));
    for (const char *window : {"frmFindReplace", "Vowels", "frmImage", "BGCOLOR", "TableSizeForm", "frmHorizLine", "frmXMLdoc"})
        EXPECT_TRUE(all.contains(QLatin1String(window))) << window << " not reached; reached: " << all.toStdString();
}

// What a user types as a dialog opens replaces the value its first box holds, and OK writes the
// typed value alone into the page: a default, a value Edit Tag read from the tag, a suggestion.
TEST_F(DialogKeysTest, WhatIsTypedFirstReplacesTheValueOfTheFirstBox) {
    settings().HRPropsDialogOn = 1;  // the line item opens its dialog
    const struct {
        const char *name;
        const char *page;  // "|" marks the caret
        const char *action;
        const char *typed;
        const char *ok;  // the button pressed afterwards; nullptr: Enter
        const char *expected;
    } cases[] = {
        {"Insert > Horizontal Line", "<BODY>|</BODY>", "mnuHR", "5", "Command1", "<BODY>\r\n\r\n<hr size=\"5\" /></BODY>"},
        {"Edit Tag on a line", "<BODY><H|R SIZE=3 WIDTH=50%></BODY>", "mnuEditTag", "7", "Command1",
         "<BODY><HR SIZE=7 WIDTH=50%></BODY>"},
        {"Edit Tag on a font", "<BODY><FO|NT FACE=Arial SIZE=2>x</FONT></BODY>", "mnuEditTag", "Verdana", "Command3",
         "<BODY><FONT FACE=Verdana SIZE=2>x</FONT></BODY>"},
        {"Spellcheck", "<BODY>|Teh cat</BODY>", "mnuSpellCheck", "The", nullptr, "<BODY>The cat</BODY>"},
        {"File > New > XML", "", "tbrFile_New_XML", "1.1", "cmdOK", "<?xml version=\"1.1\" standalone=\"no\"?>\r\n\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QAction *action = itemOnNewPage(c.page, c.action);
        ASSERT_NE(action, nullptr);
        whileModal(action, [&](QWidget *dialog) {
            if (!keyboardFault(dialog).isEmpty())  // once the keyboard is in the dialog
                return;
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClicks(focus, QString::fromUtf8(c.typed));
            if (!c.ok)
                QTest::keyClick(focus, Qt::Key_Return);
            else if (auto *ok = dialog->findChild<QAbstractButton *>(QLatin1String(c.ok)))
                ok->click();
        });
        EXPECT_EQ(activeForm2()->RichTextBox1->Text(), QString::fromUtf8(c.expected));  // a new page is the active one
        closePages();
    }
}

// These dialogs open with the keyboard in their first box and the value there selected whole, so
// what is typed replaces it: the values Edit Tag read from the tag, a folder, a suggested word.
TEST_F(DialogKeysTest, DialogsOpenWithTheValueOfTheirFirstBoxSelected) {
    const struct {
        const char *name;
        const char *page;    // "|" marks the caret
        const char *action;  // the menu item
        const char *button;  // the button of the item's dialog that opens the one checked; nullptr: none
        const char *dialog;
        const char *box;
    } cases[] = {
        {"Edit Tag on an image", "<BODY><IMG SRC=a.gif ALT=\"A\" WIDTH=10>|</BODY>", "mnuEditTag", nullptr, "frmImage", "GraphText"},
        {"Edit Tag on an applet", "<BODY><APPLET CODE=\"a.class\" WI|DTH=10></APPLET></BODY>", "mnuEditTag", nullptr, "Applet", "Text1"},
        {"Edit Tag on a parameter", "<BODY><APPLET CODE=a.class><PA|RAM NAME=speed VALUE=5></APPLET></BODY>", "mnuEditTag",
         nullptr, "Parametr", "Text1"},
        {"Edit Tag on a link", "<BODY><A HREF=\"x.htm\" TARGET=main>Cl|ick</A></BODY>", "mnuEditTag", nullptr, "frmHyperlink",
         "httpsite"},
        {"Edit Tag on the page's BODY", "<HTML><HEAD><TITLE>Home</TITLE></HEAD><BO|DY BGCOLOR=\"#FFFFFF\"></BODY></HTML>",
         "mnuEditTag", nullptr, "BGCOLOR", "Text5"},
        {"Edit Tag on a font", "<BODY><FO|NT FACE=Arial SIZE=2>x</FONT></BODY>", "mnuEditTag", nullptr, "FormatChar", "Combo3"},
        {"Edit Tag on a line", "<BODY><H|R SIZE=3 WIDTH=50%></BODY>", "mnuEditTag", nullptr, "frmHorizLine", "Text1"},
        {"a folder chosen for the preferences", "<BODY>|</BODY>", "mnuPrefs", "Command1", "DirForm", "Text1"},
        {"a misspelt word", "<BODY>|Teh cat</BODY>", "mnuSpellCheck", nullptr, "SpellCorrectionDialog", "txtChangeTo"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QAction *action = itemOnNewPage(c.page, c.action);
        ASSERT_NE(action, nullptr);
        QString start, value, fault;
        const auto inside = [&](QWidget *dialog) {
            if (dialog->objectName() != QLatin1String(c.dialog))
                return;
            if (const QString keyboard = keyboardFault(dialog); !keyboard.isEmpty())
                return;
            start = focused();
            value = QApplication::focusWidget()->property("text").toString();
            if (auto *box = qobject_cast<QComboBox *>(QApplication::focusWidget()))
                value = box->currentText();
            fault = firstBoxFault(dialog);
        };
        whileModal(action, [&](QWidget *dialog) {
            if (!c.button)
                return inside(dialog);
            if (auto *button = dialog->findChild<QAbstractButton *>(QLatin1String(c.button)))
                whileModal([button] { button->click(); }, inside);
        });
        EXPECT_EQ(start, QLatin1String(c.box));
        EXPECT_FALSE(value.isEmpty()) << "the box holds no value";
        EXPECT_EQ(fault, QString());
        closePages();
    }
}

// A multi-line first box keeps its caret as its dialog opens, as Tab leaves it: nothing in it is
// selected, and a key typed at once goes in at the caret, so a stray key costs the text nothing.
// The list dialogs put the keyboard there themselves; the description in META Tags is first in
// its dialog's order and gets the keyboard as the dialog becomes active.
TEST_F(DialogKeysTest, AMultiLineFirstBoxKeepsItsTextAndTakesTypingAtItsCaret) {
    const struct {
        const char *name;
        const char *page;      // "|" marks the caret; "[...]" the text selected
        const char *action;    // the menu item
        const char *button;    // the button of the item's dialog that opens the one checked; nullptr: none
        const char *box;       // the box that has the keyboard
        const char *typed;     // its text after the key
        const char *done[2];   // the buttons then clicked in the dialog checked; nullptr: none
        const char *ok;        // the button then clicked in the item's dialog; nullptr: none
        const char *expected;  // the page afterwards
    } cases[] = {
        {"Insert > Bulleted List", "<BODY>\r\n[one\r\ntwo]\r\n</BODY>", "BulletList", nullptr, "txtListItem", "*one\ntwo",
         {"cmdAddListItem", "cmdDone"}, nullptr, "<BODY>\r\n\r\n<ul>\r\n\t<li> *one\r\ntwo\r\n</ul>\r\n</BODY>"},
        {"Insert > Numbered List", "<BODY>\r\n[one\r\ntwo]\r\n</BODY>", "NumList", nullptr, "txtListItem", "*one\ntwo",
         {"SubmitOL", "cmdDone"}, nullptr, "<BODY>\r\n\r\n<ol type=\"1\">\r\n\t<li>*one\r\ntwo\r\n</ol>\r\n\r\n</BODY>"},
        {"Web Page Properties > META Tags",
         "<HTML><HEAD><TITLE>Home</TITLE>\r\n<META NAME=\"description\" CONTENT=\"one\r\ntwo\">\r\n</HEAD>\r\n<BODY>|</BODY></HTML>",
         "mnuPageProps", "cmdMetaTags", "Text1", "*one\ntwo", {"Command1", nullptr}, "cmdOK",
         "<HTML><HEAD><TITLE>Home</TITLE>\r\n<meta name=\"description\" Content=\"*one\r\ntwo\">\r\n</HEAD>\r\n<BODY></BODY></HTML>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString text = QString::fromUtf8(c.page);
        const int from = text.indexOf(QLatin1Char('['));
        const int selected = from < 0 ? 0 : text.indexOf(QLatin1Char(']')) - from - 1;
        Form2 *page = newPage(text.replace(QLatin1Char('['), QLatin1Char('|')).remove(QLatin1Char(']')));
        page->RichTextBox1->setSelLength(selected);
        QAction *action = item(page, QLatin1String(c.action));
        ASSERT_NE(action, nullptr);
        QString start, selectedInBox, typed;
        const auto inside = [&](QWidget *dialog) {
            if (!keyboardFault(dialog).isEmpty())  // once the keyboard is in the dialog
                return;
            start = focused();
            auto *box = qobject_cast<QPlainTextEdit *>(QApplication::focusWidget());
            if (!box)
                return;
            selectedInBox = box->textCursor().selectedText();
            typeKey(Qt::Key_Asterisk);
            typed = box->toPlainText();
            for (const char *button : c.done)
                if (button)
                    dialog->findChild<QAbstractButton *>(QLatin1String(button))->click();
        };
        whileModal(action, [&](QWidget *dialog) {
            if (!c.button)
                return inside(dialog);
            if (auto *button = dialog->findChild<QAbstractButton *>(QLatin1String(c.button)))
                whileModal([button] { button->click(); }, inside);
            if (auto *ok = dialog->findChild<QAbstractButton *>(QLatin1String(c.ok)))
                ok->click();
        });
        EXPECT_EQ(start, QLatin1String(c.box));
        EXPECT_EQ(selectedInBox, QString());
        EXPECT_EQ(typed, QLatin1String(c.typed));
        EXPECT_EQ(page->RichTextBox1->Text(), QString::fromUtf8(c.expected));
        closePages();
    }
}

// The texts of a window's boxes, in their order: each list box's text and each plain box's text.
QStringList boxTexts(QWidget *window) {
    QStringList texts;
    for (QComboBox *box : window->findChildren<QComboBox *>())
        texts << box->objectName() + QLatin1Char('=') + box->currentText();
    for (QLineEdit *line : window->findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(line->parentWidget()))
            texts << line->objectName() + QLatin1Char('=') + line->text();
    return texts;
}

// The editable list boxes of a window.
QStringList editableBoxes(QWidget *window) {
    QStringList names;
    for (QComboBox *box : window->findChildren<QComboBox *>())
        if (box->isEditable() && !box->objectName().isEmpty())
            names << box->objectName();
    return names;
}

// Shows `box` as a user reaches it: on its tab, under its entry of a category list, or on a later
// page of a wizard. False when it cannot be shown or is disabled.
bool bringIntoView(QWidget *window, QComboBox *box) {
    for (QTabBar *tabs : window->findChildren<QTabBar *>())
        for (int i = 0; i < tabs->count() && !box->isVisible(); ++i)
            if (tabs->isTabEnabled(i))
                tabs->setCurrentIndex(i);
    for (QListWidget *list : window->findChildren<QListWidget *>())
        for (int i = 0; i < list->count() && !box->isVisible(); ++i)
            list->setCurrentRow(i);
    for (int page = 0; page < 10 && !box->isVisible(); ++page) {
        QPushButton *next = nullptr;
        for (QPushButton *b : window->findChildren<QPushButton *>())
            if (b->isVisible() && b->isEnabled() && b->text().contains(QLatin1String("Next")))
                next = b;
        if (!next)
            break;
        for (QLineEdit *line : window->findChildren<QLineEdit *>())  // what the page asks for
            if (line->isVisible() && line->isEnabled() && line->text().isEmpty() && !qobject_cast<QComboBox *>(line->parentWidget()))
                line->setText(QStringLiteral("2"));
        next->click();
    }
    return box->isVisible() && box->isEnabled();
}

// What Enter in one list box did: the button it pressed and every box's text just before.
struct EnterInBox {
    bool shown = false;
    QString expected = QStringLiteral("(nothing)"), pressed = QStringLiteral("(nothing)");
    QStringList before, atPress;

    // Clicks in the box `name` of `dialog` and selects its whole text, after the program put a text
    // there (as Edit Tag and the Browse buttons do) or after the user typed one; then Enter.
    void press(QWidget *dialog, const QString &name, bool typed) {
        auto *box = dialog->findChild<QComboBox *>(name);
        if (!box || !bringIntoView(dialog, box))
            return;
        shown = true;
        if (!typed)
            box->setEditText(QStringLiteral("zq7.html"));
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        if (typed) {
            typeKey(Qt::Key_Home);
            typeKey(Qt::Key_End, Qt::ShiftModifier);
            typeText(QStringLiteral("zq7"));
        }
        typeKey(Qt::Key_Home);
        typeKey(Qt::Key_End, Qt::ShiftModifier);
        before = boxTexts(dialog);
        QPushButton *button = nullptr;
        for (QPushButton *b : dialog->findChildren<QPushButton *>())
            if (b->isDefault() && b->isVisible())
                button = b;
        if (button) {
            expected = button->objectName();
            QObject::connect(button, &QAbstractButton::pressed, dialog, [this, button, dialog] {
                pressed = button->objectName();
                atPress = boxTexts(dialog);
            });
        }
        typeKey(Qt::Key_Return);
        if (pressed == QLatin1String("(nothing)"))
            atPress = boxTexts(dialog);
    }
    QStringList faults(const QString &where) const {
        QStringList found;
        if (pressed != expected)
            found << where + QStringLiteral(": Enter pressed ") + pressed + QStringLiteral(", not ") + expected;
        if (atPress != before)
            found << where + QStringLiteral(": boxes were ") + before.join(QLatin1Char(' ')) + QStringLiteral(", became ") +
                         atPress.join(QLatin1Char(' '));
        return found;
    }
};

// The walk below opens every menu item's dialog again for each of its editable list boxes, twice,
// so it runs in parts: part k takes every kEnterWalkParts-th item from the k-th on. No part then
// holds the whole walk, which under a loaded sanitizer build takes longer than a test may.
constexpr int kEnterWalkParts = 16;

class EnterInListBoxes : public DialogKeysTest, public ::testing::WithParamInterface<int> {};

// In every dialog that a menu item or toolbar button opens, Enter in each editable list box
// (addresses, file names, fonts, colours, frame names), filled or typed into, presses the dialog's
// default button, as from any other box, and at that moment every box still holds what it held
// before Enter; a dialog without a default button takes no Enter.
TEST_P(EnterInListBoxes, EnterInAnEditableListBoxPressesTheDefaultButtonAndChangesNoBox) {
    SettingsStore::save(Section::Miscellaneous, Key::SaveWarning, QStringLiteral("off"));
    settings().HRPropsDialogOn = 1;  // the line item opens its dialog
    // Opens the item's dialog over a page of its own and hands it over.
    const auto onFreshPage = [this](const QString &name, const std::function<void(QWidget *)> &inside) {
        newPage(kPage);
        if (QAction *action = usableItem(name))
            whileModal(action, inside);
        closePages();
    };
    struct Box {
        QString item, dialog, name;
    };
    QList<Box> boxes;
    QStringList dialogs;
    newPage(kPage);  // the items of a page's menus too
    const QStringList items = menuAndToolbarItems();
    QStringList part;
    for (int i = GetParam(); i < items.size(); i += kEnterWalkParts)
        part << items[i];
    for (const QString &name : part) {
        onFreshPage(name, [&](QWidget *dialog) {
            if (!qobject_cast<QDialog *>(dialog) || dialogs.contains(dialog->objectName()))
                return;
            dialogs << dialog->objectName();
            for (const QString &box : editableBoxes(dialog))
                boxes.append({name, dialog->objectName(), box});
        });
    }
    QStringList reached, outOfReach, faults;
    for (const Box &b : boxes) {
        for (const bool typed : {false, true}) {
            const QString where = b.item + QStringLiteral(" > ") + b.dialog + QLatin1Char('.') + b.name +
                                  (typed ? QStringLiteral(" typed") : QStringLiteral(" filled"));
            EnterInBox enter;
            bool first = true;
            onFreshPage(b.item, [&](QWidget *dialog) {
                if (std::exchange(first, false))  // not a window the default button opened in turn
                    enter.press(dialog, b.name, typed);
            });
            (enter.shown ? reached : outOfReach) << where;
            faults << enter.faults(where);
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    // The walk reaches the boxes of these dialogs among the others, each in the part that holds
    // the item opening it.
    const struct {
        const char *item;
        const char *box;
    } listed[] = {
        {"mnuHypertext", "frmHyperlink.httpsite"}, {"mnuHypertext", "frmHyperlink.Combo1"},
        {"mnuOtherHTMLSub(5)", "FormatChar.Combo3"}, {"Graphics", "frmImage.XimageLink"},
        {"mnuPageProps", "BGCOLOR.cmbBGColor"},      {"mnuHR", "frmHorizLine.cmbAlign"},
        {"NumList", "Numbered.cmbNumberType"},       {"mnuPrefs", "OptionsFrm.Combo3"},
        {"mnuProjectNew", "ProjectManager.comboProjectName"}, {"mnuHelp(5)", "WebWiz.LinkSite"},
        {"mnuTableMaker", "TableSizeForm.Combo3"},   {"mnuFormatChar", "frmCSS.cmbFont"},
    };
    const QString all = reached.join(QLatin1Char(' '));
    for (const auto &l : listed) {
        EXPECT_TRUE(items.contains(QLatin1String(l.item))) << l.item << " is not a menu item or toolbar button";
        if (part.contains(QLatin1String(l.item)))
            EXPECT_TRUE(all.contains(QLatin1String(l.box) + QLatin1Char(' ')))
                << l.box << " not reached; reached: " << all.toStdString()
                << "; out of reach: " << outOfReach.join(QLatin1Char(' ')).toStdString();
    }
}
INSTANTIATE_TEST_SUITE_P(Part, EnterInListBoxes, ::testing::Range(0, kEnterWalkParts));

// The dialogs with editable list boxes that open from another dialog (a wizard's or chooser's
// button, a picture map's area), opened over a page as those buttons open them: Enter in each of
// their boxes presses the default button and changes no box.
TEST_F(DialogKeysTest, EnterInTheListBoxesOfDialogsOpenedFromOtherDialogs) {
    QStringList areaLines;
    const struct {
        const char *name;
        std::function<QDialog *()> make;
        std::function<void(QWidget *)> prepare;  // what the user does first; may be empty
    } dialogs[] = {
        {"Marquee", [] { return new Marquee(dialogParent()); }, {}},
        {"frmIframe", [] { return new frmIframe(dialogParent()); }, {}},
        {"frmDateTime", [] { return new frmDateTime(dialogParent()); }, {}},
        {"BGSound", [] { return new BGSound(dialogParent()); }, {}},
        {"Pulldown", [] { return new Pulldown(dialogParent()); }, {}},
        {"HTMLTable", [] { return new HTMLTable(dialogParent()); }, {}},
        // The cell boxes come after a frame border is drawn.
        {"FrameMaker", [] { return new FrameMaker(dialogParent()); },
         [](QWidget *d) { d->findChild<QScrollBar *>(QStringLiteral("HScroll1"))->setValue(50); }},
        {"CstmFrame", [] { return new CstmFrame(dialogParent()); }, {}},
        {"UsemapURL", [&areaLines] { return new UsemapURL(&areaLines, dialogParent()); }, {}},
        {"frmXMLdoc", [] { return new frmXMLdoc(dialogParent()); }, {}},
    };
    QStringList faults, outOfReach;
    for (const auto &d : dialogs) {
        newPage(kPage);
        std::unique_ptr<QDialog> listed(d.make());
        const QStringList boxes = editableBoxes(listed.get());
        listed.reset();
        EXPECT_FALSE(boxes.isEmpty()) << d.name;
        for (const QString &box : boxes) {
            for (const bool typed : {false, true}) {
                const QString where = QLatin1String(d.name) + QLatin1Char('.') + box +
                                      (typed ? QStringLiteral(" typed") : QStringLiteral(" filled"));
                EnterInBox enter;
                bool first = true;
                whileModal(
                    [&d] {
                        std::unique_ptr<QDialog> dialog(d.make());
                        dialog->exec();
                    },
                    [&](QWidget *dialog) {
                        if (!std::exchange(first, false))
                            return;
                        if (d.prepare)
                            d.prepare(dialog);
                        enter.press(dialog, box, typed);
                    });
                if (!enter.shown)
                    outOfReach << where;
                faults << enter.faults(where);
            }
        }
        closePages();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(outOfReach.isEmpty()) << outOfReach.join(QLatin1Char(' ')).toStdString();
}

// F1 in each of these dialogs and tool windows opens the help page about it, not the contents.
TEST_F(DialogKeysTest, F1InEachDialogOpensThePageAboutIt) {
    const struct {
        const char *action;  // the menu item that opens the window
        const char *window;
        const char *page;  // the title of the help page F1 shows
    } cases[] = {
        {"mnuChars", "Vowels", "Special characters"},
        {"mnuSFind", "frmFindReplace", "Find and replace"},
        {"mnuParagraphMain", "frmParagraph", "Paragraph alignment"},
        {"mnuGlobalReplace", "GlobalReplace", "Global find and replace"},
        {"mnuNewFile", "Templates", "Page templates"},
        {"mnuHelp(5)", "WebWiz", "Web Wizard"},
        {"mnuHelp(10)", "AboutFrm", "About Pelorin"},
    };
    QList<int> topics;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        Form2 *page = activeForm2() ? activeForm2() : newPage(QStringLiteral("<HTML><BODY>|text</BODY></HTML>"));
        QAction *action = item(page, QLatin1String(c.action));
        ASSERT_NE(action, nullptr);
        QString shown;
        int topic = -1;
        auto pressF1 = [&](QWidget *window) {
            if (window->objectName() != QLatin1String(c.window))
                return;
            if (HelpWindow *help = pressHelpKey(window)) {
                shown = help->txtHelp->documentTitle();
                topic = help->topic();
                delete help;
            }
        };
        whileModal(action, pressF1);
        // The tool windows and the modeless global replace stay open after the item returns.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->objectName() == QLatin1String(c.window)) {
                (void)waitUntilActive(w);
                pressF1(w);
                w->close();
            }
        }
        EXPECT_EQ(shown, QLatin1String(c.page));
        EXPECT_NE(topic, 0);
        EXPECT_FALSE(topics.contains(topic)) << "topic " << topic << " is another window's";
        topics << topic;
    }
}

// Ctrl+Tab and Ctrl+Page Down step a dialog's tab strip to its next tab, round from the last to the
// first; Ctrl+Shift+Tab and Ctrl+Page Up step back. Each typed through the window system to the
// window that has the keyboard, in every dialog and tool window the menus and toolbars open.
TEST_F(DialogKeysTest, CtrlTabStepsThroughTheTabsOfEveryTabbedDialog) {
    newPage(kPage);
    QStringList wrong, reached;
    auto check = [&](const QString &action, QWidget *window) {
        QTabBar *bar = nullptr;
        for (QTabBar *b : window->findChildren<QTabBar *>())
            if (b->isVisible() && b->count() > 1 && !qobject_cast<QTabWidget *>(b->parentWidget()))
                bar = b;
        if (!bar || !eventsSettled())
            return;
        const QString name = action + QStringLiteral(" > ") + window->objectName();
        reached << window->objectName();
        const int count = bar->count();
        struct Step {
            int key;
            Qt::KeyboardModifiers mods;
            int by;
        };
        const Step steps[] = {{Qt::Key_Tab, Qt::ControlModifier, 1},
                              {Qt::Key_PageDown, Qt::ControlModifier, 1},
                              {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
                              {Qt::Key_PageUp, Qt::ControlModifier, -1}};
        for (const Step &step : steps) {
            // From the first tab and from the last, so that each key wraps round once.
            for (const int from : {0, count - 1}) {
                bar->setCurrentIndex(from);
                queueKey(step.key, step.mods, QString(), window->windowHandle());
                if (!eventsSettled())
                    return;
                const int expected = ((from + step.by) % count + count) % count;
                if (bar->currentIndex() != expected)
                    wrong << name + QStringLiteral(": %1 from tab %2 left tab %3, not %4")
                                        .arg(QKeySequence(QKeyCombination(step.mods, Qt::Key(step.key))).toString())
                                        .arg(from).arg(bar->currentIndex()).arg(expected);
            }
        }
    };
    for (const QString &name : menuAndToolbarItems())
        forEachWindowOpened(name, check);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QStringLiteral("; ")).toStdString();
    const QString all = reached.join(QLatin1Char(' '));
    for (const char *window : {"BGCOLOR", "frmHyperlink", "frmFindReplace", "Vowels", "frmImage"})
        EXPECT_TRUE(all.contains(QLatin1String(window))) << window << " not reached; reached: " << all.toStdString();
}

}  // namespace
