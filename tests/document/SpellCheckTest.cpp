#include <QFile>

#include "document/DialogMenus.h"
#include "document/DocumentTable.h"
#include "document/HunspellChecker.h"
#include "document/SpellCheck.h"
#include "document/SpellCheckControl.h"
#include "platform/ProgramFolder.h"
#include "support/MenuWindowFixture.h"

namespace {
const QString kAffix = QStringLiteral("/usr/share/hunspell/en_US.aff");
const QString kDictionary = QStringLiteral("/usr/share/hunspell/en_US.dic");

// The spell check reached through Tools > Spellcheck, with the Hunspell checker answering the
// correction dialog from a script.
class SpellCheckTest : public MenuWindowTest {
protected:
    void SetUp() override {
        MenuWindowTest::SetUp();
        savedFactory = spellCheckerFactory();
        dialogMenuHooks().spellCheck = spellCheckActivePage;
        spellCheckerFactory() = [this](QString &) -> std::unique_ptr<SpellCheckControl> {
            return std::make_unique<HunspellChecker>(kAffix, kDictionary,
                                                     [this](const QString &word, const QStringList &) {
                                                         asked << word;
                                                         if (onAsk)
                                                             onAsk();
                                                         return script.isEmpty() ? SpellCorrection{}
                                                                                 : script.takeFirst();
                                                     });
        };
    }
    void TearDown() override {
        spellCheckerFactory() = savedFactory;
        MenuWindowTest::TearDown();
    }
    void check(Form2 *w) { item(w, "mnuSpellCheck")->trigger(); }
    static SpellCorrection change(const char *to) { return {SpellCorrection::Change, to}; }

    SpellCheckerFactory savedFactory;
    QList<SpellCorrection> script;
    QStringList asked;
    std::function<void()> onAsk;
};

const QString kPage = QStringLiteral(
    "<HTML><BODY BGCOLOR=\"#FFFFFF\">\r\n<P>Teh quick &amp; brwn fox</P>\r\n<!-- a coment -->"
    "<B>jumpd</B> over&nbsp;the brwn dgo\r\n<SCRIPT>var xyzzq = 1;</SCRIPT></BODY></HTML>");

TEST_F(SpellCheckTest, CaretModeChecksToTheEndSkippingMarkupAndEntities) {
    Form2 *w = newPage(kPage);
    w->RichTextBox1->setSelStart(0);
    script << change("The") << SpellCorrection{SpellCorrection::ChangeAll, "brown"}
           << SpellCorrection{SpellCorrection::Ignore, QString()} << change("dog");
    check(w);
    // "brwn" comes once: Change All takes its second appearance without asking.
    EXPECT_EQ(asked, (QStringList{"Teh", "brwn", "jumpd", "dgo"}));
    QString expected = kPage;
    expected.replace("Teh", "The").replace("brwn", "brown").replace("dgo", "dog");
    EXPECT_EQ(w->RichTextBox1->Text(), expected);
    EXPECT_EQ(messages.shown,
              QStringList{"Spellcheck complete!\n 9 Words Checked\n 4 Words Replaced"});
    EXPECT_EQ(w->RichTextBox1->SelLength(), 0);
}

TEST_F(SpellCheckTest, ASelectionIsCheckedAloneAndCancelKeepsEarlierCorrections) {
    Form2 *w = newPage(kPage);
    const int start = kPage.indexOf("brwn fox");
    const int end = kPage.indexOf("</B>");
    w->RichTextBox1->setSelStart(start);
    w->RichTextBox1->setSelLength(end - start);
    script << change("brown") << SpellCorrection{SpellCorrection::Cancel, QString()};
    check(w);
    EXPECT_EQ(asked, (QStringList{"brwn", "jumpd"}));
    EXPECT_EQ(messages.shown, QStringList{"Spellcheck Cancelled"});
    QString expected = kPage;
    expected.replace(start, 4, "brown");  // "Teh" before and "dgo" after stay as they were
    EXPECT_EQ(w->RichTextBox1->Text(), expected);
    // The caret stands where the last selection began: at the cancelled word.
    EXPECT_EQ(w->RichTextBox1->SelStart(), expected.indexOf("jumpd"));
}

TEST_F(SpellCheckTest, CaretInTheMiddleLeavesTheTextBeforeItAlone) {
    Form2 *w = newPage("Teh one|, teh two");
    script << change("the");
    check(w);
    EXPECT_EQ(asked, QStringList{"teh"});
    EXPECT_EQ(w->RichTextBox1->Text(), "Teh one, the two");
    EXPECT_EQ(messages.shown, QStringList{"Spellcheck complete!\n 2 Words Checked\n 1 Words Replaced"});
}

TEST_F(SpellCheckTest, AddedWordsGoToTheUserDictionaryAndAreKnownNextTime) {
    const QString custom = userDataFolder() + "/custom.dic";
    QFile::remove(custom);
    Form2 *w = newPage("Pelorinish words");
    script << SpellCorrection{SpellCorrection::Add, QString()};
    check(w);
    EXPECT_EQ(asked, QStringList{"Pelorinish"});
    QFile f(custom);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "Pelorinish\n");
    f.close();
    asked.clear();
    w->RichTextBox1->setSelStart(0);
    check(w);
    EXPECT_TRUE(asked.isEmpty());
    QFile::remove(custom);
}

