/*
 * Tests the spell correction dialog by running its real `ask` call for the word "recieve" and
 * driving the dialog through a handler that the fixture calls once the dialog shows. Each test
 * then reads the returned SpellCorrection, whose `action` records the button chosen and whose
 * `replacement` holds the text to put in. The handler is registered before `ask` so that it is
 * already in place when the dialog appears.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "document/SpellCorrectionDialog.h"
#include "support/MenuWindowFixture.h"

namespace {
class SpellCorrectionDialogTest : public MenuWindowTest {
protected:
    // Shows the real dialog for "recieve" and lets `answer` work it like a user.
    SpellCorrection askWith(const QStringList &suggestions, std::function<void(SpellCorrectionDialog &)> answer) {
        // The cast holds because the only dialog shown during this call is the one `ask` builds.
        // `answer` is captured by value so the handler does not depend on this frame.
        whenDialogShows([answer](QDialog &d) { answer(static_cast<SpellCorrectionDialog &>(d)); });
        return SpellCorrectionDialog::ask("recieve", suggestions);
    }
};

// Clicks each of the six buttons by object name in a fresh dialog. With suggestions offered, both
// change buttons must return the first suggestion as the replacement.
TEST_F(SpellCorrectionDialogTest, EachButtonGivesItsChoice) {
    const struct {
        const char *button;
        SpellCorrection::Action action;
    } cases[] = {
        {"cmdIgnore", SpellCorrection::Ignore},   {"cmdIgnoreAll", SpellCorrection::IgnoreAll},
        {"cmdChange", SpellCorrection::Change},   {"cmdChangeAll", SpellCorrection::ChangeAll},
        {"cmdAdd", SpellCorrection::Add},         {"cmdCancel", SpellCorrection::Cancel},
    };
    for (const auto &c : cases) {
        // `c` is captured by reference. That is sound because the handler runs inside this call,
        // while the loop iteration is still live.
        const SpellCorrection answer = askWith({"receive", "relieve"}, [&](SpellCorrectionDialog &d) {
            d.findChild<QPushButton *>(c.button)->click();
        });
        EXPECT_EQ(answer.action, c.action) << c.button;
        if (c.action == SpellCorrection::Change || c.action == SpellCorrection::ChangeAll)
            EXPECT_EQ(answer.replacement, "receive") << c.button;  // the first suggestion is offered
    }
}

// Covers each source of the replacement: a picked list row, a typed word, an emptied field and a
// plain close.
TEST_F(SpellCorrectionDialogTest, ASuggestionOrATypedWordIsTheChange) {
    SpellCorrection answer = askWith({"receive", "relieve"}, [](SpellCorrectionDialog &d) {
        // Row 1 is "relieve", the second suggestion, so the result must follow the list selection
        // rather than the default first row.
        d.findChild<QListWidget *>("lstSuggestions")->setCurrentRow(1);
        d.findChild<QPushButton *>("cmdChange")->click();
    });
    EXPECT_EQ(answer.replacement, "relieve");
    // With an empty suggestion list, the edit field is prefilled with the misspelled word itself.
    answer = askWith({}, [](SpellCorrectionDialog &d) {
        EXPECT_EQ(d.findChild<QLineEdit *>("txtChangeTo")->text(), "recieve");  // no suggestion: the word itself
        d.findChild<QLineEdit *>("txtChangeTo")->setText("retrieve");
        d.findChild<QPushButton *>("cmdChangeAll")->click();
    });
    EXPECT_EQ(answer.action, SpellCorrection::ChangeAll);
    EXPECT_EQ(answer.replacement, "retrieve");
    // An emptied text would delete the word: it is left as it is.
    answer = askWith({"receive"}, [](SpellCorrectionDialog &d) {
        // Even with a suggestion offered, an empty field makes Change return Ignore, as checked
        // below.
        d.findChild<QLineEdit *>("txtChangeTo")->clear();
        d.findChild<QPushButton *>("cmdChange")->click();
    });
    EXPECT_EQ(answer.action, SpellCorrection::Ignore);
    // Closing the window cancels.
    answer = askWith({"receive"}, [](SpellCorrectionDialog &d) { d.reject(); });
    EXPECT_EQ(answer.action, SpellCorrection::Cancel);
}
}  // namespace
