/*
 * Times RichTextBox operations on one 10 MB HTML page built once and shared by every benchmark:
 * reading text and length, moving and reading the caret and selection, mapping positions,
 * colouring from precomputed runs, typing and painting. Because the editor is shared, each
 * benchmark finds the caret and colours the earlier ones left. A bare QPlainTextEdit holding the
 * same text gives Qt's own cost for the typing, caret and repaint cases.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <benchmark/benchmark.h>

#include "platform/RichTextBox.h"

namespace {
// Colour values attached to tag, quoted-value and comment runs; text runs carry 0.
constexpr qint32 kTag = 255 | (50 << 16), kQuote = 255 << 16, kComment = 0x808080;

// About 10 MB of HTML: a long table with attributes, links, text and comments, CR LF line ends.
QString tenMegabytePage() {
    QString page = QStringLiteral("<html>\r\n<head><title>Big page</title></head>\r\n<body>\r\n<table border=\"1\">\r\n");
    // Rows are appended until the page reaches 10 * 1024 * 1024 characters, so it ends a little
    // past that size; %1 gives each row its own number.
    for (int i = 0; page.size() < 10 * 1024 * 1024; ++i) {
        page += QStringLiteral("<tr><td class=\"c%1\">Cell %1 &nbsp;text</td><td><a href=\"page%1.html\">Link %1</a></td>"
                               "<!-- row %1 --></tr>\r\n").arg(i);
    }
    return page + QStringLiteral("</table>\r\n</body>\r\n</html>");
}

// Runs as a simple tag colouriser would make them: tags, quoted values, comments, text.
QList<QPair<int, qint32>> colourRuns(const QString &t) {
    QList<QPair<int, qint32>> runs;
    // Zero-length runs are dropped, so two adjacent tags produce no empty text run between them.
    auto add = [&](int length, qint32 color) {
        if (length > 0)
            runs.append({length, color});
    };
    int i = 0;
    const int n = int(t.size());
    while (i < n) {
        // Run lengths sum to the text's length: each step covers the text up to the next '<' and
        // then the whole tag or comment, and with no '<' left the rest is one text run.
        const int lt = int(t.indexOf('<', i));
        if (lt < 0) {
            add(n - i, 0);
            break;
        }
        add(lt - i, 0);
        // A comment runs through its '-->', or to the end of the page when unclosed, in a single
        // run.
        if (t.mid(lt, 4) == QLatin1String("<!--")) {
            const int e = int(t.indexOf(QLatin1String("-->"), lt));
            const int end = e < 0 ? n : e + 3;
            add(end - lt, kComment);
            i = end;
            continue;
        }
        const int gt = int(t.indexOf('>', lt));
        const int end = gt < 0 ? n : gt + 1;
        int p = lt;
        // Alternates tag and quote runs inside the tag: for <td class="c1"> this gives a
        // 10-character tag run, a 4-character quote run for "c1" and a 1-character tag run for the
        // '>'. A quote whose partner lies outside the tag stays tag-coloured.
        for (int q = int(t.indexOf('"', p)); q >= 0 && q < end;) {
            const int q2 = int(t.indexOf('"', q + 1));
            if (q2 < 0 || q2 >= end)
                break;
            add(q - p, kTag);
            add(q2 + 1 - q, kQuote);
            p = q2 + 1;
            q = int(t.indexOf('"', p));
        }
        add(end - p, kTag);
        i = end;
    }
    return runs;
}

// Holds the text and runs so later benchmarks and the bare editor reuse them.
struct Page {
    RichTextBox *box = new RichTextBox;  // lives until the program ends, past the QApplication
    QString text;
    QList<QPair<int, qint32>> runs;
    Page() {
        text = tenMegabytePage();
        runs = colourRuns(text);
        box->resize(800, 600);
        box->setText(text);
        box->show();
        QApplication::processEvents();
    }
};

Page &page() {
    // Created on first call and never deleted, so each benchmark shares one editor whose caret,
    // selection and colours carry over from the benchmarks run before it.
    static Page *p = new Page;
    return *p;
}

void BM_Text(benchmark::State &state) {
    RichTextBox *box = page().box;
    for (auto _ : state)
        benchmark::DoNotOptimize(box->Text());
    state.counters["chars"] = box->textLength();
}
BENCHMARK(BM_Text)->Unit(benchmark::kMillisecond);

void BM_TextLength(benchmark::State &state) {
    RichTextBox *box = page().box;
    for (auto _ : state)
        benchmark::DoNotOptimize(box->textLength());
}
BENCHMARK(BM_TextLength);

void BM_SelStartRoundTrip(benchmark::State &state) {
    RichTextBox *box = page().box;
    const int length = box->textLength();
    int i = 0;
    for (auto _ : state) {
        // Steps the caret through 97 evenly spaced positions, multiplying in 64 bits before
        // dividing: with a length of 1,000,000 the third call puts it at 20,618.
        box->setSelStart(int((qint64(length) * (i++ % 97)) / 97));
        benchmark::DoNotOptimize(box->SelStart());
    }
}
BENCHMARK(BM_SelStartRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_SelStart(benchmark::State &state) {
    RichTextBox *box = page().box;
    box->setSelStart(box->textLength() / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(box->SelStart());
}
BENCHMARK(BM_SelStart)->Unit(benchmark::kMicrosecond);

void BM_CaretLine(benchmark::State &state) {
    RichTextBox *box = page().box;
    box->setSelStart(box->textLength() - 10);
    for (auto _ : state)
        benchmark::DoNotOptimize(box->caretLine());
}
BENCHMARK(BM_CaretLine)->Unit(benchmark::kMicrosecond);

void BM_ToDocPosition(benchmark::State &state) {
    RichTextBox *box = page().box;
    const int length = box->textLength();
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(box->toDocPosition(int((qint64(length) * (i++ % 89)) / 89)));
}
BENCHMARK(BM_ToDocPosition)->Unit(benchmark::kMicrosecond);

void BM_SelText(benchmark::State &state) {
    RichTextBox *box = page().box;
    // The selection starts at the page's middle; range(0) is its length, 100 characters or 1 MiB.
    box->select(box->textLength() / 2, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(box->SelText());
}
BENCHMARK(BM_SelText)->Arg(100)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

void BM_ColourWholePage(benchmark::State &state) {
    Page &p = page();
    for (auto _ : state)
        p.box->setColorRuns(0, p.runs);
    state.counters["runs"] = double(p.runs.size());
}
BENCHMARK(BM_ColourWholePage)->Unit(benchmark::kMillisecond);

void BM_ColourWholePageAndShow(benchmark::State &state) {
    Page &p = page();
    for (auto _ : state) {
        p.box->setColorRuns(0, p.runs);
        p.box->viewport()->repaint();
    }
}
BENCHMARK(BM_ColourWholePageAndShow)->Unit(benchmark::kMillisecond);

void BM_SelColorAtCaret(benchmark::State &state) {
    RichTextBox *box = page().box;
    box->setSelStart(box->textLength() / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(box->SelColor());
}
BENCHMARK(BM_SelColorAtCaret)->Unit(benchmark::kMicrosecond);

// One typed character and its Backspace in the middle of the coloured page; with a repaint of
// the view after each when range(0) is 1.
void typeAndErase(benchmark::State &state, QPlainTextEdit *box) {
    const bool repaint = state.range(0) != 0;
    for (auto _ : state) {
        // Each pair leaves the text as it was, so every iteration types at the same place on an
        // unchanged page.
        QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(box, &x);
        if (repaint)
            box->viewport()->repaint();
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(box, &back);
        if (repaint)
            box->viewport()->repaint();
    }
}

void BM_TypeAndErase(benchmark::State &state) {
    Page &p = page();
    // The page is coloured first so typing happens among coloured runs, and the caret centred so
    // the repaint draws the screen around it.
    p.box->setColorRuns(0, p.runs);
    p.box->setSelStart(p.box->textLength() / 2);
    p.box->centerCursor();
    typeAndErase(state, p.box);
}
BENCHMARK(BM_TypeAndErase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A bare QPlainTextEdit holding the same page, for comparison: what Qt costs by itself.
QPlainTextEdit *bareEditor() {
    static QPlainTextEdit *bare = [] {
        auto *e = new QPlainTextEdit;
        e->resize(800, 600);
        e->setPlainText(page().text);
        e->show();
        QApplication::processEvents();
        return e;
    }();
    return bare;
}

void BM_BareEditorTypeAndErase(benchmark::State &state) {
    QPlainTextEdit *bare = bareEditor();
    QTextCursor c = bare->textCursor();
    c.setPosition(bare->document()->characterCount() / 2);
    bare->setTextCursor(c);
    bare->centerCursor();
    typeAndErase(state, bare);
}
BENCHMARK(BM_BareEditorTypeAndErase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Moving the caret of the bare editor the way BM_SelStartRoundTrip does (Qt scrolls to it).
void BM_BareEditorSetCursor(benchmark::State &state) {
    QPlainTextEdit *bare = bareEditor();
    // characterCount includes the final paragraph separator, so one is taken off to keep positions
    // within the text.
    const int length = bare->document()->characterCount() - 1;
    int i = 0;
    for (auto _ : state) {
        QTextCursor c = bare->textCursor();
        c.setPosition(int((qint64(length) * (i++ % 97)) / 97));
        bare->setTextCursor(c);
        benchmark::DoNotOptimize(bare->textCursor().position());
    }
}
BENCHMARK(BM_BareEditorSetCursor)->Unit(benchmark::kMicrosecond);

// Drawing one screen of the coloured page against the same screen of plain text.
void BM_Repaint(benchmark::State &state) {
    Page &p = page();
    p.box->setColorRuns(0, p.runs);
    // range(0) of 1 draws the coloured RichTextBox, 0 the bare editor.
    QPlainTextEdit *e = state.range(0) ? static_cast<QPlainTextEdit *>(p.box) : bareEditor();
    for (auto _ : state)
        e->viewport()->repaint();
}
BENCHMARK(BM_Repaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Enter and Backspace near the top: the line list shifts by one entry each time.
void BM_EnterAndJoinNearTop(benchmark::State &state) {
    Page &p = page();
    // The Return and Backspace restore the text, so each iteration splits and joins the same line.
    p.box->setSelStart(10);
    for (auto _ : state) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(p.box, &enter);
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(p.box, &back);
    }
}
BENCHMARK(BM_EnterAndJoinNearTop)->Unit(benchmark::kMillisecond);
}  // namespace
