#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QFile>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <memory>
#include <qpa/qwindowsysteminterface_p.h>

#include "document/DialogMenus.h"
#include "document/DocumentTable.h"
#include "document/HunspellChecker.h"
#include "document/SpellCheck.h"
#include "document/SpellCheckControl.h"
#include "document/SpellCorrectionDialog.h"
#include "platform/LongWork.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramWindows.h"
#include "services/Settings.h"
#include "support/MenuWindowFixture.h"
#include "support/QStringPrinting.h"
#include "support/UserKeys.h"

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
    // Checks `w` with the real correction dialog, handing each one that is up to `answer` every few
    // milliseconds, until it clicks one of the dialog's buttons.
    void checkAnswering(Form2 *w, const std::function<void(SpellCorrectionDialog *)> &answer) {
        spellCheckerFactory() = [](QString &) -> std::unique_ptr<SpellCheckControl> {
            return std::make_unique<HunspellChecker>(kAffix, kDictionary, SpellCorrectionDialog::ask);
        };
        auto poll = std::make_shared<std::function<void()>>();
        // The user answers a dialog after the keys already typed have gone in.
        *poll = [poll, &answer] {
            if (auto *dialog = qobject_cast<SpellCorrectionDialog *>(QApplication::activeModalWidget()))
                if (dialog->isVisible() && QWindowSystemInterfacePrivate::windowSystemEventsQueued() == 0)
                    answer(dialog);
            if (*poll)
                QTimer::singleShot(5, [poll] {
                    if (*poll)
                        (*poll)();
                });
        };
        QTimer::singleShot(0, [poll] { (*poll)(); });
        check(w);
        *poll = nullptr;  // ends the cycle the function holds on itself
        QCoreApplication::processEvents();
    }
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

// The page's close box clicked during the check waits for it, as File > Close does: the check
// goes on to its end, then the page closes (asking first, had it changed).
TEST_F(SpellCheckTest, ClosingTheWindowDuringTheCheckWaitsForItsEnd) {
    Form2 *w = newPage("Teh one teh two");
    script << SpellCorrection{SpellCorrection::Ignore, QString()} << SpellCorrection{SpellCorrection::Ignore, QString()};
    onAsk = [w] {
        if (DocumentState *state = documentStateOf(w))
            state->Modified = 0;
        w->close();
    };
    check(w);
    EXPECT_EQ(asked, (QStringList{"Teh", "teh"}));
    EXPECT_EQ(messages.shown, QStringList{"Spellcheck complete!\n 4 Words Checked\n 0 Words Replaced"});
    EXPECT_TRUE(QTest::qWaitFor([] { return openDocumentWindows().isEmpty(); }, 10000));
}

// Keys typed into the page while it is checked go in once the check is over, where the caret stood
// as they were typed (by the word just corrected), not where the check ends: the words it corrects
// meanwhile stay where it found them.
TEST_F(SpellCheckTest, KeysTypedDuringTheCheckGoInAfterItWhereTheyWereTyped) {
    ASSERT_TRUE(waitUntilActive(frame));
    Form2 *w = newPage(kPage);
    w->RichTextBox1->setFocus();
    script = {change("The"), change("brown"), change("jumped"), change("brown"), change("dog")};
    bool typed = false;
    // Typed between two words, while the check lets the event loop run.
    onAsk = [&] {
        if (!typed)
            QTimer::singleShot(0, [&] { typed = typeText(QStringLiteral("xy")); });
    };
    check(w);
    QCoreApplication::processEvents();
    EXPECT_TRUE(typed);
    EXPECT_EQ(textWithCaret(w).toStdString(),
              "<HTML><BODY BGCOLOR=\"#FFFFFF\">\r\n<P>Thexy| quick &amp; brown fox</P>\r\n<!-- a coment -->"
              "<B>jumped</B> over&nbsp;the brown dog\r\n<SCRIPT>var xyzzq = 1;</SCRIPT></BODY></HTML>");
    if (DocumentState *state = documentStateOf(w))
        state->Modified = 0;
    w->close();
}

