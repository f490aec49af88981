#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPointer>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <iterator>

#include "document/DocumentFiles.h"
#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "platform/FileText.h"
#include "platform/RichTextBox.h"
#include "services/ColorizeSession.h"
#include "platform/LongWork.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "support/BenchPages.h"
#include "support/CancelDialogs.h"
#include "support/EscWaits.h"
#include "support/OkPrompts.h"
#include "support/ProcessMemory.h"

namespace {

// A 10 MB page file in a temporary folder and a shown document area without a main window. The
// settings are the defaults of a new user (colouring and word wrap on); windows get the page
// editor's typing aids.
struct PageFile {
    explicit PageFile(const QString &page = cachedHtmlPage(k10M)) {
        resetSettingsForTest();
        resetServiceStateForTest();
        LoadSettings();
        resetDocumentTableForTest();
        showArea();
        path = dir.path() + QStringLiteral("/big.htm");
        writeTextFile(path, page, TextFileFormat{});
        benchPrompts().shown.clear();
    }
    ~PageFile() { resetDocumentTableForTest(); }

    // The document area, shown and active (keys go to the active window, as a user's keys do).
    // Closing every window makes a new one, so this follows each reset.
    static void showArea() {
        documentArea()->resize(1000, 700);
        documentArea()->show();
        documentArea()->activateWindow();
        // Keys sent to a window that is not active measure nothing.
        if (!QTest::qWaitForWindowActive(documentArea()))
            qFatal("The document area did not become the active window.");
    }
    static void closeAll() {
        resetDocumentTableForTest();
        QApplication::processEvents();
        showArea();
    }

    // Opens the page and waits until the window has painted it; false (the benchmark skipped)
    // when the page is not shown coloured.
    bool open(benchmark::State &state) {
        if (!OpenDocumentFile(path) || !activeForm2()) {
            state.SkipWithError("the page did not open");
            return false;
        }
        paintPending(activeForm2()->RichTextBox1->viewport());
        return true;
    }
    // The first tag of the page is not black once colouring has run.
    bool coloured(benchmark::State &state) {
        RichTextBox *editor = activeForm2()->RichTextBox1;
        const int caret = editor->SelStart();
        editor->setSelStart(1);
        const bool ok = editor->SelColor() == settings().HTMLTagColor;
        editor->setSelStart(caret);
        if (!ok)
            state.SkipWithError("the page was not coloured");
        return ok;
    }
    bool noMessages(benchmark::State &state) {
        if (!benchPrompts().shown.isEmpty())
            state.SkipWithError(benchPrompts().shown.constFirst().toStdString().c_str());
        return benchPrompts().shown.isEmpty();
    }

