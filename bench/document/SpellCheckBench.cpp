// Spell check's Change All to a word of another length over a page where every word is the one
// changed ("teh " to "thee"): each change moves all the text after it, so a check whose changes
// rewrite the rest of the page grows with the square of the page. Timed over the whole check, in
// the checker alone and in a document window (the write-back into the editor and its colours
// included) (`--benchmark_filter=Spell`).
#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <benchmark/benchmark.h>

#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "document/HunspellChecker.h"
#include "document/SpellCheck.h"
#include "platform/RichTextBox.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "support/BenchPages.h"
#include "support/OkPrompts.h"

namespace {
const QString kAffix = QStringLiteral("/usr/share/hunspell/en_US.aff");
const QString kDictionary = QStringLiteral("/usr/share/hunspell/en_US.dic");
constexpr int kWordsPerLine = 20;

// "teh " over lines of twenty words, to about `bytes` characters.
QString tehPage(int bytes) {
    const QString line = QStringLiteral("teh ").repeated(kWordsPerLine) + QStringLiteral("\r\n");
    QString page;
    page.reserve(bytes + line.size());
    while (page.size() < bytes)
        page += line;
    return page;
}

int wordsIn(const QString &page) { return int(page.count(QStringLiteral("teh"))); }

// A checker whose user answers the first question with Change All to "thee".
std::unique_ptr<HunspellChecker> changeAllChecker() {
    return std::make_unique<HunspellChecker>(kAffix, kDictionary, [](const QString &, const QStringList &) {
        return SpellCorrection{SpellCorrection::ChangeAll, QStringLiteral("thee")};
    });
}

bool dictionaryInstalled(benchmark::State &state) {
    const bool ok = QFileInfo::exists(kAffix) && QFileInfo::exists(kDictionary);
    if (!ok)
        state.SkipWithError("the en_US dictionary (hunspell-en-us) is not installed");
    return ok;
}

// The checker alone: the text in, the questions answered, the corrected copy out.
void BM_SpellChangeAllOtherLength(benchmark::State &state) {
    if (!dictionaryInstalled(state))
        return;
    const QString page = tehPage(int(state.range(0)));
    const int words = wordsIn(page);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<HunspellChecker> checker = changeAllChecker();
        state.ResumeTiming();
        checker->setText(page);
        int result = checker->resultCode();
        while (result == SpellCheckControl::NeedsUser) {
            checker->showCorrectionDialog();
            result = checker->continueCheck();
        }
        const QString corrected = checker->text();
        benchmark::DoNotOptimize(corrected.constData());
        if (checker->wordsReplaced() != words || corrected.size() != page.size() + words) {
            state.SkipWithError("not every word was changed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * page.size() * 2);
}
BENCHMARK(BM_SpellChangeAllOtherLength)->Arg(100 << 10)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

// Tools > Spellcheck on a coloured page in a document window, from the top: the check, the
// corrections written back into the editor in the page's colours, the report.
void BM_SpellChangeAllInWindow(benchmark::State &state) {
    if (!dictionaryInstalled(state))
        return;
    resetSettingsForTest();
    resetServiceStateForTest();
    useColourSettings();
    resetDocumentTableForTest();
    documentArea()->resize(1000, 700);
    documentArea()->show();
    const QString page = tehPage(int(state.range(0)));
    const int words = wordsIn(page);
    NewUntitledDocument();
    Form2 *window = activeForm2();
    RichTextBox *editor = window->RichTextBox1;
    for (auto _ : state) {
        state.PauseTiming();
        editor->setText(page);
        editor->setSelStart(0);
        std::unique_ptr<HunspellChecker> checker = changeAllChecker();
        benchPrompts().shown.clear();
        state.ResumeTiming();
        SpellCheck(window, *checker);
        state.PauseTiming();
        const bool ok = editor->textLength() == page.size() + words && benchPrompts().shown.size() == 1 &&
                        benchPrompts().shown.constFirst().contains(QStringLiteral(" %1 Words Replaced").arg(words));
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the page was not corrected whole");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * page.size() * 2);
    state.SetComplexityN(page.size());
    resetDocumentTableForTest();
}
// Three sizes a decade apart or less: the fitted complexity shows whether the check grows with the
// page alone (it should read O(N)).
BENCHMARK(BM_SpellChangeAllInWindow)
    ->Arg(1 << 20)
    ->Arg(4 << 20)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
}  // namespace
