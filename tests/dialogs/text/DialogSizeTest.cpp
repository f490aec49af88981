/*
 * Checks dialog layouts as a user would see them, at application font sizes of 9, 11 and 12
 * points. `AppFont` changes the font for one scope. `crampedControls` gathers the visible labels,
 * buttons, combos and line edits, then reports any that are shorter than they need to be, combos
 * narrower than their entries, and siblings that overlap. Further tests check the web wizard's
 * steps, the mail-to dialog's width, the first focused box of several dialogs, and the
 * Find/Replace window across its tabs.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "dialogs/text/Bulleted.h"
#include "dialogs/text/Convert.h"
#include "dialogs/text/Descriptive.h"
#include "dialogs/text/FormatChar.h"
#include "dialogs/text/Numbered.h"
#include "dialogs/text/WebWiz.h"
#include "dialogs/text/frmFindReplace.h"
#include "dialogs/text/frmHyperlink.h"
#include "dialogs/text/frmMailTo.h"
#include "platform/ProgramFolder.h"
#include "support/TestDocument.h"

// What a user sees: every label, button, box and list shown whole, none over another.
namespace {

// The application font for one test, as a desktop with larger type would set it.
struct AppFont {
    // The member initializer captures the font before the constructor body changes it, so the
    // destructor can put back the exact earlier font.
    QFont before = QApplication::font();
    explicit AppFont(int points) {
        QFont f = before;
        f.setPointSize(points);
        QApplication::setFont(f);
    }
    ~AppFont() { QApplication::setFont(before); }
};

// Prefers the object name, then up to 30 characters of a label's text, then a button's caption,
// and finally the class name.
QString describe(const QWidget *w) {
    if (!w->objectName().isEmpty())
        return w->objectName();
    if (auto *label = qobject_cast<const QLabel *>(w))
        return QStringLiteral("label \"%1\"").arg(label->text().left(30));
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return QStringLiteral("button \"%1\"").arg(button->text());
    return QString::fromLatin1(w->metaObject()->className());
}

// Widgets with a combo box as any ancestor are skipped, so a combo's internal editor is not judged
// on its own. Only labels, buttons, combos and line edits count.
bool isControl(const QWidget *w) {
    // The parts inside a combo box are its own business.
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox *>(p))
            return false;
    return qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QLineEdit *>(w);
}

// The visible controls that get less room than they need, or that overlap a neighbour.
QStringList crampedControls(const QWidget *dialog) {
    // Gathers the visible controls first, so the overlap check compares only controls the user can
    // see.
    QStringList found;
    QList<const QWidget *> shown;
    for (const QWidget *w : dialog->findChildren<QWidget *>()) {
        if (w->isVisible() && isControl(w))
            shown << w;
    }
    for (const QWidget *w : shown) {
        // A word-wrapped label needs height for its current width, so its requirement comes from
        // heightForWidth. Other controls use the height of their minimum size hint.
        const int needed = w->hasHeightForWidth() ? w->heightForWidth(w->width()) : w->minimumSizeHint().height();
        if (w->height() < needed)
            found << describe(w) + QStringLiteral(" is cut off at the bottom");
        if (auto *combo = qobject_cast<const QComboBox *>(w); combo && combo->width() < combo->sizeHint().width())
            found << describe(w) + QStringLiteral(" is too narrow for its entries");
        for (const QWidget *other : shown) {
            // Comparing pointers with `other < w` reports each overlapping pair once, not twice.
            // Only siblings are compared because geometry is relative to the parent.
            if (other < w && other->parentWidget() == w->parentWidget() && other->geometry().intersects(w->geometry()))
                found << describe(w) + QStringLiteral(" overlaps ") + describe(other);
        }
    }
    return found;
}

// Names the widget that holds focus, or "nothing" if none does.
QString focusName(const QWidget *window) {
    const QWidget *f = window->focusWidget();
    return f ? describe(f) : QStringLiteral("nothing");
}

// A display name for messages plus a factory that returns the widget ready to be shown.
struct LayoutCase {
    const char *name;
    std::function<std::unique_ptr<QWidget>()> open;
};

const LayoutCase kLayoutCases[] = {
    {"Convert", [] { return std::make_unique<Convert>(); }},
    {"frmMailTo", [] { return std::make_unique<frmMailTo>(); }},
    {"Numbered", [] { return std::make_unique<Numbered>(); }},
    {"FormatChar at 7 - large",
     [] {
         // The size combo is set only after the dialog is shown and events are processed, so the
         // layout has to cope with the larger preview text.
         auto d = std::make_unique<FormatChar>();
         d->show();  // the size is chosen while the dialog is open
         QApplication::processEvents();
         d->findChild<QComboBox *>("Combo1")->setEditText("7 - large");
         return d;
     }},
};

}  // namespace

// Each dialog is rebuilt at each font size. The AppFont scope ends with each loop pass, which
// restores the font.
TEST(DialogLayout, ControlsShowWholeAtLargerFonts) {
    TestDocument doc(page("x"));
    for (const int points : {9, 11, 12}) {
        AppFont font(points);
        for (const auto &c : kLayoutCases) {
            std::unique_ptr<QWidget> d = c.open();
            d->show();
            QApplication::processEvents();
            EXPECT_EQ(crampedControls(d.get()), QStringList()) << c.name << " at " << points << " points";
        }
    }
}

// Events are processed before each check so the step just reached is laid out. Next is then
// clicked to move to the following step, for eight steps in all.
TEST(DialogLayout, EveryWebWizardStepShowsItsTextWhole) {
    TestDocument doc(page("x"));
    for (const int points : {9, 11, 12}) {
        AppFont font(points);
        WebWiz d;
        d.show();
        for (int step = 1; step <= 8; ++step) {
            QApplication::processEvents();
            EXPECT_EQ(crampedControls(&d), QStringList()) << "step " << step << " at " << points << " points";
            d.NextButton->click();
        }
    }
}

TEST(DialogLayout, EmailLinkDialogKeepsItsWidthWithTheLongProtectionCaption) {
    TestDocument doc(page("x"));
    frmMailTo d;
    d.show();
    // The width limit is given in twips and converted to pixels with the same helper the dialog
    // code uses.
    EXPECT_LE(d.width(), twipsToPixelsX(7050));
}

// The comments name the widget that must not take focus instead of the box. activateWindow plus
// processEvents lets focus settle before it is read.
TEST(DialogLayout, DialogsOpenWithTheCaretInTheirFirstBox) {
    struct FocusCase {
        const char *box;
        std::function<std::unique_ptr<QWidget>()> open;
    };
    const FocusCase cases[] = {
        {"LText1", [] { return std::make_unique<frmHyperlink>(); }},  // not the tabs above it
        {"txtListItem", [] { return std::make_unique<Numbered>(); }},  // not Cancel
        {"txtListItem", [] { return std::make_unique<Bulleted>(); }},
        {"txtListTopic", [] { return std::make_unique<Descriptive>(); }},
    };
    TestDocument doc(page("x"));
    for (const auto &c : cases) {
        std::unique_ptr<QWidget> d = c.open();
        d->show();
        d->activateWindow();
        QApplication::processEvents();
        EXPECT_EQ(focusName(d.get()), QString::fromLatin1(c.box));
    }
}

// The Find tab must open with the caret in txtFind. Switching to the second tab must keep the
// window size unchanged. Closing and then flushing deferred deletions removes the window before
// the test ends.
TEST(DialogLayout, FindReplaceWindowKeepsItsSizeAndFocusAcrossItsTabs) {
    TestDocument doc(page("x"));
    ShowFindReplace(doc.window.get());
    frmFindReplace *w = frmFindReplace::current();
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(focusName(w), QStringLiteral("txtFind"));
    const QSize findTab = w->size();
    w->TabStrip1->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(w->size(), findTab) << "from " << findTab.width() << "x" << findTab.height() << " to " << w->width()
                                  << "x" << w->height();
    EXPECT_EQ(crampedControls(w), QStringList());
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