    QTemporaryDir dir;
    QString path;
};

// File > Open of a page file, timed until the page is shown coloured and painted; each
// iteration closes the page again untimed.
void timeOpening(benchmark::State &state, PageFile &file) {
    for (auto _ : state) {
        if (!file.open(state))
            break;
        state.PauseTiming();
        const bool ok = file.coloured(state) && file.noMessages(state);
        PageFile::closeAll();
        state.ResumeTiming();
        if (!ok)
            break;
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(file.path).size());
}

// File > Open of the 10 MB page: read, shown in a new document window, coloured and painted.
void BM_OpenDocumentFile10MB(benchmark::State &state) {
    PageFile file;
    timeOpening(state, file);
}
BENCHMARK(BM_OpenDocumentFile10MB)->MinTime(3)->Unit(benchmark::kMillisecond);

// The same for a page of the same size on one line (a picture written into the page), which word
// wrap breaks into some hundred thousand lines on screen.
void BM_OpenOneLinePage10MB(benchmark::State &state) {
    PageFile file(oneLinePage(k10M));
    timeOpening(state, file);
}
BENCHMARK(BM_OpenOneLinePage10MB)->MinTime(3)->Unit(benchmark::kMillisecond);

// Reading the 10 MB page file into CR LF text: the bytes, their decoding, the line ends.
void BM_ReadTextFile10MB(benchmark::State &state) {
    PageFile file;
    for (auto _ : state) {
        QString text;
        TextFileFormat format;
        if (!readTextFile(file.path, text, format)) {
            state.SkipWithError("the page was not read");
            break;
        }
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(file.path).size());
}
BENCHMARK(BM_ReadTextFile10MB)->Unit(benchmark::kMillisecond);

// File > Save of the open 10 MB page over its file.
void BM_DocumentFileSave10MB(benchmark::State &state) {
    PageFile file;
    if (!file.open(state))
        return;
    for (auto _ : state)
        DocumentFileSave();
    if (file.noMessages(state) && QFileInfo(file.path).size() < k10M)
        state.SkipWithError("the page was not saved whole");
    state.SetBytesProcessed(state.iterations() * QFileInfo(file.path).size());
}
BENCHMARK(BM_DocumentFileSave10MB)->Unit(benchmark::kMillisecond);

// A page file of `pageBytes` bytes (the 10 MB page over and over), opened uncoloured to keep the
// set-up short, with 500 letters typed at its end. False (the benchmark skipped) when it could not
// be made.
bool openLargePage(benchmark::State &state, PageFile &file, qint64 pageBytes) {
    {
        const QByteArray part = cachedHtmlPage(k10M).toLatin1();
        QFile out(file.path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            state.SkipWithError("the page file could not be written");
            return false;
        }
        qint64 left = pageBytes - 2;
        for (; left > part.size(); left -= part.size())
            out.write(part);
        out.write(part.left(left));
        out.write("\r\n");
    }
    settings().ColorTagsOn = 0;
    if (QFileInfo(file.path).size() != pageBytes || !file.open(state))
        return false;
    RichTextBox *editor = activeForm2()->RichTextBox1;
    editor->setSelStart(editor->textLength());
    for (int i = 0; i < 500; ++i)
        editor->setSelText(QStringLiteral("x"));
    benchPrompts().shown.clear();
    return true;
}

// Such a page of 268,435,000 bytes: saved, it would be larger than Pelorin reads.
bool openPageBeyondReadLimit(benchmark::State &state, PageFile &file) { return openLargePage(state, file, 268435000); }

// File > Save of that page until its question is asked; the benchmarks' boxes answer it as No,
// and nothing is written. Also reports how far the save raised the process's peak memory. Goal:
// the question within a second.
void BM_SaveQuestionBeyondReadLimit(benchmark::State &state) {
    PageFile file(QStringLiteral("<html>\r\n</html>\r\n"));
    if (!openPageBeyondReadLimit(state, file))
        return;
    const qint64 pageBytes = QFileInfo(file.path).size();
    qint64 peakRiseKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeakMemory();
        const qint64 before = statusKilobytes("VmRSS:");
        state.ResumeTiming();
        DocumentFileSave();
        state.PauseTiming();
        peakRiseKb = std::max(peakRiseKb, statusKilobytes("VmHWM:") - before);
        const bool asked = benchPrompts().shown.size() == 1 &&
                           benchPrompts().shown.constFirst().endsWith(QLatin1String("Save it all the same?"));
        benchPrompts().shown.clear();
        state.ResumeTiming();
        if (!asked) {
            state.SkipWithError("the save asked no question, or another");
            break;
        }
    }
    if (QFileInfo(file.path).size() != pageBytes)
        state.SkipWithError("the page was written");
    state.counters["peak_rise_MB"] = double(peakRiseKb) / 1024;
}
BENCHMARK(BM_SaveQuestionBeyondReadLimit)->Iterations(3)->Unit(benchmark::kMillisecond);