// Keys typed after Tools > Spellcheck, while the check reads the page, go into the correction
// dialog it puts up, once it is up: typing replaces the suggestion, Return presses Change.
TEST_F(SpellCheckTest, KeysTypedAfterTheCommandGoIntoItsFirstCorrectionDialog) {
    ASSERT_TRUE(waitUntilActive(frame));
    Form2 *w = newPage(QStringLiteral("Ths is speling"));
    w->RichTextBox1->setFocus();
    w->RichTextBox1->setSelStart(0);
    QStringList changeTo;
    bool queued = false;
    TypingQueuedUntilAWindowComes typing(QStringLiteral("This\r"), queued);
    checkAnswering(w, [&](SpellCorrectionDialog *dialog) {
        if (auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("txtChangeTo")))
            changeTo << box->text();
        dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    });
    EXPECT_TRUE(queued);
    // The first dialog was answered by the keys; the second one, for "speling", by the test.
    EXPECT_EQ(changeTo, QStringList{QStringLiteral("spieling")});
    EXPECT_EQ(w->RichTextBox1->Text(), QStringLiteral("This is speling"));
    EXPECT_EQ(messages.shown, QStringList{"Spellcheck Cancelled"});
    if (DocumentState *state = documentStateOf(w))
        state->Modified = 0;
    w->close();
}

// Keys typed in a burst at a correction dialog, or while the check reads on to the next word, act
// once each, in order: Return answers the dialog, the letters after it go into the next word's
// box, never into the page, and its Change writes them.
TEST_F(SpellCheckTest, KeysTypedAfterAnAnswerGoIntoTheNextWordsBox) {
    ASSERT_TRUE(waitUntilActive(frame));
    const struct {
        const char *name;
        bool burstAtTheDialog;  // Return and the letters typed at the first dialog, all queued
        const char *button;     // else this button clicked, and the letters queued as the next comes
        const char *expected;
    } cases[] = {
        {"Return then letters at the dialog", true, nullptr, "Th is xyz"},
        {"Ignore, then letters while the check reads on", false, "cmdIgnore", "Ths is xyz"},
        {"Change, then letters while the check reads on", false, "cmdChange", "Th is xyz"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Form2 *w = newPage(QStringLiteral("Ths is speling"));
        w->RichTextBox1->setFocus();
        w->RichTextBox1->setSelStart(0);
        int answered = 0;
        QString secondBox;
        bool queued = false;
        std::unique_ptr<TypingQueuedUntilAWindowComes> typing;
        checkAnswering(w, [&](SpellCorrectionDialog *dialog) {
            if (QApplication::activeWindow() != dialog || (answered == 1 && !queued))
                return;
            auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("txtChangeTo"));
            if (++answered == 1 && c.burstAtTheDialog) {
                queueKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                queueText(QStringLiteral("xyz"));
                queued = true;
            } else if (answered == 1) {
                typing = std::make_unique<TypingQueuedUntilAWindowComes>(QStringLiteral("xyz"), queued);
                dialog->findChild<QPushButton *>(QLatin1String(c.button))->click();
            } else {
                secondBox = box->text();
                dialog->findChild<QPushButton *>(QStringLiteral("cmdChange"))->click();
            }
        });
        EXPECT_TRUE(queued);
        EXPECT_EQ(secondBox, QStringLiteral("xyz"));
        EXPECT_EQ(w->RichTextBox1->Text(), QLatin1String(c.expected));
        if (DocumentState *state = documentStateOf(w))
            state->Modified = 0;
        w->close();
        QCoreApplication::processEvents();
    }
}

// A menu key typed after the last answer, while the check reads on to its end, is no key for the
// box that ends it: it acts before that box comes, as a menu key, and Window > Close All then
// waits for the check, and asks about the page once it is over, as the page is changed.
TEST_F(SpellCheckTest, AMenuKeyTypedAfterTheLastAnswerActsAfterTheCheck) {
    ASSERT_TRUE(waitUntilActive(frame));
    Form2 *w = newPage(QStringLiteral("Ths is spelling"));
    w->RichTextBox1->setFocus();
    w->RichTextBox1->setSelStart(0);
    bool queued = false;
    messages.answers << Prompts::Ok << Prompts::No;  // "Spellcheck complete!", then the changed page
    checkAnswering(w, [&](SpellCorrectionDialog *dialog) {
        if (QApplication::activeWindow() != dialog || queued)
            return;
        dialog->findChild<QPushButton *>(QStringLiteral("cmdChange"))->click();
        queueKey(Qt::Key_W, Qt::AltModifier, QStringLiteral("w"));
        queueKey(Qt::Key_O, Qt::NoModifier, QStringLiteral("o"));
        queued = true;
    });
    EXPECT_TRUE(queued);
    EXPECT_TRUE(QTest::qWaitFor([] { return openDocumentWindows().isEmpty(); }, 10000)) << "Close All did not run";
    // Its question comes after the check's own last box: Close All did not run inside the check.
    ASSERT_EQ(messages.shown.size(), 2) << messages.shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages.shown.first().startsWith(QLatin1String("Spellcheck complete!")));
    EXPECT_TRUE(messages.shown.last().startsWith(QLatin1String("The text in ["))) << messages.shown.last().toStdString();
    EXPECT_TRUE(messages.answers.isEmpty()) << "the page was not asked about";
}