// A user dictionary written by hand or by another program, and the word the check adds to it.
struct CustomDictionaryCase {
    const char *name;
    QByteArray before;
    const char *page;  // its first word is the one added
    QByteArray after;
};
const CustomDictionaryCase kCustomDictionaries[] = {
    {"UTF-8, CR LF, a blank line and blanks kept", "alpha \r\n\r\n  beta\r\n", "Pelorinish words",
     "alpha \r\n\r\n  beta\r\nPelorinish\r\n"},
    {"Windows-1252 with LF", "caf\xe9\nna\xefve\n", "Pelorinisch\xc3\xa9 words", "caf\xe9\nna\xefve\nPelorinisch\xe9\n"},
    {"UTF-8 keeps its byte-order mark", "\xef\xbb\xbf" "caf\xc3\xa9\r\n", "Pelorinish words",
     "\xef\xbb\xbf" "caf\xc3\xa9\r\nPelorinish\r\n"},
    {"UTF-16 LE with CR LF", QByteArray("\xff\xfe" "a\0l\0p\0h\0a\0\r\0\n\0", 16), "Pelorinish words",
     QByteArray("\xff\xfe" "a\0l\0p\0h\0a\0\r\0\n\0" "P\0e\0l\0o\0r\0i\0n\0i\0s\0h\0\r\0\n\0", 40)},
    {"CR line ends", "alpha\rbeta\r", "Pelorinish words", "alpha\rbeta\rPelorinish\r"},
    {"no final line break", "alpha\nbeta", "Pelorinish words", "alpha\nbeta\nPelorinish\n"},
    {"plain ASCII takes UTF-8", "alpha\n", "Pelorinisch\xc3\xa9 words", "alpha\nPelorinisch\xc3\xa9\n"},
};

TEST_F(SpellCheckTest, AnAddedWordIsAppendedInTheDictionarysOwnEncodingAndLineEnds) {
    const QString custom = userDataFolder() + "/custom.dic";
    for (const auto &c : kCustomDictionaries) {
        QFile f(custom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.before);
        f.close();
        script = {SpellCorrection{SpellCorrection::Add, QString()}};
        asked.clear();
        Form2 *w = newPage(QString::fromUtf8(c.page));
        check(w);
        EXPECT_EQ(asked, QStringList{QString::fromUtf8(c.page).section(' ', 0, 0)}) << c.name;
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().toHex(' '), c.after.toHex(' ')) << c.name;
        f.close();
        // The words already there and the new one are known to the next check.
        asked.clear();
        w->RichTextBox1->setSelStart(0);
        check(w);
        EXPECT_TRUE(asked.isEmpty()) << c.name;
    }
    QFile::remove(custom);
}

TEST_F(SpellCheckTest, AWordTheDictionarysEncodingCannotHoldIsToldAndLeavesTheFileAlone) {
    const QString custom = userDataFolder() + "/custom.dic";
    const QByteArray before = "caf\xe9\n";  // Windows-1252
    QFile f(custom);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(before);
    f.close();
    script << SpellCorrection{SpellCorrection::Add, QString()};
    Form2 *w = newPage(QString::fromUtf8("\xd0\x9f\xd0\xb5\xd0\xbb\xd0\xbe\xd1\x80 words"));
    check(w);
    ASSERT_EQ(asked.size(), 1);
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(messages.shown.first().toStdString(),
              ("The word \"" + asked.first() + "\" cannot be written in the encoding of the custom dictionary " +
               custom + ".").toStdString());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    f.close();
    QFile::remove(custom);
}

TEST_F(SpellCheckTest, ClosingTheWindowDuringTheCheckEndsItQuietly) {
    Form2 *w = newPage("Teh one teh two");
    onAsk = [w] {
        if (DocumentState *state = documentStateOf(w))
            state->Modified = 0;
        w->close();
    };
    check(w);
    EXPECT_EQ(asked, QStringList{"Teh"});
    EXPECT_TRUE(openDocumentWindows().isEmpty());
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A checker whose every operation fails.
class BrokenChecker : public SpellCheckControl {
public:
    int calls = 0;
    [[noreturn]] void fail() {
        ++calls;
        throw SpellCheckFailure("Automation error");
    }
    void setCustomDictionary(const QString &) override { fail(); }
    void setText(const QString &) override { fail(); }
    int resultCode() override { fail(); }
    bool textChanged() override { fail(); }
    QString text() override { fail(); }
    int wordOffset() override { fail(); }
    QString word() override { fail(); }
    void showCorrectionDialog() override { fail(); }
    int continueCheck() override { fail(); }
    int wordsChecked() override { fail(); }
    int wordsReplaced() override { fail(); }
};

TEST_F(SpellCheckTest, ACheckerThatAlwaysFailsStopsAfterOneMessage) {
    Form2 *w = newPage("some text");
    spellCheckerFactory() = [](QString &) -> std::unique_ptr<SpellCheckControl> {
        return std::make_unique<BrokenChecker>();
    };
    check(w);
    EXPECT_EQ(messages.shown, QStringList{"Automation error"});
    EXPECT_EQ(w->RichTextBox1->Text(), "some text");
}

TEST_F(SpellCheckTest, AMissingDictionaryIsExplained) {
    Form2 *w = newPage("some text");
    spellCheckerFactory() = [](QString &problem) -> std::unique_ptr<SpellCheckControl> {
        problem = "no dictionary";
        return nullptr;
    };
    check(w);
    EXPECT_EQ(messages.shown, QStringList{"no dictionary"});
}
}  // namespace
