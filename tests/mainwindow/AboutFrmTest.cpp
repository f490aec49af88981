/*
 * Tests the About box opened from the Help menus. The fixture's whenDialogShows runs a check while
 * the modal box is up, shown collects the names of dialogs shown, and launched collects opened
 * links. The tests cover the box's size, colours, texts, label layout and default OK button. They
 * also check that the link label lights up on hover, opens the site on click while the box stays
 * open, and that Esc closes the box opened from either Help menu.
 */
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "document/NewPages.h"
#include "document/ToolsHelpMenus.h"
#include "mainwindow/AboutFrm.h"
#include "support/StartDialogsFixture.h"

namespace {
using AboutBoxTest = StartDialogsTest;

QColor textColor(QDialog &d, const char *label) {
    return d.findChild<QLabel *>(label)->palette().color(QPalette::WindowText);
}

// Sends a plain mouse move at (2, 2) inside the widget, with no buttons held, so hover handling
// runs without a real pointer.
void moveOver(QWidget *w) {
    const QPointF inside(2, 2);
    QMouseEvent move(QEvent::MouseMove, inside, w->mapToGlobal(inside), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

TEST_F(AboutBoxTest, ShowsTheProgramVersionAndTheMakersAddresses) {
    whenDialogShows([](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), "About Pelorin 2005");
        EXPECT_EQ(d.size(), QSize(twipsToPixelsX(7245), twipsToPixelsY(4890)));
        EXPECT_EQ(d.palette().color(QPalette::Window), QColor(Qt::black));
        EXPECT_EQ(d.findChild<QLabel *>("Label2")->text(), "2005.01");
        EXPECT_EQ(textColor(d, "Label2"), QColor(255, 255, 0));
        EXPECT_EQ(d.findChild<QLabel *>("Label4")->text(), "Email:  " + makerEmailAddress());
        EXPECT_EQ(textColor(d, "Label4"), QColor(Qt::white));
        auto *link = d.findChild<QLabel *>("Label3");
        EXPECT_EQ(link->text(), makerSiteUrl());
        EXPECT_TRUE(link->font().underline());
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(textColor(d, "Label3"), QColor(Qt::white));
        // One under the other, right edges in line.
        const QList<QLabel *> column = {d.findChild<QLabel *>("Label2"), d.findChild<QLabel *>("Label4"), link};
        for (int i = 1; i < column.size(); ++i) {
            EXPECT_EQ(column[i]->geometry().right(), column[0]->geometry().right());
            EXPECT_GT(column[i]->y(), column[i - 1]->y());
        }
        EXPECT_FALSE(d.findChild<QLabel *>("Picture1")->pixmap().isNull());
        EXPECT_FALSE(d.findChild<QLabel *>("Picture2")->pixmap().isNull());
        auto *ok = d.findChild<QPushButton *>("Command1");
        EXPECT_EQ(ok->text(), "&OK");
        EXPECT_TRUE(ok->isDefault());
        ok->click();
    });
    dialogMenuHooks().aboutBox();
    EXPECT_EQ(shown, QStringList{"AboutFrm"});
}

// Hovering the link turns it cyan. It stays cyan over the other labels, Picture2 and the OK
// button. Moving over the dialog's own background or Picture1 turns it white again. Hovering
// Label2 afterwards does not relight it, since only the link label itself does.
TEST_F(AboutBoxTest, TheLinkLightsUpUntilTheMouseCrossesTheBackgroundOrTheBanner) {
    const QColor cyan(0, 255, 255), white(255, 255, 255);
    whenDialogShows([&](QDialog &d) {
        const struct {
            const char *over;  // nullptr: the window's own background
            QColor link;
        } steps[] = {
            {"Label3", cyan}, {"Label4", cyan}, {"Label2", cyan}, {"Picture2", cyan}, {"Command1", cyan},
            {nullptr, white}, {"Label3", cyan}, {"Picture1", white}, {"Label2", white},
        };
        for (const auto &s : steps) {
            moveOver(s.over ? d.findChild<QWidget *>(s.over) : &d);
            EXPECT_EQ(textColor(d, "Label3"), s.link) << (s.over ? s.over : "background");
        }
        d.reject();
    });
    dialogMenuHooks().aboutBox();
}

// The link click must open exactly the site address, once, without closing the box.
TEST_F(AboutBoxTest, ClickingTheLinkOpensTheSiteAndKeepsTheBoxOpen) {
    whenDialogShows([this](QDialog &d) {
        QTest::mouseClick(d.findChild<QLabel *>("Label3"), Qt::LeftButton);
        EXPECT_EQ(launched.opened, QStringList{makerSiteUrl()});
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    dialogMenuHooks().aboutBox();
}

// The frame's Help action mnuHelp(5) and a document window's Help item 10 both open the same box,
// and Esc closes it each time.
TEST_F(AboutBoxTest, BothHelpMenusOpenItAndEscClosesIt) {
    const std::function<void()> menus[] = {
        [this] { frame->findChild<QAction *>("mnuHelp(5)", Qt::FindDirectChildrenOnly)->trigger(); },
        [] {
            NewUntitledDocument();
            mnuHelp_Click(activeForm2(), 10);  // a document window's Help > About
        },
    };
    for (const auto &open : menus) {
        whenDialogShows([](QDialog &d) {
            QTest::keyClick(&d, Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
        });
        open();
    }
    EXPECT_EQ(shown, (QStringList{"AboutFrm", "AboutFrm"}));
}
}  // namespace