// A checker that stops after the first word the user answered, as one does that loses its
// dictionary: the check ends with no box of its own.
class StoppingChecker : public HunspellChecker {
public:
    using HunspellChecker::HunspellChecker;
    int continueCheck() override { return 1; }
};

// Return then Ctrl+H and letters, typed at once at the first word's box of a check that then stops:
// Ctrl+H asks for HyperLink, which waits for the check to be over, and the letters typed after it
// are for its window: they are in its first box, not in the page.
TEST_F(SpellCheckTest, LettersTypedAfterACommandAskedDuringTheCheckGoIntoItsWindow) {
    ASSERT_TRUE(waitUntilActive(frame));
    // No question about saving the untitled page first: HyperLink's own dialog is its window.
    SettingsStore::save(Section::Miscellaneous, Key::SaveWarning, QStringLiteral("off"));
    Form2 *w = newPage(QStringLiteral("Ths is speling"));
    w->RichTextBox1->setFocus();
    w->RichTextBox1->setSelStart(0);
    spellCheckerFactory() = [](QString &) -> std::unique_ptr<SpellCheckControl> {
        return std::make_unique<StoppingChecker>(kAffix, kDictionary, SpellCorrectionDialog::ask);
    };
    bool queued = false;
    QStringList linkBoxes;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget *up = QApplication::activeModalWidget();
        if (!up || !up->isVisible() || QWindowSystemInterfacePrivate::windowSystemEventsQueued() != 0)
            return;
        if (qobject_cast<SpellCorrectionDialog *>(up) && !queued && QApplication::activeWindow() == up) {
            queueKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            queueKey(Qt::Key_H, Qt::ControlModifier);
            queueText(QStringLiteral("go"));
            queued = true;
        } else if (up->objectName() == QLatin1String("frmHyperlink")) {
            for (QLineEdit *box : up->findChildren<QLineEdit *>())
                linkBoxes << box->text();
            static_cast<QDialog *>(up)->reject();
        }
    });
    answer.start(5);
    check(w);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !linkBoxes.isEmpty() && !commandsWaiting(); }, 10000))
        << "HyperLink did not come";
    answer.stop();
    EXPECT_TRUE(queued);
    EXPECT_TRUE(linkBoxes.contains(QStringLiteral("go"))) << linkBoxes.join(QLatin1Char('|')).toStdString();
    // Return changed the first word to the first suggestion; nothing else went in.
    EXPECT_EQ(w->RichTextBox1->Text(), QStringLiteral("Th is speling"));
    if (DocumentState *state = documentStateOf(w))
        state->Modified = 0;
    w->close();
}

// Text from an input method typed into the page while it is checked goes in after the check, as
// keys do; text dropped on it meanwhile is refused. Neither lands among the words being corrected.
TEST_F(SpellCheckTest, InputMethodTextAndDropsDuringTheCheckStayOutOfItsWords) {
    ASSERT_TRUE(waitUntilActive(frame));
    using Input = std::function<void(Form2 *)>;
    const auto checked = [this](const Input &during, const Input &after) {
        Form2 *w = newPage(kPage);
        w->RichTextBox1->setFocus();
        script = {change("The"), change("brown"), change("jumped"), change("brown"), change("dog")};
        bool given = false;
        // Given between two words, while the check lets the event loop run.
        onAsk = [&] {
            if (during && !given) {
                given = true;
                QTimer::singleShot(0, [&during, w] { during(w); });
            }
        };
        check(w);
        if (after)
            after(w);
        QCoreApplication::processEvents();
        const QString text = textWithCaret(w);
        if (DocumentState *state = documentStateOf(w))
            state->Modified = 0;
        w->close();
        return text.toStdString();
    };
    const Input commitText = [](Form2 *w) {
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral("IM"));
        QApplication::sendEvent(w->RichTextBox1, &composed);
    };
    const Input typeAfter = [](Form2 *) { EXPECT_TRUE(typeText(QStringLiteral("IM"))); };
    const Input dropText = [](Form2 *w) {
        QMimeData data;
        data.setText(QStringLiteral("ZZ"));
        QWidget *view = w->RichTextBox1->viewport();
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &enter);
        QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &drop);
    };
    const std::string typedAfterIt = checked({}, typeAfter);
    const std::string untouched = checked({}, {});
    // Committed by the first word, it goes in there, as keys do.
    EXPECT_EQ(checked(commitText, {}),
              "<HTML><BODY BGCOLOR=\"#FFFFFF\">\r\n<P>TheIM| quick &amp; brown fox</P>\r\n<!-- a coment -->"
              "<B>jumped</B> over&nbsp;the brown dog\r\n<SCRIPT>var xyzzq = 1;</SCRIPT></BODY></HTML>")
        << "input-method text";
    EXPECT_NE(typedAfterIt, untouched);
    EXPECT_EQ(checked(dropText, {}), untouched) << "a drop";
}

