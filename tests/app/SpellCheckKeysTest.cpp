#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

#include "ProgramOnScreen.h"

// Tools > Spellcheck asks about each word the dictionary lacks in a box of its own, one after the
// other: Change (Return) or Ignore on one brings the next. Keys typed right after the answer are
// for the next word's box, which is the user's own command going on, and go there once it is up;
// the box that ends the check only reports, so it takes no key typed before it showed: those go
// into the page.
namespace {

const QString kChecking = QStringLiteral("Spellcheck");
// The box that ends the check has the program's name for its title, as the main window has with
// no page in front.
const QString kCheckOver = QStringLiteral("Pelorin 2005");
const QByteArray kSpellPageTitle = "Spelling";

class SpellCheckKeys : public ::testing::Test {
protected:
    // Keys given as the box that ends the check comes are within the time no one reacts in,
    // however loaded the machine is.
    void SetUp() override { program.setReactionMs(3000); }

    // Starts the program on a page of `paragraph` and the check from the top of the page; the
    // first word's box is up once this returns.
    void startCheck(const QByteArray &paragraph) {
        page = program.writePage(QStringLiteral("spelling.html"), pageWith(kSpellPageTitle, paragraph + "\r\n"));
        ASSERT_TRUE(program.start(page));
        ASSERT_NO_FATAL_FAILURE(checkFromTheTop());
    }
    void checkFromTheTop() {
        // Two items of the Tools menu answer to S: the first S picks HTML Stripper, the second
        // Spellcheck, and Return runs it.
        ASSERT_TRUE(program.keys(50, keyNames("ctrl+Home alt+t s s Return")));
        ASSERT_TRUE(program.waitForActive(kChecking, QStringLiteral("the first word's box")));
        firstBox = lastBox = program.state().active.id;
    }
    // Waits for a word's box other than the last one waited for.
    void waitForNextBox(const QString &what) {
        ASSERT_TRUE(program.waitFor([this](const ScreenState &s) { return s.active.name == kChecking && s.active.id != lastBox; },
                                    what));
        lastBox = program.state().active.id;
    }
    bool checkOverShown(const ScreenState &s) const {
        return s.active.name == kCheckOver && s.active.id != program.mainWindow();
    }
    // Return on the box that ends the check, then Ctrl+S once the page has the keyboard again.
    void closeCheckAndSave() {
        ASSERT_TRUE(program.waitFor([this](const ScreenState &s) { return checkOverShown(s); },
                                    QStringLiteral("the box that ends the check")));
        program.reactionTime();
        ASSERT_TRUE(program.keys(0, keyNames("Return")));
        ASSERT_TRUE(program.waitForMainAlone(QStringLiteral("the page to have the keyboard again")));
        ASSERT_TRUE(program.save(page));
    }
    void expectPage(const QByteArray &paragraph) {
        const QByteArray expected = pageWith(kSpellPageTitle, paragraph + "\r\n"), saved = fileBytes(page);
        EXPECT_TRUE(saved == expected) << differenceText(expected, saved);
    }

