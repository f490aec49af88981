#include <QStringList>
#include <gtest/gtest.h>

#include "ProgramOnScreen.h"

// Web Page Properties asked for while a large page goes in, and a click given during the wait: the
// user saw the wait, so the dialog comes at a time the user did not choose. Letters and a Return
// typed as it comes were meant for the page: they are kept for the page until the dialog is gone,
// and reach neither the dialog nor anything opened from it. Keys typed once the dialog could be
// seen are the dialog's, also those for a list it opens.
namespace {

const QString kPropertiesTitle = QStringLiteral("Web Page Properties");
const QString kColourTitle = QStringLiteral("Select Color");
// The page's text colour, which the Colors tab shows in the swatch that opens the colour dialog:
// a colour nothing else on the screen has, so the swatch is found by it.
constexpr QRgb kTextColour = 0xFF00FF;

// `more`: attributes of the BODY tag after its text colour.
QByteArray pageOfColour(const QByteArray &body, const QByteArray &more = QByteArray()) {
    return "<HTML>\r\n<HEAD>\r\n<TITLE>Big</TITLE>\r\n</HEAD>\r\n<BODY TEXT=\"#FF00FF\"" + more + ">\r\n" + body +
           "</BODY>\r\n</HTML>\r\n";
}

class KeysUnderAWindow : public ::testing::Test {
protected:
    // The keys the row types as the dialog comes are within the time no one reacts in, however
    // loaded the machine is.
    void SetUp() override {
        program.setReactionMs(3000);
        small = program.writePage(QStringLiteral("small.html"), pageWith("Small", "<P>Hello there</P>\r\n"));
        big = program.writePage(QStringLiteral("big.html"), bigBytes);
        program.setRecentFile(big);
        ASSERT_TRUE(program.start(small));
    }

    // Opens the large page from the recent files, asks for Page Properties and clicks the status
    // bar, all while the program stands still: the click acts during the wait. Then, as soon as
    // the dialog is on the screen, "xy" and Return for the page; and, once it could be seen, its
    // Colors tab (Shift+Tab to the tabs, Right).
    void propertiesCameWithKeysKept() {
        const auto statusBar = [](const QRect &main) { return QPoint(main.left() + 10, main.bottom() - 5); };
        ASSERT_TRUE(program.keysAndClickAheadOfTheProgram(keyNames("alt+f Up Up Return alt+i g"), statusBar));
        ASSERT_TRUE(program.waitFor([this](const ScreenState &s) { return program.boxUp(s, kPropertiesTitle); },
                                    QStringLiteral("the dialog")));
        ASSERT_TRUE(program.keys(0, keyNames("x y Return")));
        ASSERT_TRUE(program.waitForActive(kPropertiesTitle, QStringLiteral("the dialog to have the keyboard")));
        properties = program.state().active.id;
        program.reactionTime();
        ASSERT_TRUE(program.keys(50, keyNames("shift+Tab Right")));
    }
    void expectBig(const QByteArray &expected) {
        ASSERT_TRUE(program.waitForMainAlone(QStringLiteral("the page to have the keyboard again")));
        ASSERT_TRUE(program.save(big));
        const QByteArray saved = fileBytes(big);
        EXPECT_TRUE(saved == expected) << differenceText(expected, saved) << "\n" << program.history().toStdString();
    }

    const QByteArray body = paragraphsOf(10 << 20);
    const QByteArray bigBytes = pageOfColour(body);
    ProgramOnScreen program;
    QString small, big;
    std::uint32_t properties = 0;
};

// The colour dialog, opened from the swatch and cancelled, then the dialog cancelled: the kept
// Return never answered the colour dialog, and "xy" and Return go into the page, at its top.
TEST_F(KeysUnderAWindow, KeysKeptForThePageNeverReachAColourDialogOpenedFromIt) {
    ASSERT_NO_FATAL_FAILURE(propertiesCameWithKeysKept());
    QPoint swatch;
    ASSERT_TRUE(program.waitForColour(properties, kTextColour, &swatch, QStringLiteral("the text colour's swatch")));
    ASSERT_TRUE(program.click(swatch));
    ASSERT_TRUE(program.waitForActive(kColourTitle, QStringLiteral("the colour dialog to have the keyboard")));
    ASSERT_TRUE(program.keys(0, keyNames("Escape")));
    ASSERT_TRUE(program.waitForActive(kPropertiesTitle, QStringLiteral("the dialog to have the keyboard again")));
    ASSERT_TRUE(program.keys(0, keyNames("Escape")));
    ASSERT_NO_FATAL_FAILURE(expectBig("xy\r\n" + bigBytes));
}

// On the Colors tab the background colour's box has the keyboard: its list opened (Alt+Down), "n"
// picks navy in it and Return chooses it, then OK (Alt+O). The page's BODY takes the colour, and
// "xy" and Return go into the page, at its top.
TEST_F(KeysUnderAWindow, KeysTypedIntoAListOfTheDialogChooseItsItem) {
    ASSERT_NO_FATAL_FAILURE(propertiesCameWithKeysKept());
    ASSERT_TRUE(program.keys(50, keyNames("alt+Down n Return alt+o")));
    ASSERT_NO_FATAL_FAILURE(expectBig("xy\r\n" + pageOfColour(body, " bgcolor=\"navy\"")));
}

}  // namespace