// The page's text as runs of one colour: "text{colour}" each.
QString colouredText(RichTextBox *editor) {
    QString out;
    for (const RtfRun &r : editor->textRuns(0, editor->textLength()))
        out += r.text + QStringLiteral("{%1}").arg(r.color);
    return out;
}

void useTagColours() {
    SettingVariables &s = settings();
    s.HTMLTagColor = 0x0000FF;
    s.QuoteTagColor = 0x00FF00;
    s.CommentTagColor = 0x808080;
    s.QuoteColorTagsOn = 1;
    s.CommentColorTagsOn = 1;
}

// After the check the page shows the colours Refresh Tag Colors gives it, corrections included:
// the written-back text does not take the colour of whatever stood before it.
TEST_F(SpellCheckTest, CorrectionsTakeThePagesOwnColours) {
    useTagColours();
    const struct {
        const char *what;
        bool changeAll;
    } cases[] = {{"Change, word by word", false}, {"Change All", true}};
    for (const auto &c : cases) {
        Form2 *w = newPage("<P ALIGN=\"left\">Teh cat</P>\r\n<!-- note --><B>dgo</B> and brwn, brwn\r\n<I>end</I>");
        item(w, "mnuColorize")->trigger();
        w->RichTextBox1->setSelStart(0);
        script.clear();
        asked.clear();
        if (c.changeAll)
            script << change("The") << change("dog") << SpellCorrection{SpellCorrection::ChangeAll, "brown"};
        else
            script << change("The") << change("dog") << change("brown") << change("brown");
        check(w);
        RichTextBox *editor = w->RichTextBox1;
        EXPECT_EQ(editor->Text(), "<P ALIGN=\"left\">The cat</P>\r\n<!-- note --><B>dog</B> and brown, brown\r\n<I>end</I>")
            << c.what;
        EXPECT_EQ(editor->colorAt(0), 0x0000FF) << c.what;
        const QString afterCheck = colouredText(editor);
        item(w, "mnuColorize")->trigger();
        EXPECT_EQ(afterCheck, colouredText(editor)) << c.what;
    }
}

// A word without suggestions keeps its own spelling in the "Change to" box: changing it to
// itself replaces nothing, and Change All to itself passes it over from then on.
TEST_F(SpellCheckTest, ChangingAWordToItselfCountsNoReplacement) {
    const struct {
        const char *what;
        SpellCorrection::Action action;
        QStringList asked;
    } cases[] = {
        {"Change", SpellCorrection::Change, {"Qzxvvb", "Qzxvvb"}},
        {"Change All", SpellCorrection::ChangeAll, {"Qzxvvb"}},
    };
    for (const auto &c : cases) {
        Form2 *w = newPage("Qzxvvb and Qzxvvb");
        messages.shown.clear();
        asked.clear();
        script = {SpellCorrection{c.action, "Qzxvvb"}, SpellCorrection{c.action, "Qzxvvb"}};
        check(w);
        EXPECT_EQ(asked, c.asked) << c.what;
        EXPECT_EQ(w->RichTextBox1->Text(), "Qzxvvb and Qzxvvb") << c.what;
        EXPECT_EQ(messages.shown, QStringList{"Spellcheck complete!\n 3 Words Checked\n 0 Words Replaced"}) << c.what;
    }
}

// The correction dialog itself: with no suggestion, Change as offered leaves the word alone.
TEST_F(SpellCheckTest, TheDialogsChangeWithoutASuggestionReplacesNothing) {
    spellCheckerFactory() = [](QString &) -> std::unique_ptr<SpellCheckControl> {
        return std::make_unique<HunspellChecker>(kAffix, kDictionary, SpellCorrectionDialog::ask);
    };
    Form2 *w = newPage("Qzxvvbqzxvvbq");
    QString offered;
    whenDialogShows([&offered](QDialog &d) {
        offered = d.findChild<QLineEdit *>("txtChangeTo")->text();
        d.findChild<QPushButton *>("cmdChange")->click();
    });
    check(w);
    EXPECT_EQ(shown, QStringList{"SpellCorrectionDialog"});
    EXPECT_EQ(offered, "Qzxvvbqzxvvbq");
    EXPECT_EQ(w->RichTextBox1->Text(), "Qzxvvbqzxvvbq");
    EXPECT_EQ(messages.shown, QStringList{"Spellcheck complete!\n 1 Words Checked\n 0 Words Replaced"});
}