    ProgramOnScreen program;
    QString page;
    std::uint32_t firstBox = 0, lastBox = 0;
};

// Return changes the first word to the dictionary's first choice; the word typed at once after
// it, before the next word's box is up, and its Return change the second. The program is held
// still while they are typed, so that all of them come before that box however fast it is made.
TEST_F(SpellCheckKeys, AWordTypedRightAfterChangeCorrectsTheNextWord) {
    ASSERT_NO_FATAL_FAILURE(startCheck("<P>A wrongg word and a speling mistake</P>"));
    ASSERT_TRUE(program.keysAheadOfTheProgram(keyNames("Return") + keysTyping(QStringLiteral("spelling")) +
                                              keyNames("Return")));
    ASSERT_NO_FATAL_FAILURE(closeCheckAndSave());
    expectPage("<P>A wrong word and a spelling mistake</P>");
}

// A burst of Return and three S, all typed before the next word's box is up (the program held
// still): the S are the next word's, all three, none in the page.
TEST_F(SpellCheckKeys, KeysInABurstAfterChangeGoToTheNextWordsBox) {
    ASSERT_NO_FATAL_FAILURE(startCheck("<P>A wrongg word and a speling mistake</P>"));
    ASSERT_TRUE(program.keysAheadOfTheProgram(keyNames("Return s s s")));
    const auto secondBox = [this](const ScreenState &s) { return s.active.name == kChecking && s.active.id != firstBox; };
    ASSERT_TRUE(program.waitFor(secondBox, QStringLiteral("the second word's box")));
    ASSERT_TRUE(program.keys(0, keyNames("Return")));
    ASSERT_NO_FATAL_FAILURE(closeCheckAndSave());
    expectPage("<P>A wrong word and a sss mistake</P>");
}

// With the last word's Change, in the same burst, the user types on into the page: "xyz", Return
// and Ctrl+S, all before the box that ends the check can come (the program is held still while
// they are typed, so that none can reach the box however loaded the machine). The box stays up, and the keys act
// in the page: the letters and the line break go in, and the save waits till the check is over,
// which the box's own Return ends.
TEST_F(SpellCheckKeys, TheBoxThatEndsTheCheckTakesNoKeyTypedBeforeItShowed) {
    ASSERT_NO_FATAL_FAILURE(startCheck("<P>One small mistke here</P>"));
    const FileMark before = fileMark(page);
    ASSERT_TRUE(program.keysAheadOfTheProgram(keyNames("Return x y z Return ctrl+s")));
    ASSERT_TRUE(program.waitFor([&](const ScreenState &s) { return checkOverShown(s) || fileMark(page) != before; },
                                QStringLiteral("the box that ends the check, or a save")));
    ASSERT_TRUE(checkOverShown(program.state())) << "the check's box went unseen; on disk:\n"
                                                 << fileBytes(page).toStdString() << program.history().toStdString();
    ASSERT_TRUE(fileMark(page) == before) << "saved while the check's box is up:\n" << fileBytes(page).toStdString();
    program.reactionTime();
    ASSERT_TRUE(program.keys(0, keyNames("Return")));
    ASSERT_TRUE(program.waitForWrite(page, before, QStringLiteral("the Ctrl+S typed before the box to save after the check")));
    // Where in the page the typed line goes is the caret's business; it goes in once, whole.
    QByteArray saved = fileBytes(page);
    const qsizetype typed = saved.indexOf("xyz\r\n");
    EXPECT_GE(typed, 0) << saved.toStdString();
    if (typed >= 0)
        saved.remove(typed, 5);
    const QByteArray expected = pageWith(kSpellPageTitle, "<P>One small mistake here</P>\r\n");
    EXPECT_TRUE(saved == expected) << "without the typed line:" << differenceText(expected, saved);
    EXPECT_TRUE(program.waitForMainAlone(QStringLiteral("the page to have the keyboard again")));
}

// ---- The check's last word and its end ----

// Three misspelt words, each corrected by typing its right spelling and Return.
const QByteArray kThreeMistakes = "<P>Ths is a speling paragraf</P>";
const QByteArray kThreeCorrected = "<P>This is a spelling paragraph</P>";
QStringList firstTwoCorrections() {
    return keysTyping(QStringLiteral("This")) + keyNames("Return") + keysTyping(QStringLiteral("spelling")) +
           keyNames("Return");
}

// "xyz" typed as the box that ends the check comes, too soon after it for the user to have seen
// it: the box takes none of them, and they go into the page, by the word the check last showed.
TEST_F(SpellCheckKeys, LettersTypedAsTheCheckEndsGoIntoThePage) {
    ASSERT_NO_FATAL_FAILURE(startCheck(kThreeMistakes));
    ASSERT_TRUE(program.keys(50, firstTwoCorrections() + keysTyping(QStringLiteral("paragraph")) + keyNames("Return")));
    ASSERT_TRUE(program.waitFor([this](const ScreenState &s) { return checkOverShown(s); },
                                QStringLiteral("the box that ends the check")));
    ASSERT_TRUE(program.keys(0, keyNames("x y z")));
    ASSERT_NO_FATAL_FAILURE(closeCheckAndSave());
    expectPage("<P>This is a spelling paragraphxyz</P>");
}

// Letters typed right after Spellcheck, on a page it finds nothing wrong in, go in where the caret
// stood, not where the range the check read ends.
TEST_F(SpellCheckKeys, LettersTypedDuringACheckThatFindsNothingGoInAtTheCaret) {
    const QByteArray body = "<P>Nothing wrong here</P>\r\n";
    page = program.writePage(QStringLiteral("spelling.html"), pageWith(kSpellPageTitle, body));
    ASSERT_TRUE(program.start(page));
    ASSERT_TRUE(program.keys(0, keyNames("ctrl+Home")));
    ASSERT_TRUE(program.keysAheadOfTheProgram(keyNames("alt+t s s Return a b c")));
    ASSERT_NO_FATAL_FAILURE(closeCheckAndSave());
    const QByteArray expected = "abc" + pageWith(kSpellPageTitle, body), saved = fileBytes(page);
    EXPECT_TRUE(saved == expected) << differenceText(expected, saved);
}

// ---- Alt+letter and the main window's keys at a correction ----

// A save typed in the burst after Change, ahead of the next word's box: it is the main window's,
// and saves the page once the check is over; none of its keys is text in the box.
struct SaveTypedAhead {
    const char *name;
    const char *keys;
};
void PrintTo(const SaveTypedAhead &row, std::ostream *out) { *out << row.name; }
const SaveTypedAhead kSavesTypedAhead[] = {{"ByItsMenu", "alt+f s"}, {"ByItsShortcut", "ctrl+s"}};

class SpellCheckSaveTypedAhead : public SpellCheckKeys, public ::testing::WithParamInterface<SaveTypedAhead> {};

TEST_P(SpellCheckSaveTypedAhead, SavesOnceTheCheckIsOver) {
    ASSERT_NO_FATAL_FAILURE(startCheck("<P>A wrongg word and a speling mistake</P>"));
    const FileMark before = fileMark(page);
    ASSERT_TRUE(program.keysAheadOfTheProgram(keyNames("Return s s s") + keyNames(GetParam().keys)));
    const auto secondBox = [this](const ScreenState &s) { return s.active.name == kChecking && s.active.id != firstBox; };
    ASSERT_TRUE(program.waitFor(secondBox, QStringLiteral("the second word's box")));
    program.reactionTime();
    ASSERT_TRUE(fileMark(page) == before) << "saved inside the check:\n" << fileBytes(page).toStdString();
    ASSERT_TRUE(program.keys(0, keyNames("Return")));
    ASSERT_TRUE(program.waitFor([this](const ScreenState &s) { return checkOverShown(s); },
                                QStringLiteral("the box that ends the check")));
    program.reactionTime();
    ASSERT_TRUE(fileMark(page) == before) << "saved inside the check:\n" << fileBytes(page).toStdString();
    ASSERT_TRUE(program.keys(0, keyNames("Return")));
    ASSERT_TRUE(program.waitForWrite(page, before, QStringLiteral("the save typed ahead, once the check is over")));
    expectPage("<P>A wrong word and a sss mistake</P>");
}

INSTANTIATE_TEST_SUITE_P(Rows, SpellCheckSaveTypedAhead, ::testing::ValuesIn(kSavesTypedAhead),
                         [](const ::testing::TestParamInfo<SaveTypedAhead> &info) { return std::string(info.param.name); });

// The page's close box clicked in the burst after Change, as the next word's box shows, before it
// could be seen: the check goes on to its end, and then the page's close runs and asks about the
// changes the check made. No closes the page, and the file keeps its bytes.
TEST_F(SpellCheckKeys, ACloseBoxClickedAfterChangeAsksOnceTheCheckIsOver) {
    ASSERT_NO_FATAL_FAILURE(startCheck(kThreeMistakes));
    const QByteArray before = fileBytes(page);
    std::uint32_t box = firstBox;
    const auto nextBox = [&](const ScreenState &s) { return s.active.name == kChecking && s.active.id != box; };
    ASSERT_TRUE(program.keys(0, keyNames("Return")));
    ASSERT_TRUE(program.waitFor(nextBox, QStringLiteral("the second word's box")));
    box = program.state().active.id;
    ASSERT_TRUE(program.clickCloseBox());
    program.reactionTime();
    ASSERT_TRUE(program.keys(0, keyNames("Return")));
    ASSERT_TRUE(program.waitFor(nextBox, QStringLiteral("the third word's box, the page still open")));
    program.reactionTime();
    ASSERT_TRUE(program.keys(0, keyNames("Return")));
    ASSERT_TRUE(program.waitFor([this](const ScreenState &s) { return checkOverShown(s); },
                                QStringLiteral("the box that ends the check, the page still open")));
    const std::uint32_t checkOver = program.state().active.id;
    program.reactionTime();
    ASSERT_TRUE(program.keys(0, keyNames("Return")));
    // The question has the program's name for its title too.
    ASSERT_TRUE(program.waitFor([&](const ScreenState &s) { return checkOverShown(s) && s.active.id != checkOver; },
                                QStringLiteral("the question whether to save the page")));
    program.reactionTime();
    ASSERT_TRUE(program.keys(0, keyNames("n")));
    ASSERT_TRUE(program.waitFor(
        [this](const ScreenState &s) {
            return program.mainTitle(s) == kCheckOver && s.active.id == program.mainWindow() && s.windows.size() == 1;
        },
        QStringLiteral("the page to close, leaving the main window alone")));
    EXPECT_TRUE(fileBytes(page) == before) << differenceText(before, fileBytes(page));
}

// Alt+T in the word's box, which has no such mnemonic, types nothing: Return then changes the word
// to the dictionary's first choice.
TEST_F(SpellCheckKeys, AnAltLetterTheBoxLacksTypesNothing) {
    ASSERT_NO_FATAL_FAILURE(startCheck("<P>One small mistke here</P>"));
    program.reactionTime();
    ASSERT_TRUE(program.keys(50, keyNames("alt+t Return")));
    ASSERT_NO_FATAL_FAILURE(closeCheckAndSave());
    expectPage("<P>One small mistake here</P>");
}

// ---- Keys typed on after an answer, before the next window is up ----

// Letters typed at once after Return on the last word, x pressed before the box that ends the
// check comes and let go after it showed, then y and z: each acts once, in the order typed,
// after the word, however the box fell between a key's press and its release.
TEST_F(SpellCheckKeys, KeysTypedAsTheCheckEndsActInTheOrderTyped) {
    ASSERT_NO_FATAL_FAILURE(startCheck(kThreeMistakes));
    ASSERT_TRUE(program.keys(0, keysTyping(QStringLiteral("This")) + keyNames("Return")));
    ASSERT_NO_FATAL_FAILURE(waitForNextBox(QStringLiteral("the second word's box")));
    ASSERT_TRUE(program.keys(0, keysTyping(QStringLiteral("spelling")) + keyNames("Return")));
    ASSERT_NO_FATAL_FAILURE(waitForNextBox(QStringLiteral("the last word's box")));
    ASSERT_TRUE(program.keys(0, keysTyping(QStringLiteral("paragraph"))));
    ASSERT_TRUE(program.keysAheadOfTheProgram(keyNames("Return"), keyNames("x")));
    ASSERT_TRUE(program.waitFor([this](const ScreenState &s) { return checkOverShown(s); },
                                QStringLiteral("the box that ends the check")));
    ASSERT_TRUE(program.releaseKeys(keyNames("x")));
    ASSERT_TRUE(program.keys(20, keyNames("y z")));
    ASSERT_NO_FATAL_FAILURE(closeCheckAndSave());
    expectPage("<P>This is a spelling paragraphxyz</P>");
}

// What is typed at once after Change on the first word, ahead of the next word's box, acts in that
// box as if it had been up: its own mnemonic (Alt+I, Ignore), an Alt+letter it lacks dropped and
// the letters after it typed into it, a Return that closes it passing the keys after it on to the
// box after it. Then the user answers the last word's box, once it could be seen.
struct KeysForTheNextBox {
    const char *name;
    const char *afterChange;  // typed in one burst with "This" and Return on the first word
    const char *atTheLastBox;
    QByteArray corrected;
};
void PrintTo(const KeysForTheNextBox &row, std::ostream *out) { *out << row.name; }
const KeysForTheNextBox kKeysForTheNextBox[] = {
    {"ItsMnemonicActsInIt", "alt+i", "p a r a g r a p h Return", "<P>This is a speling paragraph</P>"},
    {"AnAltLetterItLacksIsDroppedAndTheLettersGoIn", "alt+q s p e l l i n g Return", "p a r a g r a p h Return",
     kThreeCorrected},
    {"AReturnThatClosesItPassesTheRestOn", "s p e l l i n g Return x", "Return", "<P>This is a spelling x</P>"},
};

class SpellCheckKeysForTheNextBox : public SpellCheckKeys, public ::testing::WithParamInterface<KeysForTheNextBox> {};

TEST_P(SpellCheckKeysForTheNextBox, ActAsIfItWereUp) {
    ASSERT_NO_FATAL_FAILURE(startCheck(kThreeMistakes));
    ASSERT_TRUE(program.keysAheadOfTheProgram(keysTyping(QStringLiteral("This")) + keyNames("Return") +
                                              keyNames(GetParam().afterChange)));
    ASSERT_NO_FATAL_FAILURE(waitForNextBox(QStringLiteral("a word's box after the first")));
    program.reactionTime();
    ASSERT_TRUE(program.keys(0, keyNames(GetParam().atTheLastBox)));
    ASSERT_NO_FATAL_FAILURE(closeCheckAndSave());
    expectPage(GetParam().corrected);
}

INSTANTIATE_TEST_SUITE_P(Rows, SpellCheckKeysForTheNextBox, ::testing::ValuesIn(kKeysForTheNextBox),
                         [](const ::testing::TestParamInfo<KeysForTheNextBox> &info) { return std::string(info.param.name); });

// A click into the page just as the box that ends the check comes, before it could be seen, is the
// page's, as keys typed then are: once the box is gone the caret stands where the click put it.
// The click falls well below the page's few lines, which puts the caret at the end of the text.
TEST_F(SpellCheckKeys, AClickIntoThePageAsTheCheckEndsActsThere) {
    ASSERT_NO_FATAL_FAILURE(startCheck("<P>One small mistke here</P>"));
    ASSERT_TRUE(program.keys(0, keyNames("Return")));
    ASSERT_TRUE(program.waitFor([this](const ScreenState &s) { return checkOverShown(s); },
                                QStringLiteral("the box that ends the check")));
    const QRect main = program.geometry(program.mainWindow());
    ASSERT_TRUE(program.click(QPoint(main.center().x(), main.bottom() - 80)));
    ASSERT_NO_FATAL_FAILURE(closeCheckAndSave());
    ASSERT_TRUE(program.keys(0, keyNames("q")));
    ASSERT_TRUE(program.save(page));
    QByteArray expected = pageWith(kSpellPageTitle, "<P>One small mistake here</P>\r\n");
    expected.insert(expected.size() - 2, "q");
    const QByteArray saved = fileBytes(page);
    EXPECT_TRUE(saved == expected) << differenceText(expected, saved);
}

// ---- Commands typed on after an answer ----

// File > Exit typed by its menu keys with the last word's Change, ahead of the box that ends the
// check, or as that box comes, before it could be seen, or split between the two: it runs once the
// check is over, asking about the corrected page; Yes saves it and the program ends.
struct ExitTyped {
    const char *name;
    const char *withTheChange;  // in one burst with the Return on the last word
    const char *asTheBoxComes;  // once the box that ends the check is on the screen
};
void PrintTo(const ExitTyped &row, std::ostream *out) { *out << row.name; }
const ExitTyped kExitsTyped[] = {
    {"WithTheLastChange", "alt+f x", ""},
    {"AsTheBoxThatEndsTheCheckComes", "", "alt+f x"},
    {"ItsMenuWithTheLastChangeItsItemAsTheBoxComes", "alt+f", "x"},
};

class SpellCheckExitTyped : public SpellCheckKeys, public ::testing::WithParamInterface<ExitTyped> {};

TEST_P(SpellCheckExitTyped, RunsOnceTheCheckIsOver) {
    ASSERT_NO_FATAL_FAILURE(startCheck("<P>One small mistke here</P>"));
    ASSERT_TRUE(program.keysAheadOfTheProgram(keyNames("Return") + keyNames(GetParam().withTheChange)));
    ASSERT_TRUE(program.waitFor([this](const ScreenState &s) { return checkOverShown(s); },
                                QStringLiteral("the box that ends the check")));
    const QStringList asTheBoxComes = keyNames(GetParam().asTheBoxComes);
    if (!asTheBoxComes.isEmpty())
        ASSERT_TRUE(program.keys(0, asTheBoxComes));
    const std::uint32_t checkOver = program.state().active.id;
    program.reactionTime();
    ASSERT_TRUE(program.keys(0, keyNames("Return")));
    ASSERT_TRUE(program.waitFor([&](const ScreenState &s) { return checkOverShown(s) && s.active.id != checkOver; },
                                QStringLiteral("Exit to ask whether to save the corrected page")));
    program.reactionTime();
    ASSERT_TRUE(program.keys(0, keyNames("y")));
    ASSERT_TRUE(program.waitForEnd(QStringLiteral("the program to end")));
    expectPage("<P>One small mistake here</P>");
}

INSTANTIATE_TEST_SUITE_P(Rows, SpellCheckExitTyped, ::testing::ValuesIn(kExitsTyped),
                         [](const ::testing::TestParamInfo<ExitTyped> &info) { return std::string(info.param.name); });

// Ctrl+Tab, the page switch, typed right after Change on the first word with letters after it:
// the check goes on to its end, then the other page comes in front and the letters go into it.
TEST_F(SpellCheckKeys, APageSwitchTypedRightAfterChangeActsOnceTheCheckIsOver) {
    const QByteArray otherBytes = pageWith("Other", "<P>Hello</P>\r\n");
    const QString other = program.writePage(QStringLiteral("other.html"), otherBytes);
    page = program.writePage(QStringLiteral("spelling.html"), pageWith(kSpellPageTitle, kThreeMistakes + "\r\n"));
    program.setRecentFile(page);
    ASSERT_TRUE(program.start(other));
    ASSERT_TRUE(program.keys(50, keyNames("ctrl+Home alt+f Up Up Return")));
    ASSERT_TRUE(program.waitFor([&](const ScreenState &s) { return program.mainTitle(s) == ProgramOnScreen::captionFor(page); },
                                QStringLiteral("the misspelt page in front")));
    ASSERT_TRUE(program.waitWhole(page));
    ASSERT_NO_FATAL_FAILURE(checkFromTheTop());
    ASSERT_TRUE(program.keysAheadOfTheProgram(keysTyping(QStringLiteral("This")) + keyNames("Return ctrl+Tab b b b")));
    ASSERT_NO_FATAL_FAILURE(waitForNextBox(QStringLiteral("the second word's box")));
    program.reactionTime();
    ASSERT_TRUE(program.keys(0, keysTyping(QStringLiteral("spelling")) + keyNames("Return")));
    ASSERT_NO_FATAL_FAILURE(waitForNextBox(QStringLiteral("the last word's box")));
    program.reactionTime();
    ASSERT_TRUE(program.keys(0, keysTyping(QStringLiteral("paragraph")) + keyNames("Return")));
    ASSERT_TRUE(program.waitFor([this](const ScreenState &s) { return checkOverShown(s); },
                                QStringLiteral("the box that ends the check")));
    program.reactionTime();
    ASSERT_TRUE(program.keys(0, keyNames("Return")));
    ASSERT_TRUE(program.waitFor([&](const ScreenState &s) { return program.mainTitle(s) == ProgramOnScreen::captionFor(other); },
                                QStringLiteral("the other page in front once the check is over")));
    ASSERT_TRUE(program.waitForMainAlone(QStringLiteral("the page to have the keyboard")));
    ASSERT_TRUE(program.save(other));
    EXPECT_TRUE(fileBytes(other) == "bbb" + otherBytes) << differenceText("bbb" + otherBytes, fileBytes(other));
    ASSERT_TRUE(program.keys(0, keyNames("ctrl+Tab")));
    ASSERT_TRUE(program.waitFor([&](const ScreenState &s) { return program.mainTitle(s) == ProgramOnScreen::captionFor(page); },
                                QStringLiteral("the checked page in front again")));
    ASSERT_TRUE(program.save(page));
    expectPage(kThreeCorrected);
}

}  // namespace