// One tick of auto-save on that page, a letter typed before it (untimed) so that the page is
// counted, timed until the tick's work is over: the event loop is run as the program runs it,
// until the page's count is done. `longest_hold_ms` is the longest the tick held the event loop at
// one stretch (the tick itself, or one turn of the loop), the wait of a key typed meanwhile;
// `peak_rise_MB` as above; `untouched_tick_ms`, the time of a further tick with nothing typed
// before it. No backup is written.
void BM_AutoSaveBeyondReadLimit(benchmark::State &state) {
    PageFile file(QStringLiteral("<html>\r\n</html>\r\n"));
    if (!openPageBeyondReadLimit(state, file))
        return;
    RichTextBox *editor = activeForm2()->RichTextBox1;
    const QString backup = QFileInfo(file.path).absolutePath() + QStringLiteral("/Backup of big.htm");
    const auto counting = [editor] { return editor->findChild<QTimer *>(QStringLiteral("pageBytesCount")) != nullptr; };
    qint64 longestNs = 0, peakRiseKb = 0;
    const auto tick = [&counting](qint64 &longest) {
        QElapsedTimer hold;
        hold.start();
        BackupModifiedDocuments();
        longest = std::max(longest, hold.nsecsElapsed());
        while (counting()) {
            hold.start();
            QApplication::processEvents();
            longest = std::max(longest, hold.nsecsElapsed());
        }
    };
    for (auto _ : state) {
        state.PauseTiming();
        editor->setSelText(QStringLiteral("x"));
        resetPeakMemory();
        const qint64 before = statusKilobytes("VmRSS:");
        state.ResumeTiming();
        tick(longestNs);
        state.PauseTiming();
        peakRiseKb = std::max(peakRiseKb, statusKilobytes("VmHWM:") - before);
        state.ResumeTiming();
    }
    qint64 untouchedNs = 0;
    tick(untouchedNs);
    if (QFileInfo::exists(backup) || !file.noMessages(state))
        state.SkipWithError("a backup was written, or a question asked");
    state.counters["longest_hold_ms"] = double(longestNs) / 1e6;
    state.counters["peak_rise_MB"] = double(peakRiseKb) / 1024;
    state.counters["untouched_tick_ms"] = double(untouchedNs) / 1e6;
}
BENCHMARK(BM_AutoSaveBeyondReadLimit)->Iterations(3)->Unit(benchmark::kMillisecond);

// One tick of auto-save on a page of 100 MB (within the limit), a letter typed before it
// (untimed) so that the page has changed, timed until its backup is written: the event loop is
// run as the program runs it, until the page's count and backup are done. `longest_hold_ms` is
// the longest the tick held the event loop at one stretch (the tick itself, or one turn of the
// loop), the wait of a key typed meanwhile; `peak_rise_MB` how far it raised the peak memory;
// `restarts` how often a backup was dropped for a change of the page and started again.
void BM_AutoSaveLargePage(benchmark::State &state) {
    PageFile file(QStringLiteral("<html>\r\n</html>\r\n"));
    if (!openLargePage(state, file, qint64(100) << 20))
        return;
    RichTextBox *editor = activeForm2()->RichTextBox1;
    const QString backup = QFileInfo(file.path).absolutePath() + QStringLiteral("/Backup of big.htm");
    const auto working = [editor] {
        return editor->findChild<QTimer *>(QStringLiteral("pageBytesCount")) ||
               editor->findChild<QTimer *>(QStringLiteral("pageBackup"));
    };
    qint64 longestNs = 0, peakRiseKb = 0, typed = 500, restarts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editor->setSelText(QStringLiteral("x"));
        ++typed;
        QFile::remove(backup);
        resetPeakMemory();
        const qint64 before = statusKilobytes("VmRSS:");
        state.ResumeTiming();
        const qint64 wanted = QFileInfo(file.path).size() + typed;
        QElapsedTimer hold, all;
        hold.start();
        all.start();
        BackupModifiedDocuments();
        longestNs = std::max(longestNs, hold.nsecsElapsed());
        // A backup dropped for a change of its page starts again a second later: counted.
        for (bool wasWorking = true; QFileInfo(backup).size() != wanted && !all.hasExpired(120000);) {
            const bool now = working();
            restarts += wasWorking && !now ? 1 : 0;
            wasWorking = now;
            hold.start();
            QApplication::processEvents();
            longestNs = std::max(longestNs, hold.nsecsElapsed());
        }
        state.PauseTiming();
        peakRiseKb = std::max(peakRiseKb, statusKilobytes("VmHWM:") - before);
        const bool written = QFileInfo(backup).size() == wanted;
        state.ResumeTiming();
        if (!written) {
            state.SkipWithError("the backup was not written whole");
            break;
        }
    }
    if (!file.noMessages(state))
        return;
    state.counters["longest_hold_ms"] = double(longestNs) / 1e6;
    state.counters["peak_rise_MB"] = double(peakRiseKb) / 1024;
    state.counters["restarts"] = double(restarts);
}
BENCHMARK(BM_AutoSaveLargePage)->Iterations(3)->Unit(benchmark::kMillisecond);

