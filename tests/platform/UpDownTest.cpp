#include <QLineEdit>
#include <QToolButton>
#include <climits>
#include <gtest/gtest.h>

#include "platform/UpDown.h"

namespace {
// The box as the arrows leave it, from what was typed, after one click on an arrow.
struct StepCase {
    const char *typed;
    int minimum, maximum;
    bool up;
    const char *expected;
};
const StepCase kStepCases[] = {
    {"5", 0, 10, true, "6"},
    {"5", 0, 10, false, "4"},
    {"10", 0, 10, true, "10"},
    {"", 1, 10, false, "1"},
    {"7.9px", 0, 10, true, "8"},
    // Numbers beyond int step to the nearer end of the range instead of overflowing.
    {"99999999999", 0, 100, true, "100"},
    {"-99999999999", 0, 100, true, "0"},
    {"2147483647", 0, INT_MAX, true, "2147483647"},
    {"-2147483648", INT_MIN, 0, false, "-2147483648"},
};

TEST(UpDown, TheArrowsStepTheTypedNumberWithinTheRange) {
    for (const StepCase &c : kStepCases) {
        QLineEdit box;
        UpDown arrows(&box, c.minimum, c.maximum);
        box.setText(c.typed);
        const QList<QToolButton *> buttons = arrows.findChildren<QToolButton *>();
        ASSERT_EQ(buttons.size(), 2);
        buttons[c.up ? 0 : 1]->click();
        EXPECT_EQ(box.text().toStdString(), c.expected) << c.typed;
    }
}
}  // namespace
