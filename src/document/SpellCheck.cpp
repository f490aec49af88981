#include "document/SpellCheck.h"

#include <QCoreApplication>
#include <QPointer>

#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "document/HunspellChecker.h"
#include "document/SpellCheckControl.h"
#include "platform/LongWork.h"
#include "platform/ProgramWindows.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "services/ColorizeEditor.h"

SpellCheckerFactory &spellCheckerFactory() {
    static SpellCheckerFactory factory = makeHunspellChecker;
    return factory;
}

namespace {
// Runs the checker's steps. A failing step is reported and the check goes on with the next one,
// but a checker that fails again is given up on, without a second message.
class CheckSteps {
public:
    explicit CheckSteps(QPointer<Form2> window) : window(window) {}

    template <typename Step>
    bool run(Step step) {
        if (stopped())
            return false;
        try {
            step();
            return true;
        } catch (const std::exception &e) {
            if (++failures == 1)
                prompts().message(QString::fromLocal8Bit(e.what()));
            return false;
        }
    }
    // The window was closed or the checker keeps failing: nothing more is asked of either.
    bool stopped() const { return !windowOpen() || failures > 1; }
    // A closed window may wait for its deletion a while; it is gone from the document table at once.
    bool windowOpen() const { return !window.isNull() && openDocumentWindows().contains(window.data()); }

private:
    QPointer<Form2> window;
    int failures = 0;
};
}  // namespace

void SpellCheck(Form2 *page, SpellCheckControl &checker) {
    QPointer<Form2> window(page);
    if (!window)
        return;
    try {
        checker.setCustomDictionary(userDataFolder() + QStringLiteral("/custom.dic"));
    } catch (const std::exception &) {
        // The user's own words are a help, not a condition of the check.
    }
    CheckSteps steps(window);
    // The check reads and corrects the page word by word: commands on it wait till it is over.
    const LongWork checking(page->RichTextBox1, QStringLiteral("Waiting for the spell check to finish..."));
    // Keys typed into the page meanwhile would move the words it corrects: they go in after it.
    const Form2::KeysHeld typing(page);
    // Keys typed after Change or Ignore are for the next word's box, while the check reads on.
    const TypeAhead typeAhead;
    // The boxes that end it only report, and come when the user did not ask: a key typed before
    // one is on the screen goes to the page (so is held, where the caret stood), never into it.
    auto report = [&](const QString &text) {
        OwnWindows own(page->RichTextBox1, OwnWindows::AnyPage);
        own.inputFirst();
        prompts().message(text);
    };
    RichTextBox *editor = window->RichTextBox1;
    const QTextCursor usersCaret = editor->textCursor();
    const int checkStart = editor->SelStart();
    if (editor->SelLength() == 0)
        editor->setSelLength(editor->textLength() - checkStart);  // from the caret to the end
    // Only what the corrections changed is written back, in the page's own colours: the rest of
    // the checked range is left as it stands, so a change costs its own words, not the page.
    auto writeBack = [&] {
        if (!checker.textChanged())
            return;
        const SpellTextChange change = checker.takeChange();
        editor->select(checkStart + change.start, change.length);
        editor->setSelText(change.replacement);
        colorizeEditorRange(editor, checkStart + change.start, change.replacement);
    };

    int resultCode = 0;
    steps.run([&] { checker.setTextBefore(editor->Text().left(checkStart)); });
    steps.run([&] { checker.setText(editor->SelText()); });
    // Once read, the range is no selection of the user's: until the check shows a word, the page
    // shows the caret where the user left it, and keys typed meanwhile go in there.
    if (steps.windowOpen())
        editor->setTextCursor(usersCaret);
    steps.run([&] { resultCode = checker.resultCode(); });
    while (!steps.stopped()) {
        if (resultCode > 0)
            break;
        if (resultCode == SpellCheckControl::Complete) {
            int checked = 0, replaced = 0;
            steps.run([&] { checked = checker.wordsChecked(); });
            steps.run([&] { replaced = checker.wordsReplaced(); });
            report(QStringLiteral("Spellcheck complete!\n") + QStringLiteral(" %1 Words Checked\n").arg(checked) +
                   QStringLiteral(" %1 Words Replaced").arg(replaced));
            break;
        }
        if (resultCode == -1 || resultCode == -2) {
            steps.run(writeBack);
            steps.run([&] {
                const int offset = checker.wordOffset();
                const int length = int(checker.word().size());
                editor->setSelStart(checkStart + offset);
                editor->setSelLength(length);
            });
            steps.run([&] { checker.showCorrectionDialog(); });
            if (steps.stopped())
                break;
            steps.run([&] { resultCode = checker.resultCode(); });
            if (resultCode > 0)
                break;
            if (resultCode == SpellCheckControl::Cancelled) {
                report(QStringLiteral("Spellcheck Cancelled"));
                break;
            }
            steps.run(writeBack);
        }
        // Long texts keep the windows painted. What the user types meanwhile waits: typed after
        // Change or Ignore, it is meant for the next word's box, once that is up.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (steps.stopped())
            break;
        steps.run([&] { resultCode = checker.continueCheck(); });
    }
    if (!steps.windowOpen())
        return;
    steps.run(writeBack);
    Form2 *active = activeForm2();
    if (!active)
        return;
    active->RichTextBox1->setFocus();
    active->RichTextBox1->setSelLength(0);  // the caret stays where the last selection began
}

void spellCheckActivePage() {
    Form2 *window = activeForm2();
    if (!window)
        return;
    QString problem;
    std::unique_ptr<SpellCheckControl> checker = spellCheckerFactory()(problem);
    if (!checker) {
        prompts().message(problem, Prompts::Warning);
        return;
    }
    SpellCheck(window, *checker);
}