// One typed letter in the middle of the open, coloured page, through the document window's
// editor and its typing aids, until it is painted; the Backspace after it is not timed.
void typeIntoOpenPage(benchmark::State &state, const QString &page) {
    PageFile file(page);
    if (!file.open(state) || !file.coloured(state))
        return;
    RichTextBox *editor = activeForm2()->RichTextBox1;
    editor->setFocus();
    editor->setSelStart(editor->textLength() / 2);
    editor->centerCursor();
    paintPending(editor->viewport());
    // The lines first shown there changed the page's height, and the scroll bar repaints at the
    // next turn of the event loop: that belongs to the scrolling, not to the first key.
    QApplication::processEvents();
    timeTypedLetters(state, editor);
    file.noMessages(state);
}

void BM_KeystrokeInDocument10MB(benchmark::State &state) { typeIntoOpenPage(state, cachedHtmlPage(k10M)); }
BENCHMARK(BM_KeystrokeInDocument10MB)->Unit(benchmark::kMillisecond);

// The same in the middle of the 10 MB page on one line.
void BM_KeystrokeInOneLinePage10MB(benchmark::State &state) { typeIntoOpenPage(state, oneLinePage(k10M)); }
BENCHMARK(BM_KeystrokeInOneLinePage10MB)->Unit(benchmark::kMillisecond);

// A page of about `bytes` characters of table cells with attributes and links on one line, as a
// page written without line breaks has it.
QString oneLineTagPage(int bytes) {
    const QString cell = QStringLiteral("<td class=\"cell\" align=\"left\"><a href=\"page.html\">Cell</a></td>");
    return QStringLiteral("<html><body><table><tr>") + cell.repeated(bytes / int(cell.size())) +
           QStringLiteral("</tr></table></body></html>\r\n");
}

// The same in the middle of a 10 MB page of tags on one line, coloured as it is typed. Goal: at
// most 2 ms for every key.
void BM_KeystrokeInOneLineTagPage10MB(benchmark::State &state) { typeIntoOpenPage(state, oneLineTagPage(k10M)); }
BENCHMARK(BM_KeystrokeInOneLineTagPage10MB)->Unit(benchmark::kMillisecond);

// File > Close of the open, unchanged 10 MB page, until its window is gone; the page is opened
// again untimed before each. Goal: under 0.5 s.
void BM_CloseDocument10MB(benchmark::State &state) {
    PageFile file;
    for (auto _ : state) {
        state.PauseTiming();
        if (!file.open(state))
            break;
        QPointer<Form2> window = activeForm2();
        state.ResumeTiming();
        window->FileClose_Click();
        while (window) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
        state.PauseTiming();
        const bool ok = !activeForm2() && file.noMessages(state);
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the page did not close");
            break;
        }
    }
}
BENCHMARK(BM_CloseDocument10MB)->Unit(benchmark::kMillisecond);

// Edit > Paste of 10 MB of page text from the clipboard into a short open page, until painted;
// Undo takes it out again untimed. Goal: at most 1 s.
void BM_Paste10MB(benchmark::State &state) {
    PageFile file(QStringLiteral("<html>\r\n<body>\r\n</body>\r\n</html>\r\n"));
    if (!file.open(state))
        return;
    RichTextBox *editor = activeForm2()->RichTextBox1;
    const int before = editor->textLength();
    QString clip = cachedHtmlPage(k10M);
    clip.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QApplication::clipboard()->setText(clip);
    for (auto _ : state) {
        editor->setSelStart(before / 2);
        editor->paste();
        paintPending(editor->viewport());
        state.PauseTiming();
        const bool ok = editor->textLength() == before + cachedHtmlPage(k10M).size();
        editor->undoLast();
        paintPending(editor->viewport());
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the clipboard did not go in whole");
            break;
        }
    }
}
BENCHMARK(BM_Paste10MB)->Unit(benchmark::kMillisecond);