// Markup is read as a browser reads it: a "<" that opens no tag is prose, and nothing a tag,
// comment, declaration, script, style or server block holds is checked, whatever quotes it holds.
TEST_F(SpellCheckTest, MarkupIsReadAsABrowserReadsIt) {
    const struct {
        const char *page;
        QStringList asked;
    } cases[] = {
        {"if a < b then teh end", {"teh"}},
        {"x<5 and teh rest > 2", {"teh"}},
        {"teh <= brwn", {"teh", "brwn"}},
        // A "<" before a letter opens a tag, which runs to its ">" past any other "<"; a tag the
        // text ends in shows nothing.
        {"a <b teh <I>brwn</I>", {"brwn"}},
        {"the end <teh", {}},
        {"<img title=\"<-\" alt=\"back\" src=\"left.gif\"> teh", {"teh"}},
        {"<A TITLE='a > dgo' HREF=brwn.htm>teh</A>", {"teh"}},
        {"<B>teh</B> <A HREF=\"brwn.htm\">x</A> <!-- dgo --> <%= vlaue %>", {"teh"}},
        {"<!-- a -- b > dgo --> teh <!--> brwn <!-- dgo --!> fox", {"teh", "brwn"}},
        {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"> teh </ dgo> brwn </> fox", {"teh", "brwn"}},
        {"<SCRIPT>if (a<b) dgo();</SCRIPT> teh", {"teh"}},
        {"<script>document.write(\"</scripts> dgo\")</script > teh", {"teh"}},
        {"<STYLE TYPE=\"text/css\">P { fnt: bld }</STYLE>teh", {"teh"}},
        {"<% if a > b then dgo %> teh <?php if ($a > $b) brwn(); ?> fox", {"teh"}},
    };
    for (const auto &c : cases) {
        Form2 *w = newPage(c.page);
        asked.clear();
        script.clear();
        check(w);
        EXPECT_EQ(asked, c.asked) << c.page;
    }
}

// A tag whose quoted value holds "<", as a back arrow is often written: only the text around it is
// checked and counted, and Change writes only there.
TEST_F(SpellCheckTest, NothingInsideATagIsOfferedOrCounted) {
    const QString tag = QStringLiteral("<img title=\"<-\" alt=\"back\" src=\"left.gif\">");
    Form2 *w = newPage("<P><A HREF=\"index.html\">" + tag + "</A> Teh brwn fox</P>");
    script << change("The") << change("brown");
    check(w);
    EXPECT_EQ(asked, (QStringList{"Teh", "brwn"}));
    EXPECT_EQ(messages.shown, QStringList{"Spellcheck complete!\n 3 Words Checked\n 2 Words Replaced"});
    EXPECT_EQ(w->RichTextBox1->Text(), "<P><A HREF=\"index.html\">" + tag + "</A> The brown fox</P>");
}

// A check that starts inside markup (the caret in a tag, a selection from inside a comment) reads
// the rest of it as markup, as the page's reader would.
TEST_F(SpellCheckTest, ACheckStartingInsideMarkupChecksNoneOfIt) {
    const struct {
        const char *page;  // "|" marks the caret
        int selected;      // characters selected from the caret
        QStringList asked;
    } cases[] = {
        {"<img title=\"<-\" alt=\"back\" sr|c=\"left.gif\"> Teh fox", 0, {"Teh"}},
        {"<!-- dgo | brwn --> teh", 0, {"teh"}},
        {"<SCRIPT>var |xyzzq = 1;</SCRIPT> teh", 0, {"teh"}},
        {"x&am|p; teh", 0, {"teh"}},
        {"a < b |teh", 0, {"teh"}},
        {"<A HREF=\"brwn|.htm\">teh</A> dgo", 13, {"teh"}},
    };
    for (const auto &c : cases) {
        Form2 *w = newPage(c.page);
        w->RichTextBox1->setSelLength(c.selected);
        asked.clear();
        script.clear();
        check(w);
        EXPECT_EQ(asked, c.asked) << c.page;
    }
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
    SpellTextChange takeChange() override { fail(); }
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