// File > Insert File of the 10 MB page into a short open page (the file dialog answers with its
// name): read, decoded, put in and painted; Undo takes it out again untimed. Goal: at most 1 s.
void BM_InsertFile10MB(benchmark::State &state) {
    struct ChooseFile : CancelDialogs {
        QString path;
        QStringList openFiles(const QString &, const QString &, const QString &, bool, int) override { return {path}; }
    } dialogs;
    PageFile big;
    dialogs.path = big.path;
    PageFile file(QStringLiteral("<html>\r\n<body>\r\n</body>\r\n</html>\r\n"));
    if (!file.open(state))
        return;
    RichTextBox *editor = activeForm2()->RichTextBox1;
    const int before = editor->textLength();
    CommonDialogs *previous = &commonDialogs();
    setCommonDialogs(&dialogs);
    for (auto _ : state) {
        editor->setSelStart(before / 2);
        DocumentFileInsert();
        paintPending(editor->viewport());
        state.PauseTiming();
        const bool ok = editor->textLength() == before + cachedHtmlPage(k10M).size() && file.noMessages(state);
        editor->undoLast();
        paintPending(editor->viewport());
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the file did not go in whole");
            break;
        }
    }
    setCommonDialogs(previous);
}
BENCHMARK(BM_InsertFile10MB)->Unit(benchmark::kMillisecond);

// Esc pressed while the 10 MB page opens, at a different moment in each iteration, arriving where
// a user's key does (the focus widget of the active window, or that window itself): the wait runs from the moment the key was due until OpenDocumentFile returns.
// Keys pressed before the colouring's "Press Esc to cancel" status message (while the file is
// read, loaded and the colouring set up) wait for its first turn of the event loop; they are
// counted apart from those pressed after it. Keys due after the colouring ended answer nothing
// and are left out.
void BM_EscWhileOpening10MB(benchmark::State &state) {
    PageFile file;
    const int delaysMs[] = {1, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500};
    EscWaits beforeMessage, afterMessage;
    QElapsedTimer clock;
    qint64 messageNs = 0;
    setColorizeStatusHook([&](const QString &text, QObject *) {
        if (text == QLatin1String(kColorizeStartMessage) && !messageNs)
            messageNs = clock.nsecsElapsed();
    });
    int n = 0;
    for (auto _ : state) {
        const int due = delaysMs[n++ % std::size(delaysMs)];
        bool pressed = false;
        QTimer esc;
        esc.setSingleShot(true);
        esc.setTimerType(Qt::PreciseTimer);
        QObject::connect(&esc, &QTimer::timeout, [&] {
            QWidget *to = QApplication::focusWidget();
            if (!to)
                to = QApplication::activeWindow();
            if (to && activeForm2()) {
                // Answered only while the page still goes in or is coloured.
                pressed = LongWork::any();
                QTest::keyClick(to, Qt::Key_Escape);
            }
        });
        messageNs = 0;
        clock.start();
        esc.start(due);
        OpenDocumentFile(file.path);
        const qint64 returnedNs = clock.nsecsElapsed();
        esc.stop();
        state.PauseTiming();
        if (pressed)
            (!messageNs || due * 1000000LL < messageNs ? beforeMessage : afterMessage)
                .add((returnedNs - due * 1000000LL) / 1e6);
        PageFile::closeAll();
        state.ResumeTiming();
    }
    setColorizeStatusHook(nullptr);
    beforeMessage.report(state, "before_msg_");
    afterMessage.report(state, "after_msg_");
}
BENCHMARK(BM_EscWhileOpening10MB)->Iterations(22)->Unit(benchmark::kMillisecond);
}  // namespace
